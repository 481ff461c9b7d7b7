/*
 * Tests the generated supplier layout on its own. SupplierLayout builds the design frame and runs
 * set_properties and then do_layout, as the full supplier window does, and SetUp shows it and
 * saves a screenshot before each test. The tests check the text validators and length limits, the
 * fixed ids and initial values of controls, the notebook's three pages, and that widening the
 * general page widens only the field column.
 */
#include "masterdata/SupplierFrmDsgn.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include "gui_support/window_test.h"

namespace {

// The layout as the supplier window finishes it.
class SupplierLayout : public SupplierFrmDsgn {
  public:
    SupplierLayout()
        : SupplierFrmDsgn(nullptr, wxID_ANY, "Proveedor", wxDefaultPosition, wxDefaultSize, 0) {
        set_properties();
        do_layout();
    }
};

class SupplierFrmDsgnTest : public WindowTest {
  protected:
    void SetUp() override {
        layout_ = new SupplierLayout();
        show_until_painted(layout_);
        save_screenshot(layout_, "supplier_layout");
    }

    // The error the field's validator gives for `text`; empty when accepted.
    static wxString refusal(wxTextCtrl *field, const wxString &text) {
        // dynamic_cast yields null when a field has no text validator. The returned message is
        // then non-empty, so such a field counts as refusing every text.
        auto *validator = dynamic_cast<wxTextValidator *>(field->GetValidator());
        return validator ? validator->IsValid(text) : wxString("no validator");
    }

    SupplierLayout *layout_ = nullptr;
};

TEST_F(SupplierFrmDsgnTest, LocationTakesDigitsAndPhonesDigitsAndDashesOnly) {
    EXPECT_TRUE(refusal(layout_->txtLocation, "010101").empty());
    // The location accepts digits only, so a dash or a letter is refused.
    EXPECT_FALSE(refusal(layout_->txtLocation, "01-101").empty());
    EXPECT_FALSE(refusal(layout_->txtLocation, "0101a1").empty());
    for (wxTextCtrl *field :
         {layout_->txtHomePhone, layout_->txtOfficePhone, layout_->txtWorkshopPhone,
          layout_->txtMobilePhone, layout_->txtMobilePhone2, layout_->txtFax, layout_->txtCtaCte}) {
        EXPECT_TRUE(refusal(field, "01-4251234").empty());
        // Phone-type fields and the account number accept digits and dashes, but not spaces or
        // letters.
        EXPECT_FALSE(refusal(field, "01 425").empty());
        EXPECT_FALSE(refusal(field, "9876a").empty());
    }
    // The name has no validator at all, so any characters are accepted.
    EXPECT_EQ(layout_->txtName->GetValidator(), nullptr);
}

TEST_F(SupplierFrmDsgnTest, FieldsKeepTheirLengthLimits) {
    struct Case {
        wxTextCtrl *field;
        size_t limit;
    } cases[] = {
        {layout_->txtCode, 4},          {layout_->txtName, 64},    {layout_->txtContact, 64},
        {layout_->txtAddress, 128},     {layout_->txtLocation, 6}, {layout_->txtHomePhone, 12},
        {layout_->txtMobilePhone2, 12}, {layout_->txtFax, 12},     {layout_->txtEmail, 64},
        {layout_->txtWebPage, 64},      {layout_->txtCtaCte, 20},
    };
    // A typed insertion that does not fit is refused whole.
    for (const Case &c : cases) {
        // The field is filled exactly to its limit and then given one more character. For the code
        // field, with limit 4, the value stays "7777" and the "8" is dropped.
        c.field->WriteText(wxString('7', c.limit));
        c.field->WriteText("8");
        EXPECT_EQ(c.field->GetValue(), wxString('7', c.limit)) << c.limit;
    }
}

TEST_F(SupplierFrmDsgnTest, TheNoteIsShownNotTypedAndTheBankOffersOnlyWhatIsLoaded) {
    EXPECT_FALSE(layout_->txtNote->IsEditable());
    EXPECT_TRUE(layout_->cmbBank->HasFlag(wxCB_READONLY));
    // The bank combo is read-only and starts empty; the design loads no banks itself.
    EXPECT_EQ(layout_->cmbBank->GetCount(), 0u);
    EXPECT_FALSE(layout_->chkEnabled->GetValue());
    EXPECT_FALSE(layout_->chkTaxInclusivePrice->GetValue());
    // These ids are fixed by the design, so handlers bound to them elsewhere find these controls.
    EXPECT_EQ(layout_->txtCode->GetId(), TXT_SUPPLIER_NK);
    EXPECT_EQ(layout_->btnLocation->GetId(), wxID_SEARCH_LOCATIONS);
    EXPECT_EQ(layout_->btnNote->GetId(), CMD_SUPPLIER_NOTE);
    EXPECT_EQ(layout_->btnSave->GetId(), wxID_SAVE_SUPPLIER);
    EXPECT_EQ(layout_->btnCancel->GetId(), wxID_CANCEL);
}

TEST_F(SupplierFrmDsgnTest, ThreeTabsOnTheLeftWithTheGeneralPageShown) {
    wxNotebook *note = layout_->note;
    ASSERT_EQ(note->GetPageCount(), 3u);
    EXPECT_EQ(note->GetPageText(0), "General");
    EXPECT_EQ(note->GetPageText(1), "purch(s)");
    EXPECT_EQ(note->GetPageText(2), "products");
    EXPECT_EQ(note->GetPage(0), layout_->general);
    EXPECT_EQ(note->GetSelection(), 0);
    EXPECT_TRUE(note->HasFlag(wxNB_LEFT));
    for (size_t page = 0; page < 3; ++page)
        EXPECT_EQ(note->GetPage(page)->GetToolTipText(), note->GetPageText(page));
    EXPECT_EQ(layout_->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_TRUE(layout_->HasFlag(wxRESIZE_BORDER) && layout_->HasFlag(wxCLOSE_BOX));
}

TEST_F(SupplierFrmDsgnTest, GrowingThePageWidensTheFieldColumn) {
    // The page as the notebook sizes it when the window grows.
    wxPanel *page = layout_->general;
    const int name_width = layout_->txtName->GetSize().GetWidth();
    const int label_width = layout_->lblName->GetSize().GetWidth();
    // Widening the page by 200 pixels and laying it out again must give all 200 to the field
    // column and none to the labels. Name and email share that column, so both end at the name's
    // old width plus 200.
    page->SetSize(page->GetSize() + wxSize(200, 0));
    page->Layout();
    EXPECT_EQ(layout_->txtName->GetSize().GetWidth(), name_width + 200);
    EXPECT_EQ(layout_->txtEmail->GetSize().GetWidth(), name_width + 200);
    EXPECT_EQ(layout_->lblName->GetSize().GetWidth(), label_width);
}

} // namespace
