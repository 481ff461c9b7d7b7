#pragma once
// Pads and a tolerant comparison. The pad character is the first character of
// the text passed for it; a null or empty pad text pads nothing.
//
// The pads work in place: padding to `size` needs room for size + 1 bytes in
// the caller's text; cutting and unpadding only shorten it. Any size works
// (the working copies grow); a negative size leaves the text unchanged.

// Pads at the front up to `size`, then cuts the text at `size`.
char *helper_pad_left(char *text, int size, const char *pad);
// Pads at the end up to `size`, then cuts the text at `size`.
char *PadRight(char *text, int size, const char *pad);
// Same as PadRight; kept for callers that use large sizes.
char *PadRight512(char *text, int size, const char *pad);
// Removes the pad characters at the end (a text made only of them becomes
// empty).
char *helper_unpad_right(char *text, const char *pad);
// Removes the pad characters at the start.
char *UnPadLeft(char *text, const char *pad);
// Copies `length` characters (its absolute value when negative) from the
// 1-based position `start` into `output` and terminates it; stops at the end
// of the text. `output` may be `text` itself. `output` needs room for the
// copied characters plus one.
void mid(const char *text, int start, int length, char *output);
// 1 when |a - b| < 1e-8, else 0.
int compare_doubles(double a, double b);
