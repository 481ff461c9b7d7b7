/*
 * Shared window helpers as free functions with no state of their own. Choice and combo helpers
 * rely on each item carrying a heap int as untyped client data. set_list_data creates those ints,
 * the selection helpers read them, and RemoveClientData frees them, so a control filled this way
 * is emptied through RemoveClientData. Query helpers run a recordset and release it on every path.
 * log_udp formats the message, redacts it with log_udp_redact and hands it to log_udp_send_to.
 * ShowAbout builds its page with about_page_html from the global registry's values.
 */
#include "window_services/commons.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

#include <wx/button.h>
#include <wx/ctrlsub.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "window_services/build_info.h"
#include "window_services/icon_files.h"
#include "foundation/config/properties.h"
#include "foundation/records/record.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"

namespace {
// A query's rows, or null (with the set released) when it failed.
recordset_t run_query(conn_t conn, const char *sql) {
    recordset_t rs = recordset_alloc();
    // recordset_select returns nonzero on failure. The set is freed here, so a caller only ever
    // gets null or rows it must free itself.
    if (rs && recordset_select(rs, sql, conn) != 0) {
        recordset_free(rs);
        return nullptr;
    }
    return rs;
}
} // namespace

wxString GetSelectedItemText(wxListCtrl *list, long row, int column) {
    // Checking the row and column first turns a -1 selection, or a column that is too wide, into
    // an empty text instead of a failed lookup.
    if (!list || row < 0 || row >= list->GetItemCount() || column < 0 ||
        column >= list->GetColumnCount())
        return wxString();
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    item.SetMask(wxLIST_MASK_TEXT);
    // With only the text mask, GetItem fetches just this column's text.
    return list->GetItem(item) ? item.GetText() : wxString();
}

int GetSelectedItemValue(wxListCtrl *list, long row, int column) {
    // atoi reads leading digits of the locale-converted text: "12 kg" gives 12, while "" and "abc"
    // give 0.
    return std::atoi(GetSelectedItemText(list, row, column).mb_str());
}

char *GetSelectedProductsIds(wxGrid *grid, int column, buffer_t buf) {
    // The early return comes before buffer_clear, which keeps the buffer untouched for a grid
    // without rows.
    if (!grid || grid->GetNumberRows() == 0) return nullptr;
    buffer_clear(buf);
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        // The comma goes before every row but the first: cells "4", "7" and "9" give "4,7,9" with
        // no trailing comma.
        if (row > 0) buffer_append_string(buf, ",");
        buffer_append_string(buf, grid->GetCellValue(row, column).utf8_str());
    }
    buffer_append_space(buf, 1);
    return buffer_ptr(buf);
}

namespace {
// The id an item carries, or null for an item without one.
int *item_id(wxItemContainer *control, unsigned int n) {
    // Without untyped client data, no item carries an int, and null is returned. That makes the
    // delete below a no-op for such controls.
    if (!control->HasClientUntypedData()) return nullptr;
    return static_cast<int *>(control->GetClientData(n));
}
} // namespace

void RemoveClientData(wxItemContainer *control) {
    if (!control || control->IsEmpty()) return;
    for (unsigned int n = 0; n < control->GetCount(); ++n) {
        // Each id is freed and its slot set to null before Clear. Clear drops untyped pointers
        // without deleting them.
        delete item_id(control, n);
        if (control->HasClientUntypedData()) control->SetClientData(n, nullptr);
    }
    control->Clear();
}

void listbox_set_selection(wxItemContainer *control, const char *id) {
    if (!control || !id || !*id) return;
    // The id is read with atoi, so "12" matches an item carrying 12, and a text without digits
    // reads as 0.
    const int wanted = std::atoi(id);
    for (unsigned int n = 0; n < control->GetCount(); ++n) {
        const int *carried = item_id(control, n);
        if (carried && *carried == wanted) {
            // The first matching item wins when several carry the same id.
            control->SetSelection(static_cast<int>(n));
            return;
        }
    }
}

int listbox_get_selection(wxItemContainer *control) {
    if (!control) return -1;
    const int selected = control->GetSelection();
    if (selected == wxNOT_FOUND) return -1;
    // An item that carries no id also gives -1.
    const int *carried = item_id(control, static_cast<unsigned int>(selected));
    return carried ? *carried : -1;
}

int set_list_data(wxItemContainer *control, conn_t conn, const char *sql) {
    recordset_t rs = run_query(conn, sql);
    // When the query fails the control is left untouched.
    if (!rs) return 1;
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        const char *id = record_column_value(row, 1);
        const char *label = record_column_value(row, 2);
        // Columns count from 1. A null id becomes 0 and a null label becomes empty. Each new int
        // belongs to the control until RemoveClientData deletes it.
        control->Append(wxString::FromUTF8(label ? label : ""), new int(std::atoi(id ? id : "")));
    }
    recordset_free(rs);
    return 0;
}

int get_options_from_ids(buffer_t buf, conn_t conn, const char *sql) {
    recordset_t rs = recordset_alloc();
    if (!rs) {
        // On each failure path a marker goes to standard output, 1 is returned, and `buf` is left
        // as it was.
        std::printf("2\nErr\n");
        return 1;
    }
    if (recordset_select(rs, sql, conn) != 0) {
        std::printf("3\nErr\n");
        recordset_free(rs);
        return 1;
    }
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        const char *id = record_column_value(row, 1);
        buffer_append_string(buf, id ? id : "");
        // A comma follows every id, so ids 3 and 5 first give "3,5,".
        buffer_append_string(buf, ",");
    }
    if (recordset_count(rs) > 0) {
        // When there was at least one row, the last comma is dropped, turning "3,5," into "3,5",
        // and the text is then terminated. With no rows nothing was appended.
        buffer_consume_end(buf, 1);
        buffer_append_space(buf, 1);
    }
    recordset_free(rs);
    return 0;
}

void call_FrmMngr_Back_Methods(wxFrame *frame, int frames_left) {
    if (!frame) return;
    frame->Show();
    std::printf("call_FrmMngr_Back_Methods;frm count=%d back to Form->%s\n", frames_left,
                static_cast<const char *>(frame->GetTitle().mb_str()));
    // Flushing makes the trace appear at once even when standard output is a buffered pipe.
    std::fflush(stdout);
}

void call_FrmMngr_Destroy_Method(wxFrame *frame) {
    if (!frame) return;
    frame->Hide();
    // Close(false) lets the close handler run and possibly veto. Destroy follows either way.
    frame->Close(false);
    frame->Destroy();
}

namespace {
// Replaces the four characters that could break the markup. "a<b & c" becomes "a&lt;b &amp; c".
// The values only land in element text.
std::string html_escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

std::string about_page_html(const std::string &engine, const std::string &schema_version,
                            const std::string &revision) {
    // The page is a bordered table with the picture and a black band showing "PE: " and the
    // engine. Below it come the schema version and revision rows, each indented by an empty
    // 50-pixel cell.
    return std::string("<html><body bgcolor=\"white\"><center>"
                       "<table width=\"380\" border=\"2\" cellspacing=\"0\">"
                       "<tr><td align=\"center\"><img src=\"") +
           ICON_ABOUT_PICTURE +
           "\"></td></tr>"
           "<tr><td align=\"center\" bgcolor=\"black\"><font color=\"white\">PE: " +
           html_escaped(engine) +
           " </font></td></tr></table></center>"
           "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">"
           "<tr><td width=\"50\"></td><td><p>Database Version: " +
           html_escaped(schema_version) +
           "</p></td></tr>"
           "<tr><td width=\"50\"></td><td><p>COMMIT: " +
           html_escaped(revision) + "</p></td></tr></table></body></html>";
}

void ShowAbout(wxWindow *parent) {
    objects_t objs = get_global_app_objects();
    // The connection and the schema version may be absent. A missing connection shows no engine,
    // and a missing version shows empty.
    conn_t conn = objects_get<&connection_params_free>(objs);
    const char *schema_version =
        bizcfg_get_value(objects_get<&bizcfg_free>(objs), "schema-version");

    // The dialog lives on the stack. ShowModal blocks until OK or close, and its children are
    // destroyed with it when the function returns.
    wxDialog dialog(parent, wxID_ANY, _("About Tendalux"), wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog");
    auto *panel = new wxPanel(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto *html = new wxHtmlWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(430, 270),
                                  wxHW_SCROLLBAR_NEVER, "htmlWindow");
    html->SetBorders(0);
    html->SetPage(wxString::FromUTF8(
        about_page_html(conn && connection_params_is_server_based(conn) ? "PG" : "",
                        schema_version ? schema_version : "", g_GIT_SHA1)));
    // Shrinks the HTML window to its laid-out page, so that Fit below sizes the dialog to the
    // content instead of to 430x270.
    html->SetSize(html->GetInternalRepresentation()->GetWidth(),
                  html->GetInternalRepresentation()->GetHeight());
    auto *ok = new wxButton(panel, wxID_OK, _("OK"));
    ok->SetDefault();

    auto *panel_box = new wxBoxSizer(wxVERTICAL);
    panel_box->Add(html, 0, 0, 0);
    panel_box->AddSpacer(10);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, 0, 0);
    // Proportion 1 with right alignment in the vertical sizer puts the OK button at the panel's
    // right edge.
    panel_box->Add(buttons, 1, wxALIGN_RIGHT, 0);
    panel->SetSizer(panel_box);

    auto *dialog_box = new wxBoxSizer(wxVERTICAL);
    dialog_box->Add(0, 0, 0, 0, 0);
    dialog_box->Add(panel, 0, 0, 0);
    dialog.SetSizer(dialog_box);
    // Fit sizes the dialog to the sizer's minimum, which the panel and the resized page determine.
    dialog_box->Fit(&dialog);
    dialog.Layout();
    dialog.ShowModal();
}

void log_udp(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    // The first vsnprintf only measures. It consumes a copy of the arguments, because a va_list
    // cannot be walked twice and the second call needs them fresh.
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    // A formatting error (negative length) leaves an empty message, which is still redacted and
    // sent.
    std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra byte is the string's own terminator slot, and only the null is written to it.
    if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);

    properties_set_t properties = objects_get<&properties_list_free>(get_global_app_objects());
    const char *host = properties_list_get(properties, "log_debug_ip");
    const char *port = properties_list_get(properties, "log_debug_port");
    // A non-numeric port property reads as 0, and log_udp_send_to then refuses it.
    log_udp_send_to(host ? host : "localhost", port ? std::atoi(port) : 5038,
                    log_udp_redact(message));
}

bool log_udp_send_to(const char *host, int port, const std::string &text) {
    if (!host || port <= 0 || port > 65535) return false;
    // "localhost" is the loopback address itself: no lookup, so no wait.
    const char *address = std::strcmp(host, "localhost") == 0 ? "127.0.0.1" : host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // The numeric flags forbid name resolution, so getaddrinfo cannot block. A host name fails
    // here with a line on standard error.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *destination = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(address, service.c_str(), &hints, &destination) != 0) {
        std::fprintf(stderr, "log_udp: %s is not a numeric address\n", host);
        return false;
    }
    bool sent = false;
    // The socket takes the family of the resolved address, so both IPv4 and IPv6 literals work. It
    // never blocks and is not inherited across exec.
    const int fd = socket(destination->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        // MSG_NOSIGNAL keeps a failed send from raising SIGPIPE. A partial send counts as a
        // failure, the same as an error.
        const ssize_t n = sendto(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                 destination->ai_addr, destination->ai_addrlen);
        sent = n == static_cast<ssize_t>(text.size());
        if (!sent) std::fputs("log_udp: failed to send data\n", stderr);
        close(fd);
    }
    // The address list is released on every path after a successful lookup, including a socket
    // that could not be opened.
    freeaddrinfo(destination);
    return sent;
}

std::string log_udp_redact(const std::string &message) {
    static const std::regex keyword_value(
        R"(((?:hashed_)?password|passwd|pwd|salt|digest)(\s*[=:]\s*)[^\s,;&]+)", std::regex::icase);
    static const std::regex hex_run("[0-9A-Fa-f]{32,}");
    const std::string masked = std::regex_replace(message, keyword_value, "$1$2[hidden]");
    // The hex pass runs after the keyword pass and catches unlabelled secrets, such as a 40-digit
    // revision, which is hidden too.
    return std::regex_replace(masked, hex_run, "[hidden]");
}
