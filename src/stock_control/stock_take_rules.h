#pragma once

// The rules of the stock-take windows, without the toolkit: the queries of a
// stock take's scope (what its agents count), of its review, of its pending
// products and of its differences; the name composed from the header's
// choices; the check of the header before a save; and the comparison of two
// lists of agents.
//
// Every query is filled through the safe layer from the stock take's own ids:
// a stock take whose store, id, supplier or subcategory is missing or not a
// number where its type needs it gives nullopt, and nothing runs.

#include <optional>
#include <string>

#include "entities/stock_control/inv_stock_take.h"

// The rows of the count-entry window, one per store product of the scope:
// nombre (the product's name, size and colour, "Camisa / M / Azul", as every
// query here shows a product), qty (shop-floor count, -1 without a line),
// qty_alm (back-room count), h_spd_id, h_p_id, h_p_nk. No ORDER BY; it holds
// " where ", which the product search relies on.
std::optional<std::string> stock_take_scope_query(inv_stock_take_t stock_take);

// The scope query with its join on the lines made inner ("View Entered": only
// the products with a line) or left outer ("View Pendant": every product).
std::string stock_take_scope_view_query(const std::string &scope_query, bool entered_only);

// The rows of the review window, one per line the agents saved: nombre, qty,
// qty_sto, _qty, _qty_sto, diff (book less counted, shop floor), diff2 (back
// room), h_stli_id, h_spd_id, h_p_id, h_p_nk.
std::optional<std::string> stock_take_review_query(inv_stock_take_t stock_take);

// "select count(spd.id) ...": the store products of the scope, in the stock
// take's store only, that have no line in it. The closing replaces its
// "count(spd.id)" by the columns of a pending line.
std::optional<std::string> stock_take_pendant_count_query(inv_stock_take_t stock_take);

// The pending products with their current book quantities (nombre, _qty,
// _qty_sto): for a finished stock take the pending lines its closing inserted,
// for an open one the products of the scope without a line.
std::optional<std::string> stock_take_pendant_items_query(inv_stock_take_t stock_take);

// The lines of `line_ids` ("4,9") of the store's products with their counted
// and book quantities (nombre, qty, qty_sto, _qty, _qty_sto).
std::optional<std::string> stock_take_differences_query(const char *store_id,
                                                        const std::string &line_ids);

// A count typed in a cell of the count-entry window, as it is stored: a whole
// number of units, 0 or more, in its plain decimal form (" 007" is "7"), or
// "-1" (not counted) for an emptied cell or "-1". nullopt for anything else:
// "-5", "2.5", "+3", letters, or a number beyond 2147483647.
std::optional<std::string> stock_take_count_text(const std::string &typed);

// The name a new stock take is offered: "All-" for type 1, the supplier's
// code and "-" when one is chosen, the subcategory and "-" when one is
// chosen, then the date's eight digits ("ACME-Camisas-20240305").
std::string stock_take_composed_name(int type, const std::string &supplier_natural_key,
                                     const std::string &subcategory, const std::string &date8);

// What the type asks of the header: a subcategory (types 2 and 4), a supplier
// (types 3 and 4).
bool stock_take_type_needs_subcategory(int type);
bool stock_take_type_needs_supplier(int type);

// The first field of the header that stops a save, or none.
enum class stock_take_header_fault { none, type, subcategory, supplier, name };

struct stock_take_header_input {
    bool is_new = true;
    int type = -1; // -1: none selected
    bool subcategory_selected = false;
    bool supplier_chosen = false;
    bool name_empty = true;
};

stock_take_header_fault stock_take_header_check(const stock_take_header_input &input);

// True when the two texts of user ids (separated by "," or "|") name
// different sets of agents; order and repetition do not count.
bool stock_take_agents_differ(const std::string &a, const std::string &b);

// The ids of `ids` (separated by "," or "|") joined by "|", as the agents are
// stored.
std::string stock_take_agents_joined(const std::string &ids);
