// The main menu on a display that a window manager manages, as a store's
// machine has one: title bars and borders that a plain virtual display never
// draws. The login window and the date window have a title bar without a
// resizable border; the main menu, shown after them, is the first window of
// the run with one, so the toolkit cannot know its title bar's height when the
// menu lays itself out.
//
// Run by its own test entry, on a display of its own that openbox manages
// (tests/app/with_window_manager.sh): a window manager on the display the
// other window tests share would move their focus and windows.

#include <dlfcn.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/DateSelectionFrm.h"
#include "app/LoginFrm.h"
#include "app/MainMenuFrm.h"
#include "gui_support/window_test.h"

namespace {

// The name of the window manager that manages the display, as the toolkit
// knows it ("unknown" with none).
std::string window_manager_name() {
    using default_screen_fn = void *(*)();
    using manager_name_fn = const char *(*)(void *screen);
    const auto default_screen =
        reinterpret_cast<default_screen_fn>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    const auto manager_name = reinterpret_cast<manager_name_fn>(
        dlsym(RTLD_DEFAULT, "gdk_x11_screen_get_window_manager_name"));
    const char *name = default_screen && manager_name ? manager_name(default_screen()) : nullptr;
    return name ? name : "unknown";
}

// The lines of `text` that are GTK's warnings or critical messages.
std::vector<std::string> gtk_warnings_in(const std::string &text) {
    std::vector<std::string> warnings;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Gtk-WARNING") != std::string::npos ||
            line.find("Gtk-CRITICAL") != std::string::npos)
            warnings.push_back(line);
    return warnings;
}

class MainMenuUnderAWindowManager : public WindowTest {};

TEST_F(MainMenuUnderAWindowManager, ComesUpWholeAfterALoginThroughTheDateWindow) {
    ASSERT_NE(window_manager_name(), "unknown") << "no window manager manages the display";
    add_user("ana", "secreta", "admin");
    // As the program opens it.
    auto *login = new LoginFrm(nullptr, wxID_ANY, "Sistema de Inventario", wxPoint(50, 50),
                               wxSize(450, 340), wxCAPTION | wxCLOSE_BOX);
    show_until_painted(login);
    login->txtLogin->SetValue("ana");
    login->txtPassword->SetValue("secreta");
    click(login->btnOk);
    auto *date = open_frame<DateSelectionFrm>();
    ASSERT_NE(date, nullptr);
    show_until_painted(date, [] {});

    // GTK writes its warnings to the standard error.
    testing::internal::CaptureStderr();
    click(date->btnAdd);
    auto *menu = open_frame<MainMenuFrm>();
    if (menu) {
        show_until_painted(menu, [] {});
        draw_afresh(menu); // the window manager's last word on its size has come
    }
    const std::string logged = testing::internal::GetCapturedStderr();
    std::fputs(logged.c_str(), stderr);
    ASSERT_NE(menu, nullptr);
    save_screenshot(menu, "main_menu_under_window_manager");

    EXPECT_EQ(menu->btnCancel->GetSize().y, menu->btnCancel->GetBestSize().y);
    EXPECT_GE(menu->GetClientSize().y, menu->GetSizer()->GetMinSize().y);
    EXPECT_EQ(gtk_warnings_in(logged), std::vector<std::string>{});
}

} // namespace
