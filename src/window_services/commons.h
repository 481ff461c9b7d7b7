#pragma once

// Small helpers that many windows share: cell texts of list controls and grids,
// choice and combo boxes whose items carry integer ids, the form stack's two
// window operations, the About box and the debug logger. They keep no state.

#include <string>

#include <wx/string.h>

#include "foundation/records/connection_params.h"
#include "foundation/text/buffer.h"

class wxFrame;
class wxGrid;
class wxItemContainer;
class wxListCtrl;
class wxWindow;

// ---- List and grid cells ---------------------------------------------------

// The text of cell (row, column); empty when either does not exist (row -1 is
// what asking for the selection gives when nothing is selected).
wxString GetSelectedItemText(wxListCtrl *list, long row, int column);

// The same cell read as an integer (its leading digits; 0 when it has none).
int GetSelectedItemValue(wxListCtrl *list, long row, int column);

// The texts of `column` of every row of the grid joined with "," into `buf`
// (cleared first, terminated); gives the buffer's text. Null, with the buffer
// untouched, when the grid has no rows.
char *GetSelectedProductsIds(wxGrid *grid, int column, buffer_t buf);

// ---- Choice and combo boxes whose items carry a new'd int id ----------------

// Frees the ids of every item, then removes every item. Null is ignored.
void RemoveClientData(wxItemContainer *control);

// Selects the first item whose id equals `id` read as an integer; an empty or
// null `id`, or an id that no item carries, leaves the selection as it was.
void listbox_set_selection(wxItemContainer *control, const char *id);

// The id of the selected item, or -1 when nothing is selected.
int listbox_get_selection(wxItemContainer *control);

// Runs the query and appends one item per row: label column 2 (UTF-8), id
// column 1 as a new int. Items already there stay (empty the control first
// with RemoveClientData). 0 when the query ran, 1 when it failed.
int set_list_data(wxItemContainer *control, conn_t conn, const char *sql);

// ---- Query results as text -------------------------------------------------

// Appends column 1 of every row of the query to `buf`, joined with ",", and
// terminates it; with no row the buffer is left as it was. 0 when the query
// ran, 1 otherwise.
int get_options_from_ids(buffer_t buf, conn_t conn, const char *sql);

// ---- The form stack's window operations ------------------------------------

// Shows a frame taken off the form stack and traces it, with the number of
// frames left, on the standard output. Null is ignored.
void call_FrmMngr_Back_Methods(wxFrame *frame, int frames_left);

// Hides a frame, asks it to close (its close handler runs) and destroys it (the
// toolkit deletes it when idle). Null is ignored.
void call_FrmMngr_Destroy_Method(wxFrame *frame);

// ---- About box -------------------------------------------------------------

// The About box's page: the program's picture, the database engine ("PG" for a
// server database, else empty), the schema version and the source revision.
// The values are escaped for HTML.
std::string about_page_html(const std::string &engine, const std::string &schema_version,
                            const std::string &revision);

// Shows the modal About box, with the engine and schema version of the
// registry's connection and business settings.
void ShowAbout(wxWindow *parent);

// ---- Debug logger ----------------------------------------------------------

// Formats the message printf-style and sends it, secrets hidden
// (log_udp_redact), as one UDP datagram to the properties "log_debug_ip"
// (default "localhost") and "log_debug_port" (default 5038). Never waits and
// never shows anything: a failure is at most a line on the standard error.
void log_udp(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Sends one UDP datagram holding exactly `text` to host:port, without waiting:
// the socket never blocks and nothing has to listen. `host` is "localhost" or
// a numeric IPv4 or IPv6 address (a name that needs a lookup is not sent,
// since a lookup can wait). False when nothing or not all of it was sent.
bool log_udp_send_to(const char *host, int port, const std::string &text);

// The message as the debug logger sends it: every value that follows a
// password, salt or digest keyword ("password=...", "salt: ...") and every run
// of 32 or more hexadecimal digits (the form of salts and digests) is replaced
// by "[hidden]", so that no secret leaves the machine through the log.
std::string log_udp_redact(const std::string &message);
