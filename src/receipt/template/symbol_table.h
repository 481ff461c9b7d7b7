#pragma once

// Symbols of one receipt template: its variables, text constants and loop counters.
// One item per distinct name, shared by every use of that name in the template.

#include <optional>
#include <string>
#include <unordered_map>

enum enuSymType {
    STR_VAR = 0,   // a variable of the receipt document
    STR_CONST = 1, // a text constant of the template
    NUM_VALUE = 2, // a number (loop positions and lengths)
};

struct vm_instr_data_s;

struct symbol_item_s {
    std::string name;
    std::optional<std::string> cont;
    int number = 0;
    enuSymType type = STR_VAR;
    int line = 0;
    vm_instr_data_s *vm_data_entry = nullptr;
    symbol_item_s *next = nullptr;
};
typedef symbol_item_s *symbol_item_t;

struct symbol_table_s {
    symbol_item_t start = nullptr;
    symbol_item_t current = nullptr;
    // Private: the last item (appending) and the items by name (unique names).
    symbol_item_t last = nullptr;
    std::unordered_map<std::string, symbol_item_t> by_name;
};
typedef symbol_table_s *symbol_table_t;

// A new item; `content` may be null (no content).
symbol_item_t symbol_item_alloc(const char *name, enuSymType type, const char *content, int line);
void symbol_item_free(symbol_item_t item);

const char *symbol_item_get_name(const symbol_item_s *item);
// The text content, or null when the item has none.
const char *symbol_item_get_content(const symbol_item_s *item);
void symbol_item_set_content(symbol_item_t item, const char *content);
int symbol_item_get_number(const symbol_item_s *item);
void symbol_item_set_number(symbol_item_t item, int number);
enuSymType symbol_item_get_type(const symbol_item_s *item);
void symbol_item_set_type(symbol_item_t item, enuSymType type);
int symbol_item_get_line(const symbol_item_s *item);
vm_instr_data_s *symbol_item_get_data_entry(const symbol_item_s *item);
void symbol_item_set_data_entry(symbol_item_t item, vm_instr_data_s *entry);
symbol_item_t symbol_item_get_next(const symbol_item_s *item);

symbol_table_t symbol_table_alloc(void);
// Releases the table with all its items.
void symbol_table_free(symbol_table_t table);
// Appends the item and takes it over: 1; refuses an item whose name is present: 0.
int symbol_table_add(symbol_table_t table, symbol_item_t item);
symbol_item_t symbol_table_find(symbol_table_t table, const char *name);
// Iteration in order of insertion.
symbol_item_t symbol_table_get_first(symbol_table_t table);
symbol_item_t symbol_table_get_next(symbol_table_t table);
int symbol_table_len(const symbol_table_s *table);

// Diagnostic listing of names and lines on the standard output.
void symbol_table_show(const symbol_table_s *table);

// Unique names for text constants ("strconst1", ...) and loop position counters ("itera1", ...).
std::string MakeName(void);
std::string MakeIteratorName(void);
