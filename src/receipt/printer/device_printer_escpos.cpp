/*
 * Implements the receipt printer interface for ESC/POS printers. device_printer_escpos_alloc
 * builds a base IDevicePrinter, which starts with the no-op table, then swaps in escpos_printer;
 * callers then drive everything through that base. The operations receive the base, so they take
 * the codes and writer from the base record rather than from the wrapper. Each command is written
 * with an explicit length, either three bytes or two for newline and cut, because the strings may
 * hold zero bytes.
 */
#include "receipt/printer/device_printer_escpos.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Every command of the code table is this long; the init sequence is empty.
constexpr int kCodeLength = 3;
// Newline, cut and the initialise command are two bytes long.
constexpr int kShortCodeLength = 2;

const char kInitialise[] = "\x1b\x40";
const char kFontA[] = "\x1b\x21\x00";
const char kFontB[] = "\x1b\x21\x01";

// A printer without a code table writes nothing rather than calling through a null table.
void write_code(IDevicePrinter_t printer, const char *(*code)(), int length) {
    if (!printer->codes || !printer->codes->vptr) return;
    output_stream_writter_write_esc_pos_command(printer->out_stream_writter, code(), length);
}

const char *printer_name() {
    return "Ticket Printer";
}
const char *printer_description() {
    return nullptr;
}
void do_nothing() {}

// The font command is written from the local constants, not from the code table, so it is written
// even when the printer has no codes.
void begin_receipt(IDevicePrinter_t printer) {
    if (!printer) return;
    // Only exactly "B" selects font B; a null font or any other text selects font A.
    bool font_b = printer->default_font && std::strcmp(printer->default_font, "B") == 0;
    output_stream_writter_write_esc_pos_command(printer->out_stream_writter,
                                                font_b ? kFontB : kFontA, kCodeLength);
}

void begin_line(IDevicePrinter_t printer, int size) {
    if (!printer || !printer->codes || !printer->codes->vptr) return;
    const i_codes_vtable_s *codes = printer->codes->vptr;
    // Size 1 maps to B, 2 to C and 3 to D; 0, negative values and anything above 3 fall to size A.
    switch (size) {
    case 1:
        write_code(printer, codes->getSizeB, kCodeLength);
        break;
    case 2:
        write_code(printer, codes->getSizeC, kCodeLength);
        break;
    case 3:
        write_code(printer, codes->getSizeD, kCodeLength);
        break;
    default:
        write_code(printer, codes->getSizeA, kCodeLength);
        break;
    }
}

// The last three integer arguments are ignored.
void print_text(IDevicePrinter_t printer, int style, const char *text, int, int, int) {
    if (!printer || !printer->codes || !printer->codes->vptr) return;
    const i_codes_vtable_s *codes = printer->codes->vptr;
    bool bold = (style & PRINTER_STYLE_BOLD) != 0;
    bool underline = (style & PRINTER_STYLE_UNDERLINE) != 0;
    if (bold) write_code(printer, codes->getBoldSet, kCodeLength);
    if (underline) write_code(printer, codes->getUnderlineSet, kCodeLength);
    output_stream_writter_write(printer->out_stream_writter, text);
    // Each style that was switched on is switched off after the text, so the next text starts
    // unstyled.
    if (bold) write_code(printer, codes->getBoldReset, kCodeLength);
    if (underline) write_code(printer, codes->getUnderlineReset, kCodeLength);
}

void end_line(IDevicePrinter_t printer) {
    if (!printer || !printer->codes || !printer->codes->vptr) return;
    write_code(printer, printer->codes->vptr->getNewLine, kShortCodeLength);
}

void end_receipt(IDevicePrinter_t printer) {
    if (!printer || !printer->codes || !printer->codes->vptr) return;
    const i_codes_vtable_s *codes = printer->codes->vptr;
    // Four line feeds move the last printed line past the cutter before the cut.
    for (int i = 0; i < 4; ++i)
        write_code(printer, codes->getNewLine, kShortCodeLength);
    write_code(printer, codes->getCutReceipt, kShortCodeLength);
    write_code(printer, codes->getNewLine, kShortCodeLength);
}

// Entries are positional; the unused slots get do_nothing.
const i_device_printer_vtable_s escpos_printer = {
    printer_name, printer_description, do_nothing, begin_receipt, do_nothing,
    begin_line,   print_text,          end_line,   end_receipt,   do_nothing,
};

} // namespace

DevicePrinterESCPOS_t device_printer_escpos_alloc(ICodes_t codes, output_stream_writter_t writer,
                                                  const char *default_font, int default_font_size) {
    // calloc zeroes every field, so device_printer_escpos_free can release a partly built printer.
    auto *printer = static_cast<DevicePrinterESCPOS_t>(std::calloc(1, sizeof(DevicePrinterESCPOS)));
    if (!printer) return nullptr;
    printer->base = i_device_printer_alloc(codes, writer, default_font, default_font_size);
    // A font copy that cannot be made is treated like a failed base, and both are released.
    if (!printer->base || (default_font && !(printer->default_font = strdup(default_font)))) {
        device_printer_escpos_free(printer);
        return nullptr;
    }
    printer->base->vptr = &escpos_printer;
    printer->codes = codes;
    printer->out_stream_writter = writer;
    // A size of 0 or less leaves the zero set by calloc.
    if (default_font_size > 0) printer->default_font_size = default_font_size;

    if (!writer) {
        std::fprintf(stderr, "device_printer_escpos_alloc problem with the out_stream\n");
        // Without a writer nothing is initialised, but the printer is still returned.
        return printer;
    }
    // The initialise command goes first, then the table's own init sequence with length 0.
    output_stream_writter_write_esc_pos_command(writer, kInitialise, kShortCodeLength);
    if (codes && codes->vptr)
        output_stream_writter_write_esc_pos_command(writer, codes->vptr->getInitSequence(), 0);
    return printer;
}

void device_printer_escpos_free(DevicePrinterESCPOS_t printer) {
    if (!printer) return;
    i_device_printer_free(printer->base);
    std::free(printer->default_font);
    // The record is zeroed before release; codes and writer are not released because the printer
    // does not own them.
    std::memset(printer, 0, sizeof(*printer));
    std::free(printer);
}

IDevicePrinter_t device_printer_escpos_get_base(DevicePrinterESCPOS_t printer) {
    return printer ? printer->base : nullptr;
}
