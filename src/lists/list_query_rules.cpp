/*
 * Builds a list's statement from its configuration and reads the rows. list_statement_sql picks
 * the default or the search statement and fills its placeholders. ListRows runs one statement and
 * packs every cell as text into one block. PagedListRows keeps the statement and connection and,
 * per requested row, re-runs the statement with LIMIT and OFFSET through a held ListRows. The row
 * count comes from the first page, or from a count query when that page is full.
 */
#include "lists/list_query_rules.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/records/sql_safe.h"

int list_search_placeholder_count(const char *sql) {
    if (sql == nullptr) return 0;
    const size_t length = std::strlen(LIST_SEARCH_PLACEHOLDER);
    int count = 0;
    // Each search restarts after the end of the previous match, so "PSEARCH_PARAMPSEARCH_PARAM"
    // counts 2 and no text is counted twice.
    for (const char *p = std::strstr(sql, LIST_SEARCH_PLACEHOLDER); p != nullptr;
         p = std::strstr(p + length, LIST_SEARCH_PLACEHOLDER))
        ++count;
    return count;
}

std::optional<std::string> list_statement_sql(const list_statements &statements,
                                              const std::string &search) {
    std::vector<sql_placeholder> values;
    // The dates go first, so both statements get them.
    if (statements.start_date)
        values.push_back({LIST_START_DATE_PLACEHOLDER, SQL_TEXT, statements.start_date});
    if (statements.end_date)
        values.push_back({LIST_END_DATE_PLACEHOLDER, SQL_TEXT, statements.end_date});
    // An empty text uses the default statement with only the dates, ignoring search_count.
    if (search.empty()) return sql_fill(statements.default_sql, values);
    // One pattern entry per counted placeholder, all with the same text; with search_count 2, two
    // entries are added.
    for (int i = 0; i < statements.search_count; ++i)
        values.push_back({LIST_SEARCH_PATTERN, SQL_LIKE_CONTAINS, search.c_str()});
    return sql_fill(statements.search_sql, values);
}

std::string list_search_trimmed(const std::string &text) {
    // Only the end is trimmed: "  ab \t" gives "  ab", and a text of only blanks gives an empty
    // string.
    const size_t end = text.find_last_not_of(" \t\n\v\f\r");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool list_search_key_reloads(const std::string &text, const std::string &previous, int key_code,
                             bool with_alt_or_ctrl) {
    constexpr int backspace = 8, del = 127;
    if (with_alt_or_ctrl) return false;
    // isalnum is called only on codes 0 to 255, since larger key codes lie outside what it
    // accepts.
    const bool letter_or_digit = key_code >= 0 && key_code <= 255 && std::isalnum(key_code);
    // A letter released while the trimmed text still equals the last reload's (text "ab", previous
    // "ab") does not reload again.
    if (!text.empty() && letter_or_digit && list_search_trimmed(text) != previous) return true;
    // Backspace and Delete reload even when the field becomes empty, so emptying it brings the
    // default statement back.
    return key_code == backspace || key_code == del;
}

void ListRows::clear() {
    m_text.clear();
    m_starts.clear();
    m_rows = 0;
    m_columns = 0;
}

bool ListRows::load(conn_t conn, const std::string &sql) {
    // Clearing first makes every failure below leave the rows empty.
    clear();
    sqlite3 *db = connection_params_get_sqlite_database_reference(conn);
    if (db == nullptr) return false;
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) !=
        SQLITE_OK) {
        std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(db));
        return false;
    }
    // One statement only: what follows it may be blanks and semicolons.
    for (; tail != nullptr && *tail != '\0'; ++tail)
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
            std::fprintf(stderr, "SQL error: a list runs one statement\n");
            sqlite3_finalize(stmt);
            return false;
        }
    // sqlite3_prepare_v2 gives no statement for a text of only blanks or comments.
    if (stmt == nullptr) {
        std::fprintf(stderr, "SQL error: a list needs a statement\n");
        return false;
    }
    m_columns = sqlite3_column_count(stmt);
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int column = 0; column < m_columns; ++column) {
            // The text is fetched before its byte count, the order SQLite asks for; a null result
            // marks SQL NULL.
            const auto *value = sqlite3_column_text(stmt, column);
            if (value == nullptr) {
                m_starts.push_back(k_null);
                continue;
            }
            // Offsets rather than pointers, because m_text may move as it grows. Row ("a", NULL)
            // leaves m_text "a\0" and starts {0, k_null}.
            m_starts.push_back(m_text.size());
            m_text.append(reinterpret_cast<const char *>(value),
                          static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
            m_text.push_back('\0');
        }
        ++m_rows;
    }
    sqlite3_finalize(stmt);
    if (step != SQLITE_DONE) {
        std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(db));
        // An error partway through drops the rows already read.
        clear();
        return false;
    }
    return true;
}

const char *ListRows::cell(long row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) return nullptr;
    // Row-major: with 3 columns, row 2 column 1 is entry 2 * 3 + 1 = 7.
    const size_t start = m_starts[static_cast<size_t>(row) * m_columns + column];
    return start == k_null ? nullptr : m_text.data() + start;
}

void PagedListRows::clear() {
    m_sql.clear();
    m_count = 0;
    // -1 means no page is held, so the next cell request reads one.
    m_first = -1;
    m_page.clear();
}

bool PagedListRows::load(conn_t conn, const std::string &sql) {
    clear();
    // Kept for the page reads that cell makes later.
    m_conn = conn;
    m_sql = sql;
    if (!read_page(0)) {
        clear();
        return false;
    }
    // A first page that is not full holds every row: no need to count them.
    m_count = m_page.count();
    // 37 rows give a count of 37 with no count query; exactly 100 rows fill the page and are
    // counted.
    if (m_count < k_page_rows) return true;
    ListRows counted;
    // Wrapping the statement as a subquery counts its rows; the count query must give exactly one
    // row.
    if (!counted.load(conn, "select count(*) from (" + sql + ")") || counted.count() != 1) {
        clear();
        return false;
    }
    m_count = std::strtol(counted.cell(0, 0), nullptr, 10);
    return true;
}

const char *PagedListRows::cell(long row, int column) {
    if (row < 0 || row >= m_count) return nullptr;
    // Row 250 lies on the page starting at 200 and is row 50 there.
    const long first = row - row % k_page_rows;
    // A failed read leaves no page marked as held, so a later call tries again.
    if (first != m_first && !read_page(first)) return nullptr;
    return m_page.cell(row - first, column);
}

bool PagedListRows::read_page(long first) {
    // Reset before loading, so a failed load, which empties m_page, never leaves a page marked as
    // held.
    m_first = -1;
    // For first 200 this runs the statement followed by " limit 100 offset 200".
    if (!m_page.load(m_conn, m_sql + " limit " + std::to_string(k_page_rows) + " offset " +
                                 std::to_string(first)))
        return false;
    m_first = first;
    return true;
}
