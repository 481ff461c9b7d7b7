/*
 * Tests the supplier entity against a test database, focusing on which columns the insert and the
 * update each write. The insert omits an unset location and bank and stores unset text columns as
 * empty strings. The update writes an unset location as empty, keeps an unset bank, and leaves the
 * natural key and formas_pago as stored. Other tests check the lookups by corporate name and by
 * natural key with exact, literal matching and with null or hostile input. Fixture helpers build a
 * supplier the way the supplier window does, insert it and read single columns back.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/parties/inv_supplier.h"
#include "support/test_database.h"

namespace {

using SupplierPtr = Owned<inv_supplier_s, inv_supplier_free>;

// Texts that must be stored and compared literally, never read as SQL.
const char *const k_hostile_texts[] = {
    "Confecciones O'Brien & Hijos", "' or 1=1 --", "x'); delete from suppliers; --", "PID",
    "50% \"algodón\" \\ _",
};

class SupplierTest : public DatabaseTest {
  protected:
    // Allocated against the fixture connection, so raw SQL checks see the entity's writes.
    SupplierPtr new_supplier() { return SupplierPtr(inv_supplier_alloc(db_.conn())); }

    // A supplier as the supplier window fills a new one (no location, no bank).
    SupplierPtr filled_supplier(const char *code, const char *corporate_name) {
        SupplierPtr s = new_supplier();
        // Marked new so the first save inserts.
        inv_supplier_set_new_instance(s.get());
        INV_SUPPLIER_SET_NATURAL_KEY(s.get(), code);
        INV_SUPPLIER_SET_RAZON_SOCIAL(s.get(), corporate_name);
        INV_SUPPLIER_SET_HABILITADO(s.get(), "1");
        // Both flags are set here. The failing-save test shows that a missing enable flag makes
        // the insert fail.
        INV_SUPPLIER_SET_TAX_INCLUSIVE_PRICE(s.get(), "0");
        return s;
    }

    std::string insert_supplier(const char *code, const char *corporate_name) {
        SupplierPtr s = filled_supplier(code, corporate_name);
        EXPECT_EQ(inv_supplier_save(s.get(), "1"), 1);
        // The code read back after the insert is the row id, which column() and load() take.
        return INV_SUPPLIER_GET_CODIGO(s.get());
    }

    SupplierPtr load(const std::string &id) {
        SupplierPtr s = new_supplier();
        EXPECT_EQ(inv_supplier_load(s.get(), id.c_str()), 1);
        return s;
    }

    std::string column(const std::string &id, const char *name) {
        // The name is pasted in as an SQL expression. A SQL NULL reads back as "<null>".
        return db_.scalar(std::string("select ") + name + " from suppliers where id = " + id);
    }
};

TEST_F(SupplierTest, EveryColumnRoundTripsAndPaymentTermsStartEmpty) {
    // The bank row is created first so the supplier's bank 4 refers to an existing row.
    db_.exec("insert into banks (id, desc1) values (4, 'Banco')");
    SupplierPtr s = filled_supplier("0042", "Textiles del Sur");
    const int text_columns[] = {
        supp_location,     supp_address,       supp_email,        supp_fax,
        supp_contact,      supp_home_phone,    supp_office_phone, supp_workshop_phone,
        supp_mobile_phone, supp_mobile_phone2, supp_url,          supp_bank_account,
        supp_note};
    for (int col : text_columns)
        inv_supplier_set_data(s.get(), col, ("v" + std::to_string(col)).c_str());
    // formas_pago is set before the insert, yet the load below expects it empty: the insert stores
    // it empty.
    inv_supplier_set_data(s.get(), supp_formas_pago, "contado");
    INV_SUPPLIER_SET_BANCO(s.get(), "4");
    INV_SUPPLIER_SET_TAX_INCLUSIVE_PRICE(s.get(), "1");
    ASSERT_EQ(inv_supplier_save(s.get(), "5"), 1);
    EXPECT_EQ(inv_supplier_is_new_instance(s.get()), 0);
    const std::string id = INV_SUPPLIER_GET_CODIGO(s.get());

    SupplierPtr loaded = load(id);
    EXPECT_STREQ(INV_SUPPLIER_CODIGO(loaded.get()), id.c_str());
    EXPECT_STREQ(INV_SUPPLIER_NATURAL_KEY(loaded.get()), "0042");
    EXPECT_STREQ(INV_SUPPLIER_RAZON_SOCIAL(loaded.get()), "Textiles del Sur");
    for (int col : text_columns)
        EXPECT_EQ(inv_supplier_get_data(loaded.get(), col), "v" + std::to_string(col)) << col;
    EXPECT_STREQ(inv_supplier_get_data(loaded.get(), supp_formas_pago), "");
    EXPECT_STREQ(INV_SUPPLIER_BANCO(loaded.get()), "4");
    EXPECT_STREQ(INV_SUPPLIER_HABILITADO(loaded.get()), "1");
    EXPECT_STREQ(INV_SUPPLIER_TAX_INCLUSIVE_PRICE(loaded.get()), "1");
    // created_by holds the user passed to the save, "5".
    EXPECT_EQ(column(id, "created_by"), "5");
    EXPECT_NE(column(id, "created_at"), "<null>");
}

TEST_F(SupplierTest, UnsetLocationAndBankAreLeftOutOfTheInsert) {
    const std::string id = insert_supplier("0001", "Sin banco");
    // Unset location and bank are left out of the insert and stay NULL, while unset always-written
    // texts become empty strings.
    EXPECT_EQ(column(id, "location"), "<null>");
    EXPECT_EQ(column(id, "bank"), "<null>");
    // The always-written texts that were not set are stored empty.
    EXPECT_EQ(column(id, "address"), "");
    EXPECT_EQ(column(id, "formas_pago"), "");
}

TEST_F(SupplierTest, UpdateWritesEmptyLocationButKeepsAnUnsetBank) {
    const std::string id = insert_supplier("0001", "Con banco");
    db_.exec("update suppliers set location = 'LIM', bank = 3 where id = " + id);
    SupplierPtr s = load(id);
    // Both are set to null before the update. The location is written as "", while the bank keeps
    // the 3 stored by the raw SQL.
    INV_SUPPLIER_SET_UBICACION(s.get(), nullptr);
    INV_SUPPLIER_SET_BANCO(s.get(), nullptr);
    ASSERT_EQ(inv_supplier_save(s.get(), "2"), 1);
    EXPECT_EQ(column(id, "location"), "");
    EXPECT_EQ(column(id, "bank"), "3");
    EXPECT_EQ(column(id, "updated_by"), "2");
}

TEST_F(SupplierTest, UpdateNeverChangesTheCodeOrThePaymentTerms) {
    const std::string id = insert_supplier("0001", "Fija");
    db_.exec("update suppliers set formas_pago = '30 dias', office_phone = '111' where id = " + id);
    SupplierPtr s = load(id);
    // The natural key and formas_pago are changed in memory but keep their stored values.
    // workshop_phone is written, and office_phone, loaded as "111", stays as it was.
    INV_SUPPLIER_SET_NATURAL_KEY(s.get(), "9999");
    inv_supplier_set_data(s.get(), supp_formas_pago, "contado");
    INV_SUPPLIER_SET_TLF_TALLER(s.get(), "222");
    ASSERT_EQ(inv_supplier_save(s.get(), "1"), 1);
    EXPECT_EQ(column(id, "natural_key"), "0001");
    EXPECT_EQ(column(id, "formas_pago"), "30 dias");
    EXPECT_EQ(column(id, "workshop_phone"), "222");
    EXPECT_EQ(column(id, "office_phone"), "111");
}

TEST_F(SupplierTest, SaveWithoutTheFlagsFailsAndARetryInserts) {
    SupplierPtr s = filled_supplier("0001", "Sin flags");
    INV_SUPPLIER_SET_HABILITADO(s.get(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(inv_supplier_save(s.get(), "1"), 0);
    // The failure message on stderr contains "3\nErr\n".
    EXPECT_NE(testing::internal::GetCapturedStderr().find("3\nErr\n"), std::string::npos);
    EXPECT_EQ(db_.scalar("select count(*) from suppliers"), "0");
    // A failed insert leaves the entity new and without a code, so the retry after fixing the flag
    // inserts one row.
    EXPECT_EQ(inv_supplier_is_new_instance(s.get()), 1);
    EXPECT_EQ(INV_SUPPLIER_CODIGO(s.get()), nullptr);

    INV_SUPPLIER_SET_HABILITADO(s.get(), "0");
    ASSERT_EQ(inv_supplier_save(s.get(), "1"), 1);
    // "10" is the count 1 followed by the enable value 0.
    EXPECT_EQ(db_.scalar("select count(*) || enable from suppliers"), "10");
}

TEST_F(SupplierTest, LoadOfAMissingIdGivesZeroAndNoValues) {
    const std::string id = insert_supplier("0001", "Una");
    SupplierPtr s = load(id);
    // A load of a missing id returns 0 and leaves no values behind; an id with SQL in it and a
    // null entity also give 0.
    EXPECT_EQ(inv_supplier_load(s.get(), "999"), 0);
    EXPECT_EQ(INV_SUPPLIER_RAZON_SOCIAL(s.get()), nullptr);
    EXPECT_EQ(inv_supplier_load(s.get(), "1 or 1=1"), 0);
    EXPECT_EQ(inv_supplier_load(nullptr, id.c_str()), 0);
}

TEST_F(SupplierTest, HostileNamesAreStoredAndFoundLiterally) {
    // A supplier that is not a match is inserted first, so a lookup that matched any row would
    // return the wrong code.
    insert_supplier("0000", "Otro proveedor");
    for (const char *name : k_hostile_texts) {
        SCOPED_TRACE(name);
        const std::string id = insert_supplier(name, name);
        EXPECT_EQ(column(id, "corporate_name"), name);
        EXPECT_EQ(column(id, "natural_key"), name);

        SupplierPtr found = new_supplier();
        // The lookup by corporate name must find the row whose name is the exact hostile text. The
        // natural-key duplicate check must also count it.
        ASSERT_EQ(inv_supplier_find_by_corporate_name(found.get(), name), 1);
        EXPECT_EQ(INV_SUPPLIER_GET_CODIGO(found.get()), id);
        EXPECT_EQ(inv_supplier_is_nk_duplicate(found.get(), name), 1);
    }
    // One decoy plus five hostile names.
    EXPECT_EQ(db_.scalar("select count(*) from suppliers"), "6");
}

TEST_F(SupplierTest, FindByCorporateNameNeedsTheExactName) {
    const std::string id = insert_supplier("0001", "Textiles del Sur");
    SupplierPtr s = load(id);
    // Misses cover a prefix, a change of letter case, SQL text, a LIKE wildcard and the empty
    // string. After each miss the code is unset.
    const char *misses[] = {"Textiles", "textiles del sur", "' or 1=1 --", "%", ""};
    for (const char *name : misses) {
        SCOPED_TRACE(name);
        EXPECT_EQ(inv_supplier_find_by_corporate_name(s.get(), name), 0);
        EXPECT_EQ(INV_SUPPLIER_CODIGO(s.get()), nullptr);
    }
    EXPECT_EQ(inv_supplier_find_by_corporate_name(s.get(), nullptr), 0);
}

TEST_F(SupplierTest, DuplicateCodeCountsTheEditedSupplierItself) {
    const std::string id = insert_supplier("0001", "Una");
    SupplierPtr s = load(id);
    // The supplier's own row counts as a duplicate of its code. "1" is compared as text, so it
    // does not match "0001".
    EXPECT_EQ(inv_supplier_is_nk_duplicate(s.get(), "0001"), 1);
    EXPECT_EQ(inv_supplier_is_nk_duplicate(s.get(), "1"), 0);
    EXPECT_EQ(inv_supplier_is_nk_duplicate(s.get(), "0001' or '1'='1"), 0);
    EXPECT_EQ(inv_supplier_is_nk_duplicate(s.get(), "' or 1=1 --"), 0);
    EXPECT_EQ(inv_supplier_is_nk_duplicate(nullptr, "0001"), 0);
}

} // namespace
