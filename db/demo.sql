-- Demo data of a small clothing store, to try the program on. Run after
-- db/schema.sql and db/seed.sql on an empty database (`make run` does it when it
-- creates the demo database). Prices and costs are in soles; the store is the
-- main store of the seed settings (main-store-id 1).
--
-- Every window that keeps these records opens each of them and saves it unchanged:
-- a product names its segment and season (and, being a polo, its weave and
-- material), suppliers have four-character codes, and locations are district codes
-- of the locations table. The ids of this file stay below 100 in every table;
-- rows added for further windows take ids from 100 upward.

------------------------------------------------------------------------------------
-- Users. First passwords (each user must change it at the first login):
--   admin       admin        roles admin, supervisor, stock_executive
--   supervisor  supervisor   roles supervisor, stock_executive (and stock_agent,
--                            disposer, given with the stock-control rows below)
--   cashier     cashier      role cashier
-- A stored password is the SHA-256 of salt, "--" and the password, in hex.
------------------------------------------------------------------------------------
INSERT INTO users (id, first_name, last_name, email, username, hashed_password, salt,
                   change_password_next_logon, discount_limit, enable, created_by) VALUES
  (1, 'Rosa', 'Huaman', 'rosa@tienda.example', 'admin',
   '1ecd077f70eea5fad64a5f3c148806f9b257c40eb41efa284b61871ede05052e',
   '9180012451459c487574899d3bee439e0854770ba728bcb4cfcc211473eec7ef', 1, 20, 1, 1),
  (2, 'Jorge', 'Salazar', 'jorge@tienda.example', 'supervisor',
   '386855dddb8e90560b5f3f8aec62baafe56aa0054bdd60fc3159ed1feabd2fca',
   'e4519a8a989b2c557e1d704701672c5910e2a6e84192fa397594995a190920a9', 1, 10, 1, 1),
  (3, 'Lucia', 'Paredes', 'lucia@tienda.example', 'cashier',
   'be5030293d9bcab7acdf6947014490b2413ad45bf44b740df1df0189996ad05c',
   'b4beba0d5e492b097e9a7411d99e6359d2a22b7fb3ced170db603d0043987a19', 1, 5, 1, 1);

INSERT INTO ascribes (user_id, role_id, enable, created_by) VALUES
  (1, (SELECT id FROM roles WHERE name = 'admin'), 1, 1),
  (1, (SELECT id FROM roles WHERE name = 'supervisor'), 1, 1),
  (1, (SELECT id FROM roles WHERE name = 'stock_executive'), 1, 1),
  (2, (SELECT id FROM roles WHERE name = 'supervisor'), 1, 1),
  (2, (SELECT id FROM roles WHERE name = 'stock_executive'), 1, 1),
  (3, (SELECT id FROM roles WHERE name = 'cashier'), 1, 1);

------------------------------------------------------------------------------------
-- Lookups: sizes, colours, categories with their subcategories, segments, seasons,
-- weaves and materials (asked for polos only), banks and write-off reasons
------------------------------------------------------------------------------------
INSERT INTO sizes (id, desc1, created_by) VALUES
  (1, 'S', 1), (2, 'M', 1), (3, 'L', 1), (4, 'XL', 1), (5, '30', 1), (6, '32', 1);

INSERT INTO colors (id, desc1, created_by) VALUES
  (1, 'Negro', 1), (2, 'Blanco', 1), (3, 'Azul', 1), (4, 'Rojo', 1);

INSERT INTO biz_lines (id, line_code, subline_code, name, short_name, created_by) VALUES
  (1, '01', '00', 'Polos', 'POL', 1),
  (2, '01', '01', 'Polos manga corta', 'PMC', 1),
  (3, '01', '02', 'Polos manga larga', 'PML', 1),
  (4, '02', '00', 'Pantalones', 'PAN', 1),
  (5, '02', '01', 'Jeans', 'JEA', 1),
  (6, '03', '00', 'Casacas', 'CAS', 1),
  (7, '03', '01', 'Casacas de invierno', 'CIN', 1);

INSERT INTO biz_segments (id, desc1, created_by) VALUES
  (1, 'DAMA', 1), (2, 'CABALLERO', 1), (3, 'UNISEX', 1);

INSERT INTO biz_seasons (id, desc1, created_by) VALUES
  (1, 'VERANO', 1), (2, 'INVIERNO', 1), (3, 'TODO EL ANIO', 1);

INSERT INTO biz_weaves (id, desc1, created_by) VALUES
  (1, 'PUNTO', 1), (2, 'PIQUE', 1);

INSERT INTO biz_materials (id, desc1, created_by) VALUES
  (1, 'ALGODON', 1), (2, 'POLIESTER', 1);

INSERT INTO banks (id, desc1, created_by) VALUES
  (1, 'BCP', 1), (2, 'INTERBANK', 1), (3, 'BBVA', 1);

INSERT INTO asset_disposal_reasons (id, desc1, created_by) VALUES
  (1, 'Prenda danada', 1), (2, 'Prenda perdida', 1);

------------------------------------------------------------------------------------
-- Locations: the department and province of Lima and the districts of the demo
-- addresses (six-digit codes, two each for department, province and district)
------------------------------------------------------------------------------------
INSERT INTO locations (id, natural_key, dept_code, prov_code, dist_code, name,
                       detailed_name) VALUES
  (1, '150000', '15', '00', '00', 'LIMA', 'LIMA'),
  (2, '150100', '15', '01', '00', 'LIMA', 'LIMA/LIMA'),
  (3, '150101', '15', '01', '01', 'LIMA', 'LIMA/LIMA/LIMA'),
  (4, '150103', '15', '01', '03', 'ATE', 'ATE/LIMA/LIMA'),
  (5, '150115', '15', '01', '15', 'LA VICTORIA', 'LA VICTORIA/LIMA/LIMA'),
  (6, '150116', '15', '01', '16', 'LINCE', 'LINCE/LIMA/LIMA'),
  (7, '150122', '15', '01', '22', 'MIRAFLORES', 'MIRAFLORES/LIMA/LIMA');

------------------------------------------------------------------------------------
-- The store's bank accounts and cards, which the payment dialog offers for bank
-- payments
------------------------------------------------------------------------------------
INSERT INTO biz_banks (id, bank_id, created_by) VALUES (1, 1, 1), (2, 2, 1);

INSERT INTO biz_bank_accounts (id, biz_bank_id, number, created_by) VALUES
  (1, 1, '191-2345678-0-12', 1),
  (2, 2, '200-3001234567', 1);

INSERT INTO biz_bank_credit_cards (id, biz_bank_id, number, created_by) VALUES
  (1, 1, '4557-8800-1234-5678', 1);

------------------------------------------------------------------------------------
-- Suppliers
------------------------------------------------------------------------------------
INSERT INTO suppliers (id, natural_key, location, address, email, contact, corporate_name,
                       office_phone, mobile_phone, bank, bank_account, enable,
                       created_by) VALUES
  (1, 'TEXA', '150115', 'Av. Gamarra 1020, La Victoria', 'ventas@textilandina.example',
   'Mario Quispe', 'Textil Andina S.A.C.', '014251234', '987654321', 1, '191-1111111-0-01', 1,
   1),
  (2, 'DENS', '150115', 'Jr. Antonio Bazo 455, La Victoria', 'pedidos@denimsur.example',
   'Carmen Rojas', 'Denim del Sur E.I.R.L.', '014339876', '912345678', 2, '200-3009876543', 1,
   1),
  (3, 'ABRL', '150103', 'Calle Los Pinos 87, Ate', 'contacto@abrigoslima.example',
   'Pedro Flores', 'Abrigos Lima S.R.L.', '013567788', '998877665', 1, '191-2222222-0-02', 1,
   1);

------------------------------------------------------------------------------------
-- Products (one row per size and colour of an article) with their price, cost and
-- stock in the main store, and the price and cost records in force. Segments:
-- polos unisex, jeans for men, jackets for women.
------------------------------------------------------------------------------------
INSERT INTO products (id, natural_key, supplier_id, name, description, color_id,
                      supplier_product_code, supplier_product_size, category_id, subcategory_id,
                      segment_id, size_id, season_id, weave_id, material_id, created_by) VALUES
  (1, 'POL001', 1, 'Polo basico', 'Polo de algodon manga corta', 1, 'TA-100', 'S', 1, 1, 3, 1,
   1, 1, 1, 1),
  (2, 'POL001', 1, 'Polo basico', 'Polo de algodon manga corta', 1, 'TA-100', 'M', 1, 1, 3, 2,
   1, 1, 1, 1),
  (3, 'POL001', 1, 'Polo basico', 'Polo de algodon manga corta', 2, 'TA-100', 'L', 1, 1, 3, 3,
   1, 1, 1, 1),
  (4, 'POL002', 1, 'Polo manga larga', 'Polo de algodon manga larga', 3, 'TA-210', 'M', 1, 2, 3,
   2, 3, 2, 1, 1),
  (5, 'JEA001', 2, 'Jean clasico', 'Jean azul corte recto', 3, 'DS-501', '30', 2, 1, 2, 5, 3, 0,
   0, 1),
  (6, 'JEA001', 2, 'Jean clasico', 'Jean azul corte recto', 3, 'DS-501', '32', 2, 1, 2, 6, 3, 0,
   0, 1),
  (7, 'CAS001', 3, 'Casaca acolchada', 'Casaca de invierno con capucha', 4, 'AL-77', 'L', 3, 1, 1,
   3, 2, 0, 0, 1),
  (8, 'CAS001', 3, 'Casaca acolchada', 'Casaca de invierno con capucha', 1, 'AL-77', 'XL', 3, 1, 1,
   4, 2, 0, 0, 1);

INSERT INTO store_product_details (id, store_id, product_id, price_date, cost_date,
                                   product_natural_key, product_price, product_cost,
                                   frontshop_quantity, backroom_quantity, reorder_level,
                                   reorder_quantity, created_by) VALUES
  (1, 1, 1, '2024-01-02', '2024-01-02', 'POL001', 29.90, 12.50, 8, 12, 5, 20, 1),
  (2, 1, 2, '2024-01-02', '2024-01-02', 'POL001', 29.90, 12.50, 10, 15, 5, 20, 1),
  (3, 1, 3, '2024-01-02', '2024-01-02', 'POL001', 29.90, 12.50, 6, 10, 5, 20, 1),
  (4, 1, 4, '2024-01-02', '2024-01-02', 'POL002', 39.90, 17.00, 5, 5, 3, 10, 1),
  (5, 1, 5, '2024-01-02', '2024-01-02', 'JEA001', 89.90, 41.00, 4, 8, 3, 12, 1),
  (6, 1, 6, '2024-01-02', '2024-01-02', 'JEA001', 89.90, 41.00, 6, 6, 3, 12, 1),
  (7, 1, 7, '2024-01-02', '2024-01-02', 'CAS001', 159.00, 78.00, 2, 4, 2, 6, 1),
  (8, 1, 8, '2024-01-02', '2024-01-02', 'CAS001', 159.00, 78.00, 1, 3, 2, 6, 1);

INSERT INTO store_product_detail_envers (store_product_detail_id, value, effect_date, type,
                                         created_by)
  SELECT id, product_price, price_date, 'P', 1 FROM store_product_details;
INSERT INTO store_product_detail_envers (store_product_detail_id, value, effect_date, type,
                                         created_by)
  SELECT id, product_cost, cost_date, 'C', 1 FROM store_product_details;

------------------------------------------------------------------------------------
-- Customers. Customer 1 is the walk-in customer that every sale goes to until a
-- named customer is chosen: it has no credit.
------------------------------------------------------------------------------------
INSERT INTO customers (id, name, contact, address, location, tin, mobile_phone, email,
                       max_debt, enable, created_by) VALUES
  (1, 'Cliente Varios', NULL, NULL, NULL, NULL, NULL, NULL, 0, 1, 1),
  (2, 'Boutique Estrella S.A.C.', 'Ana Castillo', 'Jr. de la Union 800, Lima', '150101',
   '20512345678', '944333444', 'compras@estrella.example', 1500, 1, 1),
  (3, 'Carlos Mendoza Rios', 'Carlos Mendoza', 'Calle Berlin 120, Miraflores', '150122',
   '10401234567', '933555666', 'carlos.mendoza@correo.example', 0, 1, 1),
  (4, 'Maria Torres Vega', 'Maria Torres', 'Av. Arequipa 2450, Lince', '150116', '10456789012',
   '955111222', 'maria.torres@correo.example', 300, 1, 1);

------------------------------------------------------------------------------------
-- Receipt templates: the sale receipt and the debt payment receipt, 40 columns
-- (see docs/receipt-templates.md). Printing also needs the configuration keys
-- machine_is_printing, machine_printer_type and machine_printer_port.
------------------------------------------------------------------------------------
INSERT INTO resources (id, name, type, value) VALUES
  (1, 'printer_ticket', 'T', '// Sale receipt of the demo store: 40 columns.
{"ticket":[
{"line":{"size":1,"text":[{"bold":"true","align":"center","length":40,"content":"TIENDA"}]}},
{"line":{"text":[{"content":"Recibo: ${ticket.info.print_id()}"}]}},
{"line":{"text":[{"content":"Fecha: ${ticket.info.print_date()}"}]}},
#if ($ticket.customer.has_info)
{"line":{"text":[{"content":"Cliente: ${ticket.customer.print_name()}"}]}},
#end
#foreach ($line in $ticket.get_lines)
{"line":{"text":[{"length":4,"content":"${line.print_multiply()}"},
{"length":26,"content":"${line.print_name()}"},
{"align":"right","length":10,"content":"${line.print_amount()}"}]}},
#end
{"line":{"size":1,"text":[{"bold":"true","content":"TOTAL"},
{"align":"right","length":35,"content":"${ticket.info.print_total()}"}]}},
#foreach ($pmt in $ticket.get_payments)
#if (${pmt.pmt_name()} == "CASH")
{"line":{"text":[{"length":30,"content":"Efectivo"},
#end
#if (${pmt.pmt_name()} <> "CASH")
{"line":{"text":[{"length":30,"content":"${pmt.pmt_name()}"},
#end
{"align":"right","length":10,"content":"${pmt.pmt_total()}"}]}},
#if ($pmt.pmt_change)
{"line":{"text":[{"content":"  Vuelto: ${pmt.pmt_change()}"}]}},
#end
#end
#if ($ticket.customer.has_debt)
{"line":{"text":[{"underline":"true","content":"Deuda:"},
{"align":"right","length":34,"content":"${ticket.customer.print_current_debt()}"}]}},
#end
{"line":{"text":[{"align":"center","length":40,"content":"Gracias por su compra"}]}}
]}
'),
  (2, 'customer_paid_ticket', 'T', '// Debt payment receipt of the demo store: 40 columns.
{"ticket":[
{"line":{"size":1,"text":[{"bold":"true","align":"center","length":40,"content":"ABONO A CUENTA"}]}},
{"line":{"text":[{"content":"Recibo: ${customer_paid.info.print_id()}"}]}},
{"line":{"text":[{"content":"Fecha: ${customer_paid.info.print_date()}"}]}},
{"line":{"text":[{"content":"Cliente: ${customer_paid.customer.print_name()}"}]}},
#foreach ($pmt in $customer_paid.get_payments)
{"line":{"text":[{"length":30,"content":"${pmt.pmt_name()}"},
{"align":"right","length":10,"content":"${pmt.pmt_total()}"}]}},
#end
#if ($customer_paid.customer.has_debt)
{"line":{"text":[{"underline":"true","content":"Saldo:"},
{"align":"right","length":34,"content":"${customer_paid.customer.print_current_debt()}"}]}},
#end
{"line":{"size":1,"text":[{"bold":"true","content":"TOTAL"},
{"align":"right","length":35,"content":"${customer_paid.info.print_total()}"}]}}
]}
');

------------------------------------------------------------------------------------
-- Purchasing (ids from 100). Dated from the day the demo database is made, so that
-- they stay within reach for a while:
--   purchase 100  5 polos M from Textil Andina, received yesterday and not paid yet:
--                 a supervisor views it ("Compra ID:100") and may annul it for 30 days
--                 from its date;
--   purchase 101  2 jeans 30 from Denim del Sur, received ten days ago, due in twenty
--                 days: a purchase to pay among the outstanding ones;
--   product 100   a jacket that Abrigos Lima leaves on consignment and the store has
--                 never held: a fill-up of Abrigos Lima finds it ("cortavientos").
-- Both purchases are in the stock above.
------------------------------------------------------------------------------------
INSERT INTO purchase_documents (id, supplier_id, supplier_natural_key, date,
                                supplier_invoice_code, total, derived_vat, derived_total,
                                emited_at, due_at, reception_at, payed_at, status,
                                created_by) VALUES
  (100, 1, 'TEXA', date('now', 'localtime', '-1 day'), 'F001-2041', 62.50, 11.25, 73.75,
   date('now', 'localtime', '-1 day'), date('now', 'localtime', '+14 days'),
   date('now', 'localtime', '-1 day'), NULL, 'C', 2),
  (101, 2, 'DENS', date('now', 'localtime', '-10 days'), 'E001-877', 82.00, 14.76, 96.76,
   date('now', 'localtime', '-10 days'), date('now', 'localtime', '+20 days'),
   date('now', 'localtime', '-10 days'), NULL, 'C', 2);

INSERT INTO purchase_document_line_items (id, purchase_document_id, product_id,
                                          store_product_detail_id, product_name,
                                          purchase_quantity, unit_cost, discount, purchase_value,
                                          purchase_cost, derived_vat_payable, line_amount,
                                          recorded_sale_price, frontshop_quantity) VALUES
  (100, 100, 2, 2, 'PMC/Negro/M/Polo basico', 5, 14.75, 0, 14.75, 12.50, 2.25, 73.75, 29.90, 5),
  (101, 101, 5, 5, 'JEA/Azul/30/Jean clasico', 2, 48.38, 0, 48.38, 41.00, 7.38, 96.76, 89.90, 0);

INSERT INTO products (id, natural_key, supplier_id, name, description, color_id,
                      supplier_product_code, supplier_product_size, category_id, subcategory_id,
                      segment_id, size_id, season_id, weave_id, material_id, consigned,
                      created_by) VALUES
  (100, 'CAS100', 3, 'Cortavientos', 'Casaca cortavientos, en consignacion', 3, 'AL-90', 'M',
   3, 1, 1, 2, 3, 0, 0, 1, 1);

------------------------------------------------------------------------------------
-- Stock control (ids from 400): "supervisor" also counts stock (stock_agent) and
-- writes goods off (disposer). Two stock takes of every product, dated the day the
-- demo database is made, so that the stock-take list shows them:
--   400 "All-demo-abierto", open, counted by supervisor: "Chequeo de Stock",
--       "Take Stock" opens it with two products counted; "Finish Inventory" closes it.
--   401 "All-demo-cerrado", finished: "Review Stock" shows its counts against the
--       book, one of them short, and the products nobody counted as pending;
--       "Reopen Inventory" opens it again.
------------------------------------------------------------------------------------
INSERT INTO ascribes (id, user_id, role_id, enable, created_by) VALUES
  (400, (SELECT id FROM users WHERE username = 'supervisor'),
   (SELECT id FROM roles WHERE name = 'stock_agent'), 1, 1),
  (401, (SELECT id FROM users WHERE username = 'supervisor'),
   (SELECT id FROM roles WHERE name = 'disposer'), 1, 1);
INSERT INTO stock_takes (id, stock_take_type_id, store_id, date, name, note, status, enable,
                         created_by, created_at) VALUES
  (400, 1, 1, date('now', 'localtime'), 'All-demo-abierto', 'Conteo de la tienda', 'O', 1, 1,
   datetime('now', 'localtime')),
  (401, 1, 1, date('now', 'localtime'), 'All-demo-cerrado', 'Conteo cerrado', 'F', 1, 1,
   datetime('now', 'localtime'));
INSERT INTO stock_take_ascribes (id, stock_take_id, user_id, created_by, created_at) VALUES
  (400, 400, (SELECT id FROM users WHERE username = 'supervisor'), 1, datetime('now', 'localtime')),
  (401, 401, (SELECT id FROM users WHERE username = 'supervisor'), 1, datetime('now', 'localtime'));
INSERT INTO stock_take_logs (id, stock_take_id, previous_status, new_status, created_by,
                             created_at) VALUES
  (400, 400, 'C', 'O', 1, datetime('now', 'localtime')),
  (401, 401, 'C', 'O', 1, datetime('now', 'localtime')),
  (402, 401, 'O', 'F', 1, datetime('now', 'localtime'));
-- The open stock take: its first two products counted as the book says.
INSERT INTO stock_take_line_items (id, stock_take_id, store_product_detail_id,
                                   frontshop_quantity, backroom_quantity,
                                   frontshop_quantity_real, backroom_quantity_real, created_by,
                                   created_at)
  SELECT 400 + n, 400, id, frontshop_quantity, backroom_quantity, frontshop_quantity,
         backroom_quantity, 1, datetime('now', 'localtime')
  FROM (SELECT spd.*, row_number() OVER (ORDER BY spd.id) - 1 AS n
        FROM store_product_details spd WHERE spd.store_id = 1)
  WHERE n < 2;
-- The finished one: three products counted, the second one unit short on the shop
-- floor; every other product of the store pending, as closing leaves it.
INSERT INTO stock_take_line_items (id, stock_take_id, store_product_detail_id,
                                   frontshop_quantity, backroom_quantity,
                                   frontshop_quantity_real, backroom_quantity_real, created_by,
                                   created_at)
  SELECT 410 + n, 401, id, frontshop_quantity - (n = 1), backroom_quantity, frontshop_quantity,
         backroom_quantity, 1, datetime('now', 'localtime')
  FROM (SELECT spd.*, row_number() OVER (ORDER BY spd.id) - 1 AS n
        FROM store_product_details spd WHERE spd.store_id = 1)
  WHERE n < 3;
INSERT INTO stock_take_line_items (stock_take_id, store_product_detail_id, frontshop_quantity,
                                   backroom_quantity, frontshop_quantity_real,
                                   backroom_quantity_real, status, created_by, created_at)
  SELECT 401, spd.id, -1, -1, spd.frontshop_quantity, spd.backroom_quantity, 'P', 1,
         datetime('now', 'localtime')
  FROM store_product_details spd
  WHERE spd.store_id = 1
    AND spd.id NOT IN (SELECT store_product_detail_id FROM stock_take_line_items
                       WHERE stock_take_id = 401);
------------------------------------------------------------------------------------
-- Returns: a sale of yesterday by `cashier` to Boutique Estrella, paid in cash on
-- the cashier's till session of yesterday, closed since, to take a customer's
-- devolution against, and a purchase of yesterday from Textil Andina, to return
-- goods from (ids from 600).
------------------------------------------------------------------------------------
INSERT INTO pos_terminals (id, pos_terminal_id, date, host_sequence, sales_number, sales_amount,
                           transactions_number, payments_total, host, manually_opened,
                           created_by, updated_by, created_at, updated_at) VALUES
  (600, 1, date('now', 'localtime', '-1 day'), 301, 1, 179.80, 1, 179.80, 'caja-demo', 0, 3, 3,
   datetime('now', 'localtime', '-1 day'), datetime('now', 'localtime', '-1 day'));
INSERT INTO sale_documents (id, customer_id, date, derived_vat, derived_total, status,
                            created_by) VALUES
  (600, 2, date('now', 'localtime', '-1 day'), 27.43, 179.80, 'C', 3);
INSERT INTO sale_document_line_items (id, sale_document_id, store_product_detail_id,
                                      product_id, product_name, product_quantity,
                                      product_price, product_cost, item_discount,
                                      derived_vat_payable, derived_total) VALUES
  (600, 600, 1, 1, 'Polo basico', 3, 29.90, 12.50, 0, 13.68, 89.70),
  (601, 600, 5, 5, 'Jean clasico', 1, 89.90, 41.00, 0, 13.71, 89.90);
INSERT INTO receipts (id, cash_id, type, date, document_id, customer_id, number,
                      complete_number, is_biz_cash, status, created_by, created_at) VALUES
  (600, 600, '1', date('now', 'localtime', '-1 day'), 600, 2, 600, 'B001-00000600', 0, 'C', 3,
   datetime('now', 'localtime', '-1 day'));
INSERT INTO payments (id, receipt_id, type, total, tendered, status) VALUES
  (600, 600, '1', 179.80, 200.00, 'C');
INSERT INTO purchase_documents (id, supplier_id, date, supplier_invoice_code, total,
                                derived_vat, derived_total, status, created_by) VALUES
  (600, 1, date('now', 'localtime', '-1 day'), 'F001-600', 210.00, 37.80, 247.80, 'C', 1);
INSERT INTO purchase_document_line_items (id, purchase_document_id, product_id,
                                          store_product_detail_id, product_name,
                                          purchase_quantity, unit_cost, discount,
                                          purchase_value, purchase_cost, derived_vat_payable,
                                          line_amount, recorded_sale_price,
                                          frontshop_quantity) VALUES
  (600, 600, 1, 1, 'Polo basico', 10, 12.50, 0, 12.50, 14.75, 22.50, 147.50, 29.90, 4),
  (601, 600, 4, 4, 'Polo manga larga', 5, 17.00, 0, 17.00, 20.06, 15.30, 100.30, 39.90, 2);

------------------------------------------------------------------------------------
-- Consignment: a supplier's goods left on consignment, partly sold, to settle and
-- to return ("Manejo de Consignados", "Procesar Consignados", supplier "Alpaca").
-- Two fill-ups of February 2024 and two sales of 2024-02-20 on a past till
-- session: the Chompa sold 3 and 2 against its open lines of 2 and 5 units, a
-- settlement of 75.00. The Chalina's 6 open units (of 10, 4 already settled or
-- returned) can go back to the supplier: 3 from the back room and 3 moved there
-- from the shop floor. A settlement is paid from the till a cashier has open.
------------------------------------------------------------------------------------
INSERT INTO suppliers (id, natural_key, location, address, contact, corporate_name,
                       office_phone, enable, created_by) VALUES
  (300, 'ALPA', '150101', 'Jr. Puno 312, Lima', 'Rosa Mamani', 'Alpaca Andina S.A.C.',
   '014260300', 1, 1);

INSERT INTO products (id, natural_key, supplier_id, name, description, color_id,
                      supplier_product_code, supplier_product_size, category_id, subcategory_id,
                      segment_id, size_id, season_id, weave_id, material_id, consigned,
                      created_by) VALUES
  (300, 'ALP001', 300, 'Chompa de alpaca', 'Chompa tejida de alpaca', 1, 'AA-10', 'M', 3, 1, 3,
   2, 2, 1, 1, 1, 1),
  (301, 'ALP002', 300, 'Chalina de alpaca', 'Chalina tejida de alpaca', 2, 'AA-20', 'M', 3, 1,
   3, 2, 2, 1, 1, 1, 1);

INSERT INTO store_product_details (id, store_id, product_id, price_date, cost_date,
                                   product_natural_key, product_price, product_cost,
                                   frontshop_quantity, backroom_quantity, reorder_level,
                                   reorder_quantity, created_by) VALUES
  (300, 1, 300, '2024-02-01', '2024-02-01', 'ALP001', 30.00, 15.00, 2, 0, 0, 0, 1),
  (301, 1, 301, '2024-02-01', '2024-02-01', 'ALP002', 20.00, 11.80, 3, 3, 0, 0, 1);

INSERT INTO store_product_detail_envers (id, store_product_detail_id, value, effect_date, type,
                                         created_by) VALUES
  (300, 300, 30.00, '2024-02-01', 'P', 1), (301, 300, 15.00, '2024-02-01', 'C', 1),
  (302, 301, 20.00, '2024-02-01', 'P', 1), (303, 301, 11.80, '2024-02-01', 'C', 1);

INSERT INTO consigning_documents (id, supplier_id, supplier_natural_key, date,
                                  supplier_waybill_code, total, derived_vat, derived_total,
                                  status, created_by) VALUES
  (300, 300, 'ALPA', '2024-02-01', 'GR-0300', 125.00, 23.00, 148.00, 'C', 1),
  (301, 300, 'ALPA', '2024-02-10', 'GR-0301', 62.50, 12.50, 75.00, 'C', 1);

INSERT INTO consigning_document_line_items (id, consigning_document_id,
    store_product_detail_id, product_id, product_name, consigning_quantity, unit_cost,
    discount, consigning_value, consigning_cost, derived_vat_payable, line_amount,
    recorded_sale_price, frontshop_quantity, billed_quantity, returned_quantity) VALUES
  (300, 300, 300, 300, 'Chompa de alpaca', 2, 15.00, 0, 15.00, 12.50, 2.50, 30.00, 30.00, 2,
   0, 0),
  (301, 300, 301, 301, 'Chalina de alpaca', 10, 11.80, 0, 11.80, 10.00, 1.80, 118.00, 20.00,
   10, 2, 2),
  (302, 301, 300, 300, 'Chompa de alpaca', 5, 15.00, 0, 15.00, 12.50, 2.50, 75.00, 30.00, 5, 0,
   0);

INSERT INTO pos_terminals (id, pos_terminal_id, date, host_sequence, sales_number, sales_amount,
                           transactions_number, payments_total, host, manually_opened,
                           created_by, updated_by, updated_at) VALUES
  (300, 1, '2024-02-20', 300, 2, 150.00, 2, 150.00, 'caja-demo', 0, 3, 3,
   '2024-02-20 20:00:00');

INSERT INTO sale_documents (id, customer_id, date, derived_vat, derived_total, status,
                            created_by) VALUES
  (300, 1, '2024-02-20', 13.73, 90.00, 'C', 3),
  (301, 1, '2024-02-20', 9.15, 60.00, 'C', 3);

INSERT INTO sale_document_line_items (id, store_product_detail_id, product_id, sale_document_id,
                                      product_name, product_quantity, product_price,
                                      product_cost, item_discount, derived_vat_payable,
                                      derived_total) VALUES
  (300, 300, 300, 300, 'Chompa de alpaca', 3, 30.00, 15.00, 0, 13.73, 90.00),
  (301, 300, 300, 301, 'Chompa de alpaca', 2, 30.00, 15.00, 0, 9.15, 60.00);

INSERT INTO receipts (id, cash_id, type, date, document_id, customer_id, is_biz_cash, status,
                      created_by) VALUES
  (300, 300, '1', '2024-02-20', 300, 1, 0, 'C', 3),
  (301, 300, '1', '2024-02-20', 301, 1, 0, 'C', 3);

INSERT INTO payments (id, receipt_id, type, total, tendered) VALUES
  (300, 300, '1', 90.00, 90.00),
  (301, 301, '1', 60.00, 60.00);

------------------------------------------------------------------------------------
-- Supplier payments (ids from 200): two purchases of Textil Andina S.A.C. not yet
-- paid, and an advance of 150.00 paid to it and not used yet. A supervisor finds
-- them in "Manejo de Compras": "Procesar Facturas" lists the payments of invoices
-- and annuls them, and its + button pays the ticked purchases of a supplier, with
-- its advances;
-- "Adelanto a Proveedores" lists the advances not used yet, records new ones (+)
-- and annuls them. A supervisor's payments are booked on the till open at the
-- counter: the cashier's first sale (or "Caja", "Abrir Caja") opens it.
------------------------------------------------------------------------------------
INSERT INTO purchase_documents (id, supplier_id, supplier_natural_key, date,
                                supplier_invoice_code, total, derived_vat, derived_total,
                                emited_at, due_at, reception_at, status, created_by) VALUES
  (200, 1, 'TEXA', '2024-01-03', 'F001-2031', 211.86, 38.14, 250.00, '2024-01-03',
   '2024-02-02', '2024-01-03', 'C', 1),
  (201, 1, 'TEXA', '2024-01-10', 'F001-2058', 144.07, 25.93, 170.00, '2024-01-10',
   '2024-02-09', '2024-01-10', 'C', 1);

INSERT INTO purchase_document_line_items (id, purchase_document_id, product_id,
                                          store_product_detail_id, product_name,
                                          purchase_quantity, unit_cost, discount,
                                          purchase_value, purchase_cost, derived_vat_payable,
                                          line_amount, recorded_sale_price, frontshop_quantity)
VALUES
  (200, 200, 1, 1, 'Polo basico', 10, 12.50, 0, 10.59, 12.50, 1.91, 125.00, 29.90, 4),
  (201, 200, 2, 2, 'Polo basico', 10, 12.50, 0, 10.59, 12.50, 1.91, 125.00, 29.90, 4),
  (202, 201, 4, 4, 'Polo manga larga', 10, 17.00, 0, 14.41, 17.00, 2.59, 170.00, 39.90, 5);

INSERT INTO receipts (id, type, date, document_id, person_id, has_documents, is_biz_cash,
                      status, created_by) VALUES
  (200, '8', '2024-01-05', 200, 1, 0, 0, 'C', 1);
INSERT INTO supplier_forward_payments (id, source_receipt_id, supplier_id, amount, status,
                                       notes, created_by) VALUES
  (200, 200, 1, 150.00, 'C', 'Adelanto de la temporada de invierno', 1);
INSERT INTO payments (id, receipt_id, type, document_id, total, status) VALUES
  (200, 200, '1', NULL, -150.00, 'C'),
  (201, 200, '15', 200, 150.00, 'C');

-- Section: reports, the operations browser and the quick search
------------------------------------------------------------------------------------
-- Ids from 500 in every table: a day of
-- sales and purchases on the day the demo database is created, sales of the last
-- weeks, a customer who owes, a credit note and a supplier's credit note, and an
-- article that ran out and has not sold since, for every report to show rows.
--   sale 500  today, cash, by the cashier             (Polo basico S x 2)
--   sale 501  today, on credit, by the cashier       (Polo basico M x 2, Elena Ruiz)
--   sale 502  today, by card, by the supervisor      (Casaca acolchada L)
--   sale 503  today, annulled, by the cashier        (Polo manga larga M)
--   sale 504  twenty days ago, cash                  (Jean clasico 30)
--   sale 505  forty days ago, cash                   (Jean clasico 32)
--   purchase 500 today (Polo basico L x 6), purchase 501 today annulled
------------------------------------------------------------------------------------
INSERT INTO customers (id, name, contact, address, tin, mobile_phone, max_debt, current_debt,
                       current_debt_date, enable, created_by) VALUES
  (500, 'Elena Ruiz Campos', 'Elena Ruiz', 'Jr. Huallaga 310, Lima', '10423456781',
   '966777888', 500, 59.80, date('now', 'localtime'), 1, 1);

INSERT INTO products (id, natural_key, supplier_id, name, description, color_id,
                      supplier_product_code, supplier_product_size, category_id, subcategory_id,
                      size_id, segment_id, season_id, created_by) VALUES
  (500, 'GOR001', 1, 'Gorra bordada', 'Gorra de drill con logo bordado', 1, 'TA-900', 'M', 1, 1,
   2, 3, 3, 1);
INSERT INTO store_product_details (id, store_id, product_id, price_date, cost_date,
                                   product_natural_key, product_price, product_cost,
                                   frontshop_quantity, backroom_quantity, reorder_level,
                                   reorder_quantity, created_by) VALUES
  (500, 1, 500, '2024-01-02', '2024-01-02', 'GOR001', 19.90, 7.00, 0, 0, 2, 10, 1);
INSERT INTO store_product_detail_envers (store_product_detail_id, value, effect_date, type,
                                         created_by) VALUES
  (500, 19.90, '2024-01-02', 'P', 1), (500, 7.00, '2024-01-02', 'C', 1);

INSERT INTO sale_documents (id, customer_id, date, derived_vat, derived_total,
                            is_customer_credit_charged, status, created_by, created_at) VALUES
  (500, 1, date('now', 'localtime'), 9.12, 59.80, 0, 'C', 3, datetime('now', 'localtime')),
  (501, 500, date('now', 'localtime'), 9.12, 59.80, 0, 'C', 3, datetime('now', 'localtime')),
  (502, 1, date('now', 'localtime'), 24.25, 159.00, 0, 'C', 2, datetime('now', 'localtime')),
  (503, 1, date('now', 'localtime'), 6.09, 39.90, 0, 'A', 3, datetime('now', 'localtime')),
  (504, 1, date('now', 'localtime', '-20 days'), 13.71, 89.90, 0, 'C', 3,
   datetime('now', 'localtime', '-20 days')),
  (505, 1, date('now', 'localtime', '-40 days'), 13.71, 89.90, 0, 'C', 3,
   datetime('now', 'localtime', '-40 days'));
INSERT INTO sale_document_line_items (id, store_product_detail_id, product_id, sale_document_id,
                                      product_name, product_quantity, product_price,
                                      product_cost, derived_vat_payable, derived_total) VALUES
  (500, 1, 1, 500, 'Polo basico', 2, 29.90, 12.50, 9.12, 59.80),
  (501, 2, 2, 501, 'Polo basico', 2, 29.90, 12.50, 9.12, 59.80),
  (502, 7, 7, 502, 'Casaca acolchada', 1, 159.00, 78.00, 24.25, 159.00),
  (503, 4, 4, 503, 'Polo manga larga', 1, 39.90, 17.00, 6.09, 39.90),
  (504, 5, 5, 504, 'Jean clasico', 1, 89.90, 41.00, 13.71, 89.90),
  (505, 6, 6, 505, 'Jean clasico', 1, 89.90, 41.00, 13.71, 89.90);

INSERT INTO receipts (id, type, date, document_id, customer_id, number, complete_number, status,
                      created_by, created_at) VALUES
  (500, '1', date('now', 'localtime'), 500, 1, 500, 'B001-00000500', 'C', 3,
   datetime('now', 'localtime')),
  (501, '1', date('now', 'localtime'), 501, 500, 501, 'B001-00000501', 'C', 3,
   datetime('now', 'localtime')),
  (502, '1', date('now', 'localtime'), 502, 1, 502, 'B001-00000502', 'C', 2,
   datetime('now', 'localtime')),
  (503, '1', date('now', 'localtime'), 503, 1, 503, 'B001-00000503', 'A', 3,
   datetime('now', 'localtime')),
  (504, '1', date('now', 'localtime', '-20 days'), 504, 1, 504, 'B001-00000504', 'C', 3,
   datetime('now', 'localtime', '-20 days')),
  (505, '1', date('now', 'localtime', '-40 days'), 505, 1, 505, 'B001-00000505', 'C', 3,
   datetime('now', 'localtime', '-40 days'));
INSERT INTO payments (id, receipt_id, type, total, tendered, card_type_id, status) VALUES
  (500, 500, '1', 59.80, 60.00, NULL, 'C'),
  (501, 501, '13', 59.80, NULL, NULL, 'C'),
  (502, 502, '14', 159.00, NULL, 1, 'C'),
  (503, 503, '1', 39.90, 40.00, NULL, 'A'),
  (504, 504, '1', 89.90, 100.00, NULL, 'C'),
  (505, 505, '1', 89.90, 90.00, NULL, 'C');
INSERT INTO customer_debt_balances (id, customer_id, receipt_id, payment_id, debt_amount,
                                    debt_balance, type, created_by, created_at) VALUES
  (500, 500, 501, 501, 59.80, 59.80, '1', 3, datetime('now', 'localtime'));

INSERT INTO purchase_documents (id, supplier_id, supplier_natural_key, date,
                                supplier_invoice_code, total, derived_vat, derived_total, status,
                                created_by, created_at) VALUES
  (500, 1, (SELECT natural_key FROM suppliers WHERE id = 1), date('now', 'localtime'),
   'F001-1520', 63.56, 11.44, 75.00, 'C', 2, datetime('now', 'localtime')),
  (501, 2, (SELECT natural_key FROM suppliers WHERE id = 2), date('now', 'localtime'),
   'F002-0331', 139.00, 25.02, 164.00, 'A', 2, datetime('now', 'localtime'));
INSERT INTO purchase_document_line_items (id, purchase_document_id, product_id,
                                          store_product_detail_id, product_name,
                                          purchase_quantity, unit_cost, line_amount) VALUES
  (500, 500, 3, 3, 'Polo basico', 6, 12.50, 75.00),
  (501, 501, 6, 6, 'Jean clasico', 4, 41.00, 164.00);

INSERT INTO credit_notes (id, sale_source_document_id, customer_id, date, derived_vat,
                          derived_total, gift, has_debit_notes, status, created_by, created_at)
  VALUES (500, 504, 1, date('now', 'localtime', '-10 days'), 4.56, 29.90, 0, 0, 'C', 2,
          datetime('now', 'localtime', '-10 days'));
INSERT INTO debit_notes (id, supplier_id, purchase_source_document_id, date, derived_vat,
                         derived_total, consigned, status, created_by, created_at) VALUES
  (500, 2, NULL, date('now', 'localtime', '-60 days'), 6.25, 41.00, 0, 'C', 2,
   datetime('now', 'localtime', '-5 days'));

-- The stock the sales took and the purchase brought, with their ledger rows.
UPDATE store_product_details SET frontshop_quantity = frontshop_quantity - 2 WHERE id IN (1, 2);
UPDATE store_product_details SET frontshop_quantity = frontshop_quantity - 1 WHERE id IN (5, 6, 7);
UPDATE store_product_details SET backroom_quantity = backroom_quantity + 6 WHERE id = 3;
INSERT INTO kardex (id, store_product_detail_id, store_id, product_id, transaction_date,
                    frontshop_quantity, backroom_quantity, transaction_type, source_document_id,
                    enable, created_by, created_at)
  SELECT line.id, line.store_product_detail_id, 1, line.product_id, doc.date,
         -line.product_quantity, 0, 'S', doc.id, 1, doc.created_by, doc.created_at
  FROM sale_document_line_items line JOIN sale_documents doc ON doc.id = line.sale_document_id
  WHERE line.id BETWEEN 500 AND 505;
INSERT INTO kardex (id, store_product_detail_id, store_id, product_id, transaction_date,
                    frontshop_quantity, backroom_quantity, transaction_type, source_document_id,
                    enable, created_by, created_at) VALUES
  (510, 4, 1, 4, date('now', 'localtime'), 1, 0, 'N', 503, 1, 3, datetime('now', 'localtime')),
  (511, 3, 1, 3, date('now', 'localtime'), 0, 6, 'P', 500, 1, 2, datetime('now', 'localtime')),
  (512, 6, 1, 6, date('now', 'localtime'), 0, 4, 'P', 501, 1, 2, datetime('now', 'localtime')),
  (513, 6, 1, 6, date('now', 'localtime'), 0, -4, 'A', 501, 1, 2, datetime('now', 'localtime'));
