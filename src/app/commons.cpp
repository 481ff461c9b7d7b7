/*
 * Helpers shared by the windows. They read a cell of a list control and join one grid column into
 * a comma list. They keep integer ids as heap-allocated client data of choice and list controls.
 * They show or destroy a frame for the form-stack calls. They send a log line as one UDP datagram
 * after masking secrets.
 */
#include "app/commons.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

#include <wx/ctrlsub.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

wxString GetSelectedItemText(wxListCtrl *list, long row, int column) {
    // A null list, or a row or column out of range, gives an empty string instead of a lookup.
    if (!list || row < 0 || row >= list->GetItemCount() || column < 0 ||
        column >= list->GetColumnCount())
        return wxString();
    wxListItem item;
    item.SetId(row);
    item.SetColumn(column);
    // Only the text is asked for; a failed GetItem also gives an empty string.
    item.SetMask(wxLIST_MASK_TEXT);
    return list->GetItem(item) ? item.GetText() : wxString();
}

int GetSelectedItemValue(wxListCtrl *list, long row, int column) {
    // atoi turns an empty or non-numeric cell into 0, so 0 also stands for no value.
    return std::atoi(GetSelectedItemText(list, row, column).mb_str());
}

char *GetSelectedProductsIds(wxGrid *grid, int column, buffer_t buf) {
    // A null or empty grid returns null and leaves the buffer as it was.
    if (!grid || grid->GetNumberRows() == 0) return nullptr;
    buffer_clear(buf);
    // Every row is joined, selected or not: rows holding 4, 9 and 12 give "4,9,12".
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        if (row > 0) buffer_append_string(buf, ",");
        buffer_append_string(buf, grid->GetCellValue(row, column).utf8_str());
    }
    buffer_append_space(buf, 1);
    return buffer_ptr(buf);
}

namespace {
// The id an item carries, or null for an item without one.
int *item_id(wxItemContainer *control, unsigned int n) {
    // Controls whose items hold typed client objects, or no client data, yield null.
    if (!control->HasClientUntypedData()) return nullptr;
    return static_cast<int *>(control->GetClientData(n));
}
} // namespace

void RemoveClientData(wxItemContainer *control) {
    if (!control || control->IsEmpty()) return;
    for (unsigned int n = 0; n < control->GetCount(); ++n) {
        // The ids must have been made with new int, since each is deleted here. The slot is set to
        // null before Clear so no freed pointer stays reachable.
        delete item_id(control, n);
        if (control->HasClientUntypedData()) control->SetClientData(n, nullptr);
    }
    control->Clear();
}

void listbox_set_selection(wxItemContainer *control, const char *id) {
    if (!control || !id || !*id) return;
    const int wanted = std::atoi(id);
    // The first item whose id equals the number is selected. "12abc" is read as 12, and no match
    // leaves the selection as it was.
    for (unsigned int n = 0; n < control->GetCount(); ++n) {
        const int *carried = item_id(control, n);
        if (carried && *carried == wanted) {
            control->SetSelection(static_cast<int>(n));
            return;
        }
    }
}

int listbox_get_selection(wxItemContainer *control) {
    if (!control) return -1;
    const int selected = control->GetSelection();
    if (selected == wxNOT_FOUND) return -1;
    const int *carried = item_id(control, static_cast<unsigned int>(selected));
    // -1 covers a null control, no selection and an item without an id.
    return carried ? *carried : -1;
}

void call_FrmMngr_Back_Methods(wxFrame *frame, int frames_left) {
    if (!frame) return;
    frame->Show();
    std::printf("call_FrmMngr_Back_Methods;frm count=%d back to Form->%s\n", frames_left,
                static_cast<const char *>(frame->GetTitle().mb_str()));
    // Flushed so the line shows at once even when standard output is a pipe or a file.
    std::fflush(stdout);
}

void call_FrmMngr_Destroy_Method(wxFrame *frame) {
    if (!frame) return;
    // Hidden first. Close(false) sends a close event that a handler may veto, but Destroy follows
    // regardless.
    frame->Hide();
    frame->Close(false);
    frame->Destroy();
}

bool log_udp_send_to(const char *host, int port, const std::string &text) {
    // A null host, or a port outside 1 to 65535, is refused before any system call.
    if (!host || port <= 0 || port > 65535) return false;
    // "localhost" is the loopback address itself: no lookup, so no wait.
    const char *address = std::strcmp(host, "localhost") == 0 ? "127.0.0.1" : host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    // The numeric flags mean no name lookup: any host name other than "localhost" fails here
    // instead of blocking.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo *destination = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(address, service.c_str(), &hints, &destination) != 0) {
        std::fprintf(stderr, "log_udp: %s is not a numeric address\n", host);
        return false;
    }
    bool sent = false;
    // The socket is non-blocking and the send uses MSG_DONTWAIT and MSG_NOSIGNAL, so a full buffer
    // gives a failed send, not a wait or a signal. If the socket cannot be made, the function
    // returns false without printing anything.
    const int fd = socket(destination->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        const ssize_t n = sendto(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                                 destination->ai_addr, destination->ai_addrlen);
        // Only a datagram holding the whole text counts as sent.
        sent = n == static_cast<ssize_t>(text.size());
        if (!sent) std::fputs("log_udp: failed to send data\n", stderr);
        close(fd);
    }
    freeaddrinfo(destination);
    return sent;
}

std::string log_udp_redact(const std::string &message) {
    // Keeps the keyword and its separator and hides the value up to whitespace, a comma, a
    // semicolon or an ampersand, ignoring case. For example, "PWD: s3cret, user=x" becomes "PWD:
    // [hidden], user=x". Both patterns are compiled once, on the first call.
    static const std::regex keyword_value(
        R"(((?:hashed_)?password|passwd|pwd|salt|digest)(\s*[=:]\s*)[^\s,;&]+)", std::regex::icase);
    // After that, any run of 32 or more hex digits is hidden too, whether or not a keyword comes
    // before it.
    static const std::regex hex_run("[0-9A-Fa-f]{32,}");
    const std::string masked = std::regex_replace(message, keyword_value, "$1$2[hidden]");
    return std::regex_replace(masked, hex_run, "[hidden]");
}
