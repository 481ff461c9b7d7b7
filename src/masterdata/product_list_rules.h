#pragma once

// What the product list shows: every product with its stock in the user's
// store, ordered by supplier code, product code and id, narrowed by a typed
// text; the text of each cell and the icon of each row.
//
// The list is virtual and the catalogue large (tens of thousands of
// products), so the rows are read a page at a time, when the list asks for
// them. Opening or searching finds the ids of every matching product in the
// list's order once, and reads the first page; scrolling reads the page it
// reaches by the ids of its products, however deep it lies, so no page sorts
// the catalogue again. The pages show the products the load found.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// The columns of a row of the product list, from 1.
enum inv_products_get_id_fields_enum {
    invPRODUCTS_GET_ID_ID = 1,
    invPRODUCTS_GET_ID_NAME,
    invPRODUCTS_GET_ID_CONSIGNEE,
    invPRODUCTS_GET_ID_SUPP_NK,
    invPRODUCTS_GET_ID_SIZE_DESC,
    invPRODUCTS_GET_ID_COLOR_DESC,
    invPRODUCTS_GET_ID_QTY, // front shop plus back room in the store; -1 without a row there
    invPRODUCTS_GET_ID_BL_SN,
    invPRODUCTS_GET_ID_BS_DESC,
};

// The row icons, by their place in the list's image list.
enum inv_products_images_list_enum {
    invPRODUCTS_IMG_EMPTY = 0,
    invPRODUCTS_IMG_ZERO,
    invPRODUCTS_IMG_CONSIGNEE,
    invPRODUCTS_IMG_ZERO_CONSIGNEE,
    invPRODUCTS_IMG_NOT_WITHIN_STORE,
};

// The icon of a row from its quantity and consigned flag (texts, as read).
inv_products_images_list_enum product_row_icon(const char *quantity, const char *consigned);

// The number of columns of the product list.
inline constexpr int PRODUCT_LIST_COLUMNS = 7;

// The UTF-8 text of list column `column` (0 to 6: name-subcategory, code,
// size, colour, stock, supplier, segment) of a row; empty for another column.
std::string product_cell_text(record_t row, int column);

// The rows of the product list of one store.
class product_list_rows {
  public:
    product_list_rows(conn_t conn, std::string store_id);

    // Forgets the rows read and reads the first page of the products that
    // match `search` (every product when null). False, with no rows, when the
    // query fails.
    bool load(const char *search);

    // The number of rows of the last load.
    int count() const { return count_; }

    // Row `index` (from 0), reading its page when it was not read; null out
    // of range or when the page cannot be read.
    record_t row(int index);

  private:
    struct page {
        int first;
        std::unique_ptr<recordset_s, void (*)(recordset_t)> rows;
    };

    page *read_page(int first);

    conn_t conn_;
    std::string store_id_;
    std::vector<long long> ids_; // of the last load's products, in the list's order
    int count_ = 0;
    std::list<page> pages_; // the most recently used first
};
