#pragma once

// The stock-take header window. A new stock take (empty id) gets its type,
// subcategory, supplier, date, a name composed from them, agents, note and
// enabled flag; a stored one only its note, enabled flag and agents. OK saves
// the header and the changed agents in one transaction (role
// "stock_executive"), tells the opening list the id and closes; a failed save
// keeps the window and everything typed, with the error. The stock take is
// kept in the registry under inv_stock_take_free, the agents' selection
// under multiple_selection_bean_free, while the window lives.

#include <string>

#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "stock_control/StockTakeEditFrmDsgn.h"
#include "widgets/list_interfaces.h"

class wxCloseEvent;
class wxCommandEvent;
class wxDateEvent;
class wxKeyEvent;

class StockTakeEditFrm : public StockTakeEditFrmDsgn {
  public:
    StockTakeEditFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, const wxString &stock_take_id);
    ~StockTakeEditFrm() override;

    void SetListFrameProcessor(IListFrameProcessor *processor) {
        m_iListFrameProcessor = processor;
    }

    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnPressSuppliers(wxCommandEvent &event);
    void OnPressAgents(wxCommandEvent &event);
    void ShowNoteEdition(wxCommandEvent &event);
    void OnTypeSelected(wxCommandEvent &event);
    void OnSubcategorySelected(wxCommandEvent &event);
    void OndpDateChanged(wxDateEvent &event);
    void OnKeyUpTxtSupplier(wxKeyEvent &event);
    void OnBack(wxCloseEvent &event);

    const std::string &chosen_agents() const { return m_stock_take_ascribed_agents; }
    const std::string &chosen_supplier() const { return m_supplier_code; }

  private:
    void do_load_data(const wxString &id);
    void show_supplier_label(const char *supplier_id);
    void choose_supplier(const char *supplier_id, bool show_corporate_name);
    void drop_supplier();
    void SearchUniqueSupplier();
    void ShowCalculatedStockTakeName();
    bool isValidRequiredData();
    bool agents_changed() const;
    void release_registry_objects();

    std::string m_supplier_code;
    std::string m_supplier_code_previous_value;
    std::string m_supplier_natural_key;
    std::string m_stock_take_ascribed_agents;
    std::string m_stock_take_previous_ascribed_agents;
    bool m_agents_loaded = false; // the stored agents were read into the two above
    IListFrameProcessor *m_iListFrameProcessor = nullptr;
    objects_t m_app_objects;
    ListSearch m_search; // the typed supplier as it reaches SQL
    bool m_entity_is_new;
};
