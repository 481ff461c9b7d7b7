/*
 * Builds a throwaway SQLite catalogue in a temporary file. It runs the schema and seed scripts,
 * then inserts suppliers, business lines, lookup rows, products and one store product per product,
 * all inside one transaction. Product attributes come from a fixed-seed generator, so the same
 * count gives the same rows. On success it installs an application context holding a registry and
 * a SQLite dialect, and opens a connection through it. The destructor restores the previous
 * context, frees the registry and deletes the file.
 */
#include "catalogue_generator.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/dialect/sqlite_dialect.h"
#include "foundation/registry/objects.h"

namespace {

// Each product name joins one garment, one style and one material, chosen by the generator in
// `fill_products`.
constexpr std::array k_garments = {"CAMISA", "POLO", "PANTALON", "BLUSA",  "CASACA",
                                   "FALDA",  "JEAN", "VESTIDO",  "CHOMPA", "SHORT"};
constexpr std::array k_styles = {"CLASICO", "SLIM", "OVERSIZE", "BASICO", "ESTAMPADO",
                                 "RAYADO",  "LISO", "CUELLO V", "CARGO",  "SPORT"};
constexpr std::array k_materials = {"ALGODON", "LINO", "DENIM", "POLIESTER", "SEDA", "LANA"};
constexpr std::array k_colors = {"NEGRO",    "BLANCO", "AZUL",     "ROJO",    "VERDE",   "GRIS",
                                 "BEIGE",    "MARRON", "ROSADO",   "CELESTE", "MOSTAZA", "VINO",
                                 "CORAL",    "LILA",   "TURQUESA", "NARANJA", "CREMA",   "PLOMO",
                                 "AMARILLO", "MORADO", "CAMEL",    "PERLA",   "HUESO",   "ACERO",
                                 "MENTA",    "OLIVO",  "FUCSIA",   "GUINDA",  "JADE",    "ARENA"};
constexpr std::array k_sizes = {"XS", "S",  "M",  "L",  "XL", "XXL", "26", "28", "30", "32",
                                "34", "36", "38", "40", "42", "2",   "4",  "6",  "8",  "10"};
constexpr std::array k_segments = {"DAMA", "CABALLERO", "NINO", "NINA", "JUVENIL", "BEBE"};
constexpr std::array k_seasons = {"VERANO", "INVIERNO", "OTONO", "PRIMAVERA"};
// Products draw supplier ids 1..200, categories 1..10 and subcategories 1..8 from these counts.
constexpr int k_suppliers = 200;
constexpr int k_categories = 10;
constexpr int k_subcategories = 8;

// A missing file reads as an empty string, which `build_file` treats as failure.
std::string file_text(const char *path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// `sqlite3_exec` runs each statement of `sql` in turn and stops at the first error, whose message
// is printed and then freed.
bool exec(sqlite3 *db, const std::string &sql) {
    char *message = nullptr;
    bool ran = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ran) std::fprintf(stderr, "catalogue: %s\n", message ? message : "?");
    sqlite3_free(message);
    return ran;
}

// For example, ("sizes", {"XS", "S"}) gives "insert into sizes (desc1) values ('XS'),('S');".
template <typename Texts> std::string lookup_rows(const char *table, const Texts &texts) {
    std::string sql = std::string("insert into ") + table + " (desc1) values ";
    for (size_t i = 0; i < texts.size(); ++i)
        sql += std::string(i ? "," : "") + "('" + texts[i] + "')";
    return sql + ";";
}

std::string business_rows() {
    std::string sql = "insert into suppliers (natural_key, corporate_name) values ";
    char row[96];
    // The first row gets no leading comma. For i = 1 the row is ('SUP001', 'CONFECCIONES LINO 001
    // SAC'), since k_materials[1 % 6] is LINO.
    for (int i = 1; i <= k_suppliers; ++i) {
        std::snprintf(row, sizeof row, "%s('SUP%03d', 'CONFECCIONES %s %03d SAC')",
                      i > 1 ? "," : "", i, k_materials[i % k_materials.size()], i);
        sql += row;
    }
    sql += "; insert into biz_lines (line_code, subline_code, name, short_name) values ";
    // Subline codes run from 00 to 08, giving nine rows per category and 90 in all. c + s > 1 is
    // false only for the first row. c = 2, s = 3 gives ('02', '03', 'LINEA 02-03', 'L0203').
    for (int c = 1; c <= k_categories; ++c)
        for (int s = 0; s <= k_subcategories; ++s) {
            std::snprintf(row, sizeof row, "%s('%02d', '%02d', 'LINEA %02d-%02d', 'L%02d%02d')",
                          c + s > 1 ? "," : "", c, s, c, s, c, s);
            sql += row;
        }
    // Every part ends in ";", so the whole string runs as one script through `exec`.
    return sql + ";" + lookup_rows("sizes", k_sizes) + lookup_rows("colors", k_colors) +
           lookup_rows("biz_segments", k_segments) + lookup_rows("biz_seasons", k_seasons);
}

bool fill_products(sqlite3 *db, int products) {
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "insert into products (natural_key, supplier_id, name, color_id, "
                           "category_id, subcategory_id, size_id, segment_id, season_id) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    // A fixed starting state, so every build draws the same sequence. Unsigned arithmetic wraps
    // modulo 2^32.
    unsigned state = 12345;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    char key[16];
    for (int i = 1; ok && i <= products; ++i) {
        std::snprintf(key, sizeof key, "P%06d", i);
        // The draws happen in a fixed order: three for the name, then one per bound column. Adding
        // or moving a draw changes every product that follows.
        std::string name = std::string(k_garments[next(k_garments.size())]) + " " +
                           k_styles[next(k_styles.size())] + " " +
                           k_materials[next(k_materials.size())];
        // SQLITE_TRANSIENT makes SQLite copy the text, because `key` and `name` change on the next
        // pass.
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, 1 + next(k_suppliers));
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, 1 + next(k_colors.size()));
        sqlite3_bind_int(insert, 5, 1 + next(k_categories));
        sqlite3_bind_int(insert, 6, 1 + next(k_subcategories));
        sqlite3_bind_int(insert, 7, 1 + next(k_sizes.size()));
        sqlite3_bind_int(insert, 8, 1 + next(k_segments.size()));
        sqlite3_bind_int(insert, 9, 1 + next(k_seasons.size()));
        // The loop ends at the first failed insert. The reset lets the same prepared statement
        // take the next row.
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // Each product gets a row for store 1 at 49.90, with a front-shop quantity of id % 7; product
    // 10 gets 3.
    return ok && exec(db, "insert into store_product_details (store_id, product_id, "
                          "product_natural_key, product_price, frontshop_quantity) "
                          "select 1, id, natural_key, 49.90, id % 7 from products;");
}

bool build_file(const std::string &path, int products) {
    // TENDALUX_SOURCE_DIR is a string literal joined to the path at compile time.
    std::string schema = file_text(TENDALUX_SOURCE_DIR "/db/schema.sql");
    std::string seed = file_text(TENDALUX_SOURCE_DIR "/db/seed.sql");
    sqlite3 *db = nullptr;
    // Short-circuit chain: any failure skips every later step, including the COMMIT, so the open
    // transaction is discarded when the database is closed.
    bool ok = !schema.empty() && !seed.empty() && sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              exec(db, "PRAGMA synchronous = OFF; BEGIN;") && exec(db, schema) && exec(db, seed) &&
              exec(db, business_rows()) && fill_products(db, products) && exec(db, "COMMIT;");
    sqlite3_close(db);
    return ok;
}

} // namespace

GeneratedCatalogue::GeneratedCatalogue(int products) {
    char name[] = "/tmp/tendalux-bench-XXXXXX";
    // `mkstemp` leaves an empty file, which SQLite then opens as a new database.
    int fd = mkstemp(name);
    if (fd < 0) return;
    close(fd);
    path_ = name;
    // After a failed build nothing is installed; `conn_` stays null and the destructor only
    // removes the file.
    if (!build_file(path_, products)) return;

    context_.app_objects = objects_alloc();
    // The replaced context is kept so that the destructor can reinstall it.
    previous_ = app_context_install(&context_);
    conn_ = connection_params_alloc(nullptr, path_.c_str());
    // The context stays installed here; the destructor still restores it, since `app_objects` is
    // set.
    if (conn_ == nullptr) return;
    // The connection is handed to the registry along with `connection_params_free`. The destructor
    // frees only the registry, never `conn_` directly.
    objects_set<&connection_params_free>(context_.app_objects, conn_);
    SQLiteDialect_t dialect = sqlite_dialect_alloc();
    objects_attach(context_.app_objects, objects_key(&sqlite_dialect_free), dialect,
                   objects_killer<&sqlite_dialect_free>);
    context_.app_db_dialect = sqlite_dialect_get_base(dialect);
    connection_params_set_database_dialect(conn_, context_.app_db_dialect);
}

GeneratedCatalogue::~GeneratedCatalogue() {
    // `app_objects` is set only once the file was built, so the previous context is reinstalled
    // only when this one was installed.
    if (context_.app_objects != nullptr) {
        app_context_install(previous_);
        objects_free(context_.app_objects);
    }
    if (!path_.empty()) std::remove(path_.c_str());
}
