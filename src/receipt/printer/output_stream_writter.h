#pragma once

// The byte writer of a receipt printer: it owns the open port and remembers whether any
// write failed. The port is any name that opens for writing: a printer device such as
// /dev/usb/lp0, a serial port, or an ordinary file that captures the bytes.
//
// The stream is unbuffered, so every write reaches the port at once and a refused write is
// seen by the call that made it. A failed write (or a failed close) is reported on the
// error stream and sets the problem flag, which is never cleared; the writer keeps
// accepting writes after a failure so that a receipt is always ended and cut.

#include <cstddef>
#include <cstdio>

struct output_stream_writter_s {
    std::FILE *fp;            // the open port; null while closed
    char *filename;           // a private copy of the port name
    int flag_problem_writing; // 1 once any write or close failed
};
typedef struct output_stream_writter_s *output_stream_writter_t;

// A closed writer on a copy of `filename` (null when the copy cannot be made);
// null when memory runs out.
output_stream_writter_t output_stream_writter_alloc(const char *filename);
// Accepts null; closes the port first.
void output_stream_writter_free(output_stream_writter_t writer);

// Opens the named port for writing bytes ("wb"). 1 when it opened the port now; 0 when it
// was open already, has no name, or the open failed (reported on the error stream).
int output_stream_writter_open(output_stream_writter_t writer);
int output_stream_writter_is_open(output_stream_writter_t writer);
// Closes the port; the writer can be opened again. A failed close sets the problem flag.
void output_stream_writter_close(output_stream_writter_t writer);

// Writes the text's bytes up to its terminating zero. Nothing for a null or empty text or
// a closed writer.
void output_stream_writter_write(output_stream_writter_t writer, const char *text);
// Writes exactly `length` bytes, zero bytes included. Nothing for length 0 or less, null
// bytes, or a closed writer.
void output_stream_writter_write_esc_pos_command(output_stream_writter_t writer, const char *bytes,
                                                 int length);

// 1 once any write failed; 0 for a null writer.
int output_stream_writter_get_flag_problem_writing(output_stream_writter_t writer);
