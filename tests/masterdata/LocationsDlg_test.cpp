/*
 * Checks the location picker: districts listed by path and code, search by part of a name or by
 * code at any level, and the code handed back as a number. The fixture fills the locations through
 * the shared helper, and open_picker returns a picker that is already shown and painted.
 */
#include "masterdata/LocationsDlg.h"

#include <string>
#include <vector>

#include <wx/button.h>

#include "lists/list_test_support.h"
#include "masterdata/master_data_test_support.h"

namespace {

using texts = std::vector<std::string>;

class LocationsDlgTest : public WindowTest {
  protected:
    LocationsDlgTest() { insert_locations(db_); }

    LocationsDlg *open_picker() {
        auto *picker = new LocationsDlg(nullptr, wxID_ANY, "Ubigeos", wxDefaultPosition,
                                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
        show_until_painted(picker, [picker] { picker->Show(); });
        return picker;
    }
};

TEST_F(LocationsDlgTest, DistrictsAreListedAndSearchedByNameOrByCodeAtAnyLevel) {
    LocationsDlg *picker = open_picker();
    save_list_screenshot(picker, picker->lstItems, "location_picker");
    // Unfiltered, only the three district rows show, and -1 means nothing is picked yet.
    EXPECT_EQ(column_texts(picker->lstItems, 1), (texts{"010101", "010102", "110101"}));
    EXPECT_EQ(column_texts(picker->lstItems, 0)[2], "ICA/ICA/ICA");
    EXPECT_EQ(picker->GetSelectedCode(), -1);
    type_search(picker->txtSearch, "asun");
    EXPECT_EQ(column_texts(picker->lstItems, 1), (texts{"010102"}));
    // "01" also lists the department and province rows 010000 and 010100, and it keeps 110101
    // because that code holds "01" too.
    type_search(picker->txtSearch, "01");
    EXPECT_EQ(column_texts(picker->lstItems, 1),
              (texts{"010000", "010100", "010101", "010102", "110101"}));
    type_search(picker->txtSearch, "o'h%");
    EXPECT_EQ(column_texts(picker->lstItems, 1), texts{});
}

TEST_F(LocationsDlgTest, ActivatingARowPicksItsCodeAsANumber) {
    LocationsDlg *picker = open_picker();
    // Row 1's code "010102" comes back as the integer 10102, with the leading zero gone, and the
    // picker hides.
    activate_row(picker->lstItems, 1);
    EXPECT_EQ(picker->GetSelectedCode(), 10102);
    EXPECT_FALSE(picker->IsShown());
}

// With three rows OK picks nothing and the code stays -1. The picker is shown again, and once
// "ica" leaves a single row OK takes it as 110101.
TEST_F(LocationsDlgTest, OkPicksTheOnlyRowListedAndNothingOtherwise) {
    LocationsDlg *picker = open_picker();
    click(picker->btnOk);
    EXPECT_EQ(picker->GetSelectedCode(), -1);
    show_until_painted(picker, [picker] { picker->Show(); });
    type_search(picker->txtSearch, "ica");
    ASSERT_EQ(picker->lstItems->GetItemCount(), 1);
    click(picker->btnOk);
    EXPECT_EQ(picker->GetSelectedCode(), 110101);
}

} // namespace
