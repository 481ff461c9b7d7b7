/*
 * Tests the receipt printing operation end to end. A template stored as a resource is merged with
 * a JSON document into a JSON ticket of lines and text items. _contr_print_to_esc_pos then writes
 * that ticket as ESC/POS commands to the port named in the properties. PrintingTest holds a
 * properties set and a per-process port path, and installs an error bean so that each failure's
 * number and text can be checked. capture runs one print while collecting stdout, stderr and the
 * port's bytes. EntityPrintingTest prints documents built from a sale and from a debt payment
 * receipt.
 */
#include "receipt/printing/contr_print.h"

#include "entities/app_object_macros.h"
#include "entities/money/money_test_support.h"
#include "entities/selling/selling_test_support.h"
#include "entities/notes/inv_resource.h"
#include "foundation/json/json_path.h"
#include "support/escpos_decode.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// Golden files, templates and documents are read from the source tree, not from the working
// directory.
const std::string kDataDir = std::string(TENDALUX_SOURCE_DIR) + "/tests/receipt/printing/data/";

// Returns the named data file's bytes unchanged, zero bytes included.
std::string data_file(const std::string &name) {
    return read_file_bytes(kDataDir + name);
}

struct Printed {
    int result = -1;
    Err err = 0;
    std::string bytes; // what reached the port
    // out and err_stream hold what the print wrote to stdout and stderr.
    std::string out, err_stream;
};

class PrintingTest : public DatabaseTest {
  protected:
    properties_set_t props_ = properties_list_alloc();
    std::string port_ = "/tmp/tendalux-printer-" + std::to_string(getpid());

    // Every test gets a fresh error bean, so the number and text read afterwards come from this
    // test's calls.
    void SetUp() override { objects_set_error_bean(db_.objects(), inv_error_bean_alloc()); }
    void TearDown() override {
        properties_list_free(props_);
        std::remove(port_.c_str());
    }

    inv_error_bean_t error_bean() { return objects_get_error_bean(db_.objects()); }
    std::string error_text() {
        const char *text = inv_error_bean_get_description(error_bean());
        return text ? text : "";
    }

    // Stores text as a template resource under name. A save that does not return 1 fails the test.
    void store_template(const char *name, const std::string &text) {
        inv_resource_t rsc = inv_resource_alloc(db_.conn());
        inv_resource_set_new_instance(rsc);
        INV_RESOURCE_SET_NAME(rsc, name);
        INV_RESOURCE_SET_TYPE(rsc, RESOURCE_TYPE_TEMPLATE);
        INV_RESOURCE_SET_VALUE(rsc, text.c_str());
        EXPECT_EQ(inv_resource_save(rsc, "1"), 1);
        inv_resource_free(rsc);
    }

    // An Epson printer on the test's port, printing switched on.
    void configure_printer(const char *port = nullptr) {
        // Printing counts as on only for the exact value "true", and the printer type must be
        // lowercase "epson", as later tests show.
        properties_list_set(props_, "machine_is_printing", "true");
        properties_list_set(props_, "machine_printer_type", "epson");
        properties_list_set(props_, "machine_printer_port", port ? port : port_.c_str());
    }

    bool port_exists() const {
        struct stat info;
        return stat(port_.c_str(), &info) == 0;
    }

    // Both streams are captured around the call so the print's messages go into Printed instead of
    // the test log. The port is read after the call returns.
    template <typename Print> Printed capture(Print print) {
        Printed printed;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        printed.result = print(&printed.err);
        printed.out = testing::internal::GetCapturedStdout();
        printed.err_stream = testing::internal::GetCapturedStderr();
        printed.bytes = read_file_bytes(port_);
        return printed;
    }

    Printed print_sale(const char *document) {
        return capture([&](Err *err) {
            return contr_print_print_out_sale_document(db_.conn(), document, props_, err);
        });
    }
    Printed print_customer_paid(const char *document) {
        return capture([&](Err *err) {
            return contr_print_print_out_customer_paid_document(db_.conn(), document, props_, err);
        });
    }
    // Prints a template output straight to the printer.
    Printed print_output(const std::string &output) {
        // Skips the template and the document, and sends a ready template output straight to the
        // printer.
        return capture(
            [&](Err *err) { return _contr_print_to_esc_pos(props_, output.c_str(), err); });
    }
};

// The decoded receipt lines that a template output of `lines` gives with font A, between the
// initialise and font commands and the receipt's end.
std::string receipt(const std::string &lines, const char *font = "[font A]") {
    // Every finished ticket opens with init and the font command and closes with endReceipt's four
    // breaks and cut. receipt("[size 0]\"x\"\n") is therefore the whole decoded ticket of one line
    // x.
    return "[init]"s + font + lines + "\n\n\n\n[cut]\n";
}

TEST_F(PrintingTest, SaleReceiptMatchesTheGoldenBytes) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    configure_printer();
    std::string document = data_file("sale_two_lines.json");
    Printed printed = print_sale(document.c_str());
    ASSERT_EQ(printed.result, 1) << printed.err_stream;
    EXPECT_EQ(printed.err, 0);

    const std::string golden_path = kDataDir + "sale_two_lines.escpos";
    // With TENDALUX_UPDATE_GOLDEN set, this run rewrites the golden file before it is read back,
    // so the comparisons below then check the run against itself.
    if (std::getenv("TENDALUX_UPDATE_GOLDEN")) std::ofstream(golden_path) << printed.bytes;
    std::string golden = read_file_bytes(golden_path);
    // Lines are 40 columns: the first item's name has 14 characters, followed by 20 spaces and the
    // 6 characters of "700.00".
    EXPECT_EQ(escpos_decode(printed.bytes), escpos_decode(golden));
    EXPECT_EQ(printed.bytes, golden);

    // What the golden file holds, spelled out.
    EXPECT_EQ(escpos_decode(golden),
              receipt("[size 1][bold]\"                 TICKET                 \"[/bold]\n"
                      "[size 0]\"Fecha: 2024-03-15 10:42:07\"\n"
                      "[size 0]\"Cliente: Marta Gomez\"\n"
                      "[size 0]\"Camisa de lino" +
                      std::string(16 + 4, ' ') + "700.00\"\n" + "[size 0]\"Pantalon vaquero" +
                      std::string(14 + 4, ' ') + "550.00\"\n" +
                      "[size 1][bold]\"TOTAL\"[/bold]\"                           1250.00\"\n"));
    // The print must free the parsed document tree and leave the global root null.
    EXPECT_EQ(g_json_root_node, nullptr) << "the document outlived its print";
}

TEST_F(PrintingTest, CustomerPaidReceipt) {
    store_template(CUSTOMER_PAID_TICKET_TEMPLATE, data_file("customer_paid_ticket.tpl"));
    configure_printer();
    std::string document = data_file("customer_paid.json");
    Printed printed = print_customer_paid(document.c_str());
    ASSERT_EQ(printed.result, 1) << printed.err_stream;
    // The payment line also fills 40 columns: "CASH" (4) plus 30 spaces plus "300.00" (6).
    EXPECT_EQ(escpos_decode(printed.bytes),
              receipt("[size 1][bold]\"             ABONO A CUENTA             \"[/bold]\n"
                      "[size 0]\"Fecha: 2024-03-16 09:05:11\"\n"
                      "[size 0]\"Recibo: 118\"\n"
                      "[size 0]\"Cliente: Marta Gomez\"\n"
                      "[size 0]\"CASH" +
                      std::string(26 + 4, ' ') + "300.00\"\n" +
                      "[size 0][underline]\"Saldo:\"[/underline]"
                      "\"                            450.00\"\n"
                      "[size 1][bold]\"TOTAL\"[/bold]\"                             300.00\"\n"));
}

TEST_F(PrintingTest, SaleDocumentWithoutCustomerNamePrintsNN) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    configure_printer();
    std::string document = data_file("sale_two_lines.json");
    // The customer's print_name member is replaced by an unrelated empty member, and the ticket
    // then shows NN as the customer.
    document.replace(document.find("\"print_name\":\"Marta Gomez\""),
                     sizeof("\"print_name\":\"Marta Gomez\"") - 1, "\"x\":\"\"");
    Printed printed = print_sale(document.c_str());
    ASSERT_EQ(printed.result, 1) << printed.err_stream;
    EXPECT_NE(escpos_decode(printed.bytes).find("\n[size 0]\"Cliente: NN\"\n"), std::string::npos)
        << escpos_decode(printed.bytes);
}

TEST_F(PrintingTest, TextItemStylesAlignmentsAndLengths) {
    configure_printer();
    // Only the string "true" turns on bold or underline; boolean true and "TRUE" do not. A length
    // must be a JSON number and is truncated, so 3.9 gives 3, while a string length is ignored.
    // Content must be a string. Empty content prints only when a length pads it.
    struct Case {
        const char *name;
        std::string item;
        std::string printed;
    } cases[] = {
        {"bold and underline", R"({"bold":"true","underline":"true","content":"ab"})",
         "[bold][underline]\"ab\"[/bold][/underline]"},
        {"underline only", R"({"underline":"true","content":"ab"})",
         "[underline]\"ab\"[/underline]"},
        {"boolean true is not bold", R"({"bold":true,"content":"ab"})", "\"ab\""},
        {"TRUE is not bold", R"({"bold":"TRUE","content":"ab"})", "\"ab\""},
        {"left by default", R"({"length":5,"content":"ab"})", "\"ab   \""},
        {"right", R"({"align":"right","length":5,"content":"ab"})", "\"   ab\""},
        {"center", R"({"align":"center","length":6,"content":"ab"})", "\"  ab  \""},
        {"unknown align is left", R"({"align":"middle","length":4,"content":"ab"})", "\"ab  \""},
        {"cut to the length", R"({"align":"right","length":3,"content":"abcdef"})", "\"def\""},
        {"integer part of the length", R"({"length":3.9,"content":"abcdef"})", "\"abc\""},
        {"length as a string counts as absent", R"({"length":"5","content":"ab"})", "\"ab\""},
        {"empty content with a length pads", R"({"length":3,"content":""})", "\"   \""},
        {"empty content without length prints nothing", R"({"bold":"true","content":""})", ""},
        {"a number as content counts as missing", R"({"content":5})", ""},
    };
    for (const Case &test : cases) {
        // The port is removed before each case, so a case that writes nothing cannot show the
        // previous case's bytes.
        std::remove(port_.c_str());
        // Each item is wrapped as the only text of a one-line ticket.
        Printed printed = print_output(R"({"ticket":[{"line":{"text":[)" + test.item + R"(]}}]})");
        EXPECT_EQ(printed.result, 1) << test.name;
        EXPECT_EQ(escpos_decode(printed.bytes), receipt("[size 0]" + test.printed + "\n"))
            << test.name;
    }
}

TEST_F(PrintingTest, ItemWithoutContentIsSkippedWithTheLineInTheMessage) {
    configure_printer();
    // An item without content is skipped and logged together with its whole line. The rest of that
    // line still prints, and the result stays 1.
    Printed printed = print_output(R"({"ticket":[{"line":{"text":[{"bold":"true"},)"
                                   R"({"content":"x"}]}}]})");
    EXPECT_EQ(printed.result, 1);
    EXPECT_EQ(escpos_decode(printed.bytes), receipt("[size 0]\"x\"\n"));
    EXPECT_NE(printed.err_stream.find("_CONTR_PRINT_TO_ESC_POS error no text to print "
                                      R"(ll={"text":[{"bold":"true"},{"content":"x"}]})"),
              std::string::npos)
        << printed.err_stream;
}

TEST_F(PrintingTest, LineSizesAndTheConfiguredDefault) {
    configure_printer();
    // The configured size 3 applies to the line without a size. A line size must be a JSON number
    // from 0 to 3: the string "2" and 9 give 0, and 1.7 is truncated to 1. The configured font B
    // opens the ticket.
    properties_list_set(props_, "printer_default_font_size", "3");
    properties_list_set(props_, "printer_default_font", "B");
    Printed printed =
        print_output(R"({"ticket":[{"line":{"text":[]}},{"line":{"size":2,"text":[]}},)"
                     R"({"line":{"size":"2","text":[]}},{"line":{"size":1.7,"text":[]}},)"
                     R"({"line":{"size":9,"text":[]}}]})");
    EXPECT_EQ(printed.result, 1);
    EXPECT_EQ(escpos_decode(printed.bytes),
              receipt("[size 3]\n[size 2]\n[size 0]\n[size 1]\n[size 0]\n", "[font B]"));
}

TEST_F(PrintingTest, DefaultFontSizeIsALeadingNumber) {
    // An absent property gives 0, and "2x" gives its leading 2.
    EXPECT_EQ(_cont_print_get_printer_default_font_size_helper(props_), 0);
    properties_set_t sized = properties_list_alloc();
    properties_list_set(sized, "printer_default_font_size", "2x");
    EXPECT_EQ(_cont_print_get_printer_default_font_size_helper(sized), 2);
    properties_list_free(sized);
}

TEST_F(PrintingTest, PrintingSwitchedOnOnlyByExactlyTrue) {
    // Null properties give 0, and each variant below differs from "true" by case, spelling or a
    // trailing space.
    EXPECT_EQ(contr_printing_is_printing_enabled(props_), 0) << "absent";
    EXPECT_EQ(contr_printing_is_printing_enabled(nullptr), 0);
    for (const char *value : {"TRUE", "yes", "1", "true "}) {
        properties_set_t props = properties_list_alloc();
        properties_list_set(props, "machine_is_printing", value);
        EXPECT_EQ(contr_printing_is_printing_enabled(props), 0) << value;
        properties_list_free(props);
    }
    properties_list_set(props_, "machine_is_printing", "true");
    EXPECT_EQ(contr_printing_is_printing_enabled(props_), 1);
}

TEST_F(PrintingTest, PortConfiguredAndPrinterReady) {
    // A port counts as configured once machine_printer_port is set. Being ready also needs
    // printing on, and checking while printing is off must not create the port file.
    EXPECT_EQ(contr_printing_is_printing_port_configured(props_), 0);
    properties_list_set(props_, "machine_printer_port", port_.c_str());
    EXPECT_EQ(contr_printing_is_printing_port_configured(props_), 1);
    EXPECT_EQ(contr_printing_is_printer_ready(props_), 0) << "printing is off";
    EXPECT_FALSE(port_exists());

    // An existing ordinary file counts as ready, and the check leaves its content as it was.
    std::ofstream(port_) << "old";
    properties_list_set(props_, "machine_is_printing", "true");
    EXPECT_EQ(contr_printing_is_printer_ready(props_), 1);
    EXPECT_EQ(read_file_bytes(port_), "old") << "the check leaves an ordinary file as it was";

    // A pipe nobody reads: not ready, at once rather than never.
    std::remove(port_.c_str());
    // The FIFO is made where the port file was, and its stderr output is swallowed.
    ASSERT_EQ(mkfifo(port_.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_printing_is_printer_ready(props_), 0);
    testing::internal::GetCapturedStderr();

    properties_set_t empty_port = properties_list_alloc();
    properties_list_set(empty_port, "machine_is_printing", "true");
    properties_list_set(empty_port, "machine_printer_port", "");
    // An empty port is not configured, so it is not ready even with printing on.
    EXPECT_EQ(contr_printing_is_printing_port_configured(empty_port), 0);
    EXPECT_EQ(contr_printing_is_printer_ready(empty_port), 0);
    properties_list_free(empty_port);

    properties_set_t missing = properties_list_alloc();
    properties_list_set(missing, "machine_is_printing", "true");
    properties_list_set(missing, "machine_printer_port", "/nonexistent-folder/lp0");
    testing::internal::CaptureStderr();
    // A port in a missing folder fails with the check's own message naming the path.
    EXPECT_EQ(contr_printing_is_printer_ready(missing), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "contr_printing_check_port_setup Err opening file /nonexistent-folder/lp0\n");
    properties_list_free(missing);
}

TEST_F(PrintingTest, WithoutAnEpsonPrinterNothingIsWrittenAndTheCashierIsTold) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    std::string document = data_file("sale_two_lines.json");
    // Each pass rebuilds the properties with only the port and, when given, the type. Absent,
    // empty and capitalised types all end before the port file exists, with
    // contrSaleErrPrintingIssue in err and in the bean and some text for the cashier.
    for (const char *type : {(const char *)nullptr, "", "Epson"}) {
        properties_list_free(props_);
        props_ = properties_list_alloc();
        properties_list_set(props_, "machine_printer_port", port_.c_str());
        if (type) properties_list_set(props_, "machine_printer_type", type);
        // Clearing the bean makes each pass show only its own error.
        inv_error_bean_clear(error_bean());
        Printed printed = print_sale(document.c_str());
        EXPECT_EQ(printed.result, 0);
        EXPECT_FALSE(port_exists()) << (type ? type : "(absent)");
        EXPECT_EQ(printed.err, contrSaleErrPrintingIssue);
        EXPECT_EQ(inv_error_bean_get_number(error_bean()), contrSaleErrPrintingIssue);
        EXPECT_FALSE(error_text().empty());
    }
    // The step alone sets no error number of its own.
    Err err = 0;
    testing::internal::CaptureStderr();
    // The direct step returns 0 with these properties but leaves err at 0; the number seen above
    // comes from the sale print around it.
    EXPECT_EQ(_contr_print_to_esc_pos(props_, R"({"ticket":[]})", &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, 0);
}

TEST_F(PrintingTest, MissingTemplate) {
    configure_printer();
    std::string sale = data_file("sale_two_lines.json");
    // With no stored template, the sale print fails before opening the port, and both the bean
    // text and the stderr message name the missing template.
    Printed printed = print_sale(sale.c_str());
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrSaleErrPrintingIssue);
    EXPECT_EQ(error_text(), "printer_ticket template is not present");
    EXPECT_NE(
        printed.err_stream.find("Err\n issue on _contr_print_get_printer_template_from_database\n"),
        std::string::npos);
    EXPECT_FALSE(port_exists());

    std::string paid = data_file("customer_paid.json");
    printed = print_customer_paid(paid.c_str());
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrCustomerPaidErrPrintingIssue);
    EXPECT_EQ(error_text(), "customer_paid_ticket template is not present")
        << "named as a sale's missing template is";
    EXPECT_NE(printed.err_stream.find(
                  "Err\n issue on _contr_print_get_printer_customer_paid_template_from_database\n"),
              std::string::npos);
    EXPECT_FALSE(port_exists());

    // A template statement that cannot run sets nothing itself; the cashier is told anyway.
    inv_error_bean_clear(error_bean());
    // A null connection makes the template lookup fail. The bean then carries the same
    // missing-template text as when no template is stored.
    printed = capture([&](Err *err) {
        return contr_print_print_out_customer_paid_document(nullptr, paid.c_str(), props_, err);
    });
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrCustomerPaidErrPrintingIssue);
    EXPECT_EQ(error_text(), "customer_paid_ticket template is not present");
    EXPECT_FALSE(port_exists());
}

TEST_F(PrintingTest, TemplateNameTravelsAsAValue) {
    store_template(PRINTER_TICKET_TEMPLATE, "x");
    buffer_t out = buffer_alloc(0);
    Err err = 0;
    testing::internal::CaptureStderr();
    // A template is stored, yet a name containing quotes must find no record. The name is
    // therefore matched as one whole value.
    EXPECT_EQ(_contr_print_get_printer_resource_template_from_database(
                  db_.conn(), "nothing' or '1'='1", out, &err),
              0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrSaleErrPrintingIssue);
    EXPECT_EQ(error_text(), "_contr_print_get_printer_template_from_database error getting record");
    // The bean's source names contr_print.cpp as the place the error was set.
    EXPECT_NE(std::string(inv_error_bean_get_source(error_bean())).find("contr_print.cpp:"),
              std::string::npos);
    EXPECT_EQ(_contr_print_get_printer_resource_template_from_database(
                  db_.conn(), PRINTER_TICKET_TEMPLATE, out, &err),
              1);
    // The template is copied together with its terminating zero byte, so "x" fills 2 bytes of the
    // buffer.
    EXPECT_EQ(std::string(buffer_ptr(out), buffer_len(out)), "x\0"s);
    buffer_free(out);
}

TEST_F(PrintingTest, PortThatRefusesBytes) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    // /dev/full accepts the open but refuses every byte, so the print reports a writing problem.
    configure_printer("/dev/full");
    std::string document = data_file("sale_two_lines.json");
    Printed printed = print_sale(document.c_str());
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrSaleErrPrintingIssue);
    EXPECT_EQ(error_text(), "_contr_print_to_esc_pos: problem when writing on printer");
    // The receipt's later commands are still tried: the cut among them.
    EXPECT_NE(printed.err_stream.find("output_stream_writter_write_esc_pos_command count=0 len=2\n"
                                      "output_stream_writter_write_esc_pos_command count=0 len=2\n"
                                      "Err\n"),
              std::string::npos)
        << printed.err_stream;
}

TEST_F(PrintingTest, PortThatDoesNotOpen) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    configure_printer("/nonexistent-folder/lp0");
    std::string document = data_file("sale_two_lines.json");
    Printed printed = print_sale(document.c_str());
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrSaleErrPrintingIssue);
    // The bean text says the port does not open, and the writer's own message is on stderr.
    EXPECT_NE(error_text().find("port does not open"), std::string::npos) << error_text();
    EXPECT_NE(printed.err_stream.find("output_stream_writter_open Err opening file "
                                      "/nonexistent-folder/lp0\n"),
              std::string::npos);
}

TEST_F(PrintingTest, ParserErrorsThenACorrectTemplatePrints) {
    configure_printer();
    std::string document = data_file("sale_two_lines.json");
    buffer_t out = buffer_alloc(0);
    Err err = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A template with #if but no #end is refused with "there are parser errors", and the parsed
    // tree is still freed.
    EXPECT_EQ(
        _contr_print_merge(document.c_str(), "#if ($ticket.customer.has_info)\nx\n", out, &err), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrSaleErrPrintingIssue);
    EXPECT_EQ(error_text(), "there are parser errors");
    EXPECT_EQ(g_json_root_node, nullptr);
    buffer_free(out);

    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    // A correct template afterwards prints the golden bytes, so the failed merge left nothing
    // behind.
    Printed printed = print_sale(document.c_str());
    EXPECT_EQ(printed.result, 1) << printed.err_stream;
    EXPECT_EQ(printed.bytes, read_file_bytes(kDataDir + "sale_two_lines.escpos"));
}

TEST_F(PrintingTest, EveryFailureLeavesANumberAndAText) {
    // Every failure, from a null or empty document to an output that is no ticket, must put the
    // same number in err and in the bean. Debt payments use the customer-paid number.
    struct Case {
        const char *name;
        const char *template_text;
        const char *document;
        bool customer_paid;
        Err number;
        std::string text; // empty: any text
    } cases[] = {
        {"sale without document", "x", nullptr, false, contrSaleErrPrintingIssue,
         "sale: problem when writing on printer"},
        {"debt payment without document", "x", nullptr, true, contrCustomerPaidErrPrintingIssue,
         "customer_paid: problem when writing on printer"},
        {"empty document", "x", "", false, contrSaleErrPrintingIssue,
         "the receipt document is empty"},
        {"empty template", "", "{}", false, contrSaleErrPrintingIssue,
         "printing template resource is empty"},
        {"loop over a missing list", "#foreach ($l in $ticket.none)\nx\n#end", "{}", false,
         contrSaleErrPrintingIssue, ""},
        {"output is no JSON", "not json", "{}", true, contrCustomerPaidErrPrintingIssue, ""},
        {"output without ticket", R"({"x":[]})", "{}", false, contrSaleErrPrintingIssue, ""},
        {"line without text", R"({"ticket":[{"line":{"size":1}}]})", "{}", false,
         contrSaleErrPrintingIssue, ""},
    };
    configure_printer();
    for (const Case &test : cases) {
        // Resources are emptied so each case finds only its own template.
        db_.exec("delete from resources");
        store_template(test.customer_paid ? CUSTOMER_PAID_TICKET_TEMPLATE : PRINTER_TICKET_TEMPLATE,
                       test.template_text);
        inv_error_bean_clear(error_bean());
        // A tree left as the root by someone else is never read, nor kept as the root.
        JsonNode *stale = json_decode(R"({"ticket":{"customer":{"has_info":"1"}}})");
        // The stale tree becomes the global root just before the print, so a print that read it
        // would see has_info set.
        json_helper_set_root_node(stale);
        Printed printed =
            test.customer_paid ? print_customer_paid(test.document) : print_sale(test.document);
        json_delete(stale);
        EXPECT_EQ(printed.result, 0) << test.name;
        EXPECT_EQ(printed.err, test.number) << test.name;
        EXPECT_EQ(inv_error_bean_get_number(error_bean()), test.number) << test.name;
        if (test.text.empty())
            EXPECT_FALSE(error_text().empty()) << test.name;
        else
            EXPECT_EQ(error_text(), test.text) << test.name;
        // Whatever the failure, the print leaves the global root null.
        EXPECT_EQ(g_json_root_node, nullptr) << test.name;
    }
}

TEST_F(PrintingTest, LineWithoutTextStillEndsAndCutsTheReceipt) {
    configure_printer();
    // The second line has no text array, so the print stops there with result 0 and a log line.
    // The size command already written stays, the end and cut are still written, and the third
    // line never prints.
    Printed printed = print_output(R"({"ticket":[{"line":{"text":[{"content":"a"}]}},)"
                                   R"({"line":{"size":1}},{"line":{"text":[{"content":"b"}]}}]})");
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(escpos_decode(printed.bytes), receipt("[size 0]\"a\"\n[size 1]"));
    EXPECT_NE(printed.err_stream.find("_contr_print_to_esc_pos no text_array_node\n"),
              std::string::npos);
}

TEST_F(PrintingTest, WithoutPropertiesNothingIsPrinted) {
    Err err = 0;
    testing::internal::CaptureStderr();
    // Null properties fail with the sale's printing number and the text shown, and nothing is
    // printed.
    EXPECT_EQ(_contr_print_to_esc_pos(nullptr, R"({"ticket":[]})", &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrSaleErrPrintingIssue);
    EXPECT_EQ(error_text(), "not props\nThis must not happen");
}

// The whole path: documents built by the sale and the receipt, then printed.
class EntityPrintingTest : public PrintingTest {
  protected:
    void SetUp() override {
        PrintingTest::SetUp();
        properties_list_set(db_.properties(), "hostname", "caja1");
        properties_list_set(db_.properties(), "till_receipt_size", "5");
        // This customer is the one the sale and the debt payment below refer to by id "1", with a
        // debt of 450.
        db_.exec("insert into customers (name, current_debt) values ('Marta Gomez', 450)");
        configure_printer();
    }

    // A two-line sale of the first customer, numbered 42, as the sale operation holds it
    // after its commit.
    SalePtr numbered_sale() {
        // The sale gets two receipts: one numbered 42 as its receipt and an unnumbered copy as its
        // cloned receipt. release keeps the smart pointers from freeing them once they are handed
        // to the sale.
        SalePtr sale = make_sale(db_.conn(), "1");
        INV_SALE_SET_CREATED_BY(sale.get(), "2");
        ReceiptPtr stored = make_receipt(db_.conn());
        INV_RECEIPT_SET_NUMBER(stored.get(), "42");
        inv_receipt_add_payment(stored.get(), make_payment(db_.conn(), "1", "15.00", "20.00"));
        inv_sale_set_receipt(sale.get(), stored.release());
        ReceiptPtr entered = make_receipt(db_.conn());
        inv_receipt_add_payment(entered.get(), make_payment(db_.conn(), "1", "15.00", "20.00"));
        inv_sale_set_receipt_cloned(sale.get(), entered.release());
        return sale;
    }

    ReceiptPtr debt_payment() {
        // A debt payment of 300.00 from 500.00 by the customer owing 450 leaves 450 − 300 =
        // 150.00, the balance the ticket shows.
        ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_DEBT_PAYMENT);
        INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), "1");
        INV_RECEIPT_SET_NUMBER(receipt.get(), "118");
        inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "300.00", "500.00"));
        return receipt;
    }
};

TEST_F(EntityPrintingTest, SaleTicketFromTheSalesOwnDocument) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    SalePtr sale = numbered_sale();
    Err err = errNone;
    // The sale's JSON document must be built before printing. Without this call the print fails,
    // as DocumentNotBuiltIsNotPrinted shows.
    ASSERT_NE(inv_sale_to_json(sale.get(), &err), nullptr);
    ASSERT_EQ(err, errNone);
    Printed printed =
        capture([&](Err *e) { return contr_print_print_out_sale_ticket(sale.get(), props_, e); });
    ASSERT_EQ(printed.result, 1) << printed.err_stream;
    // Item lines fill 40 columns: "Polo azul" (9) plus 26 spaces plus "10.00" (5), and "Gorra" (5)
    // plus 31 spaces plus "5.00" (4).
    EXPECT_EQ(escpos_decode(printed.bytes),
              receipt("[size 1][bold]\"                 TICKET                 \"[/bold]\n"
                      "[size 0]\"Fecha: 2024-03-01\"\n"
                      "[size 0]\"Cliente: Marta Gomez\"\n"
                      "[size 0]\"Polo azul" +
                      std::string(21 + 5, ' ') + "10.00\"\n" + "[size 0]\"Gorra" +
                      std::string(25 + 6, ' ') + "5.00\"\n" + "[size 1][bold]\"TOTAL\"[/bold]\"" +
                      std::string(29, ' ') + "15.00\"\n"));
}

TEST_F(EntityPrintingTest, CustomerPaidTicketFromTheReceiptsOwnDocument) {
    store_template(CUSTOMER_PAID_TICKET_TEMPLATE, data_file("customer_paid_ticket.tpl"));
    ReceiptPtr receipt = debt_payment();
    ASSERT_NE(inv_receipt_to_json(receipt.get()), nullptr);
    Printed printed = capture([&](Err *e) {
        return contr_print_print_out_customer_paid_ticket(receipt.get(), props_, e);
    });
    ASSERT_EQ(printed.result, 1) << printed.err_stream;
    std::string lines = escpos_decode(printed.bytes);
    // Only chosen lines are looked for, and a failure prints the whole decoded ticket.
    for (const std::string &line :
         {"\n[size 0]\"Recibo: 118\"\n"s, "\n[size 0]\"Cliente: Marta Gomez\"\n"s,
          "\n[size 0]\"CASH" + std::string(30, ' ') + "300.00\"\n",
          "\"" + std::string(28, ' ') + "150.00\"\n",
          "[size 1][bold]\"TOTAL\"[/bold]\"" + std::string(29, ' ') + "300.00\"\n"})
        EXPECT_NE(lines.find(line), std::string::npos) << line << "\nin:\n" << lines;
}

TEST_F(EntityPrintingTest, DocumentNotBuiltIsNotPrinted) {
    store_template(PRINTER_TICKET_TEMPLATE, data_file("printer_ticket.tpl"));
    store_template(CUSTOMER_PAID_TICKET_TEMPLATE, data_file("customer_paid_ticket.tpl"));
    SalePtr sale = numbered_sale();
    // Without a built document the sale print returns 0 with the sale's printing number and its
    // writing-problem text.
    Printed printed =
        capture([&](Err *e) { return contr_print_print_out_sale_ticket(sale.get(), props_, e); });
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrSaleErrPrintingIssue);
    EXPECT_EQ(error_text(), "sale: problem when writing on printer");

    ReceiptPtr receipt = debt_payment();
    printed = capture([&](Err *e) {
        return contr_print_print_out_customer_paid_ticket(receipt.get(), props_, e);
    });
    EXPECT_EQ(printed.result, 0);
    EXPECT_EQ(printed.err, contrCustomerPaidErrPrintingIssue);
    EXPECT_EQ(error_text(), "customer_paid: problem when writing on printer");
    // Neither failed print created the port file.
    EXPECT_FALSE(port_exists());
}

} // namespace
