#include "masterdata/product_list_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "foundation/records/record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

// The products of a load in the list's order (supplier code, product code,
// id: the id makes the order total, so that ties never depend on the plan),
// found once per load: the engine scans the products table, which is quicker
// here than following an index of it, and sorts their keys.
#define QUERY_FOR_PRODUCTS_ORDER                                                                   \
    "select p.id from products p not indexed left join suppliers supp on p.supplier_id = "         \
    "supp.id PFILTER order by supp.natural_key, p.natural_key, p.id"

// A page: the columns of the products listed (a JSON array of their ids), in
// the array's order. A product gone since the load keeps its place, without
// texts.
#define QUERY_FOR_PRODUCTS_PAGE                                                                    \
    "select page.value as id, p.name, p.consigned, supp.natural_key as supplier, sz.desc1 as "     \
    "size, co.desc1 as colour, coalesce(spd.frontshop_quantity+spd.backroom_quantity, -1) as "     \
    "qty, bl.short_name, bs.desc1 as seg from json_each(?) page left join products p on p.id = "   \
    "page.value left join suppliers supp on p.supplier_id = supp.id left join "                    \
    "store_product_details spd on p.id = spd.product_id and spd.store_id = ? left join sizes sz "  \
    "on p.size_id = sz.id left join colors co on p.color_id = co.id left join biz_lines bl on "    \
    "p.category_id = CAST (bl.line_code AS INTEGER) and p.subcategory_id = CAST (bl.subline_code " \
    "AS INTEGER) left join biz_segments bs on p.segment_id = bs.id order by page.key"

// A product matches a search text when it is in its id, name, code or the
// supplier's product code, in the code of its supplier, its size, colour,
// subcategory name or segment, or when a product of a supplier whose name
// holds the text has the same code. Each lookup table is searched once.
#define QUERY_FOR_PRODUCTS_FILTER                                                                  \
    "where CAST (p.id AS VARCHAR) like PS01 or p.name like PS02 or p.natural_key like PS03 or "    \
    "p.supplier_product_code like PS04 or p.supplier_id in (select id from suppliers where "       \
    "natural_key like PS05) or p.size_id in (select id from sizes where desc1 like PS06) or "      \
    "p.color_id in (select id from colors where desc1 like PS07) or (p.category_id, "              \
    "p.subcategory_id) in (select CAST (line_code AS INTEGER), CAST (subline_code AS INTEGER) "    \
    "from biz_lines where name like PS08) or p.segment_id in (select id from biz_segments where "  \
    "desc1 like PS09) or p.natural_key in (select pro.natural_key from products pro, suppliers "   \
    "supp where pro.supplier_id = supp.id and supp.corporate_name like PS10)"

namespace {

constexpr int k_page_rows = 100;
constexpr size_t k_pages_kept = 4;

const char *text_of(record_t row, int column) {
    const char *text = record_column_value(row, column);
    return text ? text : "";
}

} // namespace

inv_products_images_list_enum product_row_icon(const char *quantity, const char *consigned) {
    const long q = quantity ? std::strtol(quantity, nullptr, 10) : 0;
    const bool is_consigned = consigned && std::strtol(consigned, nullptr, 10) == 1;
    if (q == 0 && is_consigned) return invPRODUCTS_IMG_ZERO_CONSIGNEE;
    if (q == -1) return invPRODUCTS_IMG_NOT_WITHIN_STORE;
    if (q == 0) return invPRODUCTS_IMG_ZERO;
    if (is_consigned) return invPRODUCTS_IMG_CONSIGNEE;
    return invPRODUCTS_IMG_EMPTY;
}

std::string product_cell_text(record_t row, int column) {
    switch (column) {
    case 0:
        return std::string(text_of(row, invPRODUCTS_GET_ID_NAME)) + "-" +
               text_of(row, invPRODUCTS_GET_ID_BL_SN);
    case 1:
        return text_of(row, invPRODUCTS_GET_ID_ID);
    case 2:
        return text_of(row, invPRODUCTS_GET_ID_SIZE_DESC);
    case 3:
        return text_of(row, invPRODUCTS_GET_ID_COLOR_DESC);
    case 4: {
        const char *quantity = text_of(row, invPRODUCTS_GET_ID_QTY);
        return std::strcmp(quantity, "-1") == 0 ? "" : quantity;
    }
    case 5:
        return text_of(row, invPRODUCTS_GET_ID_SUPP_NK);
    case 6:
        return text_of(row, invPRODUCTS_GET_ID_BS_DESC);
    default:
        return "";
    }
}

product_list_rows::product_list_rows(conn_t conn, std::string store_id)
    : conn_(conn), store_id_(std::move(store_id)) {}

bool product_list_rows::load(const char *search) {
    pages_.clear();
    ids_.clear();
    count_ = 0;
    std::string filter;
    if (search != nullptr) {
        const auto composed =
            sql_fill(QUERY_FOR_PRODUCTS_FILTER, {{"PS01", SQL_LIKE_CONTAINS, search},
                                                 {"PS02", SQL_LIKE_CONTAINS, search},
                                                 {"PS03", SQL_LIKE_CONTAINS, search},
                                                 {"PS04", SQL_LIKE_CONTAINS, search},
                                                 {"PS05", SQL_LIKE_CONTAINS, search},
                                                 {"PS06", SQL_LIKE_CONTAINS, search},
                                                 {"PS07", SQL_LIKE_CONTAINS, search},
                                                 {"PS08", SQL_LIKE_CONTAINS, search},
                                                 {"PS09", SQL_LIKE_CONTAINS, search},
                                                 {"PS10", SQL_LIKE_CONTAINS, search}});
        if (!composed) return false;
        filter = *composed;
    }
    const auto sql = sql_fill(QUERY_FOR_PRODUCTS_ORDER, {{"PFILTER", SQL_TRUSTED, filter.c_str()}});
    if (!sql) return false;
    const auto take_id = [this](int, const char *const *values, const char *const *) {
        long long id = 0;
        const char *text = values[0] ? values[0] : "";
        std::from_chars(text, text + std::strlen(text), id);
        try {
            ids_.push_back(id);
        } catch (const std::bad_alloc &) {
            return sql_row_step::failed;
        }
        return sql_row_step::more;
    };
    if (recordset_select_rows(sql->c_str(), conn_, {}, take_id) == 0) {
        count_ = static_cast<int>(ids_.size());
        if (count_ == 0 || read_page(0) != nullptr) return true;
    }
    ids_.clear();
    count_ = 0;
    return false;
}

record_t product_list_rows::row(int index) {
    if (index < 0 || index >= count_) return nullptr;
    const int first = index - index % k_page_rows;
    auto found = pages_.begin();
    while (found != pages_.end() && found->first != first)
        ++found;
    page *holding = nullptr;
    if (found != pages_.end()) {
        pages_.splice(pages_.begin(), pages_, found);
        holding = &pages_.front();
    } else {
        holding = read_page(first);
    }
    return holding ? recordset_select_row_by_index(holding->rows.get(), index - first + 1)
                   : nullptr;
}

product_list_rows::page *product_list_rows::read_page(int first) {
    if (!sql_is_integer(store_id_.c_str())) return nullptr;
    // The page's ids as a JSON array.
    std::string ids = "[";
    const int last = std::min(first + k_page_rows, count_);
    for (int index = first; index < last; ++index)
        ids += (index > first ? "," : "") + std::to_string(ids_[static_cast<size_t>(index)]);
    ids += "]";
    recordset_t rows = recordset_alloc();
    if (rows == nullptr) return nullptr;
    if (recordset_select_params(rows, QUERY_FOR_PRODUCTS_PAGE, conn_,
                                {ids.c_str(), sql_param::number(store_id_.c_str())}) != 0) {
        recordset_free(rows);
        return nullptr;
    }
    pages_.push_front(page{first, {rows, recordset_free}});
    if (pages_.size() > k_pages_kept) pages_.pop_back();
    return &pages_.front();
}
