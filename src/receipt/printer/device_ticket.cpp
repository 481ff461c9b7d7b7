/*
 * Sets up one receipt's printer and pads or cuts text into fixed-width columns. device_ticket_init
 * opens the writer on the port, makes Epson codes and an ESC/POS printer bound to that writer, and
 * hands both to the global object registry; whatever the registry declines stays with the device.
 * Alignment builds the result as a std::string and copies it into one of the device's two buffers,
 * so each result lasts until the next call that uses the same buffer. device_ticket_free detaches
 * the registered printer from the writer before closing it.
 */
#include "receipt/printer/device_ticket.h"

#include "foundation/registry/app_context.h"
#include "receipt/printer/codes_epson.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The buffer is cleared on every call, so the returned pointer is overwritten by the next call on
// the same buffer.
const char *keep(buffer_t buffer, const std::string &text) {
    buffer_clear(buffer);
    buffer_append(buffer, text.data(), text.size());
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

std::string text_of(const char *text) {
    return text ? std::string(text) : std::string();
}

// A negative width becomes 0, so the subtraction in the padding below never goes below zero.
size_t width_of(int width) {
    return width > 0 ? static_cast<size_t>(width) : 0;
}

// For example "abc" at width 5 gives "abc  ", and at width 2 gives "ab".
std::string left(const std::string &text, size_t width) {
    if (text.size() > width) return text.substr(0, width);
    return text + std::string(width - text.size(), ' ');
}

// For example "abc" at width 2 keeps "bc", and at width 5 gives "  abc".
std::string right(const std::string &text, size_t width) {
    if (text.size() > width) return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

std::string center(const std::string &text, size_t width) {
    // For a longer text the first (size+width)/2 bytes are kept and right() takes the last width
    // of them: "abcdefgh" at width 4 keeps "abcdef", then "cdef".
    if (text.size() > width) return right(text.substr(0, (text.size() + width) / 2), width);
    // For a shorter text, half the missing spaces, rounded down, go after and right() puts the
    // rest before: "ab" at width 5 becomes "ab " and then "  ab ".
    return right(text + std::string((width - text.size()) / 2, ' '), width);
}

// Puts the printer and codes of this receipt into the registry, which releases those of the
// previous receipt; what the registry does not take stays the device's.
void register_printer(DeviceTicket_t dt, DevicePrinterESCPOS_t printer, CodesEpson_t codes) {
    // objects_set returning false means the registry did not take the object, so the device
    // records it and releases it itself.
    objects_t registry = get_global_app_objects();
    if (!objects_set<&device_printer_escpos_free>(registry, printer)) dt->owned_printer = printer;
    if (!objects_set<&codes_epson_free>(registry, codes)) dt->owned_codes = codes;
}

// The registered printer outlives this device's writer: leave it without one, so that a
// stray call after the receipt writes nothing instead of using a released writer.
void detach_registered_printer(DeviceTicket_t dt) {
    // A device that was never initialised has no printer to detach.
    if (!dt->dp) return;
    DevicePrinterESCPOS_t printer =
        objects_get<&device_printer_escpos_free>(get_global_app_objects());
    // The registry may hold another device's printer or none at all; only the printer whose base
    // is this device's is changed.
    if (!printer || printer->base != dt->dp) return;
    printer->out_stream_writter = nullptr;
    printer->base->out_stream_writter = nullptr;
}

} // namespace

DeviceTicket_t device_ticket_alloc() {
    auto *dt = static_cast<DeviceTicket_t>(std::calloc(1, sizeof(DeviceTicket_s)));
    if (!dt) return nullptr;
    dt->space_text = buffer_alloc(DEFAULT_ARRAY_SIZE);
    dt->text = buffer_alloc(DEFAULT_ARRAY_SIZE);
    if (!dt->space_text || !dt->text) {
        device_ticket_free(dt);
        return nullptr;
    }
    return dt;
}

void device_ticket_free(DeviceTicket_t dt) {
    if (!dt) return;
    // Detaching comes before the writer is freed, so the registered printer never keeps a pointer
    // to a released writer.
    detach_registered_printer(dt);
    // These are null unless the registry refused them; both free functions accept null.
    device_printer_escpos_free(dt->owned_printer);
    codes_epson_free(dt->owned_codes);
    output_stream_writter_free(dt->out_stream_writter);
    buffer_free(dt->space_text);
    buffer_free(dt->text);
    std::memset(dt, 0, sizeof(*dt));
    std::free(dt);
}

int device_ticket_init(DeviceTicket_t dt, const char *printer_type, const char *port,
                       const char *default_font, int default_font_size) {
    if (!dt || !printer_type || std::strcmp(printer_type, "epson") != 0) return 0;
    dt->out_stream_writter = output_stream_writter_alloc(port);
    // If opening fails the writer stays in the device and is released by device_ticket_free.
    if (!dt->out_stream_writter || !output_stream_writter_open(dt->out_stream_writter)) return 0;
    CodesEpson_t codes = codes_epson_alloc();
    // The codes are made first because the printer needs their base.
    DevicePrinterESCPOS_t printer =
        codes ? device_printer_escpos_alloc(codes_epson_get_base(codes), dt->out_stream_writter,
                                            default_font, default_font_size)
              : nullptr;
    if (!codes || !printer) {
        // Both releases accept null, so whichever of the two was made is released on failure.
        device_printer_escpos_free(printer);
        codes_epson_free(codes);
        return 0;
    }
    // After registration, dt->codes and dt->dp may point into objects that the registry owns.
    register_printer(dt, printer, codes);
    dt->codes = codes_epson_get_base(codes);
    dt->dp = device_printer_escpos_get_base(printer);
    return 1;
}

IDevicePrinter_t device_ticket_get_device_printer(DeviceTicket_t dt) {
    return dt ? dt->dp : nullptr;
}

output_stream_writter_t device_ticket_get_output_stream_writer(DeviceTicket_t dt) {
    return dt ? dt->out_stream_writter : nullptr;
}

const char *device_ticket_align_text(DeviceTicket_t dt, const char *text, int width, int center,
                                     int right) {
    // Right is tested first, so passing both right and center aligns right.
    if (right) return device_ticket_align_right(dt, text, width);
    if (center) return device_ticket_align_center(dt, text, width);
    return device_ticket_align_left(dt, text, width);
}

const char *device_ticket_align_left(DeviceTicket_t dt, const char *text, int width) {
    if (!dt) return nullptr;
    return keep(dt->text, left(text_of(text), width_of(width)));
}

const char *device_ticket_align_right(DeviceTicket_t dt, const char *text, int width) {
    if (!dt) return nullptr;
    return keep(dt->text, right(text_of(text), width_of(width)));
}

const char *device_ticket_align_center(DeviceTicket_t dt, const char *text, int width) {
    if (!dt) return nullptr;
    return keep(dt->text, center(text_of(text), width_of(width)));
}

const char *device_ticket_get_white_string(DeviceTicket_t dt, int count) {
    if (!dt) return nullptr;
    // The spaces use their own buffer, so a result from device_ticket_get_white_string survives
    // the next alignment and the reverse.
    return keep(dt->space_text, std::string(width_of(count), ' '));
}
