#pragma once

// The supplier window: a new supplier, or one chosen in the supplier list. The
// code of a new supplier is checked as it is typed (four characters no other
// supplier has, in capitals); the location code shows its place's name; the
// note is edited in its own dialog; the last purchases and the products of an
// existing supplier are read when their page is first shown. Only an
// administrator saves. A save that fails says why and keeps the window open
// with what was typed; a save that succeeds asks the list below to reload and
// closes the window.
//
// While open, the window keeps the supplier it edits in the registry under
// inv_supplier_free.

#include <wx/string.h>

#include "entities/parties/inv_supplier.h"
#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "masterdata/SupplierFrmDsgn.h"

class wxBookCtrlEvent;

class SupplierFrm : public SupplierFrmDsgn {
  public:
    // `selected_code`: the supplier's id, empty for a new supplier.
    SupplierFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style, const wxString &selected_code);
    ~SupplierFrm() override;

    // True when the typed code is four characters that no supplier has; says
    // so in the status bar and colours the field.
    virtual bool ValidateCode();
    virtual void ValidateCode(wxCommandEvent &event);
    virtual void OnKeyUpTxtUpcaseHandler(wxKeyEvent &event);
    virtual void OnKeyUpTxtLocation(wxKeyEvent &event);

    void OnPressLocations(wxCommandEvent &event);
    void ShowNoteEdition(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnChangedNotebookPage(wxBookCtrlEvent &event);

  protected:
    void Settings(const wxString &selected_code);
    void set_labels();
    void do_load_data(const wxString &selected_code);
    bool isInputDataValid();
    bool isLocationCodeValid();
    void ShowLocationLabel(conn_t conn, const wxString &location_code);

  private:
    inv_supplier_s *supplier() const;
    void fill_widgets(inv_supplier_s *rec);
    void copy_widgets_to(inv_supplier_s *rec);
    // Shows the rows of `sql` (null: a failed composition) read-only in
    // `grid`; the rows are kept in `rows`.
    void show_log(wxGrid *grid, recordset_t &rows, const char *sql);

    bool m_supplier_is_new = false;
    bool m_is_supplier_purchases_log_loaded = false;
    bool m_is_supplier_products_log_loaded = false;
    recordset_t zorvintal = nullptr;
    recordset_t rs_purchases = nullptr;
    objects_t m_app_objects;

    wxDECLARE_EVENT_TABLE();
};
