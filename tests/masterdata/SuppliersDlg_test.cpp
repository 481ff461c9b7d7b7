/*
 * Checks the supplier picker dialog against the demo store plus three extra suppliers. It covers
 * which suppliers each picker kind lists, how a row becomes the chosen code, and that F3 in the
 * search field moves focus to the list without reloading it. The fixture adds the suppliers and
 * products before each test. open_picker builds a picker of one kind and waits until it has
 * painted before returning it.
 */
#include "masterdata/SuppliersDlg.h"

#include <string>
#include <vector>

#include <wx/button.h>

#include "lists/list_test_support.h"
#include "masterdata/master_data_test_support.h"

namespace {

using texts = std::vector<std::string>;

class SuppliersDlgTest : public WindowTest {
  protected:
    SuppliersDlgTest() {
        load_demo_store();
        // 4 consigns an enabled product, 5 only a disabled one; 6 is disabled.
        db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
                 "(4, 'CONS', 'CONSIGNADOR SAC', 1), (5, 'VIEJ', 'VIEJO CONSIGNADOR', 1), "
                 "(6, 'BAJA', 'DE BAJA SRL', 0)");
        db_.exec("insert into products (natural_key, supplier_id, name, consigned, enable) values "
                 "('C1', 4, 'CHAL', 1, 1), ('C2', 5, 'GORRO', 1, 0), ('C3', 6, 'BUFANDA', 1, 1)");
    }

    SuppliersDlg *open_picker(inv_frm_suppliers_enum kind) {
        auto *picker =
            new SuppliersDlg(nullptr, wxID_ANY, "Listado de Proveedores", wxDefaultPosition,
                             wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, kind);
        show_until_painted(picker, [picker] { picker->Show(); });
        return picker;
    }
};

// The all-suppliers kind lists enabled suppliers by name, with or without products, so VIEJO
// CONSIGNADOR shows and the disabled DE BAJA SRL does not. Column 1 carries the id at width 0, out
// of sight.
TEST_F(SuppliersDlgTest, EnabledSuppliersAreListedWithOrWithoutConsignedProducts) {
    SuppliersDlg *all = open_picker(invFRM_SUPPLIERS_ALL);
    save_list_screenshot(all, all->lstItems, "supplier_picker");
    EXPECT_EQ(column_texts(all->lstItems, 0),
              (texts{"Abrigos Lima S.R.L.", "Alpaca Andina S.A.C.", "CONSIGNADOR SAC",
                     "Denim del Sur E.I.R.L.", "Textil Andina S.A.C.", "VIEJO CONSIGNADOR"}));
    EXPECT_EQ(all->lstItems->GetColumnWidth(1), 0);

    SuppliersDlg *consigning = open_picker(invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS);
    EXPECT_EQ(column_texts(consigning->lstItems, 0),
              (texts{"Abrigos Lima S.R.L.", "Alpaca Andina S.A.C.", "CONSIGNADOR SAC"}));
    // "sac" matches CONSIGNADOR SAC regardless of case but not the dotted "S.A.C.", so only id 4
    // is left.
    type_search(consigning->txtSearch, "sac");
    EXPECT_EQ(column_texts(consigning->lstItems, 1), (texts{"4"}));

    // CONSIGNADOR SAC, whose one product is consigned, is absent from the kind that lists
    // suppliers with products.
    SuppliersDlg *buying = open_picker(invFRM_SUPPLIERS_WITH_PRODUCTS);
    EXPECT_EQ(column_texts(buying->lstItems, 0),
              (texts{"Abrigos Lima S.R.L.", "Denim del Sur E.I.R.L.", "Textil Andina S.A.C."}));
}

// Rows are sorted by name, so row 3 is Denim del Sur with id 2. "abr" leaves only Abrigos Lima
// with id 3, which OK then takes as the only row.
TEST_F(SuppliersDlgTest, ARowIsChosenByActivationOrByOkWhenItIsTheOnlyOne) {
    SuppliersDlg *picker = open_picker(invFRM_SUPPLIERS_ALL);
    picker->lstItems->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    click(picker->btnOk);
    EXPECT_EQ(picker->GetSelectedCode(), "") << "a selection among several is not a choice";

    show_until_painted(picker, [picker] { picker->Show(); });
    activate_row(picker->lstItems, 3);
    EXPECT_EQ(picker->GetSelectedCode(), "2");

    show_until_painted(picker, [picker] { picker->Show(); });
    type_search(picker->txtSearch, "abr");
    click(picker->btnOk);
    EXPECT_EQ(picker->GetSelectedCode(), "3");
}

TEST_F(SuppliersDlgTest, F3InTheSearchFieldMovesToTheListWithoutReloading) {
    SuppliersDlg *picker = open_picker(invFRM_SUPPLIERS_ALL);
    // Deleting a row first means a reload would bring the count back to six, so five shows that F3
    // reloaded nothing. The focus check also accepts a child window of the list control.
    picker->lstItems->DeleteItem(0);
    release_key(picker->txtSearch, "", WXK_F3);
    EXPECT_EQ(picker->lstItems->GetItemCount(), 5);
    EXPECT_EQ(wxWindow::FindFocus()->GetParent() == picker->lstItems ||
                  wxWindow::FindFocus() == picker->lstItems,
              true);
}

} // namespace
