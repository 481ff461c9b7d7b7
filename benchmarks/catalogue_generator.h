#pragma once

// A generated catalogue for speed measurements: a database file built from
// db/schema.sql and db/seed.sql and filled with suppliers, lookup rows,
// business lines and `products` products (each with its store product), opened
// with the program's own connection inside an installed application context
// (registry, SQLite dialect). Deterministic: the same count gives the same rows.
//
// Small on purpose: names are drawn from short word lists, every lookup is
// spread evenly.

#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"

class GeneratedCatalogue {
  public:
    explicit GeneratedCatalogue(int products);
    ~GeneratedCatalogue();
    GeneratedCatalogue(const GeneratedCatalogue &) = delete;
    GeneratedCatalogue &operator=(const GeneratedCatalogue &) = delete;

    // Null when the catalogue could not be built (a message went to stderr).
    conn_t conn() const { return conn_; }

  private:
    std::string path_;
    app_context_s context_{};
    app_context_s *previous_ = nullptr;
    conn_t conn_ = nullptr;
};
