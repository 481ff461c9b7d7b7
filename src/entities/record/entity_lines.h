#pragma once

// Documents that own lines and a receipt, on top of the entity record engine.
//
// A document keeps its lines in a lomi_list_t member that it creates in
// allocate_children() (see entity_alloc) with the line type's free function,
// and releases in its destructor; the list owns the lines.
//
//   struct inv_thing_s : entity_record_s {
//       lomi_list_t lines = nullptr;
//       inv_receipt_t receipt = nullptr;
//       bool allocate_children() {
//           lines = lomi_list_alloc(entity_killer<&inv_thing_line_free>);
//           return lines != nullptr;
//       }
//       ~inv_thing_s() override { lomi_list_free(lines); inv_receipt_free(receipt); }
//   };
//
// Header:
//   ENTITY_LINES_DECLARE(inv_thing, inv_thing_line);   // _add_line, _get_lines_count,
//                                                      // _get_line_by_position
//   int inv_thing_load_lines(inv_thing_t doc);
//   int inv_thing_save_lines(inv_thing_t doc, const char *user_id);
//   inv_thing_line_t inv_thing_get_line(inv_thing_t doc, int spd_id);
//   int inv_thing_line_cmp_key(const void *line, const void *key);
//   ENTITY_RECEIPT_DECLARE(inv_thing);                 // _set_receipt, _remove_receipt,
//                                                      // _get_receipt
// Source:
//   ENTITY_LINES_DEFINE(inv_thing, inv_thing_line, lines)
//   ENTITY_RECEIPT_DEFINE(inv_thing, receipt)
//   const entity_lines_description<inv_thing_line_s> k_thing_lines = {
//       "select id  FROM thing_line_items WHERE thing_id = PID order by 1",
//       inv_thing_line_alloc, inv_thing_line_free, inv_thing_line_load};
//   int inv_thing_load_lines(inv_thing_t d) { return entity_load_lines(d, d->lines, k_thing_lines);
//   } int inv_thing_save_lines(inv_thing_t d, const char *u) {
//       return entity_save_lines<inv_thing_line_s>(d, d->lines, thing_line_thing_id,
//           [u](inv_thing_line_t line) { return inv_thing_line_save(line, u); });
//   }
//   int inv_thing_line_cmp_key(const void *line, const void *key) {
//       return entity_cmp_int_key<inv_thing_line_s, thing_line_spd_id>(line, key);
//   }
//   inv_thing_line_t inv_thing_get_line(inv_thing_t d, int spd_id) {
//       return entity_find_line<inv_thing_line_s>(d->lines, inv_thing_line_cmp_key, spd_id);
//   }
//
// ENTITY_RECEIPT_* name inv_receipt_t and inv_receipt_free: include the receipt
// header before using them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <source_location>

#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/objects.h"

// A list release function that forwards to a typed free function.
template <auto Free> inline constexpr killer_t entity_killer = objects_killer<Free>;

inline constexpr const char *ENTITY_SAVE_LINES_FAILED =
    "Err saving lines [file %s, line %d]: \nErr\n";

// How a document reads its lines: the ids of its lines in ascending order
// ("select id  FROM ... WHERE <parent column> = PID order by 1", the document's
// id replacing PID), and the line type's own functions.
template <typename Line> struct entity_lines_description {
    const char *select_ids;
    Line *(*alloc)(conn_t conn);
    void (*free)(Line *line);
    int (*load)(Line *line, const char *id);
    // A line whose own load fails: kept as loaded, or released.
    bool keep_unloaded = true;
};

// Empties `lines` and refills it with the document's lines, each allocated and
// loaded by id (a line whose own load fails is kept, as loaded, unless the
// description says otherwise). 1 when the document has at least one line; 0
// otherwise, also when the document has no id or the query fails (the list is
// then left as it was).
template <typename Line>
int entity_load_lines(entity_record_s *doc, lomi_list_t lines,
                      const entity_lines_description<Line> &description) {
    if (!doc || !lines) return 0;
    const char *id = entity_get_data(doc, 1);
    if (!sql_is_integer(id)) return 0;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, doc->conn, description.select_ids, id, invRS_QUERY_REPLACE))
        return 0;
    lomi_list_flush(lines);
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        Line *line = description.alloc(doc->conn);
        if (!line) break;
        const int loaded = description.load(line, record_column_value(row, 1));
        if ((!loaded && !description.keep_unloaded) || !lomi_list_insert_tail(lines, line))
            description.free(line);
    }
    recordset_free(rs);
    return lomi_list_get_size(lines) > 0 ? 1 : 0;
}

// Saves the lines in order, each marked new and given the document's id in
// `parent_column`; `save` is the line type's save (a callable taking Line *).
// The first failure prints the lines diagnostic and gives 0; the lines behind
// it are not saved.
template <typename Line, typename Save>
int entity_save_lines(entity_record_s *doc, lomi_list_t lines, int parent_column, Save save,
                      std::source_location where = std::source_location::current()) {
    if (!doc) return 0;
    const int count = lomi_list_get_size(lines);
    for (int pos = 1; pos <= count; ++pos) {
        Line *line = static_cast<Line *>(lomi_list_search_by_position(lines, pos));
        entity_set_new_instance(line);
        entity_set_data(line, parent_column, entity_get_data(doc, 1));
        if (!save(line)) {
            std::fprintf(stderr, ENTITY_SAVE_LINES_FAILED, where.file_name(),
                         static_cast<int>(where.line()));
            return 0;
        }
    }
    return 1;
}

// Compare functions for lomi_list_search over lines; the key travels in the
// pointer argument. Integer form: the column read as an integer (unset or empty
// counts as 0) minus the key. Text form: 0 when the column's text (unset counts
// as "") equals the key text.
template <typename Line, int Column> int entity_cmp_int_key(const void *line, const void *key) {
    const char *value = entity_get_data(static_cast<const Line *>(line), Column);
    const long column_value = value ? std::strtol(value, nullptr, 10) : 0;
    return static_cast<int>(column_value - static_cast<long>(reinterpret_cast<intptr_t>(key)));
}

template <typename Line, int Column> int entity_cmp_text_key(const void *line, const void *key) {
    const char *value = entity_get_data(static_cast<const Line *>(line), Column);
    return std::strcmp(value ? value : "", key ? static_cast<const char *>(key) : "");
}

template <typename Line>
Line *entity_find_line(lomi_list_t lines, lomi_compare_func_t compare, intptr_t key) {
    return static_cast<Line *>(
        lomi_list_search(lines, compare, reinterpret_cast<const void *>(key)));
}

template <typename Line>
Line *entity_find_line(lomi_list_t lines, lomi_compare_func_t compare, const char *key) {
    return static_cast<Line *>(lomi_list_search(lines, compare, key));
}

// Replaces an owned child (releasing the old one unless it is the same).
template <typename T> void entity_attach_owned(T *&slot, T *child, void (*free_child)(T *)) {
    if (slot != child) free_child(slot);
    slot = child;
}

// Hands the owned child back to the caller.
template <typename T> T *entity_detach_owned(T *&slot) {
    T *child = slot;
    slot = nullptr;
    return child;
}

#define ENTITY_LINES_DECLARE(prefix, line_prefix)                                                  \
    line_e_t prefix##_add_line(prefix##_t doc, line_prefix##_t line);                              \
    int prefix##_get_lines_count(prefix##_t doc);                                                  \
    line_prefix##_t prefix##_get_line_by_position(prefix##_t doc, int position)

// The document owns an appended line; null (nothing appended) for a null
// document or line. Positions are 1-based; 0 or beyond the end give null.
#define ENTITY_LINES_DEFINE(prefix, line_prefix, member)                                           \
    line_e_t prefix##_add_line(prefix##_t doc, line_prefix##_t line) {                             \
        return doc && line ? lomi_list_insert_tail(doc->member, line) : nullptr;                   \
    }                                                                                              \
    int prefix##_get_lines_count(prefix##_t doc) {                                                 \
        return doc ? lomi_list_get_size(doc->member) : 0;                                          \
    }                                                                                              \
    line_prefix##_t prefix##_get_line_by_position(prefix##_t doc, int position) {                  \
        if (!doc || position <= 0) return nullptr;                                                 \
        return static_cast<line_prefix##_t>(                                                       \
            lomi_list_search_by_position(doc->member, static_cast<size_t>(position)));             \
    }

#define ENTITY_RECEIPT_DECLARE(prefix)                                                             \
    void prefix##_set_receipt(prefix##_t doc, inv_receipt_t receipt);                              \
    inv_receipt_t prefix##_remove_receipt(prefix##_t doc);                                         \
    inv_receipt_t prefix##_get_receipt(prefix##_t doc)

// _set_receipt releases the attached receipt and owns the given one;
// _remove_receipt detaches it unreleased and gives it to the caller.
#define ENTITY_RECEIPT_DEFINE(prefix, member)                                                      \
    void prefix##_set_receipt(prefix##_t doc, inv_receipt_t receipt) {                             \
        if (doc) entity_attach_owned(doc->member, receipt, inv_receipt_free);                      \
    }                                                                                              \
    inv_receipt_t prefix##_remove_receipt(prefix##_t doc) {                                        \
        return doc ? entity_detach_owned(doc->member) : nullptr;                                   \
    }                                                                                              \
    inv_receipt_t prefix##_get_receipt(prefix##_t doc) {                                           \
        return doc ? doc->member : nullptr;                                                        \
    }
