-- Demo data of a small clothing store, to try the program on. Run after
-- db/schema.sql and db/seed.sql on an empty database (`make run` does it when it
-- creates the demo database). Prices and costs are in soles; the store is the
-- main store of the seed settings (main-store-id 1).

------------------------------------------------------------------------------------
-- Users. First passwords (each user must change it at the first login):
--   admin       admin        roles admin, supervisor, stock_executive
--   supervisor  supervisor   roles supervisor, stock_executive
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
-- Lookups: sizes, colours, categories with their subcategories
------------------------------------------------------------------------------------
INSERT INTO sizes (id, desc1, created_by) VALUES
  (1, 'S', 1), (2, 'M', 1), (3, 'L', 1), (4, 'XL', 1), (5, '30', 1), (6, '32', 1);

INSERT INTO colors (id, desc1, created_by) VALUES
  (1, 'Negro', 1), (2, 'Blanco', 1), (3, 'Azul', 1), (4, 'Rojo', 1);

INSERT INTO biz_lines (line_code, subline_code, name, short_name, created_by) VALUES
  ('01', '00', 'Polos', 'POL', 1),
  ('01', '01', 'Polos manga corta', 'PMC', 1),
  ('01', '02', 'Polos manga larga', 'PML', 1),
  ('02', '00', 'Pantalones', 'PAN', 1),
  ('02', '01', 'Jeans', 'JEA', 1),
  ('03', '00', 'Casacas', 'CAS', 1),
  ('03', '01', 'Casacas de invierno', 'CIN', 1);

------------------------------------------------------------------------------------
-- Suppliers
------------------------------------------------------------------------------------
INSERT INTO suppliers (id, natural_key, address, email, contact, corporate_name, office_phone,
                       mobile_phone, enable, created_by) VALUES
  (1, 'TEXAND', 'Av. Gamarra 1020, La Victoria', 'ventas@textilandina.example', 'Mario Quispe',
   'Textil Andina S.A.C.', '014251234', '987654321', 1, 1),
  (2, 'DENSUR', 'Jr. Antonio Bazo 455, La Victoria', 'pedidos@denimsur.example', 'Carmen Rojas',
   'Denim del Sur E.I.R.L.', '014339876', '912345678', 1, 1),
  (3, 'ABRLIM', 'Calle Los Pinos 87, Ate', 'contacto@abrigoslima.example', 'Pedro Flores',
   'Abrigos Lima S.R.L.', '013567788', '998877665', 1, 1);

------------------------------------------------------------------------------------
-- Products (one row per size and colour of an article) with their price, cost and
-- stock in the main store, and the price and cost records in force
------------------------------------------------------------------------------------
INSERT INTO products (id, natural_key, supplier_id, name, description, color_id,
                      supplier_product_code, supplier_product_size, category_id, subcategory_id,
                      size_id, created_by) VALUES
  (1, 'POL001', 1, 'Polo basico', 'Polo de algodon manga corta', 1, 'TA-100', 'S', 1, 1, 1, 1),
  (2, 'POL001', 1, 'Polo basico', 'Polo de algodon manga corta', 1, 'TA-100', 'M', 1, 1, 2, 1),
  (3, 'POL001', 1, 'Polo basico', 'Polo de algodon manga corta', 2, 'TA-100', 'L', 1, 1, 3, 1),
  (4, 'POL002', 1, 'Polo manga larga', 'Polo de algodon manga larga', 3, 'TA-210', 'M', 1, 2, 2,
   1),
  (5, 'JEA001', 2, 'Jean clasico', 'Jean azul corte recto', 3, 'DS-501', '30', 2, 1, 5, 1),
  (6, 'JEA001', 2, 'Jean clasico', 'Jean azul corte recto', 3, 'DS-501', '32', 2, 1, 6, 1),
  (7, 'CAS001', 3, 'Casaca acolchada', 'Casaca de invierno con capucha', 4, 'AL-77', 'L', 3, 1,
   3, 1),
  (8, 'CAS001', 3, 'Casaca acolchada', 'Casaca de invierno con capucha', 1, 'AL-77', 'XL', 3, 1,
   4, 1);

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
-- Customers
------------------------------------------------------------------------------------
INSERT INTO customers (id, name, contact, address, tin, mobile_phone, email, max_debt,
                       enable, created_by) VALUES
  (1, 'Maria Torres Vega', 'Maria Torres', 'Av. Arequipa 2450, Lince', '10456789012',
   '955111222', 'maria.torres@correo.example', 300, 1, 1),
  (2, 'Boutique Estrella S.A.C.', 'Ana Castillo', 'Jr. de la Union 800, Lima', '20512345678',
   '944333444', 'compras@estrella.example', 1500, 1, 1),
  (3, 'Carlos Mendoza Rios', 'Carlos Mendoza', 'Calle Berlin 120, Miraflores', '10401234567',
   '933555666', 'carlos.mendoza@correo.example', 0, 1, 1);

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
