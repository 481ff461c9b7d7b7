#pragma once

// A modal dialog in which the user chooses any number of the rows of one
// query: the available rows on the left, the chosen ones on the right, and
// buttons that move the selected or all rows either way. It is driven by its
// record (dialogs/multiple_selection_rules.h), which holds the listing
// statement and the ids chosen at start.
//
//   const wxString title = wxString::FromUTF8(multiple_selection_bean_get_title(bean));
//   MultipleSelectionDlg dialog(this, -1, title, wxPoint(100, 100), wxSize(200, 200),
//                               wxDEFAULT_DIALOG_STYLE, bean);
//   if (dialog.ShowModal() == wxID_OK) roles = dialog.GetSelectedsIDs(); // "1|3|6"
//   dialog.Clean();
//
// With a validation procedure in the record, OK does not close the dialog:
// the record's chosen ids become those of the chosen list and the procedure
// runs deferred (set_proc_up), once OK's handler has returned and while the
// dialog is still shown. It finds the record in the registry and, when it
// accepts the choice, calls OnOkValidationContinue on the record's dialog;
// otherwise it tells the user why and the dialog stays open.

#include <wx/dialog.h>

#include "dialogs/multiple_selection_rules.h"

class wxButton;
class wxListBox;

class MultipleSelectionDlg : public wxDialog {
  public:
    enum {
        wxID_LB_SELECTEDS = 101,
        wxID_LB_NO_SELECTEDS = 102,
        CMD_MSELECTION_ADD1 = 103,
        CMD_MSELECTION_ADDALL = 104,
        CMD_MSELECTION_MINUS1 = 105,
        CMD_MSELECTION_MINUSALL = 106,
    };

    // Records itself in `bean` as the record's dialog and fills both lists.
    MultipleSelectionDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, multiple_selection_bean_t bean);
    ~MultipleSelectionDlg() override;

    // The ids of the chosen list, in its order, joined with "|" ("" for
    // none); they also replace the record's chosen ids.
    wxString GetSelectedsIDs();
    // Empties both lists.
    void Clean();
    // Ends the dialog with wxID_OK: what a validation procedure calls to
    // accept the choice.
    void OnOkValidationContinue();

    wxListBox *lstNoSelecteds; // the available rows
    wxListBox *lstSelecteds;   // the chosen rows
    wxButton *btnAddOne;
    wxButton *btnAddAll;
    wxButton *btnRemoveOne;
    wxButton *btnRemoveAll;
    wxButton *btnOk;
    wxButton *btnCancel;

  private:
    void do_layout();
    void LoadData();
    void fit_lists_to_labels();
    void FillSelectedsIDs();
    void AddOne(wxCommandEvent &event);
    void AddAll(wxCommandEvent &event);
    void RemoveOne(wxCommandEvent &event);
    void RemoveAll(wxCommandEvent &event);
    // A double click moves the item to the other list.
    void OnSelected(wxCommandEvent &event);
    void OnOk(wxCommandEvent &event);

    void move_selected(wxListBox *source, wxListBox *target);
    void move_all(wxListBox *source, wxListBox *target);

    objects_t m_app_objects;
    multiple_selection_bean_t m_multiple_selection_bean;

    wxDECLARE_EVENT_TABLE();
};
