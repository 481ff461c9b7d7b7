-- Tendalux database schema: one file that creates an empty database.
--
-- Conventions (see docs/schema.md):
--   * every id is INTEGER PRIMARY KEY AUTOINCREMENT, so a deleted row's id is never
--     handed out again;
--   * codes, natural keys, phone numbers and status or type letters are TEXT;
--   * money is NUMERIC, quantities and flags INTEGER, dates and times TEXT;
--   * a column whose NULL means a state (an open session, the record in force, an
--     unused note, an unpaid purchase, an open login) has no DEFAULT;
--   * references are documented as "-> table.column"; foreign keys are not enforced
--     (type columns decide which table some ids point at, and id 0 means none);
--   * the column order of each table is the order its entity record and its full
--     SELECT use; where an INSERT names no columns the order is binding.

------------------------------------------------------------------------------------
-- Business settings, pricing rates and receipt counters
------------------------------------------------------------------------------------

-- One named setting per row; only rows with enable = 1 are read at start-up. A name
-- may appear more than once (the first row the query returns wins), so var is not
-- unique. Names in use: main-store-id, schema-version, rpt-unsalable-products,
-- rpt-not-sold-on-N-days-and-stock-zero, rpt-hot-products-rows-to-show.
CREATE TABLE settings (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  var    TEXT NOT NULL,
  value  TEXT,                                 -- NULL: the row is not loaded
  enable INTEGER DEFAULT 1
);

-- One row per kind of rate; the names in use are VAT and GPM (gross margin).
CREATE TABLE pricing_rates (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL UNIQUE
);

-- One period of a rate: value in ten-thousandths (1800 is 18 %), in force from
-- effect_date (inclusive) until end_date (exclusive), or without end when end_date
-- is NULL. Dates are ISO text, YYYY-MM-DD, optionally followed by a time.
CREATE TABLE pricing_rate_details (
  id              INTEGER PRIMARY KEY AUTOINCREMENT,
  pricing_rate_id INTEGER NOT NULL,            -- -> pricing_rates.id
  value           INTEGER NOT NULL,
  effect_date     TEXT NOT NULL,
  end_date        TEXT
);
CREATE INDEX pricing_rate_details_rate ON pricing_rate_details (pricing_rate_id);

-- Receipt number counters: a row inserted with a NULL id receives the next number,
-- and after each draw only the number just drawn is kept. Sale receipts and the
-- receipts of customer debt payments count independently.
CREATE TABLE ticket_numbers (
  id INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE TABLE payment_ticket_numbers (
  id INTEGER PRIMARY KEY AUTOINCREMENT
);

------------------------------------------------------------------------------------
-- Catalogue: products, per-store price and stock, price and cost history
------------------------------------------------------------------------------------

-- One article as its supplier delivers it. Sizes and colours of one article share
-- its natural key, so natural_key is not unique. A lookup id of 0 means none.
CREATE TABLE products (
  id                    INTEGER PRIMARY KEY AUTOINCREMENT,
  natural_key           TEXT,                  -- the store's product code
  supplier_id           INTEGER DEFAULT 0,     -- -> suppliers.id
  name                  TEXT,
  description           TEXT,
  color_id              INTEGER DEFAULT 0,     -- -> colors.id
  supplier_product_code TEXT,
  supplier_product_size TEXT,
  category_id           INTEGER DEFAULT 0,     -- -> biz_lines.line_code as an integer
  subcategory_id        INTEGER DEFAULT 0,     -- -> biz_lines.subline_code as an integer
  segment_id            INTEGER DEFAULT 0,     -- -> biz_segments.id
  size_id               INTEGER DEFAULT 0,     -- -> sizes.id
  season_id             INTEGER DEFAULT 0,     -- -> biz_seasons.id
  weave_id              INTEGER DEFAULT 0,     -- -> biz_weaves.id
  material_id           INTEGER DEFAULT 0,     -- -> biz_materials.id
  note                  TEXT,
  consigned             INTEGER DEFAULT 0,     -- 1 taken on consignment
  enable                INTEGER DEFAULT 1,
  created_by            INTEGER,               -- -> users.id
  updated_by            INTEGER,               -- -> users.id
  created_at            TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at            TEXT
);
CREATE INDEX products_natural_key ON products (natural_key);
-- The lookup indexes also hold enable, so the product search counts the enabled
-- products of a supplier, category, colour... from the index alone.
CREATE INDEX products_supplier ON products (supplier_id, enable);
CREATE INDEX products_category ON products (category_id, subcategory_id, enable);
CREATE INDEX products_size ON products (size_id);
CREATE INDEX products_color ON products (color_id, enable);
CREATE INDEX products_segment ON products (segment_id, enable);
CREATE INDEX products_season ON products (season_id, enable);

-- One product as one store holds it: price, cost and the stock of both rooms.
CREATE TABLE store_product_details (
  id                  INTEGER PRIMARY KEY AUTOINCREMENT,
  store_id            INTEGER NOT NULL,        -- the setting main-store-id
  product_id          INTEGER NOT NULL,        -- -> products.id
  price_date          TEXT,
  cost_date           TEXT,
  product_natural_key TEXT,                    -- copy of products.natural_key
  product_price       NUMERIC,
  product_cost        NUMERIC,
  discount_limit      NUMERIC DEFAULT 0,
  frontshop_quantity  INTEGER DEFAULT 0,
  backroom_quantity   INTEGER DEFAULT 0,
  reorder_level       INTEGER DEFAULT 0,
  reorder_quantity    INTEGER DEFAULT 0,
  enable              INTEGER DEFAULT 1,
  created_by          INTEGER,                 -- -> users.id
  updated_by          INTEGER,                 -- -> users.id
  created_at          TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at          TEXT,
  UNIQUE (store_id, product_id)
);
CREATE INDEX store_product_details_product ON store_product_details (product_id);
CREATE INDEX store_product_details_natural_key ON store_product_details (product_natural_key);

-- Price ("P") and cost ("C") history of a store product. For one store product and
-- type at most one row has a NULL end_date: the record in force.
CREATE TABLE store_product_detail_envers (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  store_product_detail_id INTEGER,             -- -> store_product_details.id
  value                   NUMERIC,
  effect_date             TEXT,
  end_date                TEXT,                -- NULL while in force
  enable                  INTEGER DEFAULT 1,
  type                    TEXT,                -- "P" price, "C" cost
  created_by              INTEGER,             -- -> users.id
  updated_by              INTEGER,             -- -> users.id
  created_at              TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at              TEXT
);
CREATE INDEX store_product_detail_envers_in_force
  ON store_product_detail_envers (store_product_detail_id, type, end_date);

------------------------------------------------------------------------------------
-- Stock: the stock ledger (kardex) and moves between shop floor and back room
------------------------------------------------------------------------------------

-- One row per movement of a store product. transaction_type: "P" purchase, "A"
-- purchase annulled, "F" back room to shop floor, "U" shop floor to back room, "S"
-- sale, "N" sale annulled, "C" consignment fill-up, "I" consigned issue, "R"
-- consigned return, "D"/"Z" customer devolution and its annulment, "B"/"X" return
-- to supplier and its annulment, "H" write-off, "E" product exchange.
-- cost, price, discount and total stay NULL where the operation gives none.
CREATE TABLE kardex (
  id                         INTEGER PRIMARY KEY AUTOINCREMENT,
  store_product_detail_id    INTEGER,          -- -> store_product_details.id
  store_id                   INTEGER,
  product_id                 INTEGER,          -- -> products.id
  transaction_date           TEXT,
  frontshop_quantity         INTEGER,          -- quantity moved on the shop floor
  backroom_quantity          INTEGER,          -- quantity moved in the back room
  cost                       NUMERIC,
  price                      NUMERIC,
  discount                   NUMERIC,
  total                      NUMERIC,
  initial_frontshop_quantity INTEGER,
  final_frontshop_quantity   INTEGER,
  initial_backroom_quantity  INTEGER,
  final_backroom_quantity    INTEGER,
  transaction_type           TEXT,
  previous_kardex_id         INTEGER,          -- -> kardex.id
  source_document_id         INTEGER,          -- the document of transaction_type
  enable                     INTEGER DEFAULT 1,
  created_by                 INTEGER,          -- -> users.id
  updated_by                 INTEGER,          -- -> users.id
  created_at                 TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at                 TEXT
);
CREATE INDEX kardex_store_product ON kardex (store_product_detail_id);
CREATE INDEX kardex_product ON kardex (product_id);
CREATE INDEX kardex_source ON kardex (source_document_id, transaction_type);
CREATE INDEX kardex_date ON kardex (transaction_date);

-- A move between the rooms: typed by a user, or pending for the document that
-- needed it (source_document_type "A" purchase, "S" sale, "E" exchange, "R"
-- return). Its ledger rows are the "F"/"U" kardex rows whose source is this id.
CREATE TABLE stock_transfers (
  id                   INTEGER PRIMARY KEY AUTOINCREMENT,
  type                 TEXT,                   -- "F" or "U"
  status               TEXT,                   -- "P" pending, "C" confirmed
  source_document_id   INTEGER,                -- NULL for a typed transfer
  source_document_type TEXT,                   -- NULL for a typed transfer
  created_by           INTEGER,                -- -> users.id
  updated_by           INTEGER,                -- -> users.id
  created_at           TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at           TEXT
);
CREATE INDEX stock_transfers_source ON stock_transfers (source_document_id, source_document_type);
CREATE INDEX stock_transfers_status ON stock_transfers (status);
CREATE INDEX stock_transfers_created_at ON stock_transfers (created_at);

------------------------------------------------------------------------------------
-- Parties: suppliers, customers and the customer debt ledger
------------------------------------------------------------------------------------

CREATE TABLE suppliers (
  id                  INTEGER PRIMARY KEY AUTOINCREMENT,
  natural_key         TEXT,                    -- the supplier's code
  location            TEXT,                    -- -> locations.natural_key
  address             TEXT,
  email               TEXT,
  fax                 TEXT,
  contact             TEXT,
  corporate_name      TEXT,
  home_phone          TEXT,
  office_phone        TEXT,
  workshop_phone      TEXT,
  mobile_phone        TEXT,
  mobile_phone2       TEXT,
  url                 TEXT,
  formas_pago         TEXT,                    -- payment terms
  bank                INTEGER,                 -- -> banks.id
  bank_account        TEXT,
  enable              INTEGER DEFAULT 1,
  note                TEXT,
  tax_inclusive_price INTEGER DEFAULT 0,       -- 1 the supplier's prices include tax
  created_by          INTEGER,                 -- -> users.id
  updated_by          INTEGER,                 -- -> users.id
  created_at          TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at          TEXT
);
CREATE INDEX suppliers_natural_key ON suppliers (natural_key);
CREATE INDEX suppliers_corporate_name ON suppliers (corporate_name);

-- A new customer is inserted without debt columns: the limit and the debt start at 0.
CREATE TABLE customers (
  id                INTEGER PRIMARY KEY AUTOINCREMENT,
  name              TEXT,
  contact           TEXT,
  birthday          TEXT,
  address           TEXT,
  location          TEXT,                      -- -> locations.natural_key
  tin               TEXT,                      -- tax identification number
  fax               TEXT,
  home_phone        TEXT,
  office_phone      TEXT,
  workshop_phone    TEXT,
  mobile_phone      TEXT,
  mobile_phone2     TEXT,
  email             TEXT,
  email2            TEXT,
  facebook          TEXT,
  web               TEXT,
  max_debt          NUMERIC DEFAULT 0,
  current_debt      NUMERIC DEFAULT 0,
  current_debt_date TEXT,
  note              TEXT,
  enable            INTEGER DEFAULT 1,
  created_by        INTEGER,                   -- -> users.id
  created_at        TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by        INTEGER,                   -- -> users.id
  updated_at        TEXT
);
CREATE INDEX customers_name ON customers (name);
CREATE INDEX customers_tin ON customers (tin);

-- One row per change of a customer's debt. type: "1" credit sale, "2" its
-- annulment, "3" debt payment, "4" its annulment. Only ever inserted.
CREATE TABLE customer_debt_balances (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  customer_id  INTEGER,                        -- -> customers.id
  receipt_id   INTEGER,                        -- -> receipts.id
  payment_id   INTEGER,                        -- -> payments.id (types "1" and "2")
  debt_amount  NUMERIC,                        -- the debt before the change
  debt_balance NUMERIC,                        -- the debt after it
  type         TEXT,
  created_by   INTEGER,                        -- -> users.id
  created_at   TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX customer_debt_balances_customer ON customer_debt_balances (customer_id);
CREATE INDEX customer_debt_balances_receipt ON customer_debt_balances (receipt_id);

------------------------------------------------------------------------------------
-- Selling: sales, their lines, product exchanges
------------------------------------------------------------------------------------

-- status: "C" created, "A" annulled. The sale's receipt is the receipts row of
-- type "1" whose document_id is this id.
CREATE TABLE sale_documents (
  id                         INTEGER PRIMARY KEY AUTOINCREMENT,
  customer_id                INTEGER,          -- -> customers.id
  ticket_number              INTEGER,
  date                       TEXT,             -- the business date
  reference                  TEXT,
  derived_vat                NUMERIC,
  derived_total              NUMERIC,
  is_customer_credit_charged INTEGER DEFAULT 0, -- 1 credit notes paid part of it
  status                     TEXT,
  note                       TEXT,
  created_by                 INTEGER,          -- -> users.id
  updated_by                 INTEGER,          -- -> users.id
  created_at                 TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at                 TEXT
);
CREATE INDEX sale_documents_customer ON sale_documents (customer_id);
CREATE INDEX sale_documents_date ON sale_documents (date);
CREATE INDEX sale_documents_status ON sale_documents (status);

CREATE TABLE sale_document_line_items (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  store_product_detail_id INTEGER,             -- -> store_product_details.id
  product_id              INTEGER,             -- -> products.id
  sale_document_id        INTEGER,             -- -> sale_documents.id
  product_name            TEXT,
  product_quantity        INTEGER,
  product_price           NUMERIC,
  product_cost            NUMERIC,
  item_discount           NUMERIC,
  derived_vat_payable     NUMERIC,
  derived_total           NUMERIC,
  item_note               TEXT
);
CREATE INDEX sale_document_line_items_sale ON sale_document_line_items (sale_document_id);
CREATE INDEX sale_document_line_items_store_product ON sale_document_line_items (store_product_detail_id);
CREATE INDEX sale_document_line_items_product ON sale_document_line_items (product_id);

-- Sold articles exchanged for other store products (no money moves).
CREATE TABLE sold_changes (
  id               INTEGER PRIMARY KEY AUTOINCREMENT,
  sale_document_id INTEGER,                    -- -> sale_documents.id
  date             TEXT,
  is_gift          INTEGER DEFAULT 0,
  customer_id      INTEGER,                    -- -> customers.id
  note             TEXT,
  created_by       INTEGER,                    -- -> users.id
  created_at       TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX sold_changes_sale ON sold_changes (sale_document_id);
CREATE INDEX sold_changes_customer ON sold_changes (customer_id);
CREATE INDEX sold_changes_date ON sold_changes (date);

CREATE TABLE sold_change_line_items (
  id                             INTEGER PRIMARY KEY AUTOINCREMENT,
  sold_change_id                 INTEGER,      -- -> sold_changes.id
  sale_document_line_id          INTEGER,      -- -> sale_document_line_items.id
  source_store_product_detail_id INTEGER,      -- -> store_product_details.id (given back)
  target_store_product_detail_id INTEGER,      -- -> store_product_details.id (taken)
  target_product_quantity        INTEGER
);
CREATE INDEX sold_change_line_items_change ON sold_change_line_items (sold_change_id);
CREATE INDEX sold_change_line_items_sale_line ON sold_change_line_items (sale_document_line_id);

------------------------------------------------------------------------------------
-- Money: receipts, payments, cash sessions
------------------------------------------------------------------------------------

-- Every movement of money. type: see lut_receipt_types ("1" sale ... "9" transfer
-- between a till and the business cash). cash_id points at pos_terminals.id when
-- is_biz_cash is 0 and at biz_cashes.id when it is 1. number is NULL on receipts
-- that were not printed. status: "C" created, "A" annulled.
CREATE TABLE receipts (
  id                INTEGER PRIMARY KEY AUTOINCREMENT,
  cash_id           INTEGER,                   -- -> pos_terminals.id or biz_cashes.id
  type              TEXT,                      -- -> lut_receipt_types.id
  date              TEXT,                      -- the business date
  document_id       INTEGER,                   -- the document of type; 0 for none
  customer_id       INTEGER,                   -- -> customers.id
  person_id         INTEGER,                   -- -> suppliers.id
  number            INTEGER,                   -- from ticket_numbers or payment_ticket_numbers
  complete_number   TEXT,                      -- the number as printed
  has_documents     INTEGER DEFAULT 0,         -- 1 pays purchases in receipts_purchase_documents
  nulled_receipt_id INTEGER,                   -- -> receipts.id
  is_biz_cash       INTEGER,
  status            TEXT,
  created_by        INTEGER,                   -- -> users.id
  created_at        TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX receipts_document ON receipts (type, document_id);
CREATE INDEX receipts_cash ON receipts (cash_id, is_biz_cash);
CREATE INDEX receipts_date ON receipts (date);
CREATE INDEX receipts_customer ON receipts (customer_id);
CREATE INDEX receipts_person ON receipts (person_id);
CREATE INDEX receipts_number ON receipts (number);

-- One form of money of a receipt; money paid out is negative. type: see
-- lut_payment_types ("1" cash ... "20" transfer received).
CREATE TABLE payments (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  receipt_id              INTEGER,             -- -> receipts.id
  type                    TEXT,                -- -> lut_payment_types.id
  document_id             INTEGER,             -- note, advance or sending receipt applied
  total                   NUMERIC,
  tendered                NUMERIC,
  biz_bank_account_id     INTEGER,             -- -> biz_bank_accounts.id
  biz_bank_credit_card_id INTEGER,             -- -> biz_bank_credit_cards.id
  document_number         TEXT,                -- cheque or transfer number
  document_receiver       TEXT,
  card_type_id            INTEGER,             -- -> lut_income_card_types.id
  status                  TEXT,                -- the receipt's status
  notes                   TEXT
);
CREATE INDEX payments_receipt ON payments (receipt_id);
CREATE INDEX payments_document ON payments (document_id);
CREATE INDEX payments_type ON payments (type);
CREATE INDEX payments_card_type ON payments (card_type_id);

-- A till session, opened by one user on one machine (host). Open while
-- updated_by is NULL; the closing save writes it.
CREATE TABLE pos_terminals (
  id                  INTEGER PRIMARY KEY AUTOINCREMENT,
  pos_terminal_id     INTEGER,
  biz_cash_id         INTEGER,                 -- -> biz_cashes.id (retail-seller mode)
  date                TEXT,                    -- the business date of the opening
  host_sequence       INTEGER,                 -- running number on its host
  sales_number        INTEGER,
  sales_amount        NUMERIC,
  sales_base          NUMERIC,
  transactions_number INTEGER,
  payments_total      NUMERIC,
  host                TEXT,
  manually_opened     INTEGER,
  created_by          INTEGER,                 -- -> users.id (who opened it)
  updated_by          INTEGER,                 -- -> users.id (who closed it); NULL while open
  created_at          TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at          TEXT                     -- the closing time
);
CREATE INDEX pos_terminals_open ON pos_terminals (created_by, updated_by);
CREATE INDEX pos_terminals_host ON pos_terminals (host, host_sequence);
CREATE INDEX pos_terminals_date ON pos_terminals (date);
CREATE INDEX pos_terminals_biz_cash ON pos_terminals (biz_cash_id);

-- The business (main) cash. Open while updated_by is NULL; previous_balance is
-- the actual_balance of the last closed one.
CREATE TABLE biz_cashes (
  id               INTEGER PRIMARY KEY AUTOINCREMENT,
  biz_cash_id      INTEGER,
  date             TEXT,
  host_sequence    INTEGER,
  previous_balance NUMERIC,
  actual_balance   NUMERIC,                    -- the balance counted at closing
  opening_host     TEXT,
  closing_host     TEXT,
  manually_opened  INTEGER,
  created_by       INTEGER,                    -- -> users.id
  updated_by       INTEGER,                    -- -> users.id; NULL while open
  created_at       TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at       TEXT
);
CREATE INDEX biz_cashes_updated_by ON biz_cashes (updated_by);
CREATE INDEX biz_cashes_date ON biz_cashes (date);

-- The business's banks, accounts and credit cards that payments name. The bank's
-- name is banks.desc1; number is the account or card number.
CREATE TABLE biz_banks (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  bank_id    INTEGER,                          -- -> banks.id
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);
CREATE INDEX biz_banks_bank ON biz_banks (bank_id);

CREATE TABLE biz_bank_accounts (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  biz_bank_id INTEGER,                         -- -> biz_banks.id
  number      TEXT,
  enable      INTEGER DEFAULT 1,
  created_by  INTEGER,                         -- -> users.id
  created_at  TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by  INTEGER,                         -- -> users.id
  updated_at  TEXT
);
CREATE INDEX biz_bank_accounts_bank ON biz_bank_accounts (biz_bank_id);

CREATE TABLE biz_bank_credit_cards (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  biz_bank_id INTEGER,                         -- -> biz_banks.id
  number      TEXT,
  enable      INTEGER DEFAULT 1,
  created_by  INTEGER,                         -- -> users.id
  created_at  TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by  INTEGER,                         -- -> users.id
  updated_at  TEXT
);
CREATE INDEX biz_bank_credit_cards_bank ON biz_bank_credit_cards (biz_bank_id);

------------------------------------------------------------------------------------
-- Buying: purchases, their lines and payments, supplier forward payments
------------------------------------------------------------------------------------

-- status: "C" created, "A" annulled. payed_at is NULL while the purchase is unpaid.
CREATE TABLE purchase_documents (
  id                          INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_id                 INTEGER,         -- -> suppliers.id
  supplier_natural_key        TEXT,
  date                        TEXT,
  supplier_invoice_code       TEXT,
  note                        TEXT,
  total                       NUMERIC,
  derived_vat                 NUMERIC,
  derived_total               NUMERIC,
  is_available_credit_charged INTEGER DEFAULT 0, -- 1 debit notes paid part of it
  emited_at                   TEXT,
  due_at                      TEXT,
  reception_at                TEXT,
  payed_at                    TEXT,            -- NULL while unpaid
  status                      TEXT,
  created_by                  INTEGER,         -- -> users.id
  updated_by                  INTEGER,         -- -> users.id
  created_at                  TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at                  TEXT
);
CREATE INDEX purchase_documents_supplier ON purchase_documents (supplier_id, payed_at);
CREATE INDEX purchase_documents_date ON purchase_documents (date);
CREATE INDEX purchase_documents_status ON purchase_documents (status);

CREATE TABLE purchase_document_line_items (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  purchase_document_id    INTEGER,             -- -> purchase_documents.id
  product_id              INTEGER,             -- -> products.id
  store_product_detail_id INTEGER,             -- -> store_product_details.id
  product_name            TEXT,
  purchase_quantity       INTEGER,
  unit_cost               NUMERIC,
  discount                NUMERIC,
  purchase_value          NUMERIC,
  purchase_cost           NUMERIC,
  derived_vat_payable     NUMERIC,
  line_amount             NUMERIC,
  recorded_sale_price     NUMERIC,
  frontshop_quantity      INTEGER,             -- the rest goes to the back room
  item_note               TEXT
);
CREATE INDEX purchase_document_line_items_purchase ON purchase_document_line_items (purchase_document_id);
CREATE INDEX purchase_document_line_items_store_product ON purchase_document_line_items (store_product_detail_id);
CREATE INDEX purchase_document_line_items_product ON purchase_document_line_items (product_id);

-- A receipt of type "2" that pays several outstanding purchases: one row per
-- purchase paid. status "C", or "A" once the receipt was annulled.
CREATE TABLE receipts_purchase_documents (
  id                   INTEGER PRIMARY KEY AUTOINCREMENT,
  receipt_id           INTEGER,                -- -> receipts.id
  purchase_document_id INTEGER,                -- -> purchase_documents.id
  status               TEXT
);
CREATE INDEX receipts_purchase_documents_receipt ON receipts_purchase_documents (receipt_id);
CREATE INDEX receipts_purchase_documents_purchase ON receipts_purchase_documents (purchase_document_id);

-- Money paid to a supplier in advance. target_receipt_id is NULL while the
-- advance is available. Its own receipt (type "8") is source_receipt_id.
CREATE TABLE supplier_forward_payments (
  id                INTEGER PRIMARY KEY AUTOINCREMENT,
  source_receipt_id INTEGER,                   -- -> receipts.id
  target_receipt_id INTEGER,                   -- -> receipts.id; NULL while available
  supplier_id       INTEGER,                   -- -> suppliers.id
  amount            NUMERIC,
  status            TEXT,                      -- "C" created, "A" annulled
  notes             TEXT,
  created_by        INTEGER,                   -- -> users.id
  created_at        TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by        INTEGER,                   -- -> users.id
  updated_at        TEXT
);
CREATE INDEX supplier_forward_payments_supplier ON supplier_forward_payments (supplier_id, status);
CREATE INDEX supplier_forward_payments_source ON supplier_forward_payments (source_receipt_id);
CREATE INDEX supplier_forward_payments_target ON supplier_forward_payments (target_receipt_id);

CREATE TABLE receipts_supplier_forward_payment (
  id                          INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_forward_payment_id INTEGER,         -- -> supplier_forward_payments.id
  receipt_id                  INTEGER,         -- -> receipts.id
  status                      TEXT
);
CREATE INDEX receipts_supplier_forward_payment_receipt ON receipts_supplier_forward_payment (receipt_id);
CREATE INDEX receipts_supplier_forward_payment_advance ON receipts_supplier_forward_payment (supplier_forward_payment_id);

------------------------------------------------------------------------------------
-- Returns: credit notes (from customers) and debit notes (to suppliers)
------------------------------------------------------------------------------------

-- A customer's devolution. sale_target_document_id is NULL until a later sale
-- uses the note as payment.
CREATE TABLE credit_notes (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  sale_source_document_id INTEGER,             -- -> sale_documents.id
  sale_target_document_id INTEGER,             -- -> sale_documents.id; NULL while unused
  customer_id             INTEGER,             -- -> customers.id
  date                    TEXT,
  derived_vat             NUMERIC,
  derived_total           NUMERIC,
  gift                    INTEGER DEFAULT 0,
  has_debit_notes         INTEGER,
  status                  TEXT,                -- "C" created, "A" annulled
  note                    TEXT,
  created_by              INTEGER,             -- -> users.id
  updated_by              INTEGER,             -- -> users.id
  created_at              TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at              TEXT
);
CREATE INDEX credit_notes_source ON credit_notes (sale_source_document_id);
CREATE INDEX credit_notes_target ON credit_notes (sale_target_document_id);
CREATE INDEX credit_notes_customer ON credit_notes (customer_id);
CREATE INDEX credit_notes_date ON credit_notes (date);

CREATE TABLE credit_note_line_items (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  credit_note_id          INTEGER,             -- -> credit_notes.id
  sale_document_line_id   INTEGER,             -- -> sale_document_line_items.id
  consigned_operation_id  INTEGER,             -- -> consigned_operations.id; NULL until settled
  store_product_detail_id INTEGER,             -- -> store_product_details.id
  product_id              INTEGER,             -- -> products.id
  product_name            TEXT,
  product_quantity        INTEGER,
  product_price           NUMERIC,
  product_cost            NUMERIC,
  item_discount           NUMERIC,
  derived_vat_payable     NUMERIC,
  derived_total           NUMERIC,
  item_note               TEXT
);
CREATE INDEX credit_note_line_items_note ON credit_note_line_items (credit_note_id);
CREATE INDEX credit_note_line_items_sale_line ON credit_note_line_items (sale_document_line_id);
CREATE INDEX credit_note_line_items_consigned ON credit_note_line_items (consigned_operation_id);
CREATE INDEX credit_note_line_items_store_product ON credit_note_line_items (store_product_detail_id);

-- Goods given back to a supplier. Exactly one source is set: a purchase (consigned
-- 0) or a credit note of consigned goods (consigned 1); the matching target is
-- NULL until the note is applied.
CREATE TABLE debit_notes (
  id                                     INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_id                            INTEGER, -- -> suppliers.id
  purchase_source_document_id            INTEGER, -- -> purchase_documents.id
  purchase_target_document_id            INTEGER, -- -> purchase_documents.id; NULL until applied
  credit_note_source_document_id         INTEGER, -- -> credit_notes.id
  consigned_operation_target_document_id INTEGER, -- -> consigned_operations.id; NULL until applied
  derived_vat                            NUMERIC,
  date                                   TEXT,
  derived_total                          NUMERIC,
  consigned                              INTEGER,
  status                                 TEXT,    -- "C" created, "A" annulled
  note                                   TEXT,
  created_by                             INTEGER, -- -> users.id
  updated_by                             INTEGER, -- -> users.id
  created_at                             TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at                             TEXT
);
CREATE INDEX debit_notes_supplier ON debit_notes (supplier_id);
CREATE INDEX debit_notes_purchase_source ON debit_notes (purchase_source_document_id);
CREATE INDEX debit_notes_purchase_target ON debit_notes (purchase_target_document_id);
CREATE INDEX debit_notes_credit_note_source ON debit_notes (credit_note_source_document_id);
CREATE INDEX debit_notes_consigned_target ON debit_notes (consigned_operation_target_document_id);
CREATE INDEX debit_notes_date ON debit_notes (date);

CREATE TABLE debit_note_line_items (
  id                          INTEGER PRIMARY KEY AUTOINCREMENT,
  debit_note_id               INTEGER,         -- -> debit_notes.id
  purchase_document_line_id   INTEGER,         -- -> purchase_document_line_items.id
  credit_note_line_id         INTEGER,         -- -> credit_note_line_items.id
  consigned_operation_line_id INTEGER,         -- -> consigned_operation_line_items.id
  store_product_detail_id     INTEGER,         -- -> store_product_details.id
  product_id                  INTEGER,         -- -> products.id
  product_name                TEXT,
  product_quantity            INTEGER,
  product_price               NUMERIC,
  product_cost                NUMERIC,
  item_discount               NUMERIC,
  derived_vat_payable         NUMERIC,
  derived_total               NUMERIC,
  item_note                   TEXT
);
CREATE INDEX debit_note_line_items_note ON debit_note_line_items (debit_note_id);
CREATE INDEX debit_note_line_items_purchase_line ON debit_note_line_items (purchase_document_line_id);
CREATE INDEX debit_note_line_items_credit_line ON debit_note_line_items (credit_note_line_id);
CREATE INDEX debit_note_line_items_store_product ON debit_note_line_items (store_product_detail_id);

------------------------------------------------------------------------------------
-- Consignment: fill-ups, settlements ("I") and returns ("R") of consigned goods
------------------------------------------------------------------------------------

CREATE TABLE consigning_documents (
  id                    INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_id           INTEGER,               -- -> suppliers.id
  supplier_natural_key  TEXT,
  date                  TEXT,
  supplier_waybill_code TEXT,
  note                  TEXT,
  total                 NUMERIC,
  derived_vat           NUMERIC,
  derived_total         NUMERIC,
  status                TEXT,                  -- "C"
  created_by            INTEGER,               -- -> users.id
  updated_by            INTEGER,               -- -> users.id
  created_at            TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at            TEXT
);
CREATE INDEX consigning_documents_supplier ON consigning_documents (supplier_id);
CREATE INDEX consigning_documents_date ON consigning_documents (date);

-- A line stays open while consigning_quantity > billed_quantity + returned_quantity.
CREATE TABLE consigning_document_line_items (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  consigning_document_id  INTEGER,             -- -> consigning_documents.id
  store_product_detail_id INTEGER,             -- -> store_product_details.id
  product_id              INTEGER,             -- -> products.id
  product_name            TEXT,
  consigning_quantity     INTEGER,
  unit_cost               NUMERIC,
  discount                NUMERIC,
  consigning_value        NUMERIC,
  consigning_cost         NUMERIC,
  derived_vat_payable     NUMERIC,
  line_amount             NUMERIC,
  recorded_sale_price     NUMERIC,
  frontshop_quantity      INTEGER,
  item_note               TEXT,
  billed_quantity         INTEGER DEFAULT 0,   -- units settled to the supplier
  returned_quantity       INTEGER DEFAULT 0    -- units handed back
);
CREATE INDEX consigning_document_line_items_document ON consigning_document_line_items (consigning_document_id);
CREATE INDEX consigning_document_line_items_store_product ON consigning_document_line_items (store_product_detail_id);
CREATE INDEX consigning_document_line_items_product ON consigning_document_line_items (product_id);

-- One row per reduction of a settled consigning line's billed quantity by a
-- debit note. Only ever inserted; type is "I".
CREATE TABLE debit_docli_intrust (
  id                          INTEGER PRIMARY KEY AUTOINCREMENT,
  consigning_document_id      INTEGER,         -- -> consigning_documents.id
  consigning_document_line_id INTEGER,         -- -> consigning_document_line_items.id
  debit_note_id               INTEGER,         -- -> debit_notes.id
  debit_note_line_id          INTEGER,         -- -> debit_note_line_items.id
  intrust_id                  INTEGER,         -- -> sale_docli_consigned_operli.id
  quantity                    INTEGER,
  initial_billed_quantity     INTEGER,
  final_billed_quantity       INTEGER,
  type                        TEXT
);
CREATE INDEX debit_docli_intrust_debit_note ON debit_docli_intrust (debit_note_id);
CREATE INDEX debit_docli_intrust_line ON debit_docli_intrust (consigning_document_line_id);
CREATE INDEX debit_docli_intrust_intrust ON debit_docli_intrust (intrust_id);

-- type: "I" settlement (with a receipt of type "5"), "R" return.
CREATE TABLE consigned_operations (
  id                    INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_id           INTEGER,               -- -> suppliers.id
  date                  TEXT,
  begin_point           TEXT,
  end_point             TEXT,
  reference             TEXT,
  note                  TEXT,
  derived_vat           NUMERIC,
  derived_total         NUMERIC,
  debit_notes_total     NUMERIC,
  has_credit_note_lines INTEGER,
  status                TEXT,                  -- "C"
  type                  TEXT,
  created_by            INTEGER,               -- -> users.id
  updated_by            INTEGER,               -- -> users.id
  created_at            TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at            TEXT
);
CREATE INDEX consigned_operations_supplier ON consigned_operations (supplier_id, type);
CREATE INDEX consigned_operations_date ON consigned_operations (date);

CREATE TABLE consigned_operation_line_items (
  id                          INTEGER PRIMARY KEY AUTOINCREMENT,
  consigning_document_line_id INTEGER,         -- -> consigning_document_line_items.id
  consigned_operation_id      INTEGER,         -- -> consigned_operations.id
  product_id                  INTEGER,         -- -> products.id
  store_product_detail_id     INTEGER,         -- -> store_product_details.id
  product_name                TEXT,
  operated_quantity           INTEGER,
  consigning_cost             NUMERIC,
  consigning_vat_payable      NUMERIC,
  line_amount                 NUMERIC,
  item_note                   TEXT
);
CREATE INDEX consigned_operation_line_items_operation ON consigned_operation_line_items (consigned_operation_id);
CREATE INDEX consigned_operation_line_items_consigning_line ON consigned_operation_line_items (consigning_document_line_id);
CREATE INDEX consigned_operation_line_items_store_product ON consigned_operation_line_items (store_product_detail_id);

-- Links a settlement line to a sale line whose sold units it pays; a sale line
-- with a link is settled.
CREATE TABLE sale_docli_consigned_operli (
  id                          INTEGER PRIMARY KEY AUTOINCREMENT,
  consigned_operation_line_id INTEGER,         -- -> consigned_operation_line_items.id
  sale_document_line_id       INTEGER,         -- -> sale_document_line_items.id
  consigned_operation_id      INTEGER,         -- -> consigned_operations.id
  sale_document_id            INTEGER,         -- -> sale_documents.id
  quantity                    INTEGER,
  status                      TEXT             -- "C"
);
CREATE INDEX sale_docli_consigned_operli_operation_line ON sale_docli_consigned_operli (consigned_operation_line_id);
CREATE INDEX sale_docli_consigned_operli_sale_line ON sale_docli_consigned_operli (sale_document_line_id);
CREATE INDEX sale_docli_consigned_operli_operation ON sale_docli_consigned_operli (consigned_operation_id);
CREATE INDEX sale_docli_consigned_operli_sale ON sale_docli_consigned_operli (sale_document_id);

------------------------------------------------------------------------------------
-- Stock control: stock takes and write-offs
------------------------------------------------------------------------------------

-- status: "O" open, "F" finished.
CREATE TABLE stock_takes (
  id                 INTEGER PRIMARY KEY AUTOINCREMENT,
  stock_take_type_id INTEGER,                  -- -> stock_take_types.id
  subcategory_id     INTEGER,                  -- -> biz_lines.id
  supplier_id        INTEGER,                  -- -> suppliers.id
  store_id           INTEGER,
  date               TEXT,
  name               TEXT,
  note               TEXT,
  status             TEXT,
  enable             INTEGER DEFAULT 1,
  created_by         INTEGER,                  -- -> users.id
  updated_by         INTEGER,                  -- -> users.id
  created_at         TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at         TEXT
);
CREATE INDEX stock_takes_store ON stock_takes (store_id, status);
CREATE INDEX stock_takes_date ON stock_takes (date);

-- The agents who count a stock take.
CREATE TABLE stock_take_ascribes (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  stock_take_id INTEGER,                       -- -> stock_takes.id
  user_id       INTEGER,                       -- -> users.id
  created_by    INTEGER,                       -- -> users.id
  created_at    TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX stock_take_ascribes_stock_take ON stock_take_ascribes (stock_take_id);
CREATE INDEX stock_take_ascribes_user ON stock_take_ascribes (user_id);

-- The closing inserts whole rows without naming columns: this order is binding.
-- A counted quantity of -1 means not counted (also the default of a line saved
-- without it). status is NULL on counted lines and "P" on the pending lines that
-- the closing adds.
CREATE TABLE stock_take_line_items (
  id                      INTEGER PRIMARY KEY AUTOINCREMENT,
  stock_take_id           INTEGER,             -- -> stock_takes.id
  store_product_detail_id INTEGER,             -- -> store_product_details.id
  frontshop_quantity      INTEGER DEFAULT -1,
  backroom_quantity       INTEGER DEFAULT -1,
  frontshop_quantity_real INTEGER DEFAULT 0,
  backroom_quantity_real  INTEGER DEFAULT 0,
  status                  TEXT,
  created_by              INTEGER,             -- -> users.id
  updated_by              INTEGER,             -- -> users.id
  created_at              TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at              TEXT
);
CREATE INDEX stock_take_line_items_stock_take
  ON stock_take_line_items (stock_take_id, store_product_detail_id);
CREATE INDEX stock_take_line_items_store_product ON stock_take_line_items (store_product_detail_id);

-- One row per status change of a stock take ("C" stands for its creation).
CREATE TABLE stock_take_logs (
  id              INTEGER PRIMARY KEY AUTOINCREMENT,
  stock_take_id   INTEGER,                     -- -> stock_takes.id
  previous_status TEXT,
  new_status      TEXT,
  created_by      INTEGER,                     -- -> users.id
  created_at      TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX stock_take_logs_stock_take ON stock_take_logs (stock_take_id);

-- A write-off; frontshop_type 1 takes the units from the shop floor, 0 from the
-- back room.
CREATE TABLE asset_disposal_documents (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  frontshop_type INTEGER,
  date           TEXT,
  derived_total  NUMERIC,
  status         TEXT,                         -- "C"
  created_by     INTEGER,                      -- -> users.id
  updated_by     INTEGER,                      -- -> users.id
  created_at     TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at     TEXT
);
CREATE INDEX asset_disposal_documents_date ON asset_disposal_documents (date);

CREATE TABLE asset_disposal_line_items (
  id                         INTEGER PRIMARY KEY AUTOINCREMENT,
  store_product_detail_id    INTEGER,          -- -> store_product_details.id
  asset_disposal_document_id INTEGER,          -- -> asset_disposal_documents.id
  asset_disposal_reason_id   INTEGER,          -- -> asset_disposal_reasons.id
  product_quantity           INTEGER,
  product_price              NUMERIC,
  product_cost               NUMERIC,
  derived_vat_payable        NUMERIC,
  line_amount                NUMERIC
);
CREATE INDEX asset_disposal_line_items_document ON asset_disposal_line_items (asset_disposal_document_id);
CREATE INDEX asset_disposal_line_items_store_product ON asset_disposal_line_items (store_product_detail_id);

------------------------------------------------------------------------------------
-- Users: users, roles, their ascription, the login log, notes and stored resources
------------------------------------------------------------------------------------

-- hashed_password and salt are 64 lowercase hexadecimal characters.
CREATE TABLE users (
  id                         INTEGER PRIMARY KEY AUTOINCREMENT,
  first_name                 TEXT,
  last_name                  TEXT,
  email                      TEXT,
  username                   TEXT NOT NULL UNIQUE,
  hashed_password            TEXT,
  salt                       TEXT,
  change_password_next_logon INTEGER DEFAULT 1,
  discount_limit             NUMERIC DEFAULT 0,
  enable                     INTEGER DEFAULT 1,
  created_by                 INTEGER,          -- -> users.id
  updated_by                 INTEGER,          -- -> users.id
  created_at                 TEXT DEFAULT (datetime('now', 'localtime')),
  updated_at                 TEXT
);

-- The eight roles are seed rows (db/seed.sql); the program only reads them.
CREATE TABLE roles (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  name        TEXT NOT NULL UNIQUE,
  description TEXT
);

-- One row per user and role.
CREATE TABLE ascribes (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id    INTEGER,                          -- -> users.id
  role_id    INTEGER,                          -- -> roles.id
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX ascribes_user ON ascribes (user_id);
CREATE INDEX ascribes_role ON ascribes (role_id);

-- One row per login; logout_at is NULL while the user is logged in.
CREATE TABLE login_log_ctl (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id     INTEGER,                         -- -> users.id
  machine     TEXT,
  app_crashed INTEGER,
  login_at    TEXT,
  logout_at   TEXT
);
CREATE INDEX login_log_ctl_user ON login_log_ctl (user_id);
CREATE INDEX login_log_ctl_login_at ON login_log_ctl (login_at);

-- At most one note per user.
CREATE TABLE user_notes (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id    INTEGER,                          -- -> users.id
  content    TEXT,
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);
CREATE INDEX user_notes_user ON user_notes (user_id);

-- Named texts; the receipt templates "printer_ticket" and "customer_paid_ticket"
-- have type "T".
CREATE TABLE resources (
  id    INTEGER PRIMARY KEY AUTOINCREMENT,
  name  TEXT NOT NULL UNIQUE,
  type  TEXT,
  value TEXT
);

------------------------------------------------------------------------------------
-- Maintenance and lookups
------------------------------------------------------------------------------------

-- The lookup tables an administrator may edit: name is the table. The entry with
-- id 5 edits the subcategories of biz_lines.
CREATE TABLE master_list (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1  TEXT,
  name   TEXT,
  enable INTEGER DEFAULT 1
);

-- Categories (subline_code "00") and their subcategories; codes are two-digit
-- texts. products.category_id and subcategory_id hold the codes as integers.
CREATE TABLE biz_lines (
  id           INTEGER PRIMARY KEY AUTOINCREMENT,
  line_code    TEXT,
  subline_code TEXT,
  name         TEXT,
  short_name   TEXT,
  enable       INTEGER DEFAULT 1,
  created_by   INTEGER,                        -- -> users.id
  created_at   TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by   INTEGER,                        -- -> users.id
  updated_at   TEXT
);
CREATE INDEX biz_lines_codes ON biz_lines (line_code, subline_code);
CREATE INDEX biz_lines_short_name ON biz_lines (short_name);

-- Simple lookup tables: id, the text shown (desc1), the enable flag and audit.
CREATE TABLE sizes (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE colors (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE banks (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE biz_segments (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE biz_seasons (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE biz_weaves (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE biz_materials (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

CREATE TABLE asset_disposal_reasons (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

-- Ids 1 to 4 carry meaning (all products, one subcategory, one supplier, one
-- supplier within one subcategory); see db/seed.sql.
CREATE TABLE stock_take_types (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  desc1      TEXT,
  enable     INTEGER DEFAULT 1,
  created_by INTEGER,                          -- -> users.id
  created_at TEXT DEFAULT (datetime('now', 'localtime')),
  updated_by INTEGER,                          -- -> users.id
  updated_at TEXT
);

-- Display names of the code values; id is the code as an integer.
CREATE TABLE lut_receipt_types (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT
);

CREATE TABLE lut_payment_types (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT
);

CREATE TABLE lut_income_card_types (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT
);

-- Ubigeo: natural_key is six digits, two each for department, province and
-- district; a department row has prov_code "00", a province row dist_code "00".
CREATE TABLE locations (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  natural_key   TEXT,
  dept_code     TEXT,
  prov_code     TEXT,
  dist_code     TEXT,
  name          TEXT,
  detailed_name TEXT,
  enable        INTEGER DEFAULT 1
);
CREATE INDEX locations_natural_key ON locations (natural_key);

-- operation_type: "E" an SQL file was run, "P" a receipt template was stored,
-- "B" a backup copy was made. descr is the file name or the copy's path.
CREATE TABLE audit_trail_ctl (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id        INTEGER,                      -- -> users.id
  operation_type TEXT,
  descr          TEXT,
  created_at     TEXT DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX audit_trail_ctl_descr ON audit_trail_ctl (descr);
