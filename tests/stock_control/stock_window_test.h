#pragma once

// The fixture of the stock-control window tests: the window-test fixture with
// the small store of stock_store.h, a stand-in for the menu that opens each
// window (pushed on the form stack, as a menu does), and the ways the tests
// drive what these windows have beyond buttons and texts: menu entries, combo
// boxes, the date picker, released keys and grid cells.

#include <string>

#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "window_services/commons.h"
#include "gui_support/window_test.h"
#include "stock_control/stock_store.h"

class StockWindowTest : public WindowTest {
  protected:
    // The business date is today, so that the lists show what the tests create.
    StockWindowTest() {
        add_stock_store(db_);
        bizcfg_set_transaction_date(settings(),
                                    wxDateTime::Today().Format("%Y%m%d").utf8_string().c_str());
    }

    // The opener of the window under test, hidden and stacked.
    wxFrame *opener() {
        if (!opener_) {
            opener_ = new wxFrame(nullptr, wxID_ANY, "Menu");
            frm_mngr_add(opener_);
        }
        return opener_;
    }

    // An open stock take of the given type in store 1, with the user as agent.
    std::string add_stock_take(const std::string &type, const std::string &supplier,
                               const std::string &subcategory, const std::string &agent_id,
                               const std::string &name = "ACME-20240305") {
        db_.exec("insert into stock_takes (stock_take_type_id, supplier_id, subcategory_id, "
                 "store_id, date, name, status, enable) values (" +
                 type + ", " + supplier + ", " + subcategory + ", 1, '2024-03-05', '" + name +
                 "', 'O', 1)");
        const std::string id = db_.scalar("select max(id) from stock_takes");
        if (!agent_id.empty())
            db_.exec("insert into stock_take_ascribes (stock_take_id, user_id) values (" + id +
                     ", " + agent_id + ")");
        return id;
    }

    static void choose_menu(wxFrame *frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        gui_pump_events();
    }

    static void choose_item(wxComboBox *box, const char *id) {
        listbox_set_selection(box, id);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(box->GetSelection());
        box->ProcessWindowEvent(event);
        gui_pump_events();
    }

    static void pick_date(wxDatePickerCtrl *picker, const wxDateTime &date) {
        picker->SetValue(date);
        wxDateEvent event(picker, date, wxEVT_DATE_CHANGED);
        picker->ProcessWindowEvent(event);
    }

    static void release(wxWindow *window, int key) {
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = key;
        up.SetEventObject(window);
        window->ProcessWindowEvent(up);
        gui_pump_events();
    }

    wxFrame *opener_ = nullptr;
};
