#pragma once
// Growable byte buffer with a read position and a write position.
//
// SQL texts, JSON documents, id lists and messages are composed here. The
// content is the bytes from `offset` to `end`; it becomes a text only when it
// ends with a zero byte:
//  - a composed text is terminated with buffer_append_space(b, 1); the zero
//    byte then belongs to the content and buffer_len counts it;
//  - to append after a terminated content, drop that byte first with
//    buffer_consume_end(b, 1) (the same call drops a trailing separator);
//  - after buffer_replace_str the content ends with exactly one zero byte;
//    after the formatted writes it ends with the text itself and the zero byte
//    follows outside the content.
//
// Capacity rules: a capacity below 16 becomes 16; an append always leaves at
// least one free byte after the content (offset <= end < count); when the
// storage is short, the unread content is first moved to the front if more
// than half of the storage lies before the read position, otherwise the
// storage grows by the requested length plus 16 bytes.

#include <cstdarg>
#include <cstddef>

#define DEFAULT_ARRAY_SIZE 64

struct buffer_s {
    char *chunk;   // the storage, owned by the buffer (std::malloc'd)
    size_t count;  // capacity of chunk in bytes
    size_t offset; // read position: the content starts at chunk + offset
    size_t end;    // write position: the content ends before chunk + end
};
typedef struct buffer_s *buffer_t;

// New empty buffer with capacity max(capacity, 16); the storage is not
// zero-filled. Null when memory runs out.
buffer_t buffer_alloc(size_t capacity);
// Accepts null; releases the storage and the record.
void buffer_free(buffer_t b);
// Adopts `storage` (which must come from std::malloc and is released by the
// buffer) with the given capacity, releasing the old storage and emptying the
// buffer. Does nothing when the storage is null or the capacity 0.
void buffer_attach(buffer_t b, char *storage, size_t capacity);

// The capacity (0 for a null buffer).
size_t buffer_count(buffer_t b);
// Empties the content (offset = end = 0); capacity and bytes stay.
void buffer_clear(buffer_t b);

// Appends. When the storage cannot grow, the buffer is left unchanged and
// buffer_append_space returns null.
void buffer_append(buffer_t b, const void *data, size_t length);
void buffer_append_single(buffer_t b, char byte);
// The text's bytes without its terminating zero; a null text is ignored.
void buffer_append_string(buffer_t b, const char *text);
// Appends `length` zero bytes and returns their address.
char *buffer_append_space(buffer_t b, size_t length);

// Replace the content with the formatted text, starting again at position 0;
// the zero byte follows outside the content. A null format does nothing. When
// memory runs out the buffer is left empty.
void buffer_sprint_string(buffer_t b, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
void buffer_vsprint_string(buffer_t b, const char *format, va_list args)
    __attribute__((format(printf, 2, 0)));

// end - offset (0 for a null buffer).
size_t buffer_len(buffer_t b);
// chunk + offset: the start of the content (null for a null buffer).
char *buffer_ptr(buffer_t b);
// chunk + offset + position.
char *buffer_pos(buffer_t b, size_t position);

// Copies up to `length` bytes from the read position into `destination` and
// advances the read position by as many. Never reads past the content: when
// fewer than `length` bytes are there, only those are copied. Returns the
// number of bytes copied, so a caller that must have them all compares it with
// `length`.
size_t buffer_get(buffer_t b, void *destination, size_t length);
// Fills the whole storage (all `count` bytes) with `value`.
void buffer_set(buffer_t b, int value);
// Drop up to n bytes from the front (offset += n) / from the end (end -= n).
// Like buffer_get, they never pass the other end of the content: when fewer
// than n bytes are there, only those are dropped. Return the number of bytes
// dropped (0 for a null buffer).
size_t buffer_consume(buffer_t b, size_t n);
size_t buffer_consume_end(buffer_t b, size_t n);

// Replaces the FIRST occurrence of `placeholder` in the content (searched up
// to the first zero byte) by `replacement`; the content then ends with exactly
// one zero byte. When the placeholder is absent the content is untouched (no
// zero byte is added). A null replacement counts as the empty text. Returns
// buffer_ptr.
char *buffer_replace_str(buffer_t b, const char *placeholder, const char *replacement);
