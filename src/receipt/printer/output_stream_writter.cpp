/*
 * Implements the writer declared in its header on a C stdio stream. Alloc and free manage the name
 * copy, open and close manage the stream, and both write calls end in write_bytes. write_bytes
 * compares the count that fwrite returns with the length asked for, and any difference sets the
 * problem flag.
 */
#include "receipt/printer/output_stream_writter.h"

#include <cstdlib>
#include <cstring>

namespace {

// Any short count sets the flag, not only a count of zero. clearerr resets the stream's error
// indicator so that the next write is tried afresh and judged only by its own count.
void write_bytes(output_stream_writter_t writer, const char *bytes, size_t length,
                 const char *who) {
    size_t count = std::fwrite(bytes, 1, length, writer->fp);
    if (count != length) {
        std::fprintf(stderr, "%s count=%d len=%d\n", who, static_cast<int>(count),
                     static_cast<int>(length));
        writer->flag_problem_writing = 1;
        std::clearerr(writer->fp);
    }
}

} // namespace

output_stream_writter_t output_stream_writter_alloc(const char *filename) {
    auto *writer =
        static_cast<output_stream_writter_t>(std::calloc(1, sizeof(output_stream_writter_s)));
    if (!writer) return nullptr;
    // If strdup fails, filename stays null and every later open returns 0.
    if (filename) writer->filename = strdup(filename);
    return writer;
}

void output_stream_writter_free(output_stream_writter_t writer) {
    if (!writer) return;
    output_stream_writter_close(writer);
    std::free(writer->filename);
    std::memset(writer, 0, sizeof(*writer));
    std::free(writer);
}

int output_stream_writter_open(output_stream_writter_t writer) {
    // A second open of an open writer returns 0 and keeps the first stream.
    if (!writer || writer->fp || !writer->filename) return 0;
    writer->fp = std::fopen(writer->filename, "wb");
    if (!writer->fp) {
        std::fprintf(stderr, "output_stream_writter_open Err opening file %s\n", writer->filename);
        return 0;
    }
    // Unbuffered: a port that refuses bytes is noticed by the write that sent them.
    std::setvbuf(writer->fp, nullptr, _IONBF, 0);
    return 1;
}

int output_stream_writter_is_open(output_stream_writter_t writer) {
    return writer && writer->fp ? 1 : 0;
}

void output_stream_writter_close(output_stream_writter_t writer) {
    if (!writer || !writer->fp) return;
    if (std::fclose(writer->fp) != 0) {
        std::fprintf(stderr, "output_stream_writter_close Err closing file %s\n",
                     writer->filename ? writer->filename : "");
        writer->flag_problem_writing = 1;
    }
    // fp is cleared even after a failed close, because fclose releases the stream either way; the
    // writer can then be opened again.
    writer->fp = nullptr;
}

void output_stream_writter_write(output_stream_writter_t writer, const char *text) {
    // An empty text returns before fwrite, so it never touches the problem flag.
    if (!writer || !writer->fp || !text || !*text) return;
    write_bytes(writer, text, std::strlen(text), "output_stream_writter_write");
}

void output_stream_writter_write_esc_pos_command(output_stream_writter_t writer, const char *bytes,
                                                 int length) {
    if (!writer || !writer->fp || !bytes || length <= 0) return;
    write_bytes(writer, bytes, static_cast<size_t>(length),
                "output_stream_writter_write_esc_pos_command");
}

int output_stream_writter_get_flag_problem_writing(output_stream_writter_t writer) {
    return writer ? writer->flag_problem_writing : 0;
}
