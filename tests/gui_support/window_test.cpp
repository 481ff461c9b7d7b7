#include "gui_support/window_test.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <wx/bitmap.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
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

wxKeyEvent key_event(wxEventType type, wxWindow *window, int key_code, wxChar unicode,
                     int modifiers) {
    wxKeyEvent event(type);
    event.m_keyCode = key_code;
    event.m_uniChar = unicode;
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetId(window->GetId());
    event.SetEventObject(window);
    return event;
}

} // namespace

void type_keys(wxTextCtrl *control, const wxString &text) {
    for (wxUniChar c : text) {
        const wxChar unicode = c.GetValue();
        const int code = c.IsAscii() ? static_cast<int>(unicode) : WXK_NONE;
        wxKeyEvent typed = key_event(wxEVT_CHAR, control, code, unicode, wxMOD_NONE);
        if (!control->ProcessWindowEvent(typed)) control->WriteText(wxString(c));
        gui_pump_events();
        const int key = c.IsAscii() ? std::toupper(static_cast<unsigned char>(unicode)) : WXK_NONE;
        wxKeyEvent released = key_event(wxEVT_KEY_UP, control, key, unicode, wxMOD_NONE);
        control->ProcessWindowEvent(released);
        gui_pump_events();
    }
}

void release_key_in(wxWindow *window, int key_code, int modifiers) {
    wxKeyEvent released = key_event(wxEVT_KEY_UP, window, key_code, WXK_NONE, modifiers);
    window->ProcessWindowEvent(released);
    gui_pump_events();
}

namespace {

// The char-hook, key-down and character events of a key, each only while no
// handler took the one before; true when one was taken.
bool deliver_key(wxWindow *window, int key_code, int modifiers) {
    wxKeyEvent hook = key_event(wxEVT_CHAR_HOOK, window, key_code, WXK_NONE, modifiers);
    hook.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    if (window->ProcessWindowEvent(hook)) return true;
    wxKeyEvent down = key_event(wxEVT_KEY_DOWN, window, key_code, WXK_NONE, modifiers);
    if (window->ProcessWindowEvent(down)) return true;
    wxKeyEvent typed = key_event(wxEVT_CHAR, window, key_code, WXK_NONE, modifiers);
    return window->ProcessWindowEvent(typed);
}

} // namespace

void press_key_in(wxWindow *window, int key_code, int modifiers) {
    deliver_key(window, key_code, modifiers);
    gui_pump_events();
}

wxWindow *press_tab(int modifiers) {
    wxWindow *focused = wxWindow::FindFocus();
    if (focused == nullptr) return nullptr;
    if (!deliver_key(focused, WXK_TAB, modifiers))
        focused->Navigate((modifiers & wxMOD_SHIFT) == 0 ? wxNavigationKeyEvent::IsForward
                                                         : wxNavigationKeyEvent::IsBackward);
    gui_pump_events();
    return wxWindow::FindFocus();
}

namespace {

// Notes whether a button was clicked while it lives.
class ClickWatch : public wxEventFilter {
  public:
    ClickWatch() { wxEvtHandler::AddFilter(this); }
    ~ClickWatch() override { wxEvtHandler::RemoveFilter(this); }
    ClickWatch(const ClickWatch &) = delete;
    ClickWatch &operator=(const ClickWatch &) = delete;

    int FilterEvent(wxEvent &event) override {
        if (event.GetEventType() == wxEVT_BUTTON) m_clicked = true;
        return Event_Skip;
    }
    bool clicked() const { return m_clicked; }

  private:
    bool m_clicked = false;
};

// What the toolkit does with an Alt chord that no handler of the program took:
// it activates the mnemonic of the top-level window for that key. A button
// whose label underlines the letter is then pressed for a quarter of a second
// and clicked; the display runs until it is (at most a second: a mnemonic of
// a caption only moves the focus). The functions are the ones the toolkit
// loaded.
void activate_mnemonic(wxWindow *window, wxChar letter) {
    using activate_fn = int (*)(void *window, unsigned keyval, unsigned modifiers);
    using keyval_fn = unsigned (*)(unsigned unicode);
    static const auto activate =
        reinterpret_cast<activate_fn>(dlsym(RTLD_DEFAULT, "gtk_window_mnemonic_activate"));
    static const auto keyval_of =
        reinterpret_cast<keyval_fn>(dlsym(RTLD_DEFAULT, "gdk_unicode_to_keyval"));
    constexpr unsigned k_alt_mask = 1u << 3; // GDK_MOD1_MASK
    wxWindow *top = wxGetTopLevelParent(window);
    if (!activate || !keyval_of || !top) return;
    const ClickWatch watch;
    if (!activate(top->GetHandle(), keyval_of(letter), k_alt_mask)) return;
    for (int frame = 0; frame < 50 && !watch.clicked(); ++frame)
        wxEventLoopBase::GetActive()->DispatchTimeout(20);
}

} // namespace

void press_chord_in(wxWindow *window, wxChar letter, int modifiers) {
    const wxChar typed = static_cast<wxChar>(std::tolower(letter));
    const int key = std::toupper(letter);
    wxKeyEvent hook = key_event(wxEVT_CHAR_HOOK, window, key, typed, modifiers);
    hook.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    bool taken = window->ProcessWindowEvent(hook);
    if (!taken) {
        wxKeyEvent down = key_event(wxEVT_KEY_DOWN, window, key, typed, modifiers);
        taken = window->ProcessWindowEvent(down);
    }
    if (!taken) {
        wxKeyEvent character = key_event(wxEVT_CHAR, window, typed, typed, modifiers);
        taken = window->ProcessWindowEvent(character);
    }
    if (!taken && (modifiers & wxMOD_ALT)) activate_mnemonic(window, typed);
    gui_pump_events();
    wxKeyEvent released = key_event(wxEVT_KEY_UP, window, key, typed, modifiers);
    window->ProcessWindowEvent(released);
    gui_pump_events();
}

std::vector<wxRect> notebook_tab_rects(wxNotebook *note) {
    std::vector<wxRect> tabs(note->GetPageCount());
    const wxSize size = note->GetSize();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            if (const int tab = note->HitTest(wxPoint(x, y)); tab >= 0)
                tabs[static_cast<size_t>(tab)].Union(wxRect(x, y, 1, 1));
    return tabs;
}

void show_until_painted(wxWindow *frame, const std::function<void()> &show) {
    EXPECT_TRUE(wait_until_painted(frame, show)) << frame->GetLabel() << " was never painted";
}

bool draw_afresh(wxWindow *window) {
    const PaintCounter counter(window, true);
    window->Raise();
    window->Refresh();
    int quiet = 0;
    // Up to six seconds: windows of other tests on the same display can expose
    // this one for a while; one that never rests never has ten quiet frames.
    for (int frame = 0; frame < 300 && (counter.paints() == 0 || quiet < 10); ++frame) {
        const int before = counter.paints();
        wxEventLoopBase::GetActive()->DispatchTimeout(20);
        gui_pump_events();
        quiet = counter.paints() == before ? quiet + 1 : 0;
    }
    return quiet >= 10;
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

namespace {

// The toolkit's own drawing of a window, into an image in memory: the window's
// widgets draw themselves there (menu bar, status bar and the parts that paint
// in the program's handlers alike), whatever covers the window on the display,
// so tests running side by side on one display spoil no picture. The GTK and
// cairo functions are the ones the toolkit loaded; the picture is a PNG file.
bool draw_into_png(wxWindow *window, const std::string &file) {
    using create_surface_fn = void *(*)(int format, int width, int height);
    using create_context_fn = void *(*)(void *surface);
    using draw_fn = void (*)(void *widget, void *context);
    using check_resize_fn = void (*)(void *container);
    using write_png_fn = int (*)(void *surface, const char *file);
    using release_fn = void (*)(void *);
    static const auto create_surface =
        reinterpret_cast<create_surface_fn>(dlsym(RTLD_DEFAULT, "cairo_image_surface_create"));
    static const auto create_context =
        reinterpret_cast<create_context_fn>(dlsym(RTLD_DEFAULT, "cairo_create"));
    static const auto draw = reinterpret_cast<draw_fn>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    static const auto check_resize =
        reinterpret_cast<check_resize_fn>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    static const auto write_png =
        reinterpret_cast<write_png_fn>(dlsym(RTLD_DEFAULT, "cairo_surface_write_to_png"));
    static const auto release_context =
        reinterpret_cast<release_fn>(dlsym(RTLD_DEFAULT, "cairo_destroy"));
    static const auto release_surface =
        reinterpret_cast<release_fn>(dlsym(RTLD_DEFAULT, "cairo_surface_destroy"));
    if (!create_surface || !create_context || !draw || !check_resize || !write_png ||
        !release_context || !release_surface)
        return false;
    constexpr int k_argb32 = 0;
    const wxSize area = window->GetSize();
    void *surface = create_surface(k_argb32, area.x, area.y);
    void *context = create_context(surface);
    // A window draws only once its parts have their places: a resize the
    // display has not yet carried out is done now.
    check_resize(window->GetHandle());
    draw(window->GetHandle(), context);
    release_context(context);
    const bool written = write_png(surface, file.c_str()) == 0;
    release_surface(surface);
    return written;
}

} // namespace

void save_screenshot(wxWindow *window, const std::string &name) {
    const char *folder = std::getenv("TENDALUX_SCREENSHOTS");
    if (!folder || !*folder || !window || !window->IsShown()) return;
    // The pending layout and size events first, so that the picture shows the
    // window as the user gets it.
    gui_pump_events();
    const std::string file = std::string(folder) + "/" + name + ".png";
    if (!draw_into_png(window, file)) ADD_FAILURE() << "cannot draw " << file;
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
