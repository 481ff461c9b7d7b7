#include "sales/exchange_rules.h"

#include <algorithm>
#include <charconv>

#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"

namespace {

std::optional<int> whole_number(const std::string &text) {
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

int exchange_quantity_left(int sold, int exchanged_before, int planned) {
    return std::max(0, sold - exchanged_before - planned);
}

std::optional<int> exchange_quantity_accepted(const std::string &typed, int left) {
    const std::optional<int> quantity = whole_number(typed);
    if (!quantity || *quantity < 1 || *quantity > left) return std::nullopt;
    return quantity;
}

std::optional<int> exchange_quantity_exchanged_before(conn_t conn, const char *sale_line_id) {
    if (!sql_is_integer(sale_line_id)) return std::nullopt;
    recordset_t rs = recordset_alloc();
    if (!rs) return std::nullopt;
    std::optional<int> exchanged;
    if (recordset_select_params(rs,
                                "select coalesce(sum(target_product_quantity), 0) from "
                                "sold_change_line_items where sale_document_line_id = ?",
                                conn, {sale_line_id}) == 0) {
        record_t row = recordset_first(rs);
        const char *sum = row ? record_column_value(row, 1) : nullptr;
        if (sum) exchanged = whole_number(sum);
    }
    recordset_free(rs);
    return exchanged;
}

int exchange_backroom_move(int frontshop, int backroom, int quantity) {
    return frontshop < quantity && quantity <= frontshop + backroom ? quantity - frontshop : 0;
}
