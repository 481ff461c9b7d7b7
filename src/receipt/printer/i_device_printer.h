#pragma once

// The receipt printer interface: a printer speaks in receipts, lines and styled texts and
// takes its bytes from a code table (ICodes) and its port from a byte writer.
//
// Hand-made interface: the record's first member points to the operation table. The base
// (i_device_printer_alloc) fills the fields and a table whose operations do nothing and
// give null; an implementation such as DevicePrinterESCPOS replaces the table.

#include "receipt/printer/i_codes.h"
#include "receipt/printer/output_stream_writter.h"

struct IDevicePrinter;
typedef IDevicePrinter *IDevicePrinter_t;

// Style bits of printText.
enum { PRINTER_STYLE_BOLD = 1, PRINTER_STYLE_UNDERLINE = 2 };

struct i_device_printer_vtable_s {
    const char *(*getPrinterName)();
    const char *(*getPrinterDescription)();
    void (*reset)();
    void (*beginReceipt)(IDevicePrinter_t printer);
    void (*printLogo)();
    void (*beginLine)(IDevicePrinter_t printer, int size);
    // `style` holds the PRINTER_STYLE_ bits; the flags tell whether the text is the line's
    // first item, whether the line has several items, and whether it is the last item.
    void (*printText)(IDevicePrinter_t printer, int style, const char *text, int is_first,
                      int line_has_several, int is_last);
    void (*endLine)(IDevicePrinter_t printer);
    void (*endReceipt)(IDevicePrinter_t printer);
    void (*openDrawer)();
};

struct IDevicePrinter {
    const i_device_printer_vtable_s *vptr;
    ICodes_t codes;                             // not owned
    output_stream_writter_t out_stream_writter; // not owned
    char *default_font;                         // a private copy, or null
    int default_font_size;                      // kept only when above 0
};

// A printer with copies of the font name; null when memory runs out.
IDevicePrinter_t i_device_printer_alloc(ICodes_t codes, output_stream_writter_t writer,
                                        const char *default_font, int default_font_size);
// Accepts null; releases the font copy, not the codes or the writer.
void i_device_printer_free(IDevicePrinter_t printer);
