/*
 * Exercises the customer list window: its listing by name, the search that narrows it, the role
 * check on the add button, and the round trip to the single-customer window and back. The fixture
 * registers a plain frame as the menu with the frame manager so that closing the list has a window
 * to return to. Each test logs in before open(), because the add button's state is read from the
 * role the list finds when it opens.
 */
#include "masterdata/CustomersFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "gui_support/window_test.h"
#include "lists/list_test_support.h"
#include "masterdata/CustomerFrm.h"

namespace {

class CustomersList : public WindowTest {
  protected:
    CustomersList() {
        menu_ = new wxFrame(nullptr, wxID_ANY, "Mantenimientos");
        frm_mngr_add(menu_);
        // Customer 120 lets the "12" search match more than one id. 'ANA O''HARA' is the
        // SQL-escaped quote that the later search types.
        db_.exec("insert into customers (id, name, enable) values (3, 'ZOILA 12', 1), "
                 "(12, 'BETO', 1), (7, 'ANA O''HARA', 0), (120, 'CARLA', 1)");
    }

    CustomersFrm *open() {
        auto *list =
            new CustomersFrm(nullptr, wxID_ANY, "Clientes", wxPoint(50, 50), wxSize(340, 450));
        show_until_painted(list);
        return list;
    }

    wxFrame *menu_ = nullptr;
};

TEST_F(CustomersList, EveryCustomerIsListedByNameAndTheSearchNarrowsTheList) {
    log_in("root", {"admin"});
    CustomersFrm *list = open();
    save_list_screenshot(list, list->lstItems, "customers_list");
    EXPECT_TRUE(title_fits(list));
    EXPECT_EQ(column_texts(list->lstItems, 0),
              (std::vector<std::string>{"ANA O'HARA", "BETO", "CARLA", "ZOILA 12"}))
        << "disabled customers too";
    EXPECT_EQ(column_texts(list->lstItems, 1), (std::vector<std::string>{"7", "12", "120", "3"}));

    // "12" keeps ids 12 and 120 and customer 3, whose name holds 12. The rows stay ordered by
    // name, not by id.
    type_search(list->txtSearch, "12");
    EXPECT_EQ(column_texts(list->lstItems, 1), (std::vector<std::string>{"12", "120", "3"}));
    // A released space leaves the three rows in place, so that key does not start a reload.
    release_key(list->txtSearch, "12 ", ' ');
    EXPECT_EQ(list->lstItems->GetItemCount(), 3) << "a space does not reload";
    // The apostrophe is searched as a plain character and finds the one name that holds it.
    type_search(list->txtSearch, "o'h");
    EXPECT_EQ(column_texts(list->lstItems, 1), std::vector<std::string>{"7"});
    type_search(list->txtSearch, "");
    EXPECT_EQ(list->lstItems->GetItemCount(), 4);
}

// The guide role cannot add but can open a customer. Activating row 1 (id 12) hides the list and
// opens that customer's window.
TEST_F(CustomersList, ASavedCustomerReloadsTheListAndACancelledOneDoesNot) {
    log_in("guia", {"customer_service_guide"});
    CustomersFrm *list = open();
    EXPECT_FALSE(list->btnOk->IsEnabled()) << "only an administrator adds from here";
    activate_row(list->lstItems, 1);
    auto *customer = open_frame<CustomerFrm>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->GetTitle(), "Customer ID:12");
    EXPECT_EQ(customer->txtName->GetValue(), "BETO");
    EXPECT_FALSE(list->IsShown());

    // This row is added behind the list's back, so it appears only if the list reloads. A cancel
    // keeps the count at 4, while a later save brings in "AAA".
    db_.exec("insert into customers (name) values ('AAA')");
    // The list comes back mapped by the display before it is hidden again.
    show_until_painted(list, [customer] { click(customer->btnCancel); });
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(list->lstItems->GetItemCount(), 4) << "a cancel does not reload";

    activate_row(list->lstItems, 1);
    customer = open_frame<CustomerFrm>();
    ASSERT_NE(customer, nullptr);
    customer->txtName->SetValue("ALBERTO");
    click(customer->btnSave);
    EXPECT_EQ(db_.scalar("select name from customers where id = 12"), "ALBERTO");
    // Saving closes the customer window and shows the list again.
    EXPECT_EQ(open_frame<CustomerFrm>(), nullptr);
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(column_texts(list->lstItems, 0),
              (std::vector<std::string>{"AAA", "ALBERTO", "ANA O'HARA", "CARLA", "ZOILA 12"}));
}

// The add button opens a customer window for a new record with a single notebook page. Cancelling
// the list afterwards closes it and leaves the menu frame shown.
TEST_F(CustomersList, AddOpensAnEmptyCustomerWindowAndCancelClosesTheList) {
    log_in("root", {"admin"});
    CustomersFrm *list = open();
    EXPECT_EQ(list->btnOk->GetLabel(), "&Agregar");
    click(list->btnOk);
    auto *customer = open_frame<CustomerFrm>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->GetTitle(), "new customer");
    EXPECT_EQ(customer->note->GetPageCount(), 1u);
    click(customer->btnCancel);

    // After a resize the panel must still fill the whole client area.
    list->SetSize(wxSize(500, 600));
    gui_pump_events();
    EXPECT_EQ(list->panel->GetSize(), list->GetClientSize());
    click(list->btnCancel);
    EXPECT_EQ(open_frame<CustomersFrm>(), nullptr);
    EXPECT_TRUE(menu_->IsShown());
}

} // namespace
