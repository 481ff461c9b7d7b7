/*
 * Prints a receipt in three steps. It fetches the template text from the resources table, merges
 * it with the receipt's JSON document through template_merge, then decodes the merged output and
 * drives the IDevicePrinter operation table through a DeviceTicket. A step that fails either
 * records an error number at once or leaves only a reason text. print_document turns a leftover
 * reason into an error record that carries the receipt kind's number. The JSON root used by
 * template lookups is reset before and after each receipt. The public functions are thin wrappers
 * over these steps, plus checks of the property list.
 */
#include "receipt/printing/contr_print.h"

#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/selling/inv_sale.h"
#include "foundation/json/json.h"
#include "foundation/json/json_path.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "receipt/printer/device_ticket.h"
#include "receipt/template/template_merge.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Fills the last-error record (number, text and where it was raised), gives the number to
// the caller and says it on the error stream.
void record_error(int number, const char *text, const char *file, int line, Err *err) {
    // The error bean may be absent; the caller's number and the stderr message are still set. The
    // source is recorded as "file:line".
    inv_error_bean_t bean = objects_get_error_bean(get_global_app_objects());
    if (bean) {
        std::string source = std::string(file) + ":" + std::to_string(line);
        // The text goes in as the argument of "%s", so a percent sign in it is never read as a
        // format.
        inv_error_bean_set_data(bean, number, source.c_str(), "%s", text);
    }
    if (err) *err = number;
    std::fprintf(stderr, "Err\n%s\n", text);
}
#define RECORD_ERROR(number, text, err) record_error(number, text, __FILE__, __LINE__, err)

bool is_exactly(const char *value, const char *expected) {
    return value && std::strcmp(value, expected) == 0;
}

// The integer part of a JSON number, kept within the range of int.
int integer_part(double number) {
    // Truncates toward zero: 3.9 gives 3 and -2.5 gives -2. NaN gives 0, and values at or past the
    // int limits clamp to INT_MAX or INT_MIN.
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (number <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(number);
}

// A member of the given JSON type; null when missing or of another type.
JsonNode *member_of_type(JsonNode *object, const char *name, JsonTag tag) {
    JsonNode *member = json_find_member(object, name);
    return member && member->tag == tag ? member : nullptr;
}

const char *string_member(JsonNode *object, const char *name) {
    JsonNode *member = member_of_type(object, name, JSON_STRING);
    return member ? member->string_ : nullptr;
}

int children_count(JsonNode *array) {
    if (!array || array->tag != JSON_ARRAY) return 0;
    int count = 0;
    for (JsonNode *child = json_first_child(array); child; child = child->next)
        ++count;
    return count;
}

// ---------------------------------------------------------------------------------------
// Fetching the template

int fetch_template(conn_t conn, const char *resource_name, buffer_t output, Err *err) {
    recordset_t rs = recordset_alloc();
    if (!rs) return 0;
    // A failed statement returns 0 with no error number; print_document then records the kind's
    // number.
    if (recordset_select_params(rs, "select value from resources where name = ?", conn,
                                {resource_name}) != 0) {
        recordset_free(rs);
        return 0;
    }
    record_t row = recordset_first(rs);
    if (!row) {
        RECORD_ERROR(contrSaleErrPrintingIssue,
                     "_contr_print_get_printer_template_from_database error getting record", err);
        recordset_free(rs);
        return 0;
    }
    buffer_append_string(output, record_column_value(row, 1));
    buffer_append_space(output, 1);
    recordset_free(rs);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Merging the template with the document. Failures without an error number of their own
// leave a reason for the caller's error record.

int merge(const char *document, const char *template_text, buffer_t output, Err *err,
          const char **reason) {
    // No lookup may read the tree of an earlier receipt.
    json_helper_set_root_node(nullptr);
    // An empty document leaves only a reason. An empty template records 277 at once.
    if (!document || !*document) {
        std::fprintf(stderr, "_contr_print_merge sale to json string is empty\n");
        *reason = "the receipt document is empty";
        return 0;
    }
    if (!template_text || !*template_text) {
        RECORD_ERROR(contrSaleErrPrintingIssue, "printing template resource is empty", err);
        return 0;
    }
    int failure = TEMPLATE_MERGE_OK;
    // failure is read only when template_merge returns false.
    if (template_merge(template_text, document, output, &failure)) return 1;
    switch (failure) {
    case TEMPLATE_MERGE_PARSER_ERRORS:
        RECORD_ERROR(contrSaleErrPrintingIssue, "there are parser errors", err);
        break;
    case TEMPLATE_MERGE_CODE_ERROR:
        *reason = "the receipt document lacks a list that the receipt template goes through";
        break;
    default:
        *reason = "the receipt template could not be run against the receipt document";
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Writing the template output to the printer

void print_items(DeviceTicket_t dt, JsonNode *line, JsonNode *items) {
    IDevicePrinter_t printer = device_ticket_get_device_printer(dt);
    // j counts every child, including skipped ones, so is_first and is_last refer to positions
    // among all items. With three items where the third lacks content, no printed text is flagged
    // as last.
    int count = children_count(items);
    int j = 0;
    for (JsonNode *item = count > 0 ? json_first_child(items) : nullptr; item;
         item = item->next, ++j) {
        const char *content = string_member(item, "content");
        // An item without a string "content" is logged together with the whole line and skipped.
        if (!content) {
            char *compact = json_stringify(line, nullptr);
            std::fprintf(stderr, "_CONTR_PRINT_TO_ESC_POS error no text to print ll=%s\n",
                         compact ? compact : "");
            std::free(compact);
            continue;
        }
        int style = 0;
        if (is_exactly(string_member(item, "bold"), "true")) style |= PRINTER_STYLE_BOLD;
        if (is_exactly(string_member(item, "underline"), "true")) style |= PRINTER_STYLE_UNDERLINE;
        const char *align = string_member(item, "align");
        JsonNode *length_node = member_of_type(item, "length", JSON_NUMBER);
        // Only a JSON number counts: "length":"10" gives 0, so the content is printed unaligned.
        int length = length_node ? integer_part(length_node->number_) : 0;

        const char *text = content;
        // With a length above 0, even an empty content is padded to that many bytes and printed.
        // With length 0, an empty content is skipped.
        if (length > 0)
            text = device_ticket_align_text(dt, content, length, is_exactly(align, "center"),
                                            is_exactly(align, "right"));
        else if (!*content)
            continue;
        printer->vptr->printText(printer, style, text, j == 0, count > 1, j == count - 1);
    }
}

// Prints every line of the ticket; false when a line was malformed and the lines stopped.
// The receipt is ended and cut either way.
bool print_lines(DeviceTicket_t dt, JsonNode *ticket, int default_size) {
    IDevicePrinter_t printer = device_ticket_get_device_printer(dt);
    bool stopped = false;
    printer->vptr->beginReceipt(printer);
    // A ticket that is not an array has no lines. beginReceipt and endReceipt still run, and the
    // result is true.
    JsonNode *wrapper = ticket->tag == JSON_ARRAY ? json_first_child(ticket) : nullptr;
    for (; wrapper; wrapper = wrapper->next) {
        JsonNode *line = json_find_member(wrapper, "line");
        if (!line) {
            std::fprintf(stderr, "_contr_print_to_esc_pos no line_node\n");
            stopped = true;
            break;
        }
        JsonNode *size = json_find_member(line, "size");
        // Absent gives the default size. A number gives its integer part. Any other type, such as
        // "size":"1", gives 0 rather than the default.
        int line_size = !size                      ? default_size
                        : size->tag == JSON_NUMBER ? integer_part(size->number_)
                                                   : 0;
        printer->vptr->beginLine(printer, line_size);
        JsonNode *items = json_find_member(line, "text");
        // beginLine has already run, so the stopped line gets no endLine; endReceipt below still
        // runs.
        if (!items) {
            std::fprintf(stderr, "_contr_print_to_esc_pos no text_array_node\n");
            stopped = true;
            break;
        }
        print_items(dt, line, items);
        printer->vptr->endLine(printer);
    }
    printer->vptr->endReceipt(printer);
    return !stopped;
}

int to_esc_pos(properties_set_t props, const char *output_text, Err *err, const char **reason) {
    if (!props) {
        RECORD_ERROR(contrSaleErrPrintingIssue, "not props\nThis must not happen", err);
        return 0;
    }
    const char *port = properties_list_get(props, "machine_printer_port");
    const char *type = properties_list_get(props, "machine_printer_type");
    // Read before the printer is set up, so the same size serves device_ticket_init and every line
    // without its own "size".
    int default_size = _cont_print_get_printer_default_font_size_helper(props);
    const char *font = properties_list_get(props, "printer_default_font");
    if (!font) font = "A";

    DeviceTicket_t dt = device_ticket_alloc();
    if (!dt) {
        *reason = "the printer could not be prepared";
        return 0;
    }
    // With an empty type no device is initialised, and nothing is printed; the reason below says
    // no type is configured.
    bool has_printer = type && *type;
    if (has_printer && !device_ticket_init(dt, type, port, font, default_size)) {
        device_ticket_free(dt);
        *reason = "the printer is not ready: its type is not epson or its port does not open";
        return 0;
    }

    // A null or undecodable output gives a null root, hence no ticket, and the receipt fails with
    // a reason only.
    JsonNode *root = output_text ? json_decode(output_text) : nullptr;
    if (!root)
        std::printf("Err parsing json (esc_pos output from merging on parser) was not completed\n");
    JsonNode *ticket = root ? json_find_member(root, "ticket") : nullptr;
    int result = 0;
    if (!has_printer || !ticket) {
        std::fprintf(stderr, "_CONTR_PRINT_TO_ESC_POS did not print\n");
        *reason = has_printer ? "the receipt template did not print a ticket"
                              : "no printer type is configured";
    } else {
        bool complete = print_lines(dt, ticket, default_size);
        // The close is checked too: a port may refuse the last bytes only then.
        output_stream_writter_t writer = device_ticket_get_output_stream_writer(dt);
        output_stream_writter_close(writer);
        // A malformed line takes precedence over a write problem. Only a reason is set, even if a
        // write also failed, and print_document then records the kind's number.
        if (!complete) {
            std::fprintf(stderr, "_CONTR_PRINT_TO_ESC_POS error \n");
            *reason = "the receipt template printed a line without \"line\" or \"text\"";
        } else if (output_stream_writter_get_flag_problem_writing(writer)) {
            RECORD_ERROR(contrSaleErrPrintingIssue,
                         "_contr_print_to_esc_pos: problem when writing on printer", err);
        } else {
            result = 1;
        }
    }
    json_delete(root);
    // Freed after the writer was closed above.
    device_ticket_free(dt);
    return result;
}

// ---------------------------------------------------------------------------------------
// A whole receipt

struct receipt_kind {
    const char *template_name;
    // This number is used for the null-document case, for any missing template, and whenever a
    // failure left only a reason.
    int error_number;          // set when a failure left none of its own
    const char *no_document;   // the text when there is no document
    const char *fetch_failure; // the trace when no template was fetched
    const char *no_template;   // the text when no template was fetched
};

const receipt_kind kSaleTicket = {
    PRINTER_TICKET_TEMPLATE,
    contrSaleErrPrintingIssue,
    "sale: problem when writing on printer",
    "_contr_print_get_printer_template_from_database",
    "printer_ticket template is not present",
};

const receipt_kind kCustomerPaidTicket = {
    CUSTOMER_PAID_TICKET_TEMPLATE,
    contrCustomerPaidErrPrintingIssue,
    "customer_paid: problem when writing on printer",
    "_contr_print_get_printer_customer_paid_template_from_database",
    "customer_paid_ticket template is not present",
};

int print_document(const receipt_kind &kind, conn_t conn, const char *document,
                   properties_set_t props, Err *err) {
    // No lookup of this receipt may read a tree that an earlier one left as the root.
    json_helper_set_root_node(nullptr);
    // A null document records the kind's number at once. An empty one reaches merge and becomes a
    // reason.
    if (!document) {
        RECORD_ERROR(kind.error_number, kind.no_document, err);
        return 0;
    }
    // Errors and reasons are gathered locally. The caller's err is written only on failure, so on
    // success it keeps whatever it held.
    Err error = 0;
    const char *reason = nullptr;
    int result = 0;
    buffer_t template_text = buffer_alloc(DEFAULT_ARRAY_SIZE);
    buffer_t output = buffer_alloc(DEFAULT_ARRAY_SIZE);
    if (!template_text || !output) {
        reason = "no memory to print the receipt";
    } else if (!fetch_template(conn, kind.template_name, template_text, &error)) {
        std::fprintf(stderr, "Err\n issue on %s\n", kind.fetch_failure);
        // Either receipt names the template it lacks, in place of the fetch's own error,
        // so that the cashier learns what to store.
        inv_error_bean_set_data_helper(kind.error_number, kind.no_template, &error);
        // Set to the kind's number whatever the helper stored, so the catch-all below does not
        // record a second error.
        error = kind.error_number;
    } else if (merge(document, buffer_ptr(template_text), output, &error, &reason)) {
        // An output of length 0 is passed as null, which to_esc_pos reports as "did not print a
        // ticket".
        result = to_esc_pos(props, buffer_len(output) > 0 ? buffer_ptr(output) : nullptr, &error,
                            &reason);
    }
    // Whatever failed, the cashier must learn that no ticket came out.
    if (!result && error == 0)
        RECORD_ERROR(kind.error_number, reason ? reason : "the receipt was not printed", &error);
    if (!result && err) *err = error;
    // The tree that this merge set is not left as the root for later callers.
    json_helper_set_root_node(nullptr);
    buffer_free(template_text);
    buffer_free(output);
    return result;
}

// The document held in an entity's buffer, up to its terminating zero byte; nullopt when
// none was built.
std::optional<std::string> document_of(buffer_t document) {
    if (!document) return std::nullopt;
    // The c_str round trip cuts the copy at the first zero byte. A buffer holding "abc" plus its
    // zero byte, with length 4, gives "abc".
    return std::string(buffer_ptr(document), buffer_len(document)).c_str();
}

int print_entity_document(const receipt_kind &kind, conn_t conn, buffer_t document,
                          properties_set_t props, Err *err) {
    // The string lives in this frame until print_document returns, so the pointer passed to it
    // stays valid throughout the print.
    std::optional<std::string> text = document_of(document);
    return print_document(kind, conn, text ? text->c_str() : nullptr, props, err);
}

} // namespace

int contr_print_print_out_sale_ticket(inv_sale_s *sale, properties_set_t props, Err *err) {
    // The template is read through the sale's own connection.
    return print_entity_document(kSaleTicket, inv_sale_get_conn(sale), inv_sale_get_json_data(sale),
                                 props, err);
}

int contr_print_print_out_customer_paid_ticket(inv_receipt_s *receipt, properties_set_t props,
                                               Err *err) {
    return print_entity_document(kCustomerPaidTicket, inv_receipt_get_conn(receipt),
                                 inv_receipt_get_json_data(receipt), props, err);
}

int contr_print_print_out_sale_document(conn_t conn, const char *document, properties_set_t props,
                                        Err *err) {
    return print_document(kSaleTicket, conn, document, props, err);
}

int contr_print_print_out_customer_paid_document(conn_t conn, const char *document,
                                                 properties_set_t props, Err *err) {
    return print_document(kCustomerPaidTicket, conn, document, props, err);
}

int contr_printing_is_printing_enabled(properties_set_t props) {
    // A missing property gives null, which is_exactly treats as no match.
    return is_exactly(properties_list_get(props, "machine_is_printing"), "true") ? 1 : 0;
}

int contr_printing_is_printing_port_configured(properties_set_t props) {
    const char *port = properties_list_get(props, "machine_printer_port");
    return port && *port ? 1 : 0;
}

int contr_printing_is_printer_ready(properties_set_t props) {
    if (!contr_printing_is_printing_enabled(props) ||
        !contr_printing_is_printing_port_configured(props))
        return 0;
    const char *port = properties_list_get(props, "machine_printer_port");
    // Opened only to learn that it opens: never truncated (a port that is an
    // ordinary file keeps what it holds) and without waiting (a pipe with no
    // reader answers ENXIO at once: not ready).
    const int fd = open(port, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "contr_printing_check_port_setup Err opening file %s\n", port);
        return 0;
    }
    // A failed close also counts as not ready.
    if (close(fd) != 0) {
        std::fprintf(stderr, "contr_printing_check_port_setup Err closing file %s\n", port);
        return 0;
    }
    return 1;
}

int _contr_print_get_printer_resource_template_from_database(conn_t conn, const char *resource_name,
                                                             buffer_t output, Err *err) {
    return fetch_template(conn, resource_name, output, err);
}

int _contr_print_merge(const char *document, const char *template_text, buffer_t output, Err *err) {
    // The reason is dropped, so this wrapper can fail without an error number in cases where
    // print_document would record one.
    const char *reason = nullptr;
    return merge(document, template_text, output, err, &reason);
}

int _contr_print_to_esc_pos(properties_set_t props, const char *output_text, Err *err) {
    // As with _contr_print_merge, the reason is dropped here.
    const char *reason = nullptr;
    return to_esc_pos(props, output_text, err, &reason);
}

int _cont_print_get_printer_default_font_size_helper(properties_set_t props) {
    const char *value = properties_list_get(props, "printer_default_font_size");
    if (!value) return 0;
    // Only the leading decimal digits count: "12abc" gives 12 and "abc" gives 0. The long result
    // is clamped to the int range.
    long size = std::strtol(value, nullptr, 10);
    if (size > INT_MAX) return INT_MAX;
    if (size < INT_MIN) return INT_MIN;
    return static_cast<int>(size);
}
