/*
 * A growable byte buffer. The content is the window [offset, end) inside a storage of count bytes.
 * Appends go through buffer_append_space, which first moves the unread bytes to the front and
 * grows the storage only if that is not enough. Reads and consumes advance offset or pull back end
 * without moving bytes. The formatted writes discard the window and write again from position 0.
 * buffer_replace_str rebuilds the content from a copy through the same append path.
 */
#include "foundation/text/buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The smallest storage buffer_alloc makes: a request of 0 or 10 bytes gets 16.
constexpr size_t kMinimumCapacity = 16;
constexpr size_t kGrowthSlack = 16;

// On failure realloc keeps the old storage, so the buffer keeps its content and capacity. On
// success count becomes the new capacity.
bool resize_storage(buffer_t b, size_t capacity) {
    char *storage = static_cast<char *>(std::realloc(b->chunk, capacity));
    if (storage == nullptr) return false;
    b->chunk = storage;
    b->count = capacity;
    return true;
}

// memmove is used because the old and new ranges may overlap. The length is kept: offset 10 and
// end 14 become 0 and 4.
void move_content_to_front(buffer_t b) {
    std::memmove(b->chunk, b->chunk + b->offset, b->end - b->offset);
    b->end -= b->offset;
    b->offset = 0;
}

} // namespace

buffer_t buffer_alloc(size_t capacity) {
    auto *b = static_cast<buffer_t>(std::malloc(sizeof(buffer_s)));
    if (b == nullptr) return nullptr;
    if (capacity < kMinimumCapacity) capacity = kMinimumCapacity;
    b->chunk = static_cast<char *>(std::malloc(capacity));
    if (b->chunk == nullptr) {
        std::free(b);
        return nullptr;
    }
    b->count = capacity;
    b->offset = 0;
    b->end = 0;
    return b;
}

void buffer_free(buffer_t b) {
    if (b == nullptr) return;
    std::free(b->chunk);
    std::memset(b, 0, sizeof(buffer_s));
    std::free(b);
}

void buffer_attach(buffer_t b, char *storage, size_t capacity) {
    if (b == nullptr || storage == nullptr || capacity == 0) return;
    std::free(b->chunk);
    b->chunk = storage;
    b->count = capacity;
    b->offset = 0;
    b->end = 0;
}

size_t buffer_count(buffer_t b) {
    return b == nullptr ? 0 : b->count;
}

void buffer_clear(buffer_t b) {
    b->offset = b->end = 0;
}

char *buffer_append_space(buffer_t b, size_t length) {
    // An empty content restarts at position 0, so consumed space is reused without copying.
    if (b->offset == b->end) b->offset = b->end = 0;
    for (;;) {
        // The strict test leaves at least one free byte after the content. Example: count 16, end
        // 10, length 6: 16 is not below 16, so the buffer compacts if offset exceeds 8, or else
        // grows to 16 + 6 + 16 = 38, and the loop tests again.
        if (b->end + length < b->count) {
            char *space = b->chunk + b->end;
            std::memset(space, 0, length);
            b->end += length;
            return space;
        }
        // After one compaction offset is 0, so a pass that is still short goes on to grow instead
        // of looping.
        if (b->offset > b->count / 2) {
            move_content_to_front(b);
            continue;
        }
        if (!resize_storage(b, b->count + length + kGrowthSlack)) return nullptr;
    }
}

void buffer_append(buffer_t b, const void *data, size_t length) {
    char *space = buffer_append_space(b, length);
    // A null data with a nonzero length still appends that many zero bytes, because the space is
    // reserved and zeroed before this check.
    if (space != nullptr && data != nullptr && length > 0) std::memcpy(space, data, length);
}

void buffer_append_single(buffer_t b, char byte) {
    buffer_append(b, &byte, 1);
}

void buffer_append_string(buffer_t b, const char *text) {
    if (text != nullptr) buffer_append(b, text, std::strlen(text));
}

void buffer_sprint_string(buffer_t b, const char *format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);

    // The storage is zeroed first, so zero bytes follow the text. vsnprintf returns the full
    // length even when it truncates, which lets the next branch detect overflow.
    std::memset(b->chunk, 0, b->count);
    b->offset = 0;
    int written = std::vsnprintf(b->chunk, b->count, format, args);
    if (written < 0) {
        b->end = 0;
    } else if (static_cast<size_t>(written) <= b->count - 1) {
        b->end = static_cast<size_t>(written);
    } else if (resize_storage(b, static_cast<size_t>(written) + 1)) {
        std::vsnprintf(b->chunk, b->count, format, again);
        b->end = static_cast<size_t>(written);
    } else {
        b->chunk[0] = '\0';
        b->end = 0;
    }
    va_end(again);
    va_end(args);
}

void buffer_vsprint_string(buffer_t b, const char *format, va_list args) {
    if (format == nullptr) return;
    va_list measure;
    va_copy(measure, args);
    // Measuring with a null target writes nothing. It runs on a copy so that args stays usable for
    // the real write.
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        b->offset = b->end = 0;
        return;
    }
    auto needed = static_cast<size_t>(length);
    b->offset = 0;
    if (needed > b->count - 1) {
        // The storage grows to length + 2. On failure a message goes to stderr and the content is
        // left empty at position 0.
        if (!resize_storage(b, needed + 2)) {
            std::fputs("buffer_vsprint_string non memory\n", stderr);
            b->end = 0;
            return;
        }
    }
    std::memset(b->chunk, 0, b->count);
    va_list write;
    va_copy(write, args);
    std::vsnprintf(b->chunk, b->count, format, write);
    va_end(write);
    b->end = needed;
}

size_t buffer_len(buffer_t b) {
    return b == nullptr ? 0 : b->end - b->offset;
}

char *buffer_ptr(buffer_t b) {
    return b == nullptr ? nullptr : b->chunk + b->offset;
}

char *buffer_pos(buffer_t b, size_t position) {
    return b == nullptr ? nullptr : b->chunk + b->offset + position;
}

size_t buffer_get(buffer_t b, void *destination, size_t length) {
    size_t available = buffer_len(b);
    // Example: with 3 bytes available and 10 asked, 3 are copied and offset advances by 3. A null
    // buffer copies nothing.
    size_t copied = length < available ? length : available;
    if (copied > 0) std::memcpy(destination, b->chunk + b->offset, copied);
    if (b != nullptr) b->offset += copied;
    return copied;
}

void buffer_set(buffer_t b, int value) {
    std::memset(b->chunk, value, b->count);
}

size_t buffer_consume(buffer_t b, size_t n) {
    const size_t dropped = std::min(n, buffer_len(b));
    if (b != nullptr) b->offset += dropped;
    return dropped;
}

size_t buffer_consume_end(buffer_t b, size_t n) {
    const size_t dropped = std::min(n, buffer_len(b));
    if (b != nullptr) b->end -= dropped;
    return dropped;
}

char *buffer_replace_str(buffer_t b, const char *placeholder, const char *replacement) {
    if (b == nullptr) return nullptr;
    if (placeholder == nullptr) return buffer_ptr(b);

    // The content as a text: it ends at its first zero byte.
    std::string text(buffer_ptr(b), buffer_len(b));
    // Everything from the first zero byte on is cut here and is lost when the content is rebuilt.
    text.resize(std::strlen(text.c_str()));

    size_t at = text.find(placeholder);
    if (at == std::string::npos) return buffer_ptr(b);

    // The replacement may point into the content we are about to overwrite.
    std::string value = replacement == nullptr ? std::string() : std::string(replacement);
    // Clearing lets the rebuild start at position 0 in the same storage. The pieces come from the
    // copies, so overwriting the storage does not change them.
    buffer_clear(b);
    buffer_append(b, text.data(), at);
    buffer_append(b, value.data(), value.size());
    size_t after = at + std::strlen(placeholder);
    buffer_append(b, text.data() + after, text.size() - after);
    // Example: content "id=:ID" with ":ID" and "7" becomes "id=7" plus one zero byte, and
    // buffer_len gives 5.
    buffer_append_space(b, 1);
    return buffer_ptr(b);
}
