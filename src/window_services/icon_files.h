#pragma once

// The pictures the windows load, relative to the working directory the program
// is started in (the project's root; see rsc/icons/). Each must exist there.

inline constexpr const char *ICON_APP = "./rsc/icons/logo_final.ico";
inline constexpr const char *ICON_APP_ALTERNATE = "./rsc/icons/logo_final_gray.ico"; // switch -i
inline constexpr const char *ICON_ABOUT_PICTURE = "./rsc/icons/logo_final.png";
inline constexpr const char *ICON_LOGIN_PICTURE = "./rsc/icons/virgin.png";

inline constexpr const char *TENDALUX_ICON_FILES[] = {ICON_APP, ICON_APP_ALTERNATE,
                                                      ICON_ABOUT_PICTURE, ICON_LOGIN_PICTURE};
