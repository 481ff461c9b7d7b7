/*
 * Tests the shared window helpers: the UDP debug logger (direct sends, hiding of secrets,
 * configured and default destination), the About box, the icon files, and helpers that fill
 * choices from a query, select items by the id they carry, read list and grid cells and join ids
 * with commas into a buffer. UdpListener gives each logger test a loopback socket on a free port
 * so the sent datagrams can be read back. Tests needing data build a TestDatabase. GUI tests pump
 * events after destroying frames, because destruction is deferred.
 */
#include "window_services/commons.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

#include <wx/html/htmlwin.h>
#include <wx/image.h>

#include "window_services/build_info.h"
#include "window_services/icon_files.h"
#include "app/tendalux.h"
#include "gui_support/gui_test.h"
#include "support/test_database.h"

namespace {

// A UDP socket on an unused port of the loopback address.
class UdpListener {
  public:
    // The address keeps port 0, so bind lets the system pick a free port; getsockname then reads
    // back which one, in network order.
    UdpListener() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // Closing releases the port, which the second test uses to get a port that nothing listens on.
    ~UdpListener() { close(fd_); }
    int port() const { return port_; }

    // One datagram, or "<none>" when nothing came within a second.
    std::string receive() {
        pollfd waiting{fd_, POLLIN, 0};
        if (poll(&waiting, 1, 1000) != 1) return "<none>";
        char data[2048];
        // For UDP, any part of a datagram beyond the 2048-byte buffer is discarded by recv.
        const ssize_t n = recv(fd_, data, sizeof data, 0);
        return n < 0 ? "<error>" : std::string(data, static_cast<size_t>(n));
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(DebugLogger, SendsExactlyTheTextAsOneDatagram) {
    UdpListener listener;
    // A host name and a numeric address are both accepted, and each text arrives as its own
    // datagram, in sending order.
    ASSERT_TRUE(log_udp_send_to("localhost", listener.port(), "codigo invalido"));
    ASSERT_TRUE(log_udp_send_to("127.0.0.1", listener.port(), "dos"));
    EXPECT_EQ(listener.receive(), "codigo invalido");
    EXPECT_EQ(listener.receive(), "dos");
}

TEST(DebugLogger, NeverWaitsNorRaisesAWindowWhenNothingListens) {
    int port;
    {
        // The listener is closed at the end of this scope, so the port is known and unused.
        UdpListener gone;
        port = gone.port();
    }
    gui_clear_logged_messages();
    const auto start = std::chrono::steady_clock::now();
    // Two hundred sends to a closed port must together stay within the one-second bound checked
    // below.
    for (int i = 0; i < 200; ++i)
        log_udp_send_to("localhost", port, "nadie escucha");
    // A name that needs a lookup is refused rather than waited for.
    EXPECT_FALSE(log_udp_send_to("debug-host.invalid", port, "x"));
    // Port 0 and 70000 lie outside 1..65535 and are refused.
    EXPECT_FALSE(log_udp_send_to("localhost", 0, "x"));
    EXPECT_FALSE(log_udp_send_to("localhost", 70000, "x"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // No failure is reported through the wx log, which could raise a message window.
    EXPECT_TRUE(gui_logged_messages().empty());
}

TEST(DebugLogger, PasswordsSaltsAndDigestsAreHidden) {
    // A 64-character run shaped like a digest; the cases show it is hidden even with no key word
    // before it, while an eight-digit number is kept.
    const std::string digest(64, 'a');
    struct Case {
        std::string message;
        std::string sent;
    };
    // The key word matches with "=" or ":" and with spaces around the separator, whatever its
    // case; the hidden value ends at the next space or comma.
    const Case cases[] = {
        {"LABEL_PRODUCT_CODE_INVALID", "LABEL_PRODUCT_CODE_INVALID"},
        {"password=secreto1 user=ana", "password=[hidden] user=ana"},
        {"Password: secreto1", "Password: [hidden]"},
        {"hashed_password=" + digest, "hashed_password=[hidden]"},
        {"salt = abc, ok", "salt = [hidden], ok"},
        {"clave " + digest + " fin", "clave [hidden] fin"},
        {"id 12345678", "id 12345678"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(log_udp_redact(c.message), c.sent) << c.message;
    }
}

TEST(DebugLogger, SendsToTheConfiguredPortWithSecretsHidden) {
    TestDatabase db; // installs a registry with an empty property list
    UdpListener listener;
    const std::string port = std::to_string(listener.port());
    // The destination is read from these two properties when log_udp sends. The text is formatted
    // printf-style and then has its secrets hidden.
    properties_list_set(db.properties(), "log_debug_ip", "127.0.0.1");
    properties_list_set(db.properties(), "log_debug_port", port.c_str());
    log_udp("%s: password=%s", "LABEL_PRODUCT_CODE_INVALID", "secreto");
    EXPECT_EQ(listener.receive(), "LABEL_PRODUCT_CODE_INVALID: password=[hidden]");
}

TEST(DebugLogger, WithoutConfigurationSendsToPort5038OfThisMachine) {
    TestDatabase db;
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(5038);
    // Another process may hold the default port, and then bind fails; the test is skipped rather
    // than failed.
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        close(fd);
        GTEST_SKIP() << "port 5038 is in use here";
    }
    log_udp("hola");
    pollfd waiting{fd, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 1000), 1);
    char data[16];
    // Exactly four bytes arrive: no terminator or newline is added to the text.
    EXPECT_EQ(recv(fd, data, sizeof data, 0), 4);
    EXPECT_EQ(std::string(data, 4), "hola");
    close(fd);
}

TEST(AboutBox, ShowsTheSchemaVersionAndTheRevisionModally) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // Registering the settings provides the schema-version row that the page shows.
    db.register_settings();
    wxString text;
    wxString title;
    // ModalAnswer receives the modal dialog, reads its title and the HTML text, and answers OK so
    // that ShowAbout returns.
    ModalAnswer answer([&](wxDialog *dialog) {
        title = dialog->GetTitle();
        auto *html = dynamic_cast<wxHtmlWindow *>(wxWindow::FindWindowByName("htmlWindow", dialog));
        if (html) text = html->ToText();
        return wxID_OK;
    });
    ShowAbout(nullptr);
    EXPECT_EQ(answer.shown(), 1);
    EXPECT_EQ(title, "About Tendalux");
    EXPECT_NE(text.Find("PE:"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("Database Version: " + db.scalar("select value from settings where "
                                                         "var='schema-version'")),
              wxNOT_FOUND)
        << text;
    // g_GIT_SHA1 comes from build_info, so the page shows the revision the test was built from.
    EXPECT_NE(text.Find(wxString("COMMIT: ") + g_GIT_SHA1), wxNOT_FOUND) << text;
}

TEST(AboutBox, PageEscapesItsValues) {
    // The second argument is shown as the database version, and its markup comes out escaped as
    // entities.
    const std::string page = about_page_html("", "<b>7</b>", "abc");
    EXPECT_NE(page.find("Database Version: &lt;b&gt;7&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find(ICON_ABOUT_PICTURE), std::string::npos);
}

TEST(Icons, EveryPictureTheWindowsLoadIsInTheRepository) {
    // Image handlers are registered so that formats other than BMP can load; wxBITMAP_TYPE_ANY
    // lets wx pick a handler for each file.
    tendalux_add_image_handlers();
    for (const char *file : TENDALUX_ICON_FILES) {
        wxImage picture;
        EXPECT_TRUE(picture.LoadFile(file, wxBITMAP_TYPE_ANY)) << file;
    }
}

TEST(QueryHelpers, ItemsAndIdListsComeFromTheQuery) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    auto *frame = new wxFrame(nullptr, wxID_ANY, "helpers");
    auto *choice = new wxChoice(frame, wxID_ANY);
    // 0 means success: the choice gets each row's name as its text and the row's id as client
    // data.
    EXPECT_EQ(set_list_data(choice, db.conn(),
                            "select id, name from roles where id in (3, 5) "
                            "order by id"),
              0);
    ASSERT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetString(0).utf8_string(), db.scalar("select name from roles where id = 3"));
    listbox_set_selection(choice, "5");
    EXPECT_EQ(listbox_get_selection(choice), 5);
    // An empty result still gives 0 and leaves the items already there, so the count stays 2.
    EXPECT_EQ(set_list_data(choice, db.conn(), "select id, name from roles where id < 0"), 0);
    EXPECT_EQ(choice->GetCount(), 2u);
    // A failing query gives 1.
    EXPECT_EQ(set_list_data(choice, db.conn(), "select id, name from no_such_table"), 1);
    // Frees the ids the items carry; the last test shows this also empties the choice.
    RemoveClientData(choice);

    buffer_t buf = buffer_alloc(16);
    buffer_append_string(buf, "kept:");
    // An empty result returns 0 and leaves the buffer's earlier text untouched.
    EXPECT_EQ(get_options_from_ids(buf, db.conn(), "select id from roles where id < 0"), 0);
    EXPECT_EQ(std::string(buffer_ptr(buf), buffer_len(buf)), "kept:");
    EXPECT_EQ(get_options_from_ids(buf, db.conn(),
                                   "select id from roles where id in (3, 5) "
                                   "order by id"),
              0);
    // The ids are appended after the existing text, joined by commas, and the buffer stays
    // NUL-terminated so it can be compared as a C string.
    EXPECT_STREQ(buffer_ptr(buf), "kept:3,5");
    testing::internal::CaptureStdout();
    EXPECT_EQ(get_options_from_ids(buf, db.conn(), "select id from no_such_table"), 1);
    // On a failing query the helper returns 1 and writes to standard output, which is captured
    // here.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "3\nErr\n");
    buffer_free(buf);
    frame->Destroy();
    gui_pump_events();
}

class WindowHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override { frame_ = new wxFrame(nullptr, wxID_ANY, "helpers"); }
    void TearDown() override {
        frame_->Destroy();
        gui_pump_events();
    }
    wxFrame *frame_ = nullptr;
};

TEST_F(WindowHelpersTest, CellTextOfAMissingRowOrColumnIsEmpty) {
    auto *list = new wxListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("nombre");
    list->AppendColumn("id");
    list->InsertItem(0, "Ana");
    list->SetItem(0, 1, "42");
    EXPECT_EQ(GetSelectedItemText(list, 0, 0), "Ana");
    EXPECT_EQ(GetSelectedItemValue(list, 0, 1), 42);
    EXPECT_EQ(GetSelectedItemText(list, -1, 0), "");
    EXPECT_EQ(GetSelectedItemValue(list, -1, 1), 0);
    EXPECT_EQ(GetSelectedItemText(list, 1, 0), "");
    EXPECT_EQ(GetSelectedItemText(list, 0, 2), "");
    // "Ana" is not a number, so its value reads as 0.
    EXPECT_EQ(GetSelectedItemValue(list, 0, 0), 0);
}

TEST_F(WindowHelpersTest, GridColumnIsJoinedWithCommasAndAnEmptyGridGivesNull) {
    auto *grid = new wxGrid(frame_, wxID_ANY);
    grid->CreateGrid(0, 2);
    buffer_t buf = buffer_alloc(16);
    buffer_append_string(buf, "kept");
    // A grid with no rows gives null and leaves the buffer as it was.
    EXPECT_EQ(GetSelectedProductsIds(grid, 1, buf), nullptr);
    EXPECT_EQ(std::string(buffer_ptr(buf), buffer_len(buf)), "kept");

    grid->AppendRows(3);
    grid->SetCellValue(0, 1, "7");
    grid->SetCellValue(1, 1, "9");
    grid->SetCellValue(2, 1, "12");
    // Unlike get_options_from_ids, the result is only the column's values: the earlier "kept" is
    // not part of it.
    EXPECT_STREQ(GetSelectedProductsIds(grid, 1, buf), "7,9,12");
    buffer_free(buf);
}

TEST_F(WindowHelpersTest, ItemsAreSelectedByTheIdTheyCarry) {
    auto *choice = new wxChoice(frame_, wxID_ANY);
    choice->Append("Rojo", new int(3));
    choice->Append("Azul", new int(5));
    // With no item selected the helper gives -1.
    EXPECT_EQ(listbox_get_selection(choice), -1);
    listbox_set_selection(choice, "5");
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(listbox_get_selection(choice), 5);
    listbox_set_selection(choice, "8"); // no item carries it
    listbox_set_selection(choice, "");
    // An id no item carries, and empty text, both leave the earlier selection in place.
    EXPECT_EQ(listbox_get_selection(choice), 5);
    RemoveClientData(choice);
    EXPECT_EQ(choice->GetCount(), 0u);
    // A null control is accepted and does nothing.
    RemoveClientData(nullptr);
}

} // namespace
