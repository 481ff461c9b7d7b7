#pragma once

// The weighted product search: a line of free words typed in any order (a
// colour, a brand, a size...) becomes a product filter.
//
// Each word is taken by at most one of nine categories, tried by weight:
// supplier code and supplier name (20), category and subcategory (15), size
// and colour (10), segment and season (5, tried again while the season keeps
// taking words), product name (1). Within a category the word that matches the
// most products (within the products the earlier words left) wins, the first
// typed on equal counts; each win narrows the set of products further. Words
// are used as typed and match anywhere in the text (case as SQLite's LIKE
// compares it); "%" and "_" in a word match themselves.

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"
#include "foundation/text/buffer.h"

// Runs the caller's `product_query` (products aliased p, store products spd,
// suppliers supp, sizes sz) narrowed to the products the words of `typed_text`
// select, ordered by " order by supp.natural_key, p.natural_key, sz.desc1 ".
// The filter "spd.enable=1 and p.id in (<subset>)" follows " and " when the
// query holds " where ", else " where ".
//
//  - Words given and at least one matched: the subset query (a query giving
//    the selected product ids) goes into `subset` (when given; emptied first,
//    then the text and a zero byte), and the narrowed query runs.
//  - Words given and none matched: nothing runs; *rs and `subset` stay as
//    they were; the result is 0.
//  - No words (null, empty or blanks only): the query runs unfiltered and
//    `subset` (when given) is emptied: every product is selected.
//
// When a query runs, the record set that *rs held (if any) is released and
// *rs receives the new one (null when the query failed). 1 when the query ran
// and gave at least one row, else 0.
int contr_search_great_search(conn_t conn, const char *product_query, const char *typed_text,
                              recordset_t *rs, buffer_t subset);
