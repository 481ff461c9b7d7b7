// The pictures of the window tests: drawn by the window itself, so that a
// window covered by another one on the shared display of a parallel run, and
// a frame's menu bar, come out as the user sees the window.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "gui_support/window_test.h"

namespace {

class ScreenshotTest : public WindowTest {
  protected:
    ScreenshotTest() {
        const char *previous = std::getenv("TENDALUX_SCREENSHOTS");
        previous_ = previous ? previous : "";
        had_previous_ = previous != nullptr;
        setenv("TENDALUX_SCREENSHOTS", "/tmp", 1);
    }
    ~ScreenshotTest() override {
        if (had_previous_)
            setenv("TENDALUX_SCREENSHOTS", previous_.c_str(), 1);
        else
            unsetenv("TENDALUX_SCREENSHOTS");
        std::remove(file_.c_str());
    }

    const std::string name_ = "tendalux-screenshot-" + std::to_string(getpid());
    const std::string file_ = "/tmp/" + name_ + ".png";

  private:
    std::string previous_;
    bool had_previous_ = false;
};

TEST_F(ScreenshotTest, AFrameCoveredByAnotherWindowIsDrawnWholeWithItsMenuBar) {
    auto *frame = new wxFrame(nullptr, wxID_ANY, "Reporte", wxPoint(40, 40), wxSize(300, 200));
    auto *menus = new wxMenuBar;
    menus->Append(new wxMenu, "File");
    frame->SetMenuBar(menus);
    auto *content = new wxPanel(frame);
    content->SetBackgroundColour(*wxRED);
    show_until_painted(frame);
    auto *cover = new wxFrame(nullptr, wxID_ANY, "cover", wxPoint(40, 40), wxSize(300, 200));
    cover->SetBackgroundColour(*wxBLUE);
    show_until_painted(cover);

    save_screenshot(frame, name_);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(file_), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetSize(), frame->GetSize());
    // Where the content lies within the frame, menu bar above it.
    const wxPoint content_at = content->GetScreenPosition() - frame->GetScreenPosition();
    const auto colour_at = [&picture](wxPoint at) {
        return wxColour(picture.GetRed(at.x, at.y), picture.GetGreen(at.x, at.y),
                        picture.GetBlue(at.x, at.y));
    };
    EXPECT_EQ(colour_at(content_at + content->GetSize() / 2), *wxRED)
        << "the frame's own content, not the window over it";
    ASSERT_GE(content_at.y, menus->GetSize().y) << "the content starts below the menu bar";
    EXPECT_NE(colour_at(wxPoint(5, content_at.y - menus->GetSize().y / 2)), *wxRED)
        << "the menu bar is drawn above the content";
}

} // namespace
