#pragma once

// The ticket device sets up the printer for one receipt and fits texts into fixed-width
// columns. From the printer type and port it opens the byte writer and makes the code table
// and the printer; while the receipt prints it pads or cuts texts to a width, aligned left,
// right or centred. One device serves one receipt: make it, print, release it.
//
//   DeviceTicket_t dt = device_ticket_alloc();
//   if (dt && device_ticket_init(dt, "epson", "/dev/usb/lp0", "A", 0)) {
//       IDevicePrinter_t p = device_ticket_get_device_printer(dt);
//       p->vptr->beginReceipt(p);
//       ...
//   }
//   device_ticket_free(dt); // closes the port
//
// The printer and the code table are registered in the application registry (under
// device_printer_escpos_free and codes_epson_free), replacing and releasing those of the
// previous receipt; without a registry the device keeps and releases them itself.
//
// Lengths and widths count bytes. An aligned text lives in the device and stays valid until
// the next alignment.

#include "foundation/text/buffer.h"
#include "receipt/printer/device_printer_escpos.h"

struct CodesEpson;

struct DeviceTicket_s {
    buffer_t space_text; // the last run of spaces asked for
    buffer_t text;       // the last aligned text
    IDevicePrinter_t dp; // the printer's base
    ICodes_t codes;
    output_stream_writter_t out_stream_writter; // owned: releasing the device closes the port
    // Set only when the registry could not take them: the device releases them then.
    DevicePrinterESCPOS *owned_printer;
    CodesEpson *owned_codes;
};
typedef DeviceTicket_s *DeviceTicket_t;

// A device with its two buffers; null when either cannot be made.
DeviceTicket_t device_ticket_alloc();
// Releases the buffers and the writer, which closes the port. Accepts null.
void device_ticket_free(DeviceTicket_t dt);

// Sets the device up for one receipt. The only printer type is "epson" (exactly); any other
// type gives 0 and opens nothing. Opens the port (0 when it does not open, after the writer's
// message on the error stream), makes the Epson codes and the ESC/POS printer with the font
// and size, which writes the initialise command at once. 1 on success.
int device_ticket_init(DeviceTicket_t dt, const char *printer_type, const char *port,
                       const char *default_font, int default_font_size);

IDevicePrinter_t device_ticket_get_device_printer(DeviceTicket_t dt);
output_stream_writter_t device_ticket_get_output_stream_writer(DeviceTicket_t dt);

// The text padded with spaces or cut to exactly `width` bytes (a width below 0 counts as 0;
// a null text as empty). Right wins over centre; neither means left.
const char *device_ticket_align_text(DeviceTicket_t dt, const char *text, int width, int center,
                                     int right);
// Longer texts keep their first `width` bytes; shorter ones get spaces after them.
const char *device_ticket_align_left(DeviceTicket_t dt, const char *text, int width);
// Longer texts keep their last `width` bytes; shorter ones get spaces before them.
const char *device_ticket_align_right(DeviceTicket_t dt, const char *text, int width);
// Longer texts keep their middle `width` bytes; shorter ones get half the spaces after them
// (rounded down) and the rest before.
const char *device_ticket_align_center(DeviceTicket_t dt, const char *text, int width);
// `count` spaces; empty for 0 or less.
const char *device_ticket_get_white_string(DeviceTicket_t dt, int count);
