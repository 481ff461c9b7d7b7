#pragma once

// A receipt printer's table of control codes. Each operation gives the byte string of one
// command; the strings may hold zero bytes, so they are never read as texts: the printer
// that writes them knows each command's length.
//
// Hand-made interface: the record's first member points to the operation table. The base
// (i_codes_alloc) answers null from every operation; an implementation such as CodesEpson
// replaces the table with its own.

struct i_codes_vtable_s {
    const char *(*getInitSequence)();
    const char *(*getSizeA)();
    const char *(*getSizeB)();
    const char *(*getSizeC)();
    const char *(*getSizeD)();
    const char *(*getBoldSet)();
    const char *(*getBoldReset)();
    const char *(*getUnderlineSet)();
    const char *(*getUnderlineReset)();
    const char *(*getCutReceipt)();
    const char *(*getNewLine)();
};

struct ICodes {
    const i_codes_vtable_s *vptr;
};
typedef ICodes *ICodes_t;

// A code table whose operations all give null; null when memory runs out.
ICodes_t i_codes_alloc();
void i_codes_free(ICodes_t codes); // accepts null
