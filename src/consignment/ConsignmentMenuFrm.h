#pragma once

// The consignment menu: opens a new consignment fill-up (the purchase window
// in consignment mode, titled with its button's label), the processing of a
// supplier's consigned goods (settlement and return) and the browser of
// consignment operations, each hiding the menu until it closes.

#include "consignment/ConsignmentMenuFrmDsgn.h"

class ConsignmentMenuFrm : public ConsignmentMenuFrmDsgn {
  public:
    ConsignmentMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                       const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(500, 700),
                       long style = 0);

    void GoSelectedFrame(wxCommandEvent &event);

  private:
    void OnResize(wxSizeEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
};
