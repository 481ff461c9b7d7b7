#pragma once

// The control codes of Epson-compatible (ESC/POS) receipt printers:
//
//   getInitSequence    (none)        getBoldSet         1B 45 01   ESC E 1
//   getSizeA           1D 21 00      getBoldReset       1B 45 00   ESC E 0
//   getSizeB           1D 21 01      getUnderlineSet    1B 2D 01   ESC - 1
//   getSizeC           1D 21 30      getUnderlineReset  1B 2D 00   ESC - 0
//   getSizeD           1D 21 31      getCutReceipt      1B 69      ESC i
//                                    getNewLine         0D 0A
//
// Sizes: A normal, B double height, C four times the width, D four times the width and
// double height (GS ! n).

#include "receipt/printer/i_codes.h"

struct CodesEpson {
    ICodes_t base; // owned; its table is the Epson one
};
typedef CodesEpson *CodesEpson_t;

// Null when memory runs out.
CodesEpson_t codes_epson_alloc();
// Accepts null; releases the base too.
void codes_epson_free(CodesEpson_t codes);
// The interface through which printers read the codes; null for a null table.
ICodes_t codes_epson_get_base(CodesEpson_t codes);
