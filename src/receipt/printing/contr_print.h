#pragma once

// Printing receipts: the template stored in table resources ("printer_ticket" for a sale,
// "customer_paid_ticket" for a customer's debt payment) is merged with the receipt's JSON
// document, and what the template printed -- a JSON list of lines and text items -- is
// written as ESC/POS bytes to the port named in the configuration.
//
// Configuration (the property list):
//   machine_is_printing        "true" switches printing on (exactly; "TRUE" does not)
//   machine_printer_port       the port or file opened for writing ("/dev/usb/lp0")
//   machine_printer_type       "epson", the only printer type
//   printer_default_font       "B" selects font B, anything else font A (default "A")
//   printer_default_font_size  the size of a line that names none (default 0)
//
// Template output, the JSON the template must print:
//   {"ticket":[{"line":{"size":1,"text":[{"content":"TOTAL","bold":"true",
//                                          "underline":"true","align":"right","length":10}]}}]}
// "size" 0 normal, 1 double height, 2 four times wide, 3 both, else normal; absent: the
// default size. "bold"/"underline" are the string "true"; "align" "right" or "center";
// "length" above 0 pads or cuts the content to that many bytes. Optional members of another
// JSON type count as absent; a number's integer part is used.
//
// The callers ask contr_printing_is_printing_enabled and ..._port_configured before taking
// a receipt number, and print only after their transaction committed: a failed print never
// undoes the business operation. Every failure of a print leaves a number (277, or 278 for
// a debt payment) and a text in the last-error record, so the cashier learns that no
// ticket came out.
//
// One receipt at a time, on the window thread: the template compiler and the JSON root
// document of the template machine are process-wide.

#include "entities/errors/inv_errno.h"
#include "foundation/config/properties.h"
#include "foundation/records/connection_params.h"
#include "foundation/text/buffer.h"

#define PRINTER_TICKET_TEMPLATE "printer_ticket"
#define CUSTOMER_PAID_TICKET_TEMPLATE "customer_paid_ticket"

struct inv_sale_s;
struct inv_receipt_s;

// Prints the receipt of a sale from the document that inv_sale_to_json built, with the
// template "printer_ticket" read through the sale's connection. 1 printed; 0 not, with 277
// in `err` and the last-error record.
int contr_print_print_out_sale_ticket(inv_sale_s *sale, properties_set_t props, Err *err);
// Prints the receipt of a customer's debt payment from the document that
// inv_receipt_to_json built, with the template "customer_paid_ticket". 1 printed; 0 not,
// with 278 in `err` (277 where a shared printing step says so).
int contr_print_print_out_customer_paid_ticket(inv_receipt_s *receipt, properties_set_t props,
                                               Err *err);

// The same two prints from the document's text (null: there is none).
int contr_print_print_out_sale_document(conn_t conn, const char *document, properties_set_t props,
                                        Err *err);
int contr_print_print_out_customer_paid_document(conn_t conn, const char *document,
                                                 properties_set_t props, Err *err);

// 1 when machine_is_printing is exactly "true".
int contr_printing_is_printing_enabled(properties_set_t props);
// 1 when machine_printer_port is present and not empty.
int contr_printing_is_printing_port_configured(properties_set_t props);
// 1 when printing is enabled, the port is configured, and the port opens for writing and
// closes again. The check writes nothing, truncates nothing and never waits: a port that is
// an ordinary file keeps its content (one that is missing is created empty), a pipe with no
// reader is not ready.
int contr_printing_is_printer_ready(properties_set_t props);

// The steps of a print, each usable on its own.

// Appends the template stored under `resource_name` and a zero byte to `output`. 1 when the
// row was found; 0 when the statement failed (no error number) or there is no such row
// (277).
int _contr_print_get_printer_resource_template_from_database(conn_t conn, const char *resource_name,
                                                             buffer_t output, Err *err);
// Runs the template against the document and appends what it printed and a zero byte to
// `output`. 0 with 277 for an empty template or parser errors; 0 without an error number
// for an empty document, or a document that lacks a list the template loops over.
int _contr_print_merge(const char *document, const char *template_text, buffer_t output, Err *err);
// Writes the template output to the configured printer. 1 when the whole receipt was
// written; 0 with 277 when there is no property list or a write failed; 0 without an error
// number when no printer is set up, the port does not open, or the output is not a ticket.
int _contr_print_to_esc_pos(properties_set_t props, const char *output_text, Err *err);
// printer_default_font_size as a leading decimal number; 0 when absent.
int _cont_print_get_printer_default_font_size_helper(properties_set_t props);
