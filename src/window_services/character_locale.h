#pragma once

// The locale the windows run under, whatever the environment says: characters
// in UTF-8, so that a text with accents converts whole and is upper-cased as it
// should ("muñoz" becomes "MUÑOZ", a caption "Información" shows), and numbers
// in the "C" form ("1.50") that the code writes and reads. Called once the
// toolkit has started, which takes the environment's locale.

// False when no UTF-8 character locale could be set (characters then stay as
// the environment gave them); numbers are "C" in any case.
bool use_utf8_characters_and_c_numbers();
