/*
 * Titles a saved document: a target sale with id 12 gives "Sale T. ID:12".
 */
#include "window_services/saved_document.h"

wxString saved_document_title(saved_document kind, const wxString &id, bool target) {
    return wxString::Format("%s %sID:%s", kind == saved_document::sale ? "Sale" : "Purchase",
                            target ? "T. " : "", id);
}
