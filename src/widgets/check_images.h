#pragma once

// The two check-box pictures of the lists whose rows can be ticked: image 0
// is the empty box, image 1 the ticked box. Paths are relative to the working
// directory the program is started in.

class wxImageList;

inline constexpr const char *ICON_UNCHECKED = "./rsc/icons/unchecked.png";
inline constexpr const char *ICON_CHECKED = "./rsc/icons/checked.png";

enum { CHECK_IMAGE_UNCHECKED = 0, CHECK_IMAGE_CHECKED = 1 };

// Adds the two pictures to `images` (made for 16 x 16 bitmaps), each scaled to
// 16 x 16, the empty box first. A picture that cannot be read is added blank,
// so that the indexes stay those above.
void add_check_images(wxImageList &images);
