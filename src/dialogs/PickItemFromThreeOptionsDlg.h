#pragma once

// A small modal dialog that asks which of three things the user wants to
// change: the size (0), the colour (1) or both (2). The title is repeated as
// the question. The first option starts selected, so one always is.
//
//   PickItemFromThreeOptionsDlg dialog(this, wxID_ANY, product_name, wxDefaultPosition,
//                                      wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
//   if (dialog.ShowModal() == wxID_OK) change(dialog.GetSelectedIdx());

#include <wx/dialog.h>

class wxButton;
class wxPanel;
class wxRadioButton;
class wxStaticText;

class PickItemFromThreeOptionsDlg : public wxDialog {
  public:
    // The dialog is resizable and can be minimised and maximised, whatever
    // `style` asks.
    PickItemFromThreeOptionsDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                                const wxSize &size, long style);
    ~PickItemFromThreeOptionsDlg() override = default;

    // 0 size, 1 colour, 2 both; -1 when no option is selected.
    int GetSelectedIdx() const;

    wxStaticText *lblQuestion;
    wxRadioButton *sizeCtl;
    wxRadioButton *colourCtl;
    wxRadioButton *colourSizeCtl;
    wxButton *btnSave;
    wxButton *btnCancel;
    wxPanel *panel;

  private:
    void do_layout();
};
