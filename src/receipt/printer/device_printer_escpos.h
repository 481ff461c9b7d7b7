#pragma once

// The ESC/POS receipt printer (Epson-compatible). Its operations are called through its
// base IDevicePrinter and read the codes, the writer and the font from there.
//
// Byte stream of one receipt:
//   creation        1B 40                       ESC @: initialise
//   beginReceipt    1B 21 01 for font "B", else 1B 21 00 (ESC ! n: character font)
//   beginLine       the size code of size 0..3 (any other size: size 0)
//   printText       [bold on] [underline on] text [bold off] [underline off]
//   endLine         0D 0A
//   endReceipt      0D 0A four times, 1B 69 (cut), 0D 0A

#include "receipt/printer/i_device_printer.h"

struct DevicePrinterESCPOS {
    IDevicePrinter_t base;                      // owned; holds the ESC/POS operation table
    ICodes_t codes;                             // not owned
    output_stream_writter_t out_stream_writter; // not owned
    char *default_font;                         // a private copy, or null
    int default_font_size;                      // kept only when above 0
};
typedef DevicePrinterESCPOS *DevicePrinterESCPOS_t;

// Makes the printer and, when it has a writer, writes the initialise command at once.
// Without a writer it says so on the error stream and still gives the printer. Null when
// memory runs out.
DevicePrinterESCPOS_t device_printer_escpos_alloc(ICodes_t codes, output_stream_writter_t writer,
                                                  const char *default_font, int default_font_size);
// Accepts null; releases the base and the font copy, not the codes or the writer.
void device_printer_escpos_free(DevicePrinterESCPOS_t printer);
// The interface through which the printer is driven; null for a null printer.
IDevicePrinter_t device_printer_escpos_get_base(DevicePrinterESCPOS_t printer);
