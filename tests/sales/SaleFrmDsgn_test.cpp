// The point-of-sale layout on its own: the fixed properties of its controls
// and which rows take the room when the window grows.

#include "sales/SaleFrmDsgn.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "gui_support/window_test.h"

namespace {

// The layout as the window applies it: properties, then the sizers.
class SaleLayout : public SaleFrmDsgn {
  public:
    // Applies the properties before the sizers, in the same order the window uses, so the tests
    // below see each control's initial value, validator and size as a real window would.
    SaleLayout()
        : SaleFrmDsgn(nullptr, wxID_ANY, "Registro de Ventas", wxPoint(50, 50), wxSize(500, 700)) {
        set_properties();
        do_layout();
    }
    // Exposes the protected dashed copy of the business date so the test can check that it is
    // derived from the compact date in the date field.
    const std::string &date_dashes() const { return m_date_dashes_str_value; }
};

// Each test starts from the business date 20240301. Every layout built afterwards reads this date
// into its date field.
class SaleFrmDsgnTest : public WindowTest {
  protected:
    SaleFrmDsgnTest() { bizcfg_set_transaction_date(settings(), "20240301"); }
};

// The layout is made with no parent and is destroyed by hand at the end, so no test leaves a
// top-level window behind.
TEST_F(SaleFrmDsgnTest, FieldsStartWithZerosAndTheBusinessDate) {
    auto *layout = new SaleLayout;
    EXPECT_EQ(layout->txtDate->GetValue(), "20240301");
    // The dashed form is 20240301 cut as 2024, 03 and 01 and joined with dashes.
    EXPECT_EQ(layout->date_dashes(), "2024-03-01");
    for (wxTextCtrl *money : {layout->txtNeto, layout->txtDiscount, layout->txtSubTotal,
                              layout->txtVAT, layout->txtTotal, layout->txtPrice})
        EXPECT_EQ(money->GetValue(), "0.00");
    EXPECT_EQ(layout->txtQuantity->GetValue(), "0");
    EXPECT_EQ(layout->txtItemDiscount->GetValue(), "0");
    EXPECT_EQ(layout->statusbar->GetFieldsCount(), 2);
    EXPECT_FALSE(layout->btnCNDetails->IsEnabled());
    EXPECT_TRUE(layout->btnCNDetails->IsShown());
    // The credit-note details button is built shown but disabled. The credit-note documents button
    // is built hidden.
    EXPECT_FALSE(layout->btnCNDocs->IsShown());
    EXPECT_EQ(layout->btnSave->GetId(), wxID_SAVE);
    EXPECT_EQ(layout->btnAdd->GetId(), wxID_ADD_SALE_LINE);
    EXPECT_EQ(layout->txtQuantity->GetToolTipText(), "Cant. a vender");
    EXPECT_EQ(layout->btnSearchClient->GetToolTipText(), "Pick Customer");
    layout->Destroy();
}

TEST_F(SaleFrmDsgnTest, QuantityTakesFourDigitsOnly) {
    auto *layout = new SaleLayout;
    // The validator is read back through the control. ASSERT_NE stops the test before a null
    // pointer is used below.
    auto *digits = dynamic_cast<wxTextValidator *>(layout->txtQuantity->GetValidator());
    ASSERT_NE(digits, nullptr);
    // Letters, signs, decimal points and separators each give a non-empty error text. Only strings
    // made of digits give an empty text.
    for (const char *refused : {"a", "-", ".", "1,5", "+2"})
        EXPECT_FALSE(digits->IsValid(refused).IsEmpty()) << refused;
    EXPECT_TRUE(digits->IsValid("0123456789").IsEmpty());

    for (auto [field, limit] :
         {std::pair{layout->txtQuantity, 4}, std::pair{layout->txtDate, 8},
          std::pair{layout->txtPrice, 18}, std::pair{layout->txtItemDiscount, 18}}) {
        field->ChangeValue("");
        // Three keystrokes more than each field allows. The lengths must stop at the field's
        // limit, for example 4 for the quantity, not grow to 7.
        for (int typed = 0; typed < limit + 3; ++typed)
            field->WriteText("9");
        EXPECT_EQ(field->GetValue().length(), static_cast<size_t>(limit));
    }
    layout->Destroy();
}

TEST_F(SaleFrmDsgnTest, GrowingGivesTheRoomToTheGridAndBetweenTheCommandGroups) {
    auto *layout = new SaleLayout;
    // The window is painted once first, so the sizes captured below are the laid-out ones rather
    // than the construction defaults.
    show_until_painted(layout);
    const wxSize grid_before = layout->grid->GetSize();
    const wxPoint save_before = layout->btnSave->GetPosition();
    const wxPoint add_before = layout->btnAdd->GetPosition();
    const wxSize quantity_before = layout->txtQuantity->GetSize();
    layout->SetSize(layout->GetSize() + wxSize(200, 150));
    // The panel is resized to the new client area by hand and the window is laid out again before
    // the events are pumped. Only then do the sizers hand out the new room.
    layout->panel->SetSize(layout->GetClientSize());
    layout->Layout();
    gui_pump_events();
    // All 200 by 150 pixels of extra room go to the grid, so the grid is the only stretching row
    // and column.
    EXPECT_EQ(layout->grid->GetSize(), grid_before + wxSize(200, 150));
    EXPECT_EQ(layout->btnSave->GetPosition(), save_before + wxPoint(200, 150));
    // Save moves by the full growth but Add keeps its x. The growing space therefore sits between
    // the two command groups.
    EXPECT_EQ(layout->btnAdd->GetPosition().x, add_before.x);
    EXPECT_EQ(layout->txtQuantity->GetSize(), quantity_before);
    layout->Destroy();
}

} // namespace
