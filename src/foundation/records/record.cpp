#include "foundation/records/record.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/text/strtools.h"

// A row's values point at the texts it was made with, which lie one after
// another in `block` (or in the storage the row was made in), or at a text
// appended or updated later, an allocation of its own listed in `own_texts`.
struct record_s {
    explicit record_s(std::pmr::memory_resource *storage, bool in_storage)
        : values(storage), made_in_storage(in_storage) {}
    ~record_s() {
        for (char *text : own_texts)
            my_strdup_free(text);
        free(block);
    }
    record_s(const record_s &) = delete;
    record_s &operator=(const record_s &) = delete;

    std::pmr::vector<value_s> values;
    char *block = nullptr;
    std::vector<char *> own_texts;
    const bool made_in_storage; // the row itself lies in the storage of `values`
};

namespace {

value_s *column_at(record_t record, int pos) {
    if (record == nullptr || pos <= 0 || static_cast<size_t>(pos) > record->values.size())
        return nullptr;
    return &record->values[static_cast<size_t>(pos - 1)];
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

// The row made in `storage` with copies of `texts`, each `lengths[i]` bytes
// and its end (without lengths: measured here).
record_t make_row(std::pmr::memory_resource *storage, bool in_storage, int count,
                  const char *const *texts, const size_t *lengths) {
    const auto bytes = [texts, lengths](size_t i) -> size_t {
        if (texts[i] == nullptr) return 0;
        return (lengths != nullptr ? lengths[i] : strlen(texts[i])) + 1;
    };
    try {
        std::pmr::polymorphic_allocator<record_s> allocator(storage);
        record_t record = in_storage ? allocator.new_object<record_s>(storage, true)
                                     : new record_s(std::pmr::new_delete_resource(), false);
        record->values.resize(static_cast<size_t>(std::max(count, 0)), value_s{nullptr});
        size_t size = 0;
        for (size_t i = 0; i < record->values.size(); ++i)
            size += bytes(i);
        char *next = nullptr;
        if (size > 0 && in_storage) {
            next = static_cast<char *>(storage->allocate(size, 1));
        } else if (size > 0 &&
                   (next = record->block = static_cast<char *>(malloc(size))) == nullptr) {
            delete record;
            return nullptr;
        }
        for (size_t i = 0; i < record->values.size(); ++i) {
            if (texts[i] == nullptr) continue;
            const size_t size_of_text = bytes(i);
            memcpy(next, texts[i], size_of_text);
            record->values[i].item = next;
            next += size_of_text;
        }
        return record;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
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
    return make_row(std::pmr::new_delete_resource(), false, 0, nullptr, nullptr);
}

record_t record_from_texts(int count, const char *const *texts) {
    return make_row(std::pmr::new_delete_resource(), false, count, texts, nullptr);
}

record_t record_from_texts_in(std::pmr::memory_resource *storage, int count,
                              const char *const *texts, const size_t *lengths) {
    return make_row(storage, true, count, texts, lengths);
}

void record_free(record_t record) {
    if (record == nullptr) return;
    if (record->made_in_storage)
        record->~record_s();
    else
        delete record;
}

int record_insert(record_t record, value_t value) {
    if (record == nullptr || value == nullptr) return 0;
    try {
        record->values.push_back(value_s{nullptr});
    } catch (const std::bad_alloc &) {
        return 0;
    }
    if (value->item != nullptr && !give_own_text(record, record->values.back(), value->item)) {
        record->values.pop_back();
        return 0;
    }
    free(value);
    return 1;
}

int record_columns_count(record_t record) {
    return record != nullptr ? static_cast<int>(record->values.size()) : 0;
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
    texts.reserve(record->values.size());
    for (const value_s &value : record->values)
        texts.push_back(value.item);
    return record_from_texts(static_cast<int>(texts.size()), texts.data());
}
