/*
 * Tests the ticket device's text alignment helpers and its printer set-up. Alignment pads with
 * spaces or cuts to the width. device_ticket_init builds an ESC/POS printer only for the lowercase
 * type "epson" and opens the port through an output writer. It registers the printer and its codes
 * in the installed application context, where a later init replaces them. Without a context, the
 * device keeps and frees its own. Device owns one ticket device per test, and DeviceTicketInit
 * gives each test its own port path, which it removes afterwards.
 */
#include "receipt/printer/device_ticket.h"

#include "receipt/printer/codes_epson.h"
#include "support/app_context_fixture.h"
#include "support/escpos_decode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// The device is freed when the test leaves scope, even after an ASSERT returns early.
struct Device {
    DeviceTicket_t dt = device_ticket_alloc();
    ~Device() { device_ticket_free(dt); }
};

TEST(DeviceTicketAlign, PadsOrCutsToTheWidth) {
    Device device;
    // Cutting keeps the left, the right or the middle: for "abcdefghij" to 4, centre drops (10 −
    // 4) / 2 = 3 characters in front and gives "defg". When padding "abc" to 8, the odd fifth
    // space goes on the left. Null text counts as empty, and a width of 0 or less gives "".
    struct Case {
        const char *text;
        int width;
        std::string left, right, center;
    } cases[] = {
        {"abcdef", 4, "abcd", "cdef", "bcde"},
        {"abcdefghij", 4, "abcd", "ghij", "defg"},
        {"abc", 8, "abc     ", "     abc", "   abc  "},
        {"abcd", 8, "abcd    ", "    abcd", "  abcd  "},
        {"abcd", 4, "abcd", "abcd", "abcd"},
        {"", 5, "     ", "     ", "     "},
        {nullptr, 2, "  ", "  ", "  "},
        {"abc", 0, "", "", ""},
        {"abc", -3, "", "", ""},
    };
    for (const Case &test : cases) {
        // The label names the case in failure messages, and null text is printed as "(null)".
        std::string label =
            std::string(test.text ? test.text : "(null)") + " to " + std::to_string(test.width);
        EXPECT_EQ(device_ticket_align_left(device.dt, test.text, test.width), test.left) << label;
        EXPECT_EQ(device_ticket_align_right(device.dt, test.text, test.width), test.right) << label;
        EXPECT_EQ(device_ticket_align_center(device.dt, test.text, test.width), test.center)
            << label;
    }
}

TEST(DeviceTicketAlign, RightWinsOverCentreAndNeitherIsLeft) {
    Device device;
    // With the last flag set the text goes right even when the centre flag is also set. The centre
    // flag alone centres, and neither flag leaves it left.
    EXPECT_STREQ(device_ticket_align_text(device.dt, "ab", 6, 1, 1), "    ab");
    EXPECT_STREQ(device_ticket_align_text(device.dt, "ab", 6, 1, 0), "  ab  ");
    EXPECT_STREQ(device_ticket_align_text(device.dt, "ab", 6, 0, 0), "ab    ");
}

TEST(DeviceTicketAlign, WhiteString) {
    Device device;
    EXPECT_STREQ(device_ticket_get_white_string(device.dt, 3), "   ");
    EXPECT_STREQ(device_ticket_get_white_string(device.dt, 0), "");
    // A negative count gives an empty string, as 0 does.
    EXPECT_STREQ(device_ticket_get_white_string(device.dt, -2), "");
}

class DeviceTicketInit : public AppContextTest {
  protected:
    // The process id keeps concurrent runs off each other's port file, and TearDown removes
    // whatever an init created.
    std::string port_ = "/tmp/tendalux-device-" + std::to_string(getpid());
    void TearDown() override { std::remove(port_.c_str()); }
    bool port_exists() const {
        struct stat info;
        return stat(port_.c_str(), &info) == 0;
    }
};

TEST_F(DeviceTicketInit, OnlyTheExactTypeEpsonPrintsAndOthersOpenNothing) {
    // Capitals, an empty string and a trailing space all return 0 without creating the port file
    // or a printer; a null type also returns 0.
    for (const char *type : {"Epson", "", "EPSON", "epson "}) {
        Device device;
        EXPECT_EQ(device_ticket_init(device.dt, type, port_.c_str(), "A", 0), 0) << type;
        EXPECT_FALSE(port_exists()) << type;
        EXPECT_EQ(device_ticket_get_device_printer(device.dt), nullptr);
    }
    Device device;
    EXPECT_EQ(device_ticket_init(device.dt, nullptr, port_.c_str(), "A", 0), 0);
}

TEST_F(DeviceTicketInit, PortThatDoesNotOpenFailsAfterTheWritersMessage) {
    Device device;
    // The writer's open message is the only thing on stderr, and no printer stays registered after
    // the failed open.
    testing::internal::CaptureStderr();
    EXPECT_EQ(device_ticket_init(device.dt, "epson", "/nonexistent-folder/lp0", "A", 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "output_stream_writter_open Err opening file /nonexistent-folder/lp0\n");
    EXPECT_EQ(objects_get<&device_printer_escpos_free>(app_.objects()), nullptr);
}

TEST_F(DeviceTicketInit, SetUpInitialisesThePrinterAndRegistersIt) {
    Device device;
    // Font "B" and size 2 reach the printer: default_font_size is 2, and beginning a receipt
    // writes init then font B.
    ASSERT_EQ(device_ticket_init(device.dt, "epson", port_.c_str(), "B", 2), 1);
    IDevicePrinter_t printer = device_ticket_get_device_printer(device.dt);
    DevicePrinterESCPOS_t registered = objects_get<&device_printer_escpos_free>(app_.objects());
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->base, printer);
    // The codes registered in the context are the ones the device holds.
    EXPECT_EQ(codes_epson_get_base(objects_get<&codes_epson_free>(app_.objects())),
              device.dt->codes);
    EXPECT_EQ(printer->default_font_size, 2);
    printer->vptr->beginReceipt(printer);
    // The writer is closed before the port is read, so all written bytes are on the file.
    output_stream_writter_close(device_ticket_get_output_stream_writer(device.dt));
    EXPECT_EQ(escpos_decode(read_file_bytes(port_)), "[init][font B]\n");
}

TEST_F(DeviceTicketInit, NextReceiptReplacesThePreviousPrinter) {
    Device first;
    ASSERT_EQ(device_ticket_init(first.dt, "epson", port_.c_str(), "A", 0), 1);
    IDevicePrinter_t first_printer = device_ticket_get_device_printer(first.dt);
    // dt is nulled after the manual free so the Device destructor does not free it again.
    device_ticket_free(first.dt);
    first.dt = nullptr;
    // The first printer outlives its device in the registry, but without its released writer.
    EXPECT_EQ(first_printer->out_stream_writter, nullptr);
    // endLine on the printer left without a writer must not crash.
    first_printer->vptr->endLine(first_printer);

    Device second;
    ASSERT_EQ(device_ticket_init(second.dt, "epson", port_.c_str(), "A", 0), 1);
    // The second init's printer has replaced the first in the registry.
    EXPECT_EQ(objects_get<&device_printer_escpos_free>(app_.objects())->base,
              device_ticket_get_device_printer(second.dt));
}

TEST(DeviceTicketWithoutRegistry, KeepsAndReleasesItsOwnPrinter) {
    // With no context installed, nothing takes the printer, so the device must free it. The
    // previous context is put back at the end.
    app_context_s *previous = app_context_install(nullptr);
    std::string port = "/tmp/tendalux-device-noreg-" + std::to_string(getpid());
    {
        Device device;
        EXPECT_EQ(device_ticket_init(device.dt, "epson", port.c_str(), "A", 0), 1);
    } // the sanitizer build reports a leak if the device forgot them
    std::remove(port.c_str());
    app_context_install(previous);
}

} // namespace
