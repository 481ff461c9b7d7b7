-- Rows every installation needs. Run after db/schema.sql on an empty database.
-- Demo data (users, products, customers...) lives elsewhere.

------------------------------------------------------------------------------------
-- Roles: the program tests them by name
------------------------------------------------------------------------------------
INSERT INTO roles (id, name, description) VALUES
  (1, 'admin', 'Administrador del sistema'),
  (2, 'cashier', 'Cajero'),
  (3, 'cashier_executive', 'Cajero ejecutivo: trabaja en la caja principal'),
  (4, 'customer_service_guide', 'Atencion al cliente'),
  (5, 'disposer', 'Retiro de mercaderia'),
  (6, 'stock_agent', 'Agente de inventario'),
  (7, 'stock_executive', 'Jefe de almacen'),
  (8, 'supervisor', 'Supervisor');

------------------------------------------------------------------------------------
-- Names of the code values; the id is the code that receipts.type, payments.type
-- and payments.card_type_id hold
------------------------------------------------------------------------------------
INSERT INTO lut_receipt_types (id, name) VALUES
  (1, 'Venta'),
  (2, 'Compra'),
  (3, 'Nota de Debito'),
  (4, 'Nota de Credito'),
  (5, 'Liquidacion de Consignados'),
  (6, 'Ingresos, Egresos y Retiros'),
  (7, 'Pago de Deuda de Cliente'),
  (8, 'Pago Adelantado a Proveedor'),
  (9, 'Transferencia entre Cajas');

INSERT INTO lut_payment_types (id, name) VALUES
  (1, 'Efectivo'),
  (2, 'Emision de Nota de Debito'),
  (3, 'Aplicacion de Nota de Debito'),
  (4, 'Emision de Nota de Credito'),
  (5, 'Aplicacion de Nota de Credito'),
  (6, 'Emision de Nota de Debito de Consignados'),
  (7, 'Aplicacion de Nota de Debito de Consignados'),
  (8, 'Ingreso de Efectivo'),
  (9, 'Egreso de Efectivo'),
  (10, 'Retiro de Efectivo'),
  (11, 'Cheque'),
  (12, 'Banco'),
  (13, 'Credito al Cliente'),
  (14, 'Tarjeta'),
  (15, 'Emision de Pago Adelantado'),
  (16, 'Aplicacion de Pago Adelantado'),
  (17, 'Devolucion al Cliente'),
  (18, 'Devolucion del Comerciante'),
  (19, 'Transferencia Enviada'),
  (20, 'Transferencia Recibida');

INSERT INTO lut_income_card_types (id, name) VALUES
  (1, 'VISA'),
  (2, 'MASTERCARD'),
  (3, 'AMERICAN EXPRESS'),
  (4, 'DINERS CLUB');

------------------------------------------------------------------------------------
-- Stock-take scopes: the program gives meaning to these four ids
------------------------------------------------------------------------------------
INSERT INTO stock_take_types (id, desc1, enable, created_by) VALUES
  (1, 'Todos', 1, 0),
  (2, 'Subcategoria', 1, 0),
  (3, 'Proveedor', 1, 0),
  (4, 'Proveedor y Subcategoria', 1, 0);

------------------------------------------------------------------------------------
-- The lookup tables an administrator may edit; entry 5 edits the subcategories
------------------------------------------------------------------------------------
INSERT INTO master_list (id, desc1, name, enable) VALUES
  (1, 'Tallas', 'sizes', 1),
  (2, 'Colores', 'colors', 1),
  (3, 'Segmentos', 'biz_segments', 1),
  (4, 'Categorias', 'biz_lines', 1),
  (5, 'Subcategorias', 'biz_lines', 1),
  (6, 'Temporadas', 'biz_seasons', 1),
  (7, 'Tejidos', 'biz_weaves', 1),
  (8, 'Materiales', 'biz_materials', 1),
  (9, 'Bancos', 'banks', 1),
  (10, 'Motivos de Retiro de Mercaderia', 'asset_disposal_reasons', 1);

------------------------------------------------------------------------------------
-- Business settings read at start-up, and the VAT and gross-margin rates.
-- These rows go into the tables of the settings and pricing section of the schema.
------------------------------------------------------------------------------------
INSERT INTO settings (var, value, enable) VALUES
  ('main-store-id', '1', 1),
  ('schema-version', '1', 1),
  ('rpt-unsalable-products', '3', 1),
  ('rpt-not-sold-on-N-days-and-stock-zero', '30', 1),
  ('rpt-hot-products-rows-to-show', '20', 1);

-- Rates are in ten-thousandths: 1800 is 18 %.
INSERT INTO pricing_rates (name) VALUES ('VAT'), ('GPM');

INSERT INTO pricing_rate_details (pricing_rate_id, value, effect_date, end_date) VALUES
  ((SELECT id FROM pricing_rates WHERE name = 'VAT'), 1800, '2000-01-01', NULL),
  ((SELECT id FROM pricing_rates WHERE name = 'GPM'), 3000, '2000-01-01', NULL);
