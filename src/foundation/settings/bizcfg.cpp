/*
 * Holds the business settings read from the database through a row callback. Each name and value
 * row becomes a heap-allocated entry in a list, except main-store-id, which is parsed into a
 * field. The transaction date is kept twice, compact and dashed; the two strings are set together
 * and cleared together through one helper. VAT and gross-margin rates are not cached. Each request
 * fills a query template with the rate name and the dialect's date literal, then reads the first
 * row.
 */
#include "foundation/settings/bizcfg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/config/cfgtools.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/text/dates.h"
#include "foundation/text/strtools.h"

namespace {

// sql_fill replaces PVAR with the rate name and the three PDATE marks with the same day literal. A
// period matches when its end date is after the day (the end is exclusive) or when it has no end
// date.
constexpr const char *QUERY_FOR_RATE =
    "select value from pricing_rate_details where pricing_rate_id in (select id from "
    "pricing_rates where name='PVAR') and ( (effect_date <= PDATE1 and end_date > PDATE2) or "
    "(effect_date <= PDATE3 and end_date is null) )";

// Both strings are released and both fields set to null, so a repeated clear is harmless and a
// later set starts from an empty pair.
void clear_transaction_date(bizcfg_t cfg) {
    my_strdup_free(cfg->transaction_date_iso);
    my_strdup_free(cfg->transaction_date_iso_dashes);
    cfg->transaction_date_iso = nullptr;
    cfg->transaction_date_iso_dashes = nullptr;
}

} // namespace

setting_t setting_alloc_custom(const char *name, const char *value) {
    if (name == nullptr || value == nullptr) return nullptr;
    // calloc zero-fills the entry, so when one strdup fails the other field holds either a copy or
    // null, and the entry goes through the same release as a full one.
    auto setting = static_cast<setting_t>(calloc(1, sizeof(setting_s)));
    if (setting == nullptr) return nullptr;
    setting->key = strdup(name);
    setting->value = strdup(value);
    if (setting->key == nullptr || setting->value == nullptr) {
        setting_free_custom(setting);
        return nullptr;
    }
    return setting;
}

void setting_free_custom(void *item) {
    auto setting = static_cast<setting_t>(item);
    if (setting == nullptr) return;
    my_strdup_free(setting->key);
    my_strdup_free(setting->value);
    memset(setting, 0, sizeof(*setting));
    free(setting);
}

int bizcfg_loadconfig(void *user, const char *name, const char *value, int error) {
    auto cfg = static_cast<bizcfg_t>(user);
    // A reader error or a missing settings object makes the callback answer 0; a stored row
    // answers 1.
    if (error != READCFG_ERROR_NONE || cfg == nullptr) return 0;
    // A row without a name or a value holds nothing to keep; the rows after it still count.
    if (name == nullptr || value == nullptr) return 1;
    // atoi reads the store id, so a non-numeric value stores 0 and trailing text is ignored ("12x"
    // gives 12). This row never enters the list.
    if (strcmp(name, "main-store-id") == 0) {
        cfg->store_id = atoi(value);
        return 1;
    }
    setting_t setting = setting_alloc_custom(name, value);
    // If the entry cannot be built or the list refuses it, the entry is released here and 0 is
    // returned, so the list never keeps a half-built entry.
    if (setting != nullptr && lomi_list_insert_tail(cfg->settings_l, setting) != nullptr) return 1;
    setting_free_custom(setting);
    return 0;
}

bizcfg_t bizcfg_alloc(conn_t conn, const char *query) {
    auto cfg = static_cast<bizcfg_t>(calloc(1, sizeof(bizcfg_s)));
    if (cfg == nullptr) return nullptr;
    cfg->conn = conn;
    // The list gets setting_free_custom as its release function; lomi_list_free in bizcfg_free
    // therefore releases each entry with its two copies.
    cfg->settings_l = lomi_list_alloc(setting_free_custom);
    if (cfg->settings_l == nullptr) {
        free(cfg);
        return nullptr;
    }
    // The result of the loading is not checked, so the object is returned with whatever rows were
    // stored. Without a query the object starts empty with store id 0.
    if (query != nullptr) readcfg_read_db_settings(conn, query, bizcfg_loadconfig, cfg);
    return cfg;
}

void bizcfg_free(bizcfg_t cfg) {
    if (cfg == nullptr) return;
    // The object owns the date strings, so they are released before the list. The connection is
    // borrowed and is left alone.
    clear_transaction_date(cfg);
    lomi_list_free(cfg->settings_l);
    memset(cfg, 0, sizeof(*cfg));
    free(cfg);
}

unsigned int bizcfg_get(bizcfg_t cfg, bizcfg_param_e param) {
    if (cfg == nullptr || param != BIZCFG_STORE_ID) return 0;
    return static_cast<unsigned int>(cfg->store_id);
}

const char *bizcfg_get_value(bizcfg_t cfg, const char *name) {
    if (cfg == nullptr || name == nullptr) return nullptr;
    // Positions run from 1 to the list size. The scan is linear and stops at the first equal key,
    // so of two rows with the same name the earlier one in query order wins.
    int count = lomi_list_get_size(cfg->settings_l);
    for (int pos = 1; pos <= count; ++pos) {
        auto setting = static_cast<setting_t>(lomi_list_search_by_position(cfg->settings_l, pos));
        if (strcmp(setting->key, name) == 0) return setting->value;
    }
    return nullptr;
}

const char *bizcfg_set_transaction_date(bizcfg_t cfg, const char *date) {
    if (cfg == nullptr) return nullptr;
    // The date is checked before anything is cleared, so a refused text such as "2024-03-01" or
    // "2024031" keeps the previous pair. The message prints at most 20 characters of it.
    if (date != nullptr && !document_iso_date(date)) {
        fprintf(stderr, "bizcfg_set_transaction_date: not a date YYYYMMDD: %.20s\n", date);
        return nullptr;
    }
    clear_transaction_date(cfg);
    if (date == nullptr) return nullptr;
    cfg->transaction_date_iso = strdup(date);
    cfg->transaction_date_iso_dashes = bizcfg_convert_transaction_date_helper(date);
    // If either copy fails, both are dropped, so callers never see one form without the other.
    if (cfg->transaction_date_iso == nullptr || cfg->transaction_date_iso_dashes == nullptr) {
        clear_transaction_date(cfg);
        return nullptr;
    }
    return cfg->transaction_date_iso;
}

const char *bizcfg_get_transaction_date(bizcfg_t cfg) {
    return cfg != nullptr ? cfg->transaction_date_iso : nullptr;
}

const char *bizcfg_get_transaction_date_iso_dashes(bizcfg_t cfg) {
    return cfg != nullptr ? cfg->transaction_date_iso_dashes : nullptr;
}

char *bizcfg_convert_transaction_date_helper(const char *date) {
    // A null date gives nullopt without reaching document_iso_date. "20240301" gives a new
    // "2024-03-01" that the caller must free.
    const std::optional<std::string> dashed = date ? document_iso_date(date) : std::nullopt;
    return dashed ? strdup(dashed->c_str()) : nullptr;
}

const char *call_IDialect_getDatTimeStringSmart(IDialect_t dialect, const char *date, char *out) {
    if (date == nullptr || strlen(date) <= 7) return nullptr;
    if (dialect == nullptr) return nullptr;
    // A text containing a dash is passed on unchanged. Otherwise only its first eight characters
    // are dashed, so "20240301 10:00" becomes "2024-03-01" and the time part is dropped.
    if (strchr(date, '-') != nullptr) return dialect->vptr->getDatTimeString(date, out);
    const std::optional<std::string> dashed = document_iso_date(std::string_view(date, 8));
    if (!dashed) return nullptr;
    return dialect->vptr->getDatTimeString(dashed->c_str(), out);
}

double bizcfg_read_VAT_GPM_from_db(bizcfg_t cfg, const char *date, int selector) {
    IDialect_t dialect = get_database_dialect();
    char literal[I_DIALECT_DATE_LITERAL_SIZE];
    // The date goes to the dialect unchanged, so it must already be in dashed form. Without a
    // dialect the day is null.
    const char *day = dialect != nullptr ? dialect->vptr->getDatTimeString(date, literal) : nullptr;
    std::optional<std::string> sql = sql_fill(
        QUERY_FOR_RATE, {
                            {"PVAR", SQL_TRUSTED, selector == BIZCFG_RATE_VAT ? "VAT" : "GPM"},
                            {"PDATE1", SQL_TRUSTED, day},
                            {"PDATE2", SQL_TRUSTED, day},
                            {"PDATE3", SQL_TRUSTED, day},
                        });
    recordset_t rs = recordset_alloc();
    // Any failure (no recordset, no SQL text, or a select that does not return 0) prints a marker
    // and gives 0.0, the same value as a missing rate.
    if (rs == nullptr || !sql ||
        recordset_select(rs, sql->c_str(), cfg != nullptr ? cfg->conn : nullptr) != 0) {
        printf("[file %s, line %d]: \nErr\n", __FILE__, __LINE__);
        recordset_free(rs);
        return 0.0;
    }
    const char *value = record_column_value(recordset_first(rs), 1);
    // The column holds the rate in ten-thousandths and is read with atoi: "1800" gives 1800 /
    // 10000.0 = 0.18. A null column value gives 0.0, and only the first row counts.
    double rate = value != nullptr ? atoi(value) / 10000.0 : 0.0;
    recordset_free(rs);
    return rate;
}

double bizcfg_get_VAT(bizcfg_t cfg, const char *date) {
    return bizcfg_read_VAT_GPM_from_db(cfg, date, BIZCFG_RATE_VAT);
}

double bizcfg_get_GPM(bizcfg_t cfg, const char *date) {
    return bizcfg_read_VAT_GPM_from_db(cfg, date, BIZCFG_RATE_GPM);
}

// Sets the store id directly, without any loading.
void bizcfg_test_helper_set_store_id(bizcfg_t cfg, int store_id) {
    if (cfg != nullptr) cfg->store_id = store_id;
}
