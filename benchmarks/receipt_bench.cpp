// The receipt of a ten-line sale: compiling and running the ticket template
// against the sale's document, and printing the result to a file as ESC/POS
// bytes. Baselines in the same run: reading the sale's JSON document (what
// any merge must do at least) for the template, and writing the same bytes to
// the same file with stdio for the print. `vs_baseline` is the ratio.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_store.h"
#include "foundation/config/properties.h"
#include "foundation/json/json.h"
#include "receipt/printing/contr_print.h"

namespace {

// Reads the whole file in binary mode, so no line endings are translated. It loads both the
// template and the bytes the print wrote back.
std::string file_text(const char *path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

const std::string &ticket_template() {
    // A function-local static, so the template file is read once, on first use, and never inside
    // the timed loops.
    static const std::string text =
        file_text(TENDALUX_SOURCE_DIR "/tests/receipt/printing/data/printer_ticket.tpl");
    return text;
}

// The document of a sale of ten lines, as the sale's receipt document has it.
const std::string &ten_line_document() {
    // Built once by the lambda. Lines after the first get a leading comma. For an odd i, such as
    // 1, the multiply is 2 and the amount is 49+50 and 90-10, giving "99.80". For an even i it is
    // 1 and "49.90".
    static const std::string text = [] {
        std::string lines;
        for (int i = 1; i <= 10; ++i) {
            char line[256];
            // snprintf never writes past the 256 bytes of line, whatever the values.
            std::snprintf(line, sizeof line,
                          "%s{\"print_multiply\":\"%d\",\"print_name\":\"CAMISA SLIM ALGODON "
                          "%02d\",\"print_tax\":\"7.61\",\"print_price\":\"49.90\","
                          "\"print_amount\":\"%d.%02d\"}",
                          i > 1 ? "," : "", 1 + i % 2, i, 49 + (i % 2) * 50, 90 - (i % 2) * 10);
            lines += line;
        }
        return "{\"ticket\":{\"info\":{\"print_articles_count\":\"15\",\"print_date\":\"2024-03-"
               "15 10:42:07\",\"print_id\":\"00042\",\"print_total\":\"748.50\","
               "\"print_user_id\":\"3\",\"print_hostname\":\"caja-1\"},\"customer\":{\"has_info\":"
               "\"1\",\"print_id\":\"7\",\"print_name\":\"ROSA QUISPE\"},\"get_lines\":[" +
               lines +
               "],\"get_payments\":[{\"pmt_type\":\"1\",\"pmt_name\":\"CASH\",\"pmt_total\":\"748."
               "50\",\"pmt_tendered\":\"750.00\",\"pmt_change\":\"1.50\"}]}}";
    }();
    return text;
}

// Runs the merge once, outside any timing, to give the print benchmark its input text. The merge's
// error code is not checked.
std::string merged() {
    buffer_t output = buffer_alloc(0);
    Err err = errNone;
    _contr_print_merge(ten_line_document().c_str(), ticket_template().c_str(), output, &err);
    // The length is checked first, so a merge that wrote nothing gives an empty string.
    std::string text = buffer_len(output) ? buffer_ptr(output) : "";
    buffer_free(output);
    return text;
}

void BM_ReceiptTemplate(benchmark::State &state) {
    // The floor is decoding the sale's document and freeing it.
    const double baseline =
        mean_seconds([] { json_delete(json_decode(ten_line_document().c_str())); }, 200);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A fresh buffer is used for each merge. It is freed before the result is checked, so the
        // early return leaves nothing allocated.
        buffer_t output = buffer_alloc(0);
        Err err = errNone;
        const int ran = _contr_print_merge(ten_line_document().c_str(), ticket_template().c_str(),
                                           output, &err);
        buffer_free(output);
        if (!ran) return state.SkipWithError("the template did not run");
    }
    // Mean time per merge divided by the floor. For example, 40 µs against an 8 µs decode reports
    // 5.
    state.counters["vs_baseline"] = per_iteration(state, start) / baseline;
}
BENCHMARK(BM_ReceiptTemplate)->Unit(benchmark::kMicrosecond);

void BM_ReceiptPrintToFile(benchmark::State &state) {
    char name[] = "/tmp/tendalux-ticket-XXXXXX";
    // mkstemp creates the file under a unique name. The descriptor is closed at once because the
    // printer opens the file by name, through machine_printer_port.
    const int fd = mkstemp(name);
    if (fd < 0) return state.SkipWithError("no file");
    close(fd);
    properties_set_t props = properties_list_alloc();
    properties_list_set(props, "machine_is_printing", "true");
    properties_list_set(props, "machine_printer_type", "epson");
    properties_list_set(props, "machine_printer_port", name);
    const std::string output = merged();
    Err err = errNone;
    // This untimed first print writes the file, so the bytes read back are exactly what each timed
    // print writes. They size the stdio floor.
    _contr_print_to_esc_pos(props, output.c_str(), &err);
    const std::string bytes = file_text(name);
    const double baseline = mean_seconds(
        [&] {
            FILE *file = std::fopen(name, "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        },
        200);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        if (!_contr_print_to_esc_pos(props, output.c_str(), &err)) {
            state.SkipWithError("the print failed");
            break;
        }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["vs_baseline"] = per_iteration(state, start) / baseline;
    properties_list_free(props);
    std::remove(name);
}
BENCHMARK(BM_ReceiptPrintToFile)->Unit(benchmark::kMicrosecond);

} // namespace
