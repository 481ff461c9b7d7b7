/*
 * Tests the location rules: how a picker number becomes a six-digit code, when a code is well
 * formed and valid, the 17-character short name, and which rows the location picker lists for a
 * search. The fixture holds a department, a province and districts whose natural keys join the
 * department, province and district codes, plus one name holding a quote and a %. A dropped table
 * shows each query-backed rule answering no when its query fails.
 */
#include "masterdata/location_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_database.h"

namespace {

class LocationRulesTest : public DatabaseTest {
  protected:
    LocationRulesTest() {
        db_.exec("insert into locations (natural_key, dept_code, prov_code, dist_code, name, "
                 "detailed_name) values "
                 "('010000', '01', '00', '00', 'AMAZONAS', 'AMAZONAS'),"
                 "('010100', '01', '01', '00', 'CHACHAPOYAS', 'CHACHAPOYAS/AMAZONAS'),"
                 "('010101', '01', '01', '01', 'CHACHAPOYAS', 'CHACHAPOYAS/CHACHAPOYAS/AMAZONAS'),"
                 "('110101', '11', '01', '01', 'ICA', 'ICA/ICA/ICA'),"
                 "('110102', '11', '01', '02', 'LA TINGUIÑA', 'LA TINGUIÑA/ICA/ICA'),"
                 "('150101', '15', '01', '01', 'O''HIGGINS 100%', 'O''HIGGINS/LIMA/LIMA')");
    }

    std::vector<std::string> picker_codes(const char *search) {
        // RecordsetPtr owns the picker's result, and column 1 of each row is the natural key.
        RecordsetPtr rs(location_picker_rows(db_.conn(), search));
        std::vector<std::string> codes;
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get()))
            codes.push_back(record_column_value(row, 1));
        return codes;
    }
};

TEST(LocationCode, PickerNumbersGetBackTheirLeadingZero) {
    EXPECT_EQ(location_code_from_number(10101), "010101");
    EXPECT_EQ(location_code_from_number(110101), "110101");
    EXPECT_EQ(location_code_from_number(250301), "250301");
}

TEST(LocationCode, WellFormedCodesHaveSixDigitsAndNoZeroPair) {
    for (const char *good : {"010101", "110102", "999999"})
        EXPECT_TRUE(location_code_is_well_formed(good)) << good;
    // A code is refused for a 00 pair at any level (000101, 010001, 010100), for a length of 5 or
    // 7, or for a letter, a sign or a leading space.
    for (const char *bad : {"", "01010", "0101011", "000000", "000101", "010001", "010100",
                            "01a101", "-10101", " 10101"})
        EXPECT_FALSE(location_code_is_well_formed(bad)) << bad;
}

TEST_F(LocationRulesTest, ACodeIsValidWhenWellFormedAndALocationHasIt) {
    EXPECT_TRUE(location_code_is_valid(db_.conn(), "010101"));
    EXPECT_FALSE(location_code_is_valid(db_.conn(), "010100")); // exists, but a province
    EXPECT_FALSE(location_code_is_valid(db_.conn(), "020101")); // well formed, no such row
    // location_exists takes any stored key, province rows included, and a quoted text finds none.
    EXPECT_TRUE(location_exists(db_.conn(), "010100"));
    EXPECT_FALSE(location_exists(db_.conn(), "' or '1'='1"));
}

TEST_F(LocationRulesTest, AFailingQueryMakesNoCodeValid) {
    db_.exec("drop table locations");
    EXPECT_FALSE(location_exists(db_.conn(), "010101"));
    EXPECT_FALSE(location_code_is_valid(db_.conn(), "010101"));
    EXPECT_FALSE(location_short_name(db_.conn(), "010101").has_value());
    EXPECT_EQ(location_picker_rows(db_.conn(), nullptr), nullptr);
}

TEST_F(LocationRulesTest, TheShortNameKeepsSeventeenCharactersNotBytes) {
    // Seventeen characters: CHACHAPOYAS is 11, the slash 1 and CHACH 5.
    EXPECT_EQ(location_short_name(db_.conn(), "010101"), "CHACHAPOYAS/CHACH");
    EXPECT_EQ(location_short_name(db_.conn(), "110101"), "ICA/ICA/ICA");
    // Ñ takes two bytes in UTF-8, so the 17 characters kept here fill 18 bytes.
    EXPECT_EQ(location_short_name(db_.conn(), "110102"), "LA TINGUIÑA/ICA/I");
    EXPECT_FALSE(location_short_name(db_.conn(), "999999").has_value());
}

TEST_F(LocationRulesTest, ThePickerListsDistrictsAndSearchesNamesAndCodes) {
    using codes = std::vector<std::string>;
    // With no search, only district rows (a dist_code other than 00) are listed, by code.
    EXPECT_EQ(picker_codes(nullptr), (codes{"010101", "110101", "110102", "150101"}));
    // A name matches district rows only; a code matches rows of every level.
    EXPECT_EQ(picker_codes("CHACHA"), (codes{"010101"}));
    EXPECT_EQ(picker_codes("01"),
              (codes{"010000", "010100", "010101", "110101", "110102", "150101"}));
    // Typed texts are matched as they stand.
    EXPECT_EQ(picker_codes("O'HIGGINS 100%"), (codes{"150101"}));
    EXPECT_EQ(picker_codes("100%"), (codes{"150101"}));
    // No name or code holds a literal underscore, so _ matches nothing.
    EXPECT_EQ(picker_codes("_"), (codes{}));
}

} // namespace
