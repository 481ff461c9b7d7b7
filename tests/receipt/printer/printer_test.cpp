/*
 * Tests the ESC/POS printing layer from the command table up. The codes table returns each
 * command's bytes. An ESC/POS printer built on those codes and an output writer sends the bytes to
 * a port. The writer puts bytes on a file and flags refused writes. Each printer case opens a
 * fresh temporary port file, lets creation write the initialise command, closes the writer and
 * compares what follows that command. escpos_decode turns bytes into bracketed commands and quoted
 * text so mismatches read clearly, and its own mapping is checked last.
 */
#include "receipt/printer/codes_epson.h"
#include "receipt/printer/device_printer_escpos.h"
#include "receipt/printer/output_stream_writter.h"
#include "support/escpos_decode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// A temporary file that stands in for the printer port.
struct PortFile {
    std::string path;
    // mkstemp creates a unique empty file and fills the X's into its name. Only the name is
    // needed, so the descriptor is closed at once.
    PortFile() {
        char name[] = "/tmp/tendalux-port-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path = name;
    }
    ~PortFile() { std::remove(path.c_str()); }
    std::string bytes() const { return read_file_bytes(path); }
};

// An open writer on a port, the Epson codes and an ESC/POS printer on them.
struct Printer {
    // Members initialise in declaration order (writer, codes, printer), and the destructor frees
    // them in reverse.
    output_stream_writter_t writer;
    CodesEpson_t codes = codes_epson_alloc();
    DevicePrinterESCPOS_t escpos = nullptr;
    IDevicePrinter_t p = nullptr;

    explicit Printer(const std::string &port, const char *font = "A", int size = 0)
        : writer(output_stream_writter_alloc(port.c_str())) {
        // The writer must be open before the printer is allocated, because allocation itself
        // writes the initialise command.
        output_stream_writter_open(writer);
        escpos = device_printer_escpos_alloc(codes_epson_get_base(codes), writer, font, size);
        p = device_printer_escpos_get_base(escpos);
    }
    ~Printer() {
        device_printer_escpos_free(escpos);
        codes_epson_free(codes);
        output_stream_writter_free(writer);
    }
    void close() { output_stream_writter_close(writer); }
};

const std::string kInit = "\x1b\x40"s;
const std::string kFontA = "\x1b\x21\x00"s;

// What the printer wrote after its initialise command.
std::string written_after_init(Printer &printer, const PortFile &port) {
    // Closing first puts every byte on the file. The first two bytes must be kInit, and the rest
    // is returned; a shorter result is returned whole so the failure shows it.
    printer.close();
    std::string bytes = port.bytes();
    EXPECT_EQ(bytes.substr(0, 2), kInit);
    return bytes.size() >= 2 ? bytes.substr(2) : bytes;
}

TEST(EpsonCodes, EachOperationGivesItsCommand) {
    CodesEpson_t epson = codes_epson_alloc();
    const i_codes_vtable_s *c = codes_epson_get_base(epson)->vptr;
    struct Case {
        const char *name;
        // Each operation returns a bare pointer, and several commands contain a zero byte. The
        // comparison therefore reads exactly the expected length instead of stopping at the first
        // zero.
        const char *(*op)();
        std::string bytes;
    } cases[] = {
        {"size A", c->getSizeA, "\x1d\x21\x00"s},
        {"size B", c->getSizeB, "\x1d\x21\x01"s},
        {"size C", c->getSizeC, "\x1d\x21\x30"s},
        {"size D", c->getSizeD, "\x1d\x21\x31"s},
        {"bold set", c->getBoldSet, "\x1b\x45\x01"s},
        {"bold reset", c->getBoldReset, "\x1b\x45\x00"s},
        {"underline set", c->getUnderlineSet, "\x1b\x2d\x01"s},
        {"underline reset", c->getUnderlineReset, "\x1b\x2d\x00"s},
        {"cut", c->getCutReceipt, "\x1b\x69"s},
        {"new line", c->getNewLine, "\r\n"s},
    };
    for (const Case &test : cases)
        EXPECT_EQ(std::string(test.op(), test.bytes.size()), test.bytes) << test.name;
    // This table's init sequence is an empty string, not null.
    EXPECT_STREQ(c->getInitSequence(), "");
    codes_epson_free(epson);
}

TEST(EpsonCodes, BaseTableAndBasePrinterDoNothing) {
    // The bare base table returns null for the commands checked, and a base printer writes nothing
    // for any call, even on an open writer.
    ICodes_t base = i_codes_alloc();
    EXPECT_EQ(base->vptr->getInitSequence(), nullptr);
    EXPECT_EQ(base->vptr->getNewLine(), nullptr);

    PortFile port;
    output_stream_writter_t writer = output_stream_writter_alloc(port.path.c_str());
    ASSERT_TRUE(output_stream_writter_open(writer));
    IDevicePrinter_t printer = i_device_printer_alloc(base, writer, "B", 2);
    EXPECT_EQ(printer->vptr->getPrinterName(), nullptr);
    printer->vptr->beginReceipt(printer);
    printer->vptr->beginLine(printer, 1);
    printer->vptr->printText(printer, 3, "x", 1, 0, 1);
    printer->vptr->endLine(printer);
    printer->vptr->endReceipt(printer);
    output_stream_writter_free(writer);
    // The writer is freed before the port is read, and the file must still be empty.
    EXPECT_EQ(port.bytes(), "");
    i_device_printer_free(printer);
    i_codes_free(base);
}

TEST(EscposPrinter, CreationWritesInitialiseFirst) {
    PortFile port;
    Printer printer(port.path);
    // A null description is returned, not an empty string.
    EXPECT_STREQ(printer.p->vptr->getPrinterName(), "Ticket Printer");
    EXPECT_EQ(printer.p->vptr->getPrinterDescription(), nullptr);
    printer.close();
    EXPECT_EQ(port.bytes(), kInit);
}

TEST(EscposPrinter, WithoutWriterSaysSoAndStillExists) {
    CodesEpson_t codes = codes_epson_alloc();
    testing::internal::CaptureStderr();
    // A null writer only prints this message. The printer is still created, and its calls go
    // nowhere.
    DevicePrinterESCPOS_t printer =
        device_printer_escpos_alloc(codes_epson_get_base(codes), nullptr, nullptr, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "device_printer_escpos_alloc problem with the out_stream\n");
    ASSERT_NE(printer, nullptr);
    IDevicePrinter_t p = device_printer_escpos_get_base(printer);
    p->vptr->beginReceipt(p); // writes nowhere, and does not crash
    p->vptr->printText(p, 1, "x", 1, 0, 1);
    device_printer_escpos_free(printer);
    codes_epson_free(codes);
}

TEST(EscposPrinter, OnlyUpperCaseBSelectsFontB) {
    // Only exactly "B" selects font B; lowercase "b", "A" and null all give the font A command.
    struct Case {
        const char *font;
        std::string bytes;
    } cases[] = {{"B", "\x1b\x21\x01"s}, {"b", kFontA}, {"A", kFontA}, {nullptr, kFontA}};
    for (const Case &test : cases) {
        PortFile port;
        Printer printer(port.path, test.font);
        printer.p->vptr->beginReceipt(printer.p);
        EXPECT_EQ(written_after_init(printer, port), test.bytes)
            << (test.font ? test.font : "(no font)");
    }
}

TEST(EscposPrinter, LineSizeCodesWithUnknownSizesNormal) {
    // Sizes 0 to 3 map to the four size commands, and any other size, such as 7 or -1, falls back
    // to size 0's command.
    struct Case {
        int size;
        std::string bytes;
    } cases[] = {{0, "\x1d\x21\x00"s}, {1, "\x1d\x21\x01"s}, {2, "\x1d\x21\x30"s},
                 {3, "\x1d\x21\x31"s}, {7, "\x1d\x21\x00"s}, {-1, "\x1d\x21\x00"s}};
    for (const Case &test : cases) {
        PortFile port;
        Printer printer(port.path);
        printer.p->vptr->beginLine(printer.p, test.size);
        EXPECT_EQ(written_after_init(printer, port), test.bytes) << "size " << test.size;
    }
}

TEST(EscposPrinter, StyleCodesSurroundTheText) {
    const std::string bold_on = "\x1b\x45\x01"s, bold_off = "\x1b\x45\x00"s;
    const std::string under_on = "\x1b\x2d\x01"s, under_off = "\x1b\x2d\x00"s;
    struct Case {
        // The style works as a bit set: 1 wraps the text in bold, 2 in underline, 3 in both,
        // opening bold then underline and closing in that same order. Empty or null text still
        // gets the codes around nothing.
        int style;
        const char *text;
        std::string bytes;
    } cases[] = {
        {0, "plain", "plain"},
        {1, "bold", bold_on + "bold" + bold_off},
        {2, "under", under_on + "under" + under_off},
        {3, "both", bold_on + under_on + "both" + bold_off + under_off},
        {1, "", bold_on + bold_off},
        {1, nullptr, bold_on + bold_off},
    };
    for (const Case &test : cases) {
        PortFile port;
        Printer printer(port.path);
        printer.p->vptr->printText(printer.p, test.style, test.text, 1, 0, 1);
        std::string bytes = written_after_init(printer, port);
        // The decoded comparison gives a readable failure, and the raw comparison then catches any
        // bytes the decoder would render alike.
        EXPECT_EQ(escpos_decode(bytes), escpos_decode(test.bytes)) << "style " << test.style;
        EXPECT_EQ(bytes, test.bytes) << "style " << test.style;
    }
}

TEST(EscposPrinter, LineAndReceiptEnds) {
    PortFile port;
    Printer printer(port.path);
    printer.p->vptr->endLine(printer.p);
    printer.p->vptr->endReceipt(printer.p);
    // endLine writes one line break. endReceipt writes four more, then the cut and a last break.
    EXPECT_EQ(written_after_init(printer, port), "\r\n"s + "\r\n\r\n\r\n\r\n" + "\x1b\x69\r\n");
}

TEST(OutputStreamWriter, WritesZeroBytesOfCommandsExactly) {
    PortFile port;
    output_stream_writter_t writer = output_stream_writter_alloc(port.path.c_str());
    ASSERT_EQ(output_stream_writter_open(writer), 1);
    // A second open while already open returns 0 and leaves the first open in place.
    EXPECT_EQ(output_stream_writter_open(writer), 0) << "already open";
    // Commands are written by length, so their zero bytes reach the file. A zero length writes
    // nothing, and empty or null text adds nothing.
    output_stream_writter_write_esc_pos_command(writer, "\x00\x01\x00", 3);
    output_stream_writter_write_esc_pos_command(writer, "ignored", 0);
    output_stream_writter_write(writer, "");
    output_stream_writter_write(writer, nullptr);
    output_stream_writter_write(writer, "ab");
    output_stream_writter_close(writer);
    output_stream_writter_write(writer, "closed"); // nothing, and no problem
    // Writes after close neither reach the file nor set the problem flag.
    EXPECT_EQ(output_stream_writter_get_flag_problem_writing(writer), 0);
    EXPECT_EQ(port.bytes(), "\x00\x01\x00"s + "ab");

    // Reusable after the close: opening again starts the file afresh.
    ASSERT_EQ(output_stream_writter_open(writer), 1);
    output_stream_writter_write(writer, "new");
    // Freeing a still-open writer leaves its bytes on the file, and only "new" remains of the
    // second opening.
    output_stream_writter_free(writer);
    EXPECT_EQ(port.bytes(), "new");
}

TEST(OutputStreamWriter, RefusedWritesSetTheFlagAndLaterWritesAreStillTried) {
    // /dev/full opens but refuses every write. Each write logs count=0 with its length and sets
    // the flag, and the command after the first failure is still tried.
    output_stream_writter_t writer = output_stream_writter_alloc("/dev/full");
    ASSERT_EQ(output_stream_writter_open(writer), 1);
    testing::internal::CaptureStderr();
    output_stream_writter_write(writer, "abc");
    output_stream_writter_write_esc_pos_command(writer, "\x1b\x69", 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output_stream_writter_get_flag_problem_writing(writer), 1);
    EXPECT_NE(err.find("output_stream_writter_write count=0 len=3\n"), std::string::npos) << err;
    EXPECT_NE(err.find("output_stream_writter_write_esc_pos_command count=0 len=2\n"),
              std::string::npos)
        << err;
    output_stream_writter_free(writer);
}

TEST(OutputStreamWriter, PortInMissingFolderDoesNotOpen) {
    output_stream_writter_t writer = output_stream_writter_alloc("/nonexistent-folder/lp0");
    testing::internal::CaptureStderr();
    // The failed open prints one message, is_open stays 0, and writing on the unopened writer does
    // not set the problem flag.
    EXPECT_EQ(output_stream_writter_open(writer), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "output_stream_writter_open Err opening file /nonexistent-folder/lp0\n");
    EXPECT_EQ(output_stream_writter_is_open(writer), 0);
    output_stream_writter_write(writer, "x");
    EXPECT_EQ(output_stream_writter_get_flag_problem_writing(writer), 0);
    output_stream_writter_free(writer);
}

TEST(EscposDecode, ShowsCommandsTextAndUnknownBytes) {
    // A byte with no known command appears as <07>, and each \r\n appears as a newline.
    std::string bytes = "\x1b\x40\x1b\x21\x01\x1d\x21\x31\x1b\x45\x01 hi \x1b\x45\x00\r\n"s +
                        "\x1b\x2d\x01x\x1b\x2d\x00\x07\r\n\x1b\x69"s;
    EXPECT_EQ(escpos_decode(bytes),
              "[init][font B][size 3][bold]\" hi \"[/bold]\n[underline]\"x\"[/underline]<07>\n"
              "[cut]\n");
}

} // namespace
