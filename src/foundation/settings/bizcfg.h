#pragma once

// The business settings: the enabled rows of table `settings` (among them the
// id of the store this installation serves), the transaction date under which
// documents are recorded, and the VAT and gross-margin rates in force at a
// date. Created once at start-up and kept in the registry under bizcfg_free.

#include "foundation/dialect/i_dialect.h"
#include "foundation/list/lomi_list.h"
#include "foundation/records/connection_params.h"

constexpr const char *QUERY_FOR_SETTINGS = "select var, value from settings where enable=1";

struct setting_s {
    char *key;   // a private copy
    char *value; // a private copy
};
using setting_t = setting_s *;

struct bizcfg_s {
    conn_s *conn;                      // borrowed
    int store_id;                      // from the setting main-store-id; 0 until loaded
    char *transaction_date_iso;        // YYYYMMDD; null until chosen
    char *transaction_date_iso_dashes; // YYYY-MM-DD
    lomi_list_t settings_l;            // the other settings, in query order
};
using bizcfg_t = bizcfg_s *;

enum bizcfg_param_e { BIZCFG_STORE_ID = 0 };

// Rate selectors of bizcfg_read_VAT_GPM_from_db.
constexpr int BIZCFG_RATE_VAT = 1;
constexpr int BIZCFG_RATE_GPM = 2;

// New settings object on `conn`; with a non-null query (QUERY_FOR_SETTINGS at
// start-up) loads its rows of name and value. A row whose value is NULL is
// skipped; main-store-id is taken into the store id and not kept as a setting.
bizcfg_t bizcfg_alloc(conn_t conn, const char *query);
void bizcfg_free(bizcfg_t cfg); // accepts null; the connection is not touched

// The store id for BIZCFG_STORE_ID; 0 for any other parameter or a null object.
unsigned int bizcfg_get(bizcfg_t cfg, bizcfg_param_e param);

// The value of the first loaded setting named exactly `name`, or null. The text
// belongs to the object.
const char *bizcfg_get_value(bizcfg_t cfg, const char *name);

// Stores the transaction date (eight digits YYYYMMDD) and its dashed form and
// gives the stored date; a null date clears both and gives null. A date that
// is not eight digits is refused: null, and nothing changes.
const char *bizcfg_set_transaction_date(bizcfg_t cfg, const char *date);
const char *bizcfg_get_transaction_date(bizcfg_t cfg);
const char *bizcfg_get_transaction_date_iso_dashes(bizcfg_t cfg);

// YYYYMMDD -> a new 11-byte text YYYY-MM-DD, released with free(): the date
// pair's conversion (foundation/text/dates.h, document_iso_date). Null for a
// null text or one that is not eight digits, and when memory runs out.
char *bizcfg_convert_transaction_date_helper(const char *date);

// The dialect's date literal of `date` (YYYY-MM-DD, or YYYYMMDD which is given
// dashes first) written into `out` (I_DIALECT_DATE_LITERAL_SIZE bytes); null
// for a null dialect, a date of 7 characters or fewer, or a date that is not a
// valid day.
const char *call_IDialect_getDatTimeStringSmart(IDialect_t dialect, const char *date, char *out);

// The VAT / gross-margin rate in force on `date` (YYYY-MM-DD) as a fraction
// (0.18); 0.0 when no period is in force or the query fails.
double bizcfg_get_VAT(bizcfg_t cfg, const char *date);
double bizcfg_get_GPM(bizcfg_t cfg, const char *date);
double bizcfg_read_VAT_GPM_from_db(bizcfg_t cfg, const char *date, int selector);

void bizcfg_test_helper_set_store_id(bizcfg_t cfg, int store_id);

// One settings entry with copies (null when either is null or cannot be
// copied), and its release (the list's release function).
setting_t setting_alloc_custom(const char *name, const char *value);
void setting_free_custom(void *setting);

// The row callback of the loading (user data is the settings object).
int bizcfg_loadconfig(void *user, const char *name, const char *value, int error);
