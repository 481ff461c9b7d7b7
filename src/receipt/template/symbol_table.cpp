/*
 * Keeps the symbols of a template as items chained in insertion order, with a name index that
 * refuses a second item of the same name. Items made by symbol_item_alloc are handed to
 * symbol_table_add, which takes them over only when it accepts them, and symbol_table_free then
 * releases every linked item. The getters accept a null item and give a neutral value; the setters
 * do not. Iteration keeps its cursor in the table itself, so one walk of a table at a time.
 */
#include "receipt/template/symbol_table.h"

#include <cstdio>

symbol_item_t symbol_item_alloc(const char *name, enuSymType type, const char *content, int line) {
    auto *item = new symbol_item_s;
    // A null name is stored as the empty text, so the name index and the getters never meet a null
    // name.
    item->name = name ? name : "";
    // Without content the optional stays empty, which symbol_item_get_content reports as null
    // rather than as empty text.
    if (content) item->cont = content;
    item->type = type;
    item->line = line;
    return item;
}

void symbol_item_free(symbol_item_t item) {
    delete item;
}

const char *symbol_item_get_name(const symbol_item_s *item) {
    return item ? item->name.c_str() : nullptr;
}

const char *symbol_item_get_content(const symbol_item_s *item) {
    return item && item->cont ? item->cont->c_str() : nullptr;
}

void symbol_item_set_content(symbol_item_t item, const char *content) {
    if (content)
        item->cont = content;
    else
        item->cont.reset();
}

int symbol_item_get_number(const symbol_item_s *item) {
    return item ? item->number : 0;
}
void symbol_item_set_number(symbol_item_t item, int number) {
    item->number = number;
}
enuSymType symbol_item_get_type(const symbol_item_s *item) {
    return item ? item->type : STR_VAR;
}
void symbol_item_set_type(symbol_item_t item, enuSymType type) {
    item->type = type;
}
int symbol_item_get_line(const symbol_item_s *item) {
    return item ? item->line : 0;
}

vm_instr_data_s *symbol_item_get_data_entry(const symbol_item_s *item) {
    return item ? item->vm_data_entry : nullptr;
}

void symbol_item_set_data_entry(symbol_item_t item, vm_instr_data_s *entry) {
    item->vm_data_entry = entry;
}

symbol_item_t symbol_item_get_next(const symbol_item_s *item) {
    return item ? item->next : nullptr;
}

symbol_table_t symbol_table_alloc(void) {
    return new symbol_table_s;
}

void symbol_table_free(symbol_table_t table) {
    if (!table) return;
    for (symbol_item_t item = table->start; item;) {
        symbol_item_t next = item->next;
        symbol_item_free(item);
        item = next;
    }
    delete table;
}

int symbol_table_add(symbol_table_t table, symbol_item_t item) {
    // The index is tried first: a duplicate name returns 0 before the item is linked, so the
    // caller keeps the refused item and must release it.
    if (!table || !item || !table->by_name.emplace(item->name, item).second) return 0;
    item->next = nullptr;
    if (table->last)
        table->last->next = item;
    else
        table->start = item;
    table->last = item;
    return 1;
}

symbol_item_t symbol_table_find(symbol_table_t table, const char *name) {
    if (!table || !name) return nullptr;
    auto found = table->by_name.find(name);
    return found == table->by_name.end() ? nullptr : found->second;
}

symbol_item_t symbol_table_get_first(symbol_table_t table) {
    if (!table) return nullptr;
    table->current = table->start;
    return table->current;
}

symbol_item_t symbol_table_get_next(symbol_table_t table) {
    if (!table || !table->current) return nullptr;
    table->current = table->current->next;
    return table->current;
}

int symbol_table_len(const symbol_table_s *table) {
    // The index and the chain grow together in symbol_table_add, so the index size is the number
    // of linked items.
    return table ? static_cast<int>(table->by_name.size()) : 0;
}

void symbol_table_show(const symbol_table_s *table) {
    if (!table) return;
    std::printf("%-40s %s\n", "name", "line");
    for (const symbol_item_s *item = table->start; item; item = item->next)
        std::printf("%-40s %d\n", item->name.c_str(), item->line);
}

std::string MakeName(void) {
    // The counter is shared by the whole process and incremented before use: the first name is
    // strconst1, and names stay distinct across templates.
    static unsigned long long counter = 0;
    return "strconst" + std::to_string(++counter);
}

std::string MakeIteratorName(void) {
    static unsigned long long counter = 0;
    return "itera" + std::to_string(++counter);
}
