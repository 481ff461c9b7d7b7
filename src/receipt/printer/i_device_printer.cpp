/*
 * Provides the base receipt printer: its table's operations do nothing and the name and
 * description are null. i_device_printer_alloc keeps the codes and the writer as given, without
 * owning them, and keeps its own copy of the font, so a derived printer only needs to swap in its
 * table. i_device_printer_free releases only that font copy and the record.
 */
#include "receipt/printer/i_device_printer.h"

#include <cstdlib>
#include <cstring>

namespace {

const char *no_text() {
    return nullptr;
}
void no_action() {}
void no_printer_action(IDevicePrinter_t) {}
void no_line(IDevicePrinter_t, int) {}
void no_text_print(IDevicePrinter_t, int, const char *, int, int, int) {}

const i_device_printer_vtable_s empty_printer = {
    no_text, no_text,       no_action,         no_printer_action, no_action,
    no_line, no_text_print, no_printer_action, no_printer_action, no_action,
};

} // namespace

IDevicePrinter_t i_device_printer_alloc(ICodes_t codes, output_stream_writter_t writer,
                                        const char *default_font, int default_font_size) {
    auto *printer = static_cast<IDevicePrinter_t>(std::calloc(1, sizeof(IDevicePrinter)));
    if (!printer) return nullptr;
    if (default_font) {
        // The font is copied, so the caller's string may be freed afterwards; a failed copy
        // releases the record and returns null.
        printer->default_font = strdup(default_font);
        if (!printer->default_font) {
            std::free(printer);
            return nullptr;
        }
    }
    printer->vptr = &empty_printer;
    printer->codes = codes;
    printer->out_stream_writter = writer;
    // A size of 0 or less stays at the zero set by calloc.
    if (default_font_size > 0) printer->default_font_size = default_font_size;
    return printer;
}

void i_device_printer_free(IDevicePrinter_t printer) {
    if (!printer) return;
    // Only the font copy is released here; codes and writer belong to others.
    std::free(printer->default_font);
    std::memset(printer, 0, sizeof(*printer));
    std::free(printer);
}
