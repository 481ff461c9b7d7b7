/*
 * Maps rows of payments onto the generic entity record, and adds a direct update of a stored
 * payment's document_id plus in-memory grouping of payments by type. Load, save, delete and
 * printing go through entity_* with the column table and descriptor below. Because that table
 * makes document_id insert-only, linking a document later needs its own statement. Grouping works
 * on a lomi_list of inv_payment_type_bean_s: each counted payment is cloned, the clone joins the
 * group matching its type, and the group's count and cent sum grow. A group's type text lives
 * inside its first clone, so it stays valid only as long as that group.
 */
#include "entities/money/inv_payment.h"

#include <cstdlib>
#include <cstring>

#include "entities/money/money_cents.h"
#include "entities/record/entity_lines.h"
#include "foundation/records/sql_safe.h"
#include "foundation/text/strtools.h"

// Columns follow tbl_payment_e order from the id, so result positions match the enum.
#define QUERY_FOR_SINGLE_PAYMENT                                                                   \
    "Select id, receipt_id, type, document_id, total, tendered, biz_bank_account_id, "             \
    "biz_bank_credit_card_id, document_number, document_receiver, card_type_id, status, notes "    \
    "From payments Where id = PID"

// Both PDOCID and PID are filled as integers.
#define QUERY_FOR_PAYMENT_DOCUMENT_UPDATE "update payments set document_id=PDOCID where id =PID"

namespace {

// A stored payment changes only in its status and notes.
const entity_column_s k_payment_columns[] = {
    entity_bare(pmt_receipt_id, "receipt_id").insert_only(),
    entity_bare(pmt_type, "type").insert_only(),
    entity_bare(pmt_document_id, "document_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(pmt_total, "total").insert_only(),
    entity_bare(pmt_tendered, "tendered", ENTITY_OPTIONAL).insert_only(),
    entity_bare(pmt_biz_bank_account_id, "biz_bank_account_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(pmt_biz_bank_credit_card_id, "biz_bank_credit_card_id", ENTITY_OPTIONAL)
        .insert_only(),
    entity_text(pmt_document_number, "document_number", ENTITY_OPTIONAL).insert_only(),
    entity_text(pmt_document_receiver, "document_receiver", ENTITY_OPTIONAL).insert_only(),
    entity_bare(pmt_card_type_id, "card_type_id", ENTITY_OPTIONAL).insert_only(),
    entity_text(pmt_status, "status"),
    entity_text(pmt_notes, "notes", ENTITY_OPTIONAL),
};

const entity_descriptor_s k_payment_descriptor = {
    .table = "payments",
    .num_items = pmt_num_items,
    .columns = k_payment_columns,
    .select_by_id = QUERY_FOR_SINGLE_PAYMENT,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"payments\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_payment, k_payment_descriptor)

int inv_payment_load(inv_payment_t rec, const char *entity_id) {
    return entity_load(rec, entity_id);
}

int inv_payment_save(inv_payment_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// This goes around entity_save because document_id is insert-only in the column table. The user
// argument is not used.
int inv_payment_update_document_id(inv_payment_t rec, const char *) {
    if (!rec) return 0;
    const auto sql = sql_fill(QUERY_FOR_PAYMENT_DOCUMENT_UPDATE,
                              {
                                  {"PDOCID", SQL_INTEGER, INV_PAYMENT_DOCUMENT_ID(rec)},
                                  {"PID", SQL_INTEGER, INV_PAYMENT_ID(rec)},
                              });
    // recordset_execute reports success with 0. A failed fill or a nonzero result prints the
    // save-failed diagnostic and gives 0.
    if (!sql || recordset_execute(nullptr, sql->c_str(), rec->conn) != 0) {
        entity_print_diagnostic(rec, ENTITY_SAVE_FAILED);
        return 0;
    }
    return 1;
}

int inv_payment_delete(inv_payment_t rec) {
    return entity_delete(rec);
}

inv_payment_t inv_payment_clone(inv_payment_t rec) {
    if (!rec) return nullptr;
    inv_payment_t copy = inv_payment_alloc(rec->conn);
    if (!copy) return nullptr;
    // The new-record flag is copied, so saving the clone inserts only when the original was
    // unsaved.
    copy->is_new_record = rec->is_new_record;
    // Every column from 1 is copied, id included, so a clone of a stored payment carries the same
    // id.
    for (int column = 1; column < pmt_num_items; ++column)
        inv_payment_set_data(copy, column, inv_payment_get_data(rec, column));
    return copy;
}

const char *inv_payment_get_payment_name(inv_payment_t rec) {
    const char *type = INV_PAYMENT_TYPE(rec);
    if (!type) return nullptr;
    // Text that is not a number becomes 0 and falls to the default case.
    switch (std::atoi(type)) {
    case 1:
        // Only cash with a positive total is named CASH. "25.00" gives "CASH", while "0.00" or
        // "-25.00" (money paid out) give "1".
        return money_cents_or_zero(INV_PAYMENT_TOTAL(rec)) > 0 ? "CASH" : "1";
    case 11:
        return "CHECK";
    case 12:
        return "BANK";
    default:
        return "1";
    }
}

void inv_payment_convert_total_to_negative_helper(inv_payment_t rec) {
    if (const auto negated = money_negate(INV_PAYMENT_TOTAL(rec)))
        INV_PAYMENT_SET_TOTAL(rec, negated->c_str());
}

char *inv_payment_to_string(inv_payment_t rec, const char *const *field_names, buffer_t buffer) {
    return entity_record_to_string(rec, field_names, buffer);
}

// ---- payments grouped by type ---------------------------------------------------

inv_payment_type_bean_t inv_payment_type_bean_alloc(const char *payment_type) {
    if (!payment_type) return nullptr;
    auto *bean = new (std::nothrow) inv_payment_type_bean_s;
    if (!bean) return nullptr;
    bean->payment_type = payment_type;
    // The list is built with a release callback that frees each held payment copy, so freeing the
    // list frees the copies.
    bean->payments_l = lomi_list_alloc(entity_killer<&inv_payment_free>);
    if (!bean->payments_l) {
        delete bean;
        return nullptr;
    }
    return bean;
}

void inv_payment_type_bean_free(inv_payment_type_bean_t bean) {
    if (!bean) return;
    // Releasing the list releases the copies, and payment_type pointed into one of them, so it
    // must not be read afterwards.
    lomi_list_free(bean->payments_l);
    delete bean;
}

const char *inv_payment_type_bean_get_payment_type(inv_payment_type_bean_t bean) {
    return bean ? bean->payment_type : nullptr;
}

int inv_payment_type_bean_get_lines_count(inv_payment_type_bean_t bean) {
    return bean ? bean->payment_type_lines_count : 0;
}

double inv_payment_type_bean_get_quantity_sum(inv_payment_type_bean_t bean) {
    // Converted from the cent sum; for example, 1234 cents gives 12.34.
    return static_cast<double>(inv_payment_type_bean_get_quantity_sum_cents(bean)) / 100.0;
}

long long inv_payment_type_bean_get_quantity_sum_cents(inv_payment_type_bean_t bean) {
    return bean ? bean->qty_sum_cents : 0;
}

int inv_payment_type_bean_get_payments_count(inv_payment_type_bean_t bean) {
    return bean ? lomi_list_get_size(bean->payments_l) : 0;
}

inv_payment_t inv_payment_type_bean_get_payment_by_position(inv_payment_type_bean_t bean,
                                                            int position) {
    // Positions below 1 give null without consulting the list.
    if (!bean || position <= 0) return nullptr;
    return static_cast<inv_payment_t>(
        lomi_list_search_by_position(bean->payments_l, static_cast<size_t>(position)));
}

namespace {

// Follows strcmp: 0 means the group's type text equals the searched type.
int bean_has_type(const void *item, const void *type) {
    return std::strcmp(static_cast<const inv_payment_type_bean_s *>(item)->payment_type,
                       static_cast<const char *>(type));
}

} // namespace

void inv_payment_type_bean_count_payment(lomi_list_t groups, inv_payment_t payment) {
    if (!groups || !payment) return;
    // The clone, not the caller's payment, goes into a group, so the caller keeps ownership of
    // `payment`.
    inv_payment_t copy = inv_payment_clone(payment);
    if (!copy) return;
    // The group borrows its type from its first copy, which it owns.
    const char *type = INV_PAYMENT_GET_TYPE(copy);
    auto *bean =
        static_cast<inv_payment_type_bean_t>(lomi_list_search(groups, bean_has_type, type));
    if (!bean) {
        bean = inv_payment_type_bean_alloc(type);
        // If the group cannot be made or linked, both it and the clone are freed and nothing is
        // counted. Freeing a null bean returns at once.
        if (!bean || !lomi_list_insert_tail(groups, bean)) {
            inv_payment_type_bean_free(bean);
            inv_payment_free(copy);
            return;
        }
    }
    // When the append fails, the clone is freed and counts stay as they were. A group created just
    // above then remains in the list with no payments.
    if (!lomi_list_insert_tail(bean->payments_l, copy)) {
        inv_payment_free(copy);
        return;
    }
    bean->payment_type_lines_count += 1;
    // The total is read from the caller's payment in cents. For example, totals "25.00" then
    // "-5.50" leave qty_sum_cents at 2500 - 550 = 1950.
    bean->qty_sum_cents += money_cents_or_zero(INV_PAYMENT_TOTAL(payment));
}
