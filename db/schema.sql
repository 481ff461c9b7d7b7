-- Tendalux: the one file that creates an empty database of the system.
--
-- Run it on a new SQLite file (sqlite3 tendalux.db < db/schema.sql). Tables are
-- grouped by the part of the program that writes them; each group has its own
-- section below. Columns keep their order: the entity records read them in
-- that order.

-- ---------------------------------------------------------------------------
-- Business settings
--
-- One named setting per row; only rows with enable = 1 are read at start-up.
-- A name may appear more than once: the first row the query returns wins.
-- Names in use: main-store-id, schema-version, rpt-unsalable-products,
-- rpt-not-sold-on-N-days-and-stock-zero, rpt-hot-products-rows-to-show.
-- ---------------------------------------------------------------------------

CREATE TABLE settings (
    id     INTEGER PRIMARY KEY,
    var    TEXT    NOT NULL,
    value  TEXT,
    enable INTEGER NOT NULL DEFAULT 1
);

-- ---------------------------------------------------------------------------
-- Pricing rates (VAT and gross margin)
--
-- pricing_rates names each kind of rate ("VAT", "GPM"). A detail row is one
-- period of a rate: value in ten-thousandths (1800 is 18 %), in force from
-- effect_date (inclusive) until end_date (exclusive), or without end when
-- end_date is null. Dates are ISO text, YYYY-MM-DD, optionally with a time.
-- ---------------------------------------------------------------------------

CREATE TABLE pricing_rates (
    id   INTEGER PRIMARY KEY,
    name TEXT    NOT NULL UNIQUE
);

CREATE TABLE pricing_rate_details (
    id              INTEGER PRIMARY KEY,
    pricing_rate_id INTEGER NOT NULL REFERENCES pricing_rates (id),
    value           INTEGER NOT NULL,
    effect_date     TEXT    NOT NULL,
    end_date        TEXT
);

CREATE INDEX pricing_rate_details_rate_idx ON pricing_rate_details (pricing_rate_id);

-- ---------------------------------------------------------------------------
-- Receipt number counters
--
-- A row inserted with a null id receives the next number; after each draw the
-- table keeps only the number just drawn, so the next row id is one above it.
-- Sale receipts and customer debt payment receipts count independently.
-- ---------------------------------------------------------------------------

CREATE TABLE ticket_numbers (
    id INTEGER PRIMARY KEY
);

CREATE TABLE payment_ticket_numbers (
    id INTEGER PRIMARY KEY
);
