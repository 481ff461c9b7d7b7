/*
 * Exercises two custom list controls inside a frame the fixture creates. One is a virtual list
 * whose cell text and images come from an IListCtrlProcessor. The other is a checked list whose
 * rows carry a tick box that toggles separately from selection.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/imaglist.h>

#include "lists/list_test_support.h"
#include "widgets/wxCheckedListCtrl.h"
#include "widgets/wxVirtualListCtrl.h"

namespace {

class ListControlsTest : public WindowTest {
  protected:
    ListControlsTest() : frame_(new wxFrame(nullptr, wxID_ANY, "listas")) {}

    wxFrame *frame_;
};

// Answers "row.column" for every cell and alternates image 0 and 1 by row, so each value shows
// exactly which cell was asked for.
class Numbers : public IListCtrlProcessor {
  public:
    wxString OnGetItemTextMessage(long item, long column) override {
        return wxString::Format("%ld.%ld", item, column);
    }
    int OnGetItemImageMessage(long item) override { return item % 2; }
};

} // namespace

TEST_F(ListControlsTest, AVirtualListShowsWhatItsSourceAnswersAndNothingWithoutOne) {
    auto *plain = new wxVirtualListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(200, 100),
                                        wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER, false);
    auto *checked = new wxVirtualListCtrl(frame_, wxID_ANY, wxPoint(0, 100), wxSize(200, 100),
                                          wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER, true);
    // Only the list built with a final true gets a small image list, and it holds two images.
    EXPECT_EQ(plain->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
    ASSERT_NE(checked->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
    EXPECT_EQ(checked->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 2);
    for (wxVirtualListCtrl *list : {plain, checked}) {
        list->InsertColumn(0, "a");
        list->InsertColumn(1, "b");
        list->SetItemCount(3);
    }
    show_until_painted(frame_);
    // Without a processor, every cell of the virtual list reads empty.
    EXPECT_EQ(column_texts(plain, 1), (std::vector<std::string>{"", "", ""}));

    Numbers numbers;
    checked->SetListCtrlProcessor(&numbers);
    EXPECT_EQ(column_texts(checked, 1), (std::vector<std::string>{"0.1", "1.1", "2.1"}));
    wxListItem item;
    item.SetId(1);
    item.SetMask(wxLIST_MASK_IMAGE);
    ASSERT_TRUE(checked->GetItem(item));
    // Row 1's image is 1 % 2 = 1, taken from the processor.
    EXPECT_EQ(item.GetImage(), 1);
}

TEST_F(ListControlsTest, ACheckedListTogglesOnTheBoxAndSelectsOnTheText) {
    auto *list = new wxCheckedListCtrl(frame_, wxID_ANY, wxDefaultPosition, wxSize(250, 150),
                                       wxLC_REPORT | wxSUNKEN_BORDER);
    list->InsertColumn(0, "Talla", wxLIST_FORMAT_LEFT, 120);
    for (const char *size : {"S", "M", "L"})
        list->InsertItem(list->GetItemCount(), size, 0);
    list->SetChecked(1, true);
    show_until_painted(frame_);

    // Without the last flag, the click lands on the text: the row is selected but its tick does
    // not change.
    click_row(list, 0);
    EXPECT_FALSE(list->IsChecked(0));
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    // With true, the click lands on the box: row 2 gets ticked and row 1's earlier tick is toggled
    // off.
    click_row(list, 2, true);
    click_row(list, 1, true);
    EXPECT_TRUE(list->IsChecked(2));
    EXPECT_FALSE(list->IsChecked(1));
    // Box clicks leave the selection on row 0.
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
    // Index 3 is past the three rows; clicking there changes nothing, and IsChecked is false for 3
    // and -1.
    click_row(list, 3, true);
    EXPECT_TRUE(list->IsChecked(2));
    EXPECT_FALSE(list->IsChecked(0));
    EXPECT_FALSE(list->IsChecked(3));
    EXPECT_FALSE(list->IsChecked(-1));
}
