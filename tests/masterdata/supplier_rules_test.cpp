/*
 * Exercises the supplier rules against a seeded test database with four more suppliers and their
 * products. The tests cover the code check, the form check, saving with the shared error bean, the
 * maintenance list search and the picker, which filters by products. The fixture attaches an error
 * bean to the database objects before any row is written, because the save test reads its failure
 * back from that bean. Each listing helper call takes ownership of the returned recordset and
 * reads supplier names from column 2.
 */
#include "masterdata/supplier_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/app_object_macros.h"
#include "support/test_database.h"

namespace {

class SupplierRulesTest : public ::testing::Test {
  protected:
    SupplierRulesTest() {
        // supplier_save reports into this bean; the save test reads it back with
        // objects_get_error_bean.
        objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
        // Ids 1 to 4; 3 is disabled; O'Brien is the only one with consigned goods.
        db_.exec("insert into suppliers (natural_key, corporate_name, enable) values "
                 "('AB12', 'TEXTILES ANDINOS', 1), ('CD34', 'O''BRIEN 100% SAC', 1), "
                 "('EF56', 'ALGODONES DEL SUR', 0), ('GH78', 'BORDADOS_NORTE', 1)");
        // The picker test relies on this layout. Supplier 1 has an enabled non-consigned product,
        // supplier 2 an enabled consigned one, supplier 3 (disabled) a consigned one, and supplier
        // 4 only a disabled consigned product.
        db_.exec("insert into products (natural_key, supplier_id, name, consigned, enable) values "
                 "('P1', 1, 'CAMISA', 0, 1), ('P2', 2, 'BLUSA', 1, 1), ('P3', 3, 'FALDA', 1, 1), "
                 "('P4', 4, 'POLO', 1, 0)");
    }

    // Owns `rs` so it is freed when the helper returns, after column 2 of every row has been
    // copied.
    static std::vector<std::string> names(recordset_t rs) {
        RecordsetPtr owned(rs);
        std::vector<std::string> found;
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs))
            found.push_back(record_column_value(row, 2));
        return found;
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
};

using names_t = std::vector<std::string>;

TEST_F(SupplierRulesTest, ACodeIsValidWithFourBytesThatNoSupplierHas) {
    inv_supplier_t rec = inv_supplier_alloc(db_.conn());
    EXPECT_EQ(supplier_code_check(rec, ""), supplier_code_verdict::empty);
    EXPECT_EQ(supplier_code_check(rec, "AB1"), supplier_code_verdict::invalid);
    EXPECT_EQ(supplier_code_check(rec, "AB123"), supplier_code_verdict::invalid);
    // 'AB12' has the right length but belongs to supplier 1, so it is reported as a duplicate
    // rather than as invalid.
    EXPECT_EQ(supplier_code_check(rec, "AB12"), supplier_code_verdict::duplicate);
    EXPECT_EQ(supplier_code_check(rec, "AB13"), supplier_code_verdict::valid);
    // Quote characters count as ordinary bytes: this four-byte text matches no stored code and is
    // valid.
    EXPECT_EQ(supplier_code_check(rec, "'OR'"), supplier_code_verdict::valid);
    inv_supplier_free(rec);
}

TEST_F(SupplierRulesTest, TheFormReportsItsFirstFaultAndAsksAboutTheCodeOnlyForANewSupplier) {
    int asked = 0;
    // Both callbacks count their calls in `asked`, so the test can tell when the availability
    // lookup ran.
    const auto free_code = [&] { return ++asked, true; };
    const auto taken_code = [&] { return ++asked, false; };
    EXPECT_EQ(supplier_form_check("", "", true, free_code), supplier_form_fault::empty_code);
    EXPECT_EQ(supplier_form_check("AB1", "", true, free_code), supplier_form_fault::empty_name);
    EXPECT_EQ(supplier_form_check("AB1", "X", true, free_code), supplier_form_fault::invalid_code);
    // Faults found in the texts alone (empty code, empty name, wrong length) never call the
    // lookup.
    EXPECT_EQ(asked, 0);
    // For an existing supplier the lookup is skipped, and this code passes even though the
    // callback would have called it taken.
    EXPECT_EQ(supplier_form_check("ÑAB1", "X", false, taken_code), supplier_form_fault::none);
    EXPECT_EQ(asked, 0);
    // A well-formed code that the callback reports as taken becomes invalid_code, the same fault
    // as a wrong length.
    EXPECT_EQ(supplier_form_check("AB12", "X", true, taken_code),
              supplier_form_fault::invalid_code);
    EXPECT_EQ(supplier_form_check("AB19", "X", true, free_code), supplier_form_fault::none);
    // Only the two well-formed codes of a new supplier were looked up.
    EXPECT_EQ(asked, 2);
}

TEST_F(SupplierRulesTest, AFailedSaveLeavesTheLastErrorAndWritesNothing) {
    inv_supplier_t rec = inv_supplier_alloc(db_.conn());
    inv_supplier_set_new_instance(rec);
    INV_SUPPLIER_SET_NATURAL_KEY(rec, "ZZ99");
    INV_SUPPLIER_SET_RAZON_SOCIAL(rec, "NUEVO");
    INV_SUPPLIER_SET_HABILITADO(rec, "1");
    INV_SUPPLIER_SET_TAX_INCLUSIVE_PRICE(rec, "0");
    // A trigger aborts every insert into suppliers, so the save's statement fails inside the
    // database.
    db_.exec("create trigger refuse before insert on suppliers begin "
             "select raise(abort, 'refused'); end");
    // A failed save returns 0 and leaves its number and Spanish description in the objects' error
    // bean.
    EXPECT_EQ(supplier_save(rec, "1"), 0);
    inv_error_bean_t error = objects_get_error_bean(db_.objects());
    EXPECT_EQ(inv_error_bean_get_number(error), contrMaintenanceErrStatementFailed);
    EXPECT_STREQ(inv_error_bean_get_description(error), "No se pudo grabar el proveedor");
    // The failed insert left no row behind.
    EXPECT_EQ(db_.scalar("select count(*) from suppliers where natural_key = 'ZZ99'"), "0");

    db_.exec("drop trigger refuse");
    // The bean is cleared first, so errNone after the retry shows that the successful save set no
    // error, not that an old value was kept.
    inv_error_bean_clear(error);
    EXPECT_EQ(supplier_save(rec, "1"), 1);
    EXPECT_EQ(inv_error_bean_get_number(error), errNone);
    EXPECT_EQ(db_.scalar("select corporate_name from suppliers where natural_key = 'ZZ99'"),
              "NUEVO");
    inv_supplier_free(rec);
}

TEST_F(SupplierRulesTest, TheListShowsEverySupplierAndSearchesNameCodeAndId) {
    conn_t conn = db_.conn();
    // Without search text the list holds every supplier, including the disabled one, sorted by
    // name.
    EXPECT_EQ(
        names(supplier_list_rows(conn, nullptr)),
        (names_t{"ALGODONES DEL SUR", "BORDADOS_NORTE", "O'BRIEN 100% SAC", "TEXTILES ANDINOS"}));
    EXPECT_EQ(names(supplier_list_rows(conn, "AND")), (names_t{"TEXTILES ANDINOS"}));
    EXPECT_EQ(names(supplier_list_rows(conn, "CD3")), (names_t{"O'BRIEN 100% SAC"}));
    // The search also matches the numeric id: '4' finds supplier 4 by its id and supplier 2
    // through the 4 in its code CD34.
    EXPECT_EQ(names(supplier_list_rows(conn, "4")),
              (names_t{"BORDADOS_NORTE", "O'BRIEN 100% SAC"})); // id 4, code CD34
    // A quote or a percent sign in the search text gives a statement that runs and finds the
    // supplier whose name contains it.
    EXPECT_EQ(names(supplier_list_rows(conn, "O'BRIEN")), (names_t{"O'BRIEN 100% SAC"}));
    EXPECT_EQ(names(supplier_list_rows(conn, "100%")), (names_t{"O'BRIEN 100% SAC"}));
    EXPECT_EQ(names(supplier_list_rows(conn, "S_N")), (names_t{"BORDADOS_NORTE"}));
}

TEST_F(SupplierRulesTest, ThePickerListsEnabledSuppliersByTheirProducts) {
    conn_t conn = db_.conn();
    // The picker leaves out the disabled supplier 3 in every mode.
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_ALL, nullptr)),
              (names_t{"BORDADOS_NORTE", "O'BRIEN 100% SAC", "TEXTILES ANDINOS"}));
    // Disabled suppliers and disabled products count for nothing.
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS, nullptr)),
              (names_t{"O'BRIEN 100% SAC"}));
    // This mode lists only supplier 1, the one enabled supplier with an enabled product that is
    // not consigned.
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_WITH_PRODUCTS, nullptr)),
              (names_t{"TEXTILES ANDINOS"}));
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_ALL, "S")),
              (names_t{"BORDADOS_NORTE", "O'BRIEN 100% SAC", "TEXTILES ANDINOS"}));
    // 'EF56' is the code of the disabled supplier, so the search finds nothing.
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_ALL, "EF56")), (names_t{}));
    // The search narrows the consigned list: supplier 1 matches 'AND' but has no consigned
    // product.
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS, "AND")),
              (names_t{}));
    // A quote-and-comment search text matches no supplier; the filter is not widened to every row.
    EXPECT_EQ(names(supplier_picker_rows(conn, invFRM_SUPPLIERS_ALL, "' or 1=1 --")), (names_t{}));
}

} // namespace
