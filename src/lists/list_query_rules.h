#pragma once

// How the list windows (pick list, check list, interval list) make and run
// the statement whose rows they show, without the toolkit.
//
// A list is configured with two statements: the default one, run while the
// search text is empty, and the search one, run with the typed text. They hold
// placeholder words that this file replaces, every value through the safe SQL
// layer (foundation/records/sql_safe.h) and in one pass, so that a typed text
// never changes what the statement does and a value holding a placeholder word
// is written as it is:
//
//   '%PSEARCH_PARAM%'  (with its quotes and percent signs) the typed text as a
//                      LIKE pattern matching it anywhere: O'Brien, 100% and a_b
//                      find what they say
//   'PDATE_STAR'       the interval's first day, an ISO date, as a quoted text
//   'PDATE__END'       its last day
//
// The rows are read once into one block of text and served cell by cell to
// the virtual list, which asks only for what it shows.

#include <optional>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"

inline constexpr const char *LIST_SEARCH_PLACEHOLDER = "PSEARCH_PARAM";
// The most characters a search field takes: longer than any name or code
// searched, far below the length at which SQLite refuses a LIKE pattern.
inline constexpr int LIST_SEARCH_MAX_LENGTH = 128;
// The placeholder as the statements write it: replaced whole by the pattern.
inline constexpr const char *LIST_SEARCH_PATTERN = "'%PSEARCH_PARAM%'";
inline constexpr const char *LIST_START_DATE_PLACEHOLDER = "'PDATE_STAR'";
inline constexpr const char *LIST_END_DATE_PLACEHOLDER = "'PDATE__END'";

// The number of non-overlapping occurrences of PSEARCH_PARAM in `sql`; 0 for null.
int list_search_placeholder_count(const char *sql);

// What a list's statement is made of.
struct list_statements {
    const char *default_sql = nullptr;
    const char *search_sql = nullptr;
    int search_count = 0;             // search patterns to fill, the first ones first
    const char *start_date = nullptr; // null: 'PDATE_STAR' is left alone
    const char *end_date = nullptr;   // null: 'PDATE__END' is left alone
};

// The statement to run: the default one for an empty search text, else the
// search one with its first `search_count` patterns filled with the text; the
// first occurrence of each date placeholder filled with its date in both. The
// text is used as given (trimming and case are the window's). nullopt when the
// chosen statement is null or a value cannot be written.
std::optional<std::string> list_statement_sql(const list_statements &statements,
                                              const std::string &search);

// The search text without its trailing blanks.
std::string list_search_trimmed(const std::string &text);

// Whether a key released in a list's search field reloads the list: a letter
// or digit (key codes up to 255, as isalnum sees them) that left the text not
// empty and its trimmed form different from `previous` (the trimmed text of
// the last reload); Backspace and Delete always. A key released with Alt or
// Ctrl held (`with_alt_or_ctrl`: a menu mnemonic, a shortcut) never reloads.
bool list_search_key_reloads(const std::string &text, const std::string &previous, int key_code,
                             bool with_alt_or_ctrl);

// The rows of a list's statement: every value read once as text into one
// block, so that showing a cell costs nothing and a list of tens of thousands
// of rows opens in one pass over the query.
class ListRows {
  public:
    // Runs the one statement `sql` and keeps its rows in place of the earlier
    // ones. False when it cannot run (a null text, more than one statement, an
    // SQL error: said on the error stream); the rows are then empty.
    bool load(conn_t conn, const std::string &sql);
    void clear();

    long count() const { return m_rows; }
    int columns() const { return m_columns; }
    // The text of a cell, 0-based; null for SQL NULL and for a cell that does
    // not exist. Valid until the next load.
    const char *cell(long row, int column) const;

  private:
    static constexpr size_t k_null = static_cast<size_t>(-1);

    std::string m_text;           // every value, each followed by a zero byte
    std::vector<size_t> m_starts; // per cell, row by row: its offset in m_text, or k_null
    long m_rows = 0;
    int m_columns = 0;
};

// The rows of a list's statement read a page at a time, as a virtual list asks
// for them: loading reads the first page and, when it is full, counts the
// rows; a cell of another page reads that page. For lists over tens of thousands of rows,
// which then open and answer a key without reading every row. The statement
// is one select without LIMIT; without ORDER BY its pages come in the order
// the engine gives its rows.
class PagedListRows {
  public:
    static constexpr long k_page_rows = 100;

    // Reads the first page of `sql` and counts its rows, in place of the
    // earlier rows. False when it cannot run; the rows are then empty.
    bool load(conn_t conn, const std::string &sql);
    void clear();

    long count() const { return m_count; }
    int columns() const { return m_page.columns(); }
    // The text of a cell, 0-based, reading its page when it is not the one
    // held; null for SQL NULL, for a cell that does not exist and when the
    // page cannot be read. Valid until the next call.
    const char *cell(long row, int column);

  private:
    bool read_page(long first);

    conn_t m_conn = nullptr;
    std::string m_sql;
    long m_count = 0;
    long m_first = -1; // the first row of the page held; -1: none
    ListRows m_page;
};
