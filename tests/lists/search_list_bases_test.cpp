/*
 * Builds the plain and virtual search list frames and dialogs on their bases, completing each with
 * the Laid wrapper. The tests check footer buttons, button ids, and whether the list tracks the
 * window's size. Buttons are compared as the shown button children of the window's panel, in the
 * panel's child order.
 */
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "gui_support/window_test.h"
#include "lists/ListSearchBase.h"
#include "lists/VirtualListSearchBase.h"

namespace {

// The bases build and lay out only; a window built on them calls both steps.
template <typename Base> class Laid : public Base {
  public:
    // Configures and then lays out, in that order, inside the constructor, so each test receives a
    // finished window.
    template <typename... Args> explicit Laid(Args... args) : Base(args...) {
        this->set_properties();
        this->do_layout();
    }
};

// Only wxButton and wxBitmapButton children that are shown count, so hidden buttons such as a
// dialog's add button drop out.
template <typename Window> std::vector<wxWindow *> shown_buttons(Window *window) {
    std::vector<wxWindow *> buttons;
    for (wxWindow *child : window->panel->GetChildren())
        if ((dynamic_cast<wxButton *>(child) || dynamic_cast<wxBitmapButton *>(child)) &&
            child->IsShown())
            buttons.push_back(child);
    return buttons;
}

class SearchListBasesTest : public WindowTest {};

} // namespace

TEST_F(SearchListBasesTest, FrameListsGrowWithTheirWindow) {
    auto *plain = new Laid<ListSearchBase>(nullptr, wxID_ANY, "Proveedores", wxDefaultPosition,
                                           wxDefaultSize, wxCAPTION);
    // With both trailing flags off, the frame has no first button, as checked below.
    auto *virt = new Laid<VirtualListSearchBase>(nullptr, wxID_ANY, "Clientes", wxDefaultPosition,
                                                 wxDefaultSize, wxCAPTION, false, false);
    for (wxFrame *frame : std::initializer_list<wxFrame *>{plain, virt}) {
        EXPECT_TRUE(frame->HasFlag(wxRESIZE_BORDER)) << "always the full frame style";
        show_until_painted(frame);
    }
    EXPECT_GE(plain->lstItems->GetSize().x, 350);
    EXPECT_EQ(plain->btnOk->GetId(), wxID_ADD_RECORD);
    EXPECT_EQ(virt->btnOk->GetId(), wxID_VIRTUAL_ADD_RECORD);
    EXPECT_EQ(virt->lstItems->GetId(), wxID_VIRTUAL_LISTBOX);
    EXPECT_EQ(virt->btnOne, nullptr);
    EXPECT_EQ(shown_buttons(virt), (std::vector<wxWindow *>{virt->btnOk, virt->btnCancel}));
    const wxSize plain_list = plain->lstItems->GetSize(), virt_list = virt->lstItems->GetSize();
    // Both frames grow by the same 120 by 90. The lists must grow by exactly that amount, so all
    // the extra space goes to them.
    plain->SetSize(plain->GetSize() + wxSize(120, 90));
    virt->SetSize(virt->GetSize() + wxSize(120, 90));
    gui_pump_events();
    EXPECT_EQ(plain->lstItems->GetSize(), plain_list + wxSize(120, 90));
    EXPECT_EQ(virt->lstItems->GetSize(), virt_list + wxSize(120, 90));
}

TEST_F(SearchListBasesTest, TheFirstButtonComesFirstInTheFooter) {
    // With both trailing flags set, the frame has btnOne and a small image list of two images.
    auto *frame = new Laid<VirtualListSearchBase>(nullptr, wxID_ANY, "Lista", wxDefaultPosition,
                                                  wxDefaultSize, 0, true, true);
    show_until_painted(frame);
    ASSERT_NE(frame->btnOne, nullptr);
    EXPECT_EQ(shown_buttons(frame),
              (std::vector<wxWindow *>{frame->btnOne, frame->btnOk, frame->btnCancel}));
    EXPECT_LT(frame->btnOne->GetPosition().x, frame->btnOk->GetPosition().x);
    EXPECT_EQ(frame->lstItems->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 2);
}

TEST_F(SearchListBasesTest, DialogsHideTheAddButtonAndTheVirtualOneKeepsItsListSize) {
    auto *plain =
        new Laid<ListSearchBaseDlg>(nullptr, wxID_ANY, "Ubicaciones", wxDefaultPosition,
                                    wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto *virt =
        new Laid<VirtualListSearchBaseDlg>(nullptr, wxID_ANY, "Productos", wxDefaultPosition,
                                           wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The plain dialog is only shown, while the test waits for the virtual one to be painted.
    plain->Show();
    show_until_painted(virt, [virt] { virt->Show(); });
    EXPECT_EQ(shown_buttons(plain), (std::vector<wxWindow *>{plain->btnOk, plain->btnCancel}));
    EXPECT_EQ(shown_buttons(virt), (std::vector<wxWindow *>{virt->btnOk, virt->btnCancel}));
    EXPECT_EQ(virt->btnOk->GetId(), wxID_OK);
    EXPECT_EQ(virt->btnAdd->GetId(), wxID_SEARCHBASE_ADD_ID);

    // Showing the add button and laying out again puts it after OK and Cancel.
    virt->btnAdd->Show();
    virt->Layout();
    EXPECT_EQ(shown_buttons(virt),
              (std::vector<wxWindow *>{virt->btnOk, virt->btnCancel, virt->btnAdd}));
    const wxSize list = virt->lstItems->GetSize();
    // Unlike the frames above, the virtual dialog's list keeps its size when the dialog grows.
    virt->SetSize(virt->GetSize() + wxSize(150, 150));
    gui_pump_events();
    EXPECT_EQ(virt->lstItems->GetSize(), list);
}
