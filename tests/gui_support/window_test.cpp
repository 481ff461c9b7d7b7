#include "gui_support/window_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "widgets/modal_frame_runner.h"

#include "widgets/fit_to_texts.h"

WindowTest::WindowTest() {
    objects_set<&frm_mngr_free>(db_.objects(), frm_mngr_alloc());
    objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
    db_.register_settings();
    tendalux_add_image_handlers();
    gui_clear_logged_messages();
}

WindowTest::~WindowTest() {
    frm_mngr_flush();
    // As at shut-down: the login is closed while the dialect is still there.
    credentials_free(static_cast<credentials_t>(objects_remove(db_.objects(), &credentials_free)));
    wxTheApp->SetTopWindow(nullptr);
    for (wxWindow *window : wxTopLevelWindows)
        if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
    gui_pump_events();
}

std::string WindowTest::add_user(const char *username, const char *password, const char *roles,
                                 bool must_change_password, const char *enable) {
    const std::string id = insert_user(db_.conn(), username, password, enable);
    db_.exec("update users set change_password_next_logon = " +
             std::string(must_change_password ? "1" : "0") + " where id = " + id);
    const std::string list = roles;
    size_t start = 0;
    while (start < list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        db_.exec("insert into ascribes (user_id, role_id) select " + id +
                 ", id from roles where name = '" + list.substr(start, end - start) + "'");
        start = end + 1;
    }
    return id;
}

std::string WindowTest::log_in(const std::string &username,
                               std::initializer_list<const char *> roles,
                               const std::string &first_name, const std::string &last_name) {
    db_.exec("insert into users (first_name, last_name, username, enable) values ('" + first_name +
             "', '" + last_name + "', '" + username + "', 1)");
    const std::string id = db_.scalar("select id from users where username = '" + username + "'");
    for (const char *role : roles)
        db_.exec("insert into ascribes (user_id, role_id) select " + id +
                 ", id from roles where name = '" + role + "'");
    credentials_t cred = credentials_alloc(db_.conn(), username.c_str(), id.c_str(), nullptr);
    objects_set_credentials(db_.objects(), cred);
    EXPECT_EQ(credentials_loading_user(cred), 1);
    return id;
}

void WindowTest::load_demo_store(bool with_sections) {
    std::ifstream file(TENDALUX_SOURCE_DIR "/db/demo.sql", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string sql = text.str();
    ASSERT_FALSE(sql.empty()) << "db/demo.sql not found";
    if (!with_sections)
        if (const size_t section = sql.find("\n-- Section: "); section != std::string::npos)
            sql.resize(section + 1);
    db_.exec(sql);
}

int open_frame_count() {
    int count = 0;
    for (wxWindow *window : wxTopLevelWindows)
        if (!wxTheApp->IsScheduledForDestruction(window)) ++count;
    return count;
}

std::string status_text(wxFrame *frame, int field) {
    return frame->GetStatusBar()->GetStatusText(field).utf8_string();
}

void click(wxWindow *button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    gui_pump_events();
}

void type_text(wxTextCtrl *control, const wxString &text) {
    control->SetValue(text); // sends wxEVT_TEXT
    gui_pump_events();
}

namespace {

// Counts the paint events of a window and of its parts as the application
// dispatches them. An event filter rather than handlers bound to each part:
// an unbound handler leaves an empty slot in the part's handler table, and a
// click on that part whose handler runs an event loop then trips a toolkit
// assertion while the slot is tidied away.
class PaintCounter : public wxEventFilter {
  public:
    // With `descendants`, the parts of parts count too; without, the window
    // and its direct children.
    PaintCounter(wxWindow *window, bool descendants)
        : m_window(window), m_descendants(descendants) {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    int FilterEvent(wxEvent &event) override {
        if (event.GetEventType() == wxEVT_PAINT && is_watched(event.GetEventObject())) ++m_paints;
        return Event_Skip;
    }

    int paints() const { return m_paints; }

  private:
    bool is_watched(wxObject *object) const {
        auto *window = wxDynamicCast(object, wxWindow);
        if (window == m_window) return true;
        if (!window || window->IsTopLevel()) return false;
        if (!m_descendants) return window->GetParent() == m_window;
        for (wxWindow *up = window->GetParent(); up; up = up->GetParent()) {
            if (up == m_window) return true;
            if (up->IsTopLevel()) return false;
        }
        return false;
    }

    wxWindow *m_window;
    bool m_descendants;
    int m_paints = 0;
};

} // namespace

void show_until_painted(wxWindow *frame, const std::function<void()> &show) {
    const PaintCounter counter(frame, false);
    show();
    const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
    while (counter.paints() == 0 && wxGetLocalTimeMillis() < deadline) {
        gui_pump_events();
        if (counter.paints() == 0) wxMilliSleep(5);
    }
    EXPECT_GT(counter.paints(), 0) << frame->GetLabel() << " was never painted";
}

void draw_afresh(wxWindow *window) {
    const PaintCounter counter(window, true);
    window->Raise();
    window->Refresh();
    int quiet = 0;
    for (int frame = 0; frame < 100 && (counter.paints() == 0 || quiet < 10); ++frame) {
        const int before = counter.paints();
        wxEventLoopBase::GetActive()->DispatchTimeout(20);
        gui_pump_events();
        quiet = counter.paints() == before ? quiet + 1 : 0;
    }
}

ModalFrameDriver::ModalFrameDriver(std::function<void(wxFrame *)> drive) {
    modal_frame_set_test_hook([drive, driven = driven_](wxFrame *frame) {
        ++*driven;
        const wxWeakRef<wxFrame> watched(frame);
        // Shown just before its loop began: wait until the display has drawn it.
        show_until_painted(frame, [frame] { frame->Refresh(); });
        drive(frame);
        gui_pump_events();
        if (watched && watched->IsShown() && !wxTheApp->IsScheduledForDestruction(frame)) {
            ADD_FAILURE() << "the modal frame " << frame->GetTitle() << " was left open";
            frame->Close(true);
        }
    });
}

ModalFrameDriver::~ModalFrameDriver() {
    modal_frame_set_test_hook({});
}

void save_screenshot(wxWindow *window, const std::string &name) {
    const char *folder = std::getenv("TENDALUX_SCREENSHOTS");
    if (!folder || !*folder || !window || !window->IsShown()) return;
    // Drawn once a pixel larger, then at its own size: without a window
    // manager a first drawing can leave pieces of another size behind.
    const wxSize area = window->GetSize();
    window->SetSize(area + wxSize(1, 1));
    draw_afresh(window);
    window->SetSize(area);
    draw_afresh(window);
    wxBitmap picture(area.x, area.y);
    {
        wxMemoryDC copy(picture);
        // The window, then its direct children one by one: a frame's status
        // bar is not drawn in the frame's own pixels.
        wxWindowDC whole(window);
        copy.Blit(0, 0, area.x, area.y, &whole, 0, 0);
        for (wxWindow *child : window->GetChildren()) {
            if (!child->IsShown() || child->IsTopLevel()) continue;
            const wxPoint at = child->GetScreenPosition() - window->GetScreenPosition();
            wxWindowDC part(child);
            copy.Blit(at, child->GetSize(), &part, wxPoint(0, 0));
        }
    }
    const std::string file = std::string(folder) + "/" + name + ".png";
    if (!picture.SaveFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG))
        ADD_FAILURE() << "cannot write " << file;
}

bool status_text_fits(wxFrame *frame, int field) {
    const wxStatusBar *bar = frame->GetStatusBar();
    wxRect area;
    if (!bar || !bar->GetFieldRect(field, area)) return false;
    return bar->GetTextExtent(bar->GetStatusText(field)).x + 2 * 4 <= area.width;
}

bool title_fits(wxTopLevelWindow *window) {
    return window->GetSize().x >= title_bar_width(window);
}
