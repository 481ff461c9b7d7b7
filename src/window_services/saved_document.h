#pragma once

// Viewing a saved sale or purchase from another window: the browser of
// operations opens it in its own place, the devolution and return windows show
// it modally, read-only. Every opener makes the document's window the same way
// and titles it by one rule. The window classes (SaleFrm, PurchaseFrm) stand
// above this folder, so the caller names the class as the template argument.

#include <memory>

#include <wx/frame.h>
#include <wx/string.h>

enum class saved_document { sale, purchase };

// "Sale ID:<id>" or "Purchase ID:<id>". The document a note was used on
// later, its target, reached from that note: "Sale T. ID:<id>" or
// "Purchase T. ID:<id>".
wxString saved_document_title(saved_document kind, const wxString &id, bool target = false);

// The window of class DocumentFrm on the saved document `id` of that kind,
// titled by saved_document_title, with no parent, at (50, 50), 500 x 700, in
// the default frame style; hidden.
template <class DocumentFrm>
DocumentFrm *new_saved_document_window(saved_document kind, const wxString &id,
                                       bool target = false) {
    return new DocumentFrm(nullptr, wxID_ANY, saved_document_title(kind, id, target),
                           wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, id);
}

// Shows the saved document in its own event loop, its action buttons hidden
// (no annulment from a viewer); returns once the user has closed it.
template <class DocumentFrm>
void view_saved_document(saved_document kind, const wxString &id, bool target = false) {
    const std::unique_ptr<DocumentFrm> viewer(
        new_saved_document_window<DocumentFrm>(kind, id, target));
    viewer->HideActionButtons();
    viewer->ShowModal();
}
