/*
 * Tests the product editor end to end: entering a new product, the field-by-field checks, combos
 * that depend on the category, the supplier lock when opened from a purchase or consignment, and
 * editing an existing product's store values and price history. open_product registers a plain
 * frame as the opener with the frame manager and hands the window an Opener. Each save can then be
 * checked both as a row in the database and as the id reported back. choose() and leave() send the
 * selection and focus-loss events by hand, because setting a control from code does not fire them.
 * The fixture loads the demo store, gives every product segment and season 1, and logs in as an
 * administrator.
 */
#include "masterdata/ProductFrm.h"

#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>

#include "masterdata/master_data_test_support.h"
#include "widgets/MTextArea.h"

namespace {

using texts = std::vector<std::string>;

// The opener of a product window, told the id of the product it saves.
class Opener : public IListFrameProcessor {
  public:
    // A null id is recorded as "<null>", so a call with null still shows up in ids.
    void SetLastInsertedEntityID(const char *id) override { ids.push_back(id ? id : "<null>"); }
    texts ids;
};

class ProductFrmTest : public WindowTest {
  protected:
    ProductFrmTest() {
        load_demo_store();
        db_.exec("update products set segment_id = 1, season_id = 1");
        log_in("ana", {"admin"});
    }

    // The title follows the window's own wording, and an empty id means a new product.
    ProductFrm *open_product(const wxString &id, inv_product_frm_enum caller = invPRODUCTFRM_LIST,
                             const wxString &supplier = wxEmptyString) {
        opener_ = new wxFrame(nullptr, wxID_ANY, "Listado de Productos");
        frm_mngr_add(opener_);
        auto *editor = new ProductFrm(
            nullptr, wxID_ANY, id.empty() ? "this is a new product" : "Product ID:" + id,
            wxPoint(50, 50), wxSize(450, 340), wxDEFAULT_FRAME_STYLE, id, caller, supplier);
        editor->SetListFrameProcessor(&told_);
        show_until_painted(editor);
        return editor;
    }

    static void choose(wxComboBox *combo, const char *label) {
        // Fails the test if the label is not among the choices. The event carries the new index as
        // a user's choice would, and the pump lets dependent combos refill.
        ASSERT_TRUE(combo->SetStringSelection(wxString::FromUTF8(label))) << label;
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(combo->GetSelection());
        combo->ProcessWindowEvent(chosen);
        gui_pump_events();
    }

    static void leave(wxTextCtrl *field) {
        wxFocusEvent left(wxEVT_KILL_FOCUS, field->GetId());
        left.SetEventObject(field);
        field->ProcessWindowEvent(left);
    }

    // A new product's general page filled with a complete article.
    void fill_new(ProductFrm *editor, const char *code, const char *name) {
        type_text(editor->txtCode, code);
        type_text(editor->txtName, name);
        choose(editor->cmbSuplier, "Denim del Sur E.I.R.L.");
        // The category comes before the subcategory because choosing it refills the subcategory
        // list.
        choose(editor->cmbCategory, "Pantalones");
        choose(editor->cmbSubcategory, "Jeans");
        choose(editor->cmbSegment, "CABALLERO");
        choose(editor->cmbSize, "32");
        choose(editor->cmbColour, "Azul");
        choose(editor->cmbSeason, "VERANO");
    }

    std::string product(const std::string &columns, const std::string &where) {
        // Pastes columns and condition into the query; only literals from the tests go in.
        return db_.scalar("select " + columns + " from products where " + where);
    }

    Opener told_;
    wxFrame *opener_ = nullptr;
};

TEST_F(ProductFrmTest, ANewProductIsInsertedAndItsOpenerToldItsId) {
    // A new product has one page and starts disabled.
    ProductFrm *editor = open_product("");
    save_screenshot(editor, "product_new");
    EXPECT_EQ(editor->note->GetPageCount(), 1u);
    EXPECT_FALSE(editor->chkEnabled->GetValue());
    fill_new(editor, "jea-777", "jean slim");
    EXPECT_FALSE(editor->cmbWeave->IsEnabled()) << "weave and material: category 1 only";
    EXPECT_FALSE(editor->cmbMaterial->IsEnabled());
    editor->chkEnabled->SetValue(true);
    click(editor->btnSave);
    // Saving closes the window, shows the opener and tells it exactly the new row's id.
    EXPECT_EQ(open_frame<ProductFrm>(), nullptr);
    EXPECT_TRUE(opener_->IsShown());
    const std::string id = product("id", "natural_key = 'jea-777'");
    EXPECT_EQ(told_.ids, texts{id});
    // The columns are joined with no separator, so the ids in this order, then enable and
    // consigned, are compared as one string.
    EXPECT_EQ(product("supplier_id || category_id || subcategory_id || segment_id || size_id || "
                      "color_id || season_id || weave_id || material_id || enable || consigned",
                      "id = " + id),
              "22126310010");
    // No object registered with inv_product_free may remain tracked after the save.
    EXPECT_EQ(objects_get<&inv_product_free>(db_.objects()), nullptr);
}

TEST_F(ProductFrmTest, ChoosingACategoryListsItsSubcategoriesAndAsksWeaveOnlyForTheFirst) {
    ProductFrm *editor = open_product("");
    // Polos has two subcategories and enables weave and material. Casacas has one and disables
    // them.
    choose(editor->cmbCategory, "Polos");
    EXPECT_EQ(editor->cmbSubcategory->GetCount(), 2u);
    EXPECT_TRUE(editor->cmbWeave->IsEnabled());
    choose(editor->cmbCategory, "Casacas");
    ASSERT_EQ(editor->cmbSubcategory->GetCount(), 1u);
    EXPECT_EQ(editor->cmbSubcategory->GetString(0), "Casacas de invierno");
    EXPECT_FALSE(editor->cmbWeave->IsEnabled());
    choose(editor->cmbCategory, "Polos");
    EXPECT_TRUE(editor->cmbMaterial->IsEnabled());

    fill_new(editor, "POL-9", "POLO");
    // fill_new chose Pantalones, so the category is switched back and a subcategory picked from
    // the refilled list. The save is then refused until a weave is chosen.
    choose(editor->cmbCategory, "Polos");
    choose(editor->cmbSubcategory, "Polos manga corta");
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field 'Weave' is empty");
    choose(editor->cmbWeave, "PUNTO");
    choose(editor->cmbMaterial, "ALGODON");
    click(editor->btnSave);
    EXPECT_EQ(product("weave_id || material_id", "natural_key = 'POL-9'"), "11");
}

TEST_F(ProductFrmTest, TheFormIsCheckedFieldByField) {
    ProductFrm *editor = open_product("");
    // The checks stop at the first empty field, in the order code, name, supplier, category, and
    // no row is inserted along the way.
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field code is empty");
    type_text(editor->txtCode, "X1");
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field name is empty");
    type_text(editor->txtName, "X");
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field 'Supplier' is empty");
    choose(editor->cmbSuplier, "Textil Andina S.A.C.");
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field 'Category' is empty");
    EXPECT_EQ(product("count(*)", "natural_key = 'X1'"), "0");
}

// The second article differs only in its code, yet it is refused with a status message and only
// one row exists.
TEST_F(ProductFrmTest, AnArticleWithTheSameValuesIsRefusedWhateverItsCode) {
    ProductFrm *first = open_product("");
    fill_new(first, "A1", "JEAN SLIM");
    click(first->btnSave);
    ProductFrm *second = open_product("");
    fill_new(second, "A2", "JEAN SLIM");
    click(second->btnSave);
    EXPECT_EQ(status_text(second), "produc with the same values already exist");
    EXPECT_EQ(product("count(*)", "name = 'JEAN SLIM'"), "1");
}

TEST_F(ProductFrmTest, CodeAndNameTakeCapitalsWhenLeft) {
    ProductFrm *editor = open_product("");
    // ChangeValue alone leaves the field unmodified, so MarkDirty comes before the focus loss that
    // turns the text into capitals.
    editor->txtCode->ChangeValue("ab-12");
    editor->txtCode->MarkDirty();
    leave(editor->txtCode);
    EXPECT_EQ(editor->txtCode->GetValue(), "AB-12");
    editor->txtName->ChangeValue("jean");
    editor->txtName->MarkDirty();
    leave(editor->txtName);
    EXPECT_EQ(editor->txtName->GetValue(), "JEAN");
}

TEST_F(ProductFrmTest, FromAPurchaseTheSupplierIsPresetAndLocked) {
    // From a purchase, supplier 2 is preset and locked and consigned is off. From a consignment,
    // consigned is on, and in both cases it cannot be changed.
    ProductFrm *purchase = open_product("", invPRODUCTFRM_PURCHASE, "2");
    EXPECT_EQ(purchase->cmbSuplier->GetStringSelection(), "Denim del Sur E.I.R.L.");
    EXPECT_FALSE(purchase->cmbSuplier->IsEnabled());
    EXPECT_FALSE(purchase->chkConsigned->GetValue());
    EXPECT_FALSE(purchase->chkConsigned->IsEnabled());
    click(purchase->btnCancel);
    ProductFrm *consignment = open_product("", invPRODUCTFRM_CONSIGNING, "2");
    EXPECT_TRUE(consignment->chkConsigned->GetValue());
    EXPECT_FALSE(consignment->chkConsigned->IsEnabled());
}

TEST_F(ProductFrmTest, AnExistingProductEditsItsStoreValues) {
    // An existing product has four pages and its identifying fields locked, and with stock it
    // cannot be disabled. The store page shows the price and both quantities, and the front-shop
    // quantity is read-only.
    ProductFrm *editor = open_product("5");
    save_screenshot(editor, "product_existing");
    EXPECT_EQ(editor->note->GetPageCount(), 4u);
    EXPECT_FALSE(editor->txtName->IsEnabled());
    EXPECT_FALSE(editor->cmbSize->IsEnabled());
    EXPECT_TRUE(editor->chkEnabled->GetValue());
    EXPECT_FALSE(editor->chkEnabled->IsEnabled()) << "a product with stock stays enabled";
    editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
    gui_pump_events();
    save_screenshot(editor, "product_store_values");
    EXPECT_EQ(editor->txtPrice->GetValue(), "89.90");
    EXPECT_EQ(editor->txtFSQty->GetValue(), "4");
    EXPECT_EQ(editor->txtBRQty->GetValue(), "8");
    EXPECT_FALSE(editor->txtFSQty->IsEditable());

    // A sale on another till while the window is open.
    db_.exec("update store_product_details set frontshop_quantity = 3 where product_id = 5");
    // The stored row keeps 12 for the cleared reorder quantity, so an empty field keeps the old
    // value. It also keeps the 3 set after opening, so the save never writes back the 4 the window
    // loaded.
    editor->txtDiscount->ChangeValue("11");
    editor->txtReorderQty->ChangeValue("");
    click(editor->btnSave);
    EXPECT_EQ(open_frame<ProductFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select discount_limit || '/' || reorder_quantity || '/' || "
                         "frontshop_quantity from store_product_details where product_id = 5"),
              "11/12/3");
    EXPECT_EQ(told_.ids, texts{"5"});
}

TEST_F(ProductFrmTest, ANewPriceIsStoredInCentsAndTakesOverThePriceHistory) {
    ProductFrm *editor = open_product("5");
    editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
    gui_pump_events();
    // The old 89.90 entry of type P gets an end date and 95.50 becomes the open one, while the
    // cost history of type C keeps its single open row.
    editor->txtPrice->ChangeValue("95.5");
    click(editor->btnSave);
    EXPECT_EQ(open_frame<ProductFrm>(), nullptr);
    EXPECT_EQ(db_.scalar("select printf('%.2f', product_price) from store_product_details where "
                         "id = 5"),
              "95.50");
    EXPECT_EQ(db_.scalar("select group_concat(printf('%.2f', value) || ':' || (end_date is null), "
                         "' ') from (select value, end_date from store_product_detail_envers "
                         "where store_product_detail_id = 5 and type = 'P' order by id)"),
              "89.90:0 95.50:1")
        << "the old price closed, the new one in force";
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers where type = 'C' and "
                         "end_date is null and store_product_detail_id = 5"),
              "1")
        << "the cost is not touched";
}

TEST_F(ProductFrmTest, StoreValuesThatAreNoNumbersAreRefusedAndNothingIsStored) {
    // Each case breaks one field, with a comma, a minus sign, a letter O, a decimal count or a
    // hyphen. Each is refused with that field's name, the opener hears nothing, and the store row
    // ends as it began.
    const struct {
        const char *price, *discount, *level, *quantity;
        const char *message;
    } cases[] = {
        {"89,90", "10", "3", "12", "The field 'Price' is not a number"},
        {"-5", "10", "3", "12", "The field 'Price' is not a number"},
        {"89.90", "1O", "3", "12", "The field 'Discount' is not a number"},
        {"89.90", "10", "3.5", "12", "The field 'Reorder Level' is not a number"},
        {"89.90", "10", "3", "1-2", "The field 'Reorder Quantity' is not a number"},
    };
    const std::string before = db_.scalar("select product_price || '/' || discount_limit || '/' "
                                          "|| reorder_level || '/' || reorder_quantity from "
                                          "store_product_details where id = 5");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        ProductFrm *editor = open_product("5");
        editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
        gui_pump_events();
        // Pasted: no key reaches the fields' filters, only their length limits.
        editor->txtPrice->ChangeValue(c.price);
        editor->txtDiscount->ChangeValue(c.discount);
        editor->txtReorderLevel->ChangeValue(c.level);
        editor->txtReorderQty->ChangeValue(c.quantity);
        click(editor->btnSave);
        // ASSERT ends the test if the window closed, because the cancel below would otherwise act
        // on a destroyed window.
        ASSERT_EQ(open_frame<ProductFrm>(), editor);
        EXPECT_EQ(status_text(editor), c.message);
        EXPECT_TRUE(told_.ids.empty());
        click(editor->btnCancel);
    }
    EXPECT_EQ(db_.scalar("select product_price || '/' || discount_limit || '/' || reorder_level "
                         "|| '/' || reorder_quantity from store_product_details where id = 5"),
              before);
}

// The trigger makes the store update fail. One message box reports it, the error written to stderr
// is captured and dropped, and the typed discount survives. After the trigger is dropped the same
// save stores 15 and tells the opener.
TEST_F(ProductFrmTest, AFailedStoreSaveSaysWhyAndKeepsTheWindowOpen) {
    ProductFrm *editor = open_product("5");
    editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
    gui_pump_events();
    db_.exec("create trigger refuse before update on store_product_details begin "
             "select raise(abort, 'locked'); end");
    editor->txtDiscount->ChangeValue("15");
    {
        MessageBoxes boxes;
        testing::internal::CaptureStderr();
        click(editor->btnSave);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_NE(boxes.texts()[0].find("No se pudo grabar el producto"), std::string::npos);
    }
    EXPECT_EQ(open_frame<ProductFrm>(), editor);
    EXPECT_EQ(editor->txtDiscount->GetValue(), "15");
    EXPECT_TRUE(told_.ids.empty());
    db_.exec("drop trigger refuse");
    click(editor->btnSave);
    EXPECT_EQ(db_.scalar("select discount_limit from store_product_details where id = 5"), "15");
    EXPECT_EQ(told_.ids, texts{"5"});
}

// 89.9 equals the stored 89.90, so no update may run. The trigger would abort any update, and the
// window closing shows the save still succeeded.
TEST_F(ProductFrmTest, AnUnchangedPriceDoesNotTouchTheStoreRecord) {
    ProductFrm *editor = open_product("5");
    editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
    gui_pump_events();
    db_.exec("create trigger refuse before update on store_product_details begin "
             "select raise(abort, 'not expected'); end");
    editor->txtPrice->ChangeValue("89.9");
    click(editor->btnSave);
    EXPECT_EQ(open_frame<ProductFrm>(), nullptr);
}

TEST_F(ProductFrmTest, AProductNotKeptInTheStoreSavesOnlyItself) {
    // With its store row deleted, product 6 has its price and discount off and no stock anywhere,
    // so it can be disabled.
    db_.exec("delete from store_product_details where product_id = 6");
    ProductFrm *editor = open_product("6");
    editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
    gui_pump_events();
    EXPECT_FALSE(editor->txtPrice->IsEnabled());
    EXPECT_FALSE(editor->txtDiscount->IsEnabled());
    EXPECT_TRUE(editor->chkEnabled->IsEnabled()) << "no stock anywhere";
    editor->chkEnabled->SetValue(false);
    click(editor->btnSave);
    EXPECT_EQ(product("enable", "id = 6"), "0");
}

// The supplier code typed before the products update fails is kept in the field, and it is stored
// once the trigger is gone.
TEST_F(ProductFrmTest, AFailedSaveSaysWhyAndKeepsTheWindowOpen) {
    ProductFrm *editor = open_product("5");
    type_text(editor->txtCodeSuplierProduct, "DS-502");
    db_.exec("create trigger refuse before update on products begin "
             "select raise(abort, 'locked'); end");
    {
        MessageBoxes boxes;
        click(editor->btnSave);
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_NE(boxes.texts()[0].find("No se pudo grabar el producto"), std::string::npos);
    }
    EXPECT_EQ(open_frame<ProductFrm>(), editor);
    EXPECT_EQ(editor->txtCodeSuplierProduct->GetValue(), "DS-502");
    EXPECT_TRUE(told_.ids.empty());
    db_.exec("drop trigger refuse");
    click(editor->btnSave);
    EXPECT_EQ(product("supplier_product_code", "id = 5"), "DS-502");
}

TEST_F(ProductFrmTest, TheSalesPageShowsAtMostTenConfirmedSales) {
    // Twelve documents each sell one unit of product 5; the twelfth has status A and the rest
    // status C. The sales page still shows only ten rows.
    db_.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12) "
             "insert into sale_documents (id, date, status) select i, '2024-01-01', "
             "case when i = 12 then 'A' else 'C' end from n");
    db_.exec("insert into sale_document_line_items (product_id, sale_document_id, "
             "product_quantity) select 5, id, 1 from sale_documents");
    ProductFrm *editor = open_product("5");
    editor->note->SetSelection(invPRODUCTFRM_NOTEBOOK_SALES);
    gui_pump_events();
    EXPECT_EQ(editor->salesGrid->GetNumberRows(), 10);
    EXPECT_EQ(editor->salesGrid->GetColLabelValue(2), "Qty");
}

TEST_F(ProductFrmTest, TheNoteIsEditedInItsDialog) {
    ProductFrm *editor = open_product("5");
    // Only an MTextArea gets the note, with a trailing space and newline, and the stored note
    // comes out trimmed.
    ModalAnswer note([](wxDialog *dialog) {
        auto *area = dynamic_cast<MTextArea *>(dialog);
        if (area == nullptr) return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(dialog->GetTitle(), "Notas del Producto");
        area->dialogText->ChangeValue("Lavar en frio \n");
        return static_cast<int>(wxID_OK);
    });
    click(editor->btnNote);
    click(editor->btnSave);
    EXPECT_EQ(product("note", "id = 5"), "Lavar en frio");
}

} // namespace
