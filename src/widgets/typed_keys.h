#pragma once

// What a field may take of the keyboard for itself. A validator that filters
// characters, or a search field that rewrites what is typed, takes only plain
// characters; every other key belongs to the window: a chord with Alt or Ctrl
// (a button's mnemonic such as Alt+A, a copy, a paste), Enter, Tab, Backspace,
// Delete and the keys without a character (arrows, function keys).

class wxKeyEvent;

// True when a character event types a character as such: a printable one (no
// control character, not Delete), with neither Alt nor Ctrl held (Shift is
// part of typing it).
bool key_types_plain_character(const wxKeyEvent &key);
