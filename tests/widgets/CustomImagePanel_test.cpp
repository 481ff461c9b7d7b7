/*
 * Tests that CustomImagePanel paints its picture with the top-left corner at x 80, y 0. A picture
 * that cannot be loaded leaves the panel blank and logs nothing. SetUp writes a solid red 20 by 10
 * PNG to a temporary file. render is then called directly on a memory DC, so the panel never has
 * to be shown.
 */
#include "widgets/CustomImagePanel.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "app/tendalux.h"
#include "gui_support/gui_test.h"

namespace {

class ImagePanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Image handlers must be registered before the PNG can be saved here or loaded by the
        // panel.
        tendalux_add_image_handlers();
        picture_ = wxFileName::CreateTempFileName("panel") + ".png";
        wxImage red(20, 10);
        red.SetRGB(wxRect(0, 0, 20, 10), 255, 0, 0);
        ASSERT_TRUE(red.SaveFile(picture_, wxBITMAP_TYPE_PNG));
        frame_ = new wxFrame(nullptr, wxID_ANY, "panel", wxDefaultPosition, wxSize(200, 100));
        gui_clear_logged_messages();
    }
    void TearDown() override {
        frame_->Destroy();
        gui_pump_events();
        wxRemoveFile(picture_);
        // CreateTempFileName creates a file under the name without the .png suffix, so both names
        // are removed.
        wxRemoveFile(picture_.BeforeLast('.'));
    }

    // What the panel paints on a white canvas of 120 x 20 pixels.
    static wxImage painted(CustomImagePanel &panel) {
        wxBitmap canvas(120, 20, 24);
        {
            wxMemoryDC dc(canvas);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            panel.render(dc);
        }
        // The DC is released at the end of the block above, before the bitmap it drew on is
        // converted.
        return canvas.ConvertToImage();
    }

    wxString picture_;
    wxFrame *frame_ = nullptr;
};

TEST_F(ImagePanelTest, PictureIsPaintedEightyPixelsFromTheLeftAtTheTop) {
    auto *panel = new CustomImagePanel(frame_, picture_, wxBITMAP_TYPE_ANY);
    EXPECT_EQ(panel->GetName(), "panel");
    ASSERT_TRUE(panel->GetImage().IsOk());
    const wxImage shown = painted(*panel);
    // Red is 255 both in white and in the picture, so green tells them apart: 255 for white, 0 for
    // the red picture.
    EXPECT_EQ(shown.GetRed(79, 0), 255);
    EXPECT_EQ(shown.GetGreen(79, 0), 255) << "left of the picture stays white";
    EXPECT_EQ(shown.GetGreen(80, 0), 0) << "picture's first column";
    EXPECT_EQ(shown.GetGreen(99, 9), 0) << "picture's last pixel";
    EXPECT_EQ(shown.GetGreen(100, 0), 255);
    EXPECT_EQ(shown.GetGreen(80, 10), 255) << "below the picture";
}

TEST_F(ImagePanelTest, MissingPictureLeavesThePanelBlankWithoutAnError) {
    auto *panel =
        new CustomImagePanel(frame_, "./rsc/icons/no-such-picture.png", wxBITMAP_TYPE_ANY);
    EXPECT_FALSE(panel->GetImage().IsOk());
    const wxImage shown = painted(*panel);
    EXPECT_EQ(shown.GetGreen(80, 0), 255);
    EXPECT_TRUE(gui_logged_messages().empty());
}

} // namespace
