#include "window_services/document_window.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "gui_support/gui_test.h"
#include "window_services/frm_mngr.h"

namespace {

// An opener on the form stack: it notes each reload request it handles, as
// the id of the command and the text it carried.
class Opener : public wxFrame {
  public:
    Opener() : wxFrame(nullptr, wxID_ANY, "opener") {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent &event) {
            requests.emplace_back(event.GetId(), event.GetString().utf8_string());
        });
    }
    std::vector<std::pair<int, std::string>> requests;
};

class ReloadRequest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(frm_mngr_alloc(), nullptr); }
    void TearDown() override {
        frm_mngr_free(nullptr);
        gui_pump_events();
    }
};

TEST_F(ReloadRequest, OnlyTheWindowOnTopOfTheFormStackIsAskedAndHasReloadedOnReturn) {
    ask_opener_to_reload(); // an empty stack: nobody to ask

    auto *below = new Opener;
    auto *top = new Opener;
    frm_mngr_add(below);
    frm_mngr_add(top);
    ask_opener_to_reload();
    ask_opener_to_reload(wxID_REDO, "17");

    using request = std::pair<int, std::string>;
    EXPECT_EQ(top->requests, (std::vector<request>{{k_refresh_opener_id, ""}, {wxID_REDO, "17"}}));
    EXPECT_TRUE(below->requests.empty());
}

} // namespace
