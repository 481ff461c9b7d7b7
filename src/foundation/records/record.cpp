#include "foundation/records/record.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/text/strtools.h"

// A row is one block: the row itself, then its values, then the texts it was
// made with, one after another (in the storage the row was made in, or on the
// heap). A value points at one of those texts, or at a text appended or
// updated later, an allocation of its own listed in `own_texts`. Values
// appended beyond the room the row was made with move to an array of their
// own, from the same memory.
struct record_s {
    record_s(std::pmr::memory_resource *memory, bool in_storage, value_s *values, int count)
        : values(values), count(count), room(count), memory(memory), in_storage(in_storage) {}
    ~record_s() {
        for (char *text : own_texts)
            my_strdup_free(text);
        if (values_apart) memory->deallocate(values, static_cast<size_t>(room) * sizeof(value_s));
    }
    record_s(const record_s &) = delete;
    record_s &operator=(const record_s &) = delete;

    value_s *values;
    int count;
    int room;
    std::pmr::memory_resource *memory; // the storage the row lies in, or the heap's
    const bool in_storage;
    bool values_apart = false; // `values` is an array of its own, not in the row's block
    std::vector<char *> own_texts;
};

namespace {

value_s *column_at(record_t record, int pos) {
    if (record == nullptr || pos <= 0 || pos > record->count) return nullptr;
    return &record->values[pos - 1];
}

// Makes `text` (null: none) one of the row's own texts in place of the
// value's former text, which is released when it was one of them.
bool give_own_text(record_t record, value_s &value, char *text) {
    try {
        if (text != nullptr) record->own_texts.push_back(text);
    } catch (const std::bad_alloc &) {
        return false;
    }
    auto former = std::find(record->own_texts.begin(), record->own_texts.end(), value.item);
    if (value.item != nullptr && former != record->own_texts.end()) {
        my_strdup_free(*former);
        record->own_texts.erase(former);
    }
    value.item = text;
    return true;
}

// Room for one more value; false when memory runs out.
bool make_room(record_t record) {
    if (record->count < record->room) return true;
    const int room = std::max(4, record->room * 2);
    value_s *values = nullptr;
    try {
        values = static_cast<value_s *>(record->memory->allocate(
            static_cast<size_t>(room) * sizeof(value_s), alignof(value_s)));
    } catch (const std::bad_alloc &) {
        return false;
    }
    std::copy(record->values, record->values + record->count, values);
    if (record->values_apart)
        record->memory->deallocate(record->values,
                                   static_cast<size_t>(record->room) * sizeof(value_s));
    record->values = values;
    record->room = room;
    record->values_apart = true;
    return true;
}

// The row made in `memory` (a record set's storage when `in_storage`, else on
// the heap, `memory` then being the heap's for values appended) with copies
// of `texts` of lengths `lengths`. A text given again right after itself (the
// same pointer) is kept once.
record_t make_row(std::pmr::memory_resource *memory, bool in_storage, int count,
                  const char *const *texts, const size_t *lengths) {
    size_t text_bytes = 0;
    const char *before = nullptr;
    for (int i = 0; i < count; ++i) {
        const char *text = texts[i];
        if (text != nullptr && text != before) text_bytes += lengths[i] + 1;
        before = text;
    }
    const size_t bytes =
        sizeof(record_s) + static_cast<size_t>(count) * sizeof(value_s) + text_bytes;
    void *block = nullptr;
    try {
        block = in_storage ? memory->allocate(bytes, alignof(record_s))
                           : ::operator new(bytes, std::nothrow);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    if (block == nullptr) return nullptr;
    auto *values = reinterpret_cast<value_s *>(static_cast<char *>(block) + sizeof(record_s));
    record_t record = new (block) record_s(memory, in_storage, values, count);
    char *next = reinterpret_cast<char *>(values + count);
    char *copy = nullptr; // of the text before
    before = nullptr;
    for (int i = 0; i < count; ++i) {
        const char *text = texts[i];
        if (text != before) {
            copy = nullptr;
            if (text != nullptr) {
                const size_t length = lengths[i] + 1;
                copy = static_cast<char *>(memcpy(next, text, length));
                next += length;
            }
            before = text;
        }
        values[i].item = copy;
    }
    return record;
}

// make_row measuring the texts first, when their lengths are not given.
record_t make_row(std::pmr::memory_resource *memory, bool in_storage, int count,
                  const char *const *texts) {
    count = std::max(count, 0);
    // The lengths are kept on the stack for the usual number of columns.
    constexpr int k_kept = 64;
    size_t kept[k_kept];
    std::vector<size_t> many;
    size_t *lengths = kept;
    if (count > k_kept) {
        try {
            many.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
        lengths = many.data();
    }
    for (int i = 0; i < count; ++i)
        lengths[i] = texts[i] != nullptr ? strlen(texts[i]) : 0;
    return make_row(memory, in_storage, count, texts, lengths);
}

} // namespace

int text_char_count(const char *text) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char *p = text; *p != '\0'; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    return count;
}

value_t column_alloc(const char *text) {
    auto value = static_cast<value_t>(calloc(1, sizeof(value_s)));
    if (value == nullptr || text == nullptr) return value;
    value->item = strdup(text);
    if (value->item == nullptr) {
        free(value);
        return nullptr;
    }
    return value;
}

void column_free(value_t value) {
    if (value == nullptr) return;
    my_strdup_free(value->item);
    free(value);
}

record_t record_alloc() {
    return make_row(std::pmr::new_delete_resource(), false, 0, nullptr);
}

record_t record_from_texts(int count, const char *const *texts) {
    return make_row(std::pmr::new_delete_resource(), false, count, texts);
}

record_t record_from_texts_in(std::pmr::memory_resource *storage, int count,
                              const char *const *texts, const size_t *lengths) {
    return lengths != nullptr ? make_row(storage, true, std::max(count, 0), texts, lengths)
                              : make_row(storage, true, count, texts);
}

void record_free(record_t record) {
    if (record == nullptr) return;
    // A row in storage holds no memory of its own until a text or a value is
    // added or a text updated: the storage releases the rest.
    if (record->in_storage && record->own_texts.capacity() == 0 && !record->values_apart) return;
    const bool in_storage = record->in_storage;
    record->~record_s();
    if (!in_storage) ::operator delete(record);
}

int record_insert(record_t record, value_t value) {
    if (record == nullptr || value == nullptr || !make_room(record)) return 0;
    value_s &added = record->values[record->count];
    added.item = nullptr;
    if (value->item != nullptr && !give_own_text(record, added, value->item)) return 0;
    ++record->count;
    free(value);
    return 1;
}

int record_columns_count(record_t record) {
    return record != nullptr ? record->count : 0;
}

const char *record_column_value(record_t record, int pos) {
    value_s *value = column_at(record, pos);
    return value != nullptr ? value->item : nullptr;
}

int record_update_column(record_t record, int pos, const char *text) {
    value_s *value = column_at(record, pos);
    if (value == nullptr) return 1;
    char *copy = text != nullptr ? strdup(text) : nullptr;
    if (copy == nullptr) {
        give_own_text(record, *value, nullptr);
        return 1;
    }
    if (give_own_text(record, *value, copy)) return 0;
    free(copy);
    return 1;
}

record_t record_clone(record_t record) {
    if (record_columns_count(record) == 0) return nullptr;
    std::vector<const char *> texts;
    texts.reserve(static_cast<size_t>(record->count));
    for (int i = 0; i < record->count; ++i)
        texts.push_back(record->values[i].item);
    return record_from_texts(record->count, texts.data());
}
