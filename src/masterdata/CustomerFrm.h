#pragma once

// The customer window: creates a customer (general page only) or edits one
// (general page, credit page and debt log). Name and contact turn to capitals
// while typed; the birthday is checked when it loses the focus and again on
// saving; the location comes from the location picker and shows its name; the
// note is edited in the note dialog. The debt log loads the first time its page
// is shown; a right click on a debt payment there offers to revert it. Only an
// administrator or a customer service guide may save or revert: Save is
// disabled for anybody else and both handlers refuse them too. A save that
// worked tells the opener the customer's id and closes the window; a failed one
// shows the error and keeps what was typed.
//
// While open it keeps the customer being edited in the registry under
// inv_customer_free; it goes when the window goes.

#include <string>

#include <wx/grid.h>

#include "entities/parties/inv_customer.h"
#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "masterdata/CustomerFrmDsgn.h"
#include "widgets/DbGridTable.h"
#include "widgets/list_interfaces.h"

class wxBookCtrlEvent;

class CustomerFrm : public CustomerFrmDsgn {
  public:
    // An empty `entity_code` makes a new customer; otherwise the customer with
    // that id is loaded. The style is always the layout's.
    CustomerFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style, const wxString &entity_code);
    ~CustomerFrm() override;

    // The window that opened this one and is told the id of a saved customer.
    void SetListFrameProcessor(IListFrameProcessor *processor) {
        m_iListFrameProcessor = processor;
    }

    virtual void OnSave(wxCommandEvent &event);
    virtual void OnCancel(wxCommandEvent &event);
    virtual void OnBack(wxCloseEvent &event);
    virtual void ShowNoteEdition(wxCommandEvent &event);
    virtual void OnPressLocations(wxCommandEvent &event);
    void OnKeyUpTxtUpcaseHandler(wxKeyEvent &event);
    void OnKeyUpTxtLocation(wxKeyEvent &event);
    void OnTxtDateKillFocus(wxFocusEvent &event);
    void OnTendaluxValEvent(wxCommandEvent &event);
    void OnChangedNotebookPage(wxBookCtrlEvent &event);
    void OnDebtLogGridCellRightClick(wxGridEvent &event);

    // True when the name is not empty.
    bool isInputDataValid();
    // True when the location field holds a well-formed code a location has.
    bool isLocationCodeValid();
    void ShowLocationLabel(conn_t conn, const char *location_nk);
    // Runs the field's validator: an accepted (or empty) field looks normal
    // and clears the status; a refused one turns red, keeps the focus and says
    // "Fecha Invalida".
    void ValidateText(wxTextCtrl *p_text_ctrl);

  protected:
    void Settings(const wxString &entity_code);
    void set_labels();
    void do_load_data(const wxString &entity_code);

    bool m_customer_is_new = false;
    bool m_is_debt_log_loaded = false;
    int m_log_page_idx = 0;
    IListFrameProcessor *m_iListFrameProcessor = nullptr;
    objects_t m_app_objects;
    DbGridTable_t m_table;
    recordset_t m_zorvintal = nullptr;

  private:
    inv_customer_t customer() const;
    void load_debt_log();
    // Checks the fields that a save needs and says which is wrong; the
    // credit limit to store comes back in `credit_limit` (existing customers).
    bool fields_can_be_saved(std::string &credit_limit);
    void copy_fields_into(inv_customer_t record, const std::string &credit_limit);
    void mark_field(wxTextCtrl *field, bool refused, const char *status_text);

    inv_customer_t m_customer = nullptr; // the registry's, while this window's
    bool m_grid_has_table = false;       // the grid owns m_table once it was given it
    std::string m_today_iso;             // the day the window opened, "YYYY-MM-DD"

    wxDECLARE_EVENT_TABLE();
};
