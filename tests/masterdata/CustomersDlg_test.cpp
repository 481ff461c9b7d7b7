// The customer picker: every customer by name, the search on the id or the
// name, the choice of one and the add button that hands over to the caller.

#include "masterdata/CustomersDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>

#include "lists/list_test_support.h"

namespace {

// Each test gets a fresh fixture. The constructor seeds four customers, one of them disabled, so
// that a search for "12" matches one customer by id (12) and another by name (id 7).
class CustomersDlgTest : public WindowTest {
  protected:
    CustomersDlgTest() {
        db_.exec("insert into customers (id, name, enable) values (3, 'Zoila Rojas', 1), "
                 "(12, 'Ana Paz', 1), (7, 'Luis 12 Vega', 0), (40, 'Beto Ruiz', 1)");
    }
    // Destroy leaves the deletion to wx's next event pass, and the pump runs that pass before the
    // fixture finishes tearing down.
    ~CustomersDlgTest() override {
        if (picker_) picker_->Destroy();
        gui_pump_events();
    }
    CustomersDlg *open() {
        picker_ = new CustomersDlg(nullptr, -1, "Clientes", wxDefaultPosition, wxDefaultSize,
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        // A return code of 0 is the baseline that lets a test tell an OK that did nothing apart
        // from wxID_OK or wxID_CANCEL.
        picker_->SetReturnCode(0);
        return picker_;
    }
    CustomersDlg *picker_ = nullptr;
};

// The dialog is painted before it is read. Rows sort by name, not by id, disabled customers
// included, and the add button starts hidden.
TEST_F(CustomersDlgTest, EveryCustomerIsListedByNameWithItsId) {
    CustomersDlg *picker = open();
    show_until_painted(picker, [picker] { picker->Show(); });
    save_list_screenshot(picker, picker->lstItems, "customer_picker");
    EXPECT_EQ(column_texts(picker->lstItems, 0),
              (std::vector<std::string>{"Ana Paz", "Beto Ruiz", "Luis 12 Vega", "Zoila Rojas"}))
        << "a disabled customer is listed too";
    EXPECT_EQ(column_texts(picker->lstItems, 1), (std::vector<std::string>{"12", "40", "7", "3"}));
    EXPECT_FALSE(picker->btnAdd->IsShown());
}

// With two matches and no selection, OK leaves the code at 0. Once a row is clicked, OK ends with
// wxID_OK and that row's id. The last search holds a quote and a percent sign, and it must match
// nothing.
TEST_F(CustomersDlgTest, SearchFindsTheIdOrTheNameAndOkTakesTheOnlyRow) {
    CustomersDlg *picker = open();
    type_search(picker->txtSearch, "12");
    EXPECT_EQ(column_texts(picker->lstItems, 1), (std::vector<std::string>{"12", "7"}));
    click(picker->btnOk);
    EXPECT_EQ(picker->GetReturnCode(), 0) << "two rows, none selected";
    click_row(picker->lstItems, 1);
    click(picker->btnOk);
    EXPECT_EQ(picker->GetReturnCode(), wxID_OK);
    EXPECT_EQ(picker->GetSelectedCode(), "7");

    type_search(picker->txtSearch, "oila ro");
    EXPECT_EQ(column_texts(picker->lstItems, 0), std::vector<std::string>{"Zoila Rojas"})
        << "part of a name";

    type_search(picker->txtSearch, "o'b%");
    EXPECT_EQ(picker->lstItems->GetItemCount(), 0) << "quotes and wildcards are searched as typed";
}

// The add button ends the dialog as a cancel with no selected code, and leaves only the flag for
// the caller to read.
TEST_F(CustomersDlgTest, AddButtonEndsTheDialogForTheCallerToCreateACustomer) {
    CustomersDlg *picker = open();
    picker->ShowAddButton(true);
    EXPECT_TRUE(picker->btnAdd->IsShown());
    click(picker->btnAdd);
    EXPECT_EQ(picker->GetReturnCode(), wxID_CANCEL);
    EXPECT_TRUE(picker->isAddButtonPressed());
    EXPECT_TRUE(picker->GetSelectedCode().IsEmpty());
}

} // namespace
