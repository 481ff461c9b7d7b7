#include "foundation/records/record.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "foundation/text/strtools.h"

// A row is one block: the row itself, then one offset per value, then the
// texts it was made with, one after another (in the storage the row was made
// in, or on the heap). A value's offset is where its text lies from the start
// of the block, 0 for an SQL NULL, or k_own_text for a text appended or
// updated later: an allocation of the row's own, listed in `own` with the
// value's position. Four bytes a value instead of a pointer keep a report's
// rows small. Values appended beyond the room the row was made with move to
// an array of offsets of their own, from the same memory.
struct record_s {
    record_s(std::pmr::memory_resource *memory, bool in_storage, uint32_t *offsets, int count)
        : offsets(offsets), memory(memory), count(count), room(count), in_storage(in_storage) {}
    ~record_s() {
        if (own != nullptr)
            for (const auto &[position, text] : *own)
                my_strdup_free(text);
        delete own;
        if (offsets_apart)
            memory->deallocate(offsets, static_cast<size_t>(room) * sizeof(uint32_t),
                               alignof(uint32_t));
    }
    record_s(const record_s &) = delete;
    record_s &operator=(const record_s &) = delete;

    uint32_t *offsets;
    std::pmr::memory_resource *memory; // the storage the row lies in, or the heap's
    int count;
    int room;
    const bool in_storage;
    bool offsets_apart = false; // `offsets` is an array of its own, not in the row's block
    std::vector<std::pair<int, char *>> *own = nullptr; // the texts of its own, by position
};

namespace {

constexpr uint32_t k_own_text = 1; // no text of the block lies at 1: the row is there

// Where value `index` (from 0) finds its text of its own in `own`.
std::pair<int, char *> *own_entry(record_t record, int index) {
    if (record->own == nullptr) return nullptr;
    for (auto &entry : *record->own)
        if (entry.first == index) return &entry;
    return nullptr;
}

const char *text_at(record_t record, int index) {
    const uint32_t offset = record->offsets[index];
    if (offset == 0) return nullptr;
    if (offset == k_own_text) return own_entry(record, index)->second;
    return reinterpret_cast<const char *>(record) + offset;
}

// Makes `text` (null: none) the text of value `index`, a text of the row's
// own, releasing the value's former text when it was one of them.
bool give_own_text(record_t record, int index, char *text) {
    std::pair<int, char *> *entry = own_entry(record, index);
    if (entry != nullptr) {
        my_strdup_free(entry->second);
        if (text != nullptr) {
            entry->second = text;
        } else {
            *entry = record->own->back();
            record->own->pop_back();
        }
    } else if (text != nullptr) {
        try {
            if (record->own == nullptr) record->own = new std::vector<std::pair<int, char *>>;
            record->own->emplace_back(index, text);
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    record->offsets[index] = text != nullptr ? k_own_text : 0;
    return true;
}

// Room for one more value; false when memory runs out.
bool make_room(record_t record) {
    if (record->count < record->room) return true;
    const int room = std::max(4, record->room * 2);
    uint32_t *offsets = nullptr;
    try {
        offsets = static_cast<uint32_t *>(record->memory->allocate(
            static_cast<size_t>(room) * sizeof(uint32_t), alignof(uint32_t)));
    } catch (const std::bad_alloc &) {
        return false;
    }
    std::copy(record->offsets, record->offsets + record->count, offsets);
    if (record->offsets_apart)
        record->memory->deallocate(record->offsets,
                                   static_cast<size_t>(record->room) * sizeof(uint32_t),
                                   alignof(uint32_t));
    record->offsets = offsets;
    record->room = room;
    record->offsets_apart = true;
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
    const size_t first_text = sizeof(record_s) + static_cast<size_t>(count) * sizeof(uint32_t);
    const size_t bytes = first_text + text_bytes;
    if (bytes > UINT32_MAX) return nullptr;
    void *block = nullptr;
    try {
        block = in_storage ? memory->allocate(bytes, alignof(record_s))
                           : ::operator new(bytes, std::nothrow);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    if (block == nullptr) return nullptr;
    auto *offsets = reinterpret_cast<uint32_t *>(static_cast<char *>(block) + sizeof(record_s));
    record_t record = new (block) record_s(memory, in_storage, offsets, count);
    auto next = static_cast<uint32_t>(first_text);
    uint32_t copy = 0; // the offset of the text before
    before = nullptr;
    for (int i = 0; i < count; ++i) {
        const char *text = texts[i];
        if (text != before) {
            copy = 0;
            if (text != nullptr) {
                const size_t length = lengths[i] + 1;
                memcpy(static_cast<char *>(block) + next, text, length);
                copy = next;
                next += static_cast<uint32_t>(length);
            }
            before = text;
        }
        offsets[i] = copy;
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
    if (record->in_storage && record->own == nullptr && !record->offsets_apart) return;
    const bool in_storage = record->in_storage;
    record->~record_s();
    if (!in_storage) ::operator delete(record);
}

int record_insert(record_t record, value_t value) {
    if (record == nullptr || value == nullptr || !make_room(record)) return 0;
    record->offsets[record->count] = 0;
    if (value->item != nullptr && !give_own_text(record, record->count, value->item)) return 0;
    ++record->count;
    free(value);
    return 1;
}

int record_columns_count(record_t record) {
    return record != nullptr ? record->count : 0;
}

const char *record_column_value(record_t record, int pos) {
    if (record == nullptr || pos <= 0 || pos > record->count) return nullptr;
    return text_at(record, pos - 1);
}

int record_update_column(record_t record, int pos, const char *text) {
    if (record == nullptr || pos <= 0 || pos > record->count) return 1;
    char *copy = text != nullptr ? strdup(text) : nullptr;
    if (copy == nullptr) {
        give_own_text(record, pos - 1, nullptr);
        return 1;
    }
    if (give_own_text(record, pos - 1, copy)) return 0;
    free(copy);
    return 1;
}

record_t record_clone(record_t record) {
    if (record_columns_count(record) == 0) return nullptr;
    std::vector<const char *> texts;
    texts.reserve(static_cast<size_t>(record->count));
    for (int i = 0; i < record->count; ++i)
        texts.push_back(text_at(record, i));
    return record_from_texts(record->count, texts.data());
}
