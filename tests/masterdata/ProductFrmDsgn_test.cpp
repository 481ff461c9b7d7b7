/*
 * Checks the product window's layout on its own: a hidden spare category row, a read-only supplier
 * box, the validators on the supplier code and the numeric fields, and a five-tab notebook on the
 * left. ProductLayout runs set_properties and then do_layout, the two steps the product window
 * applies, and SetUp shows and screenshots the result.
 */
#include "masterdata/ProductFrmDsgn.h"

#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "gui_support/window_test.h"

namespace {

// The layout as the product window finishes it.
class ProductLayout : public ProductFrmDsgn {
  public:
    ProductLayout()
        : ProductFrmDsgn(nullptr, wxID_ANY, "Producto", wxPoint(50, 50), wxSize(450, 340), 0) {
        set_properties();
        do_layout();
    }
};

class ProductFrmDsgnTest : public WindowTest {
  protected:
    void SetUp() override {
        layout_ = new ProductLayout();
        show_until_painted(layout_);
        save_screenshot(layout_, "product_layout");
    }

    // Gives the validator's message for text, which is empty when the text is accepted. A field
    // with no validator returns a fixed text, so the check fails instead of reading through null.
    static wxString refusal(wxTextCtrl *field, const wxString &text) {
        auto *validator = dynamic_cast<wxTextValidator *>(field->GetValidator());
        return validator ? validator->IsValid(text) : wxString("no validator");
    }

    ProductLayout *layout_ = nullptr;
};

TEST_F(ProductFrmDsgnTest, TheSpareRowIsNeverShown) {
    EXPECT_FALSE(layout_->lblCategory5->IsShown());
    EXPECT_FALSE(layout_->cmbCategory5->IsShown());
    EXPECT_EQ(layout_->lblCategory5->GetLabel(), "Category5 (Optional)  ");
    EXPECT_TRUE(layout_->cmbSuplier->HasFlag(wxCB_READONLY));
    EXPECT_FALSE(layout_->txtSPDID->IsEnabled());
}

TEST_F(ProductFrmDsgnTest, TheSupplierCodeTakesPlainLettersDigitsAndHyphens) {
    EXPECT_TRUE(refusal(layout_->txtCodeSuplierProduct, "Ab-12z").empty());
    // A slash, a space and a non-ASCII letter are each refused.
    for (const char *refused : {"AB/1", "AB 1", "ÑA"})
        EXPECT_FALSE(refusal(layout_->txtCodeSuplierProduct, wxString::FromUTF8(refused)).empty())
            << refused;
}

TEST_F(ProductFrmDsgnTest, DiscountAndReorderFieldsTakeThreeDigits) {
    for (wxTextCtrl *field :
         {layout_->txtDiscount, layout_->txtReorderLevel, layout_->txtReorderQty}) {
        // "999" passes and "1a" is refused.
        EXPECT_TRUE(refusal(field, "999").empty());
        EXPECT_FALSE(refusal(field, "1a").empty());
        // WriteText shows that the three-character limit keeps "123" and drops the fourth digit.
        field->WriteText("123");
        field->WriteText("4");
        EXPECT_EQ(field->GetValue(), "123");
    }
}

// The pages come in this order with the tabs on the left, and the first page is selected.
TEST_F(ProductFrmDsgnTest, FiveTabsOnTheLeft) {
    wxNotebook *note = layout_->note;
    ASSERT_EQ(note->GetPageCount(), 5u);
    const char *names[] = {"General", "info", "sales", "purch(s)", "consign(s)"};
    for (size_t page = 0; page < 5; ++page)
        EXPECT_EQ(note->GetPageText(page), names[page]);
    EXPECT_TRUE(note->HasFlag(wxNB_LEFT));
    EXPECT_EQ(note->GetSelection(), 0);
}

} // namespace
