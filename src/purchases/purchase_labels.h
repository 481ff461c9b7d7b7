/*
 * Holds every screen text of the purchase window as inline constexpr C strings, grouped by where
 * the window uses them: documents and titles, header, line entry, buttons, grid headings, lookups,
 * line checks, saving and annulling, debit notes and the payment dialog. Because they are inline,
 * each has one definition however many files include this header. Callers fill the formats. For
 * example, purchase_save_fault_text replaces the "%s" of LABEL_PURCHASE_WITHOUT_LINES with
 * LABEL_PURCHASE_DOCUMENT or LABEL_FILL_UP_DOCUMENT. The "&" in a label marks the letter wxWidgets
 * uses as its keyboard shortcut.
 */
#pragma once

// The screen texts of the purchase window (also the consignment fill-up), the
// debit-note discount dialog and the purchase payment dialog, in UTF-8 (build
// window strings with wxString::FromUTF8). Texts with "%s", "%d" or "%.2f" are
// formats.

// Documents.
inline constexpr const char *LABEL_PURCHASE_DOCUMENT = "Compra";
// The document names that fill the "%s" of formats such as LABEL_PURCHASE_WITHOUT_LINES, chosen by
// whether the window holds a fill-up.
inline constexpr const char *LABEL_FILL_UP_DOCUMENT = "Consignacion";
inline constexpr const char *LABEL_PURCHASE_TITLE_NEW = "Registro de Compras";
// The consignment menu's button that opens a new fill-up; the window is
// titled with it, without "&".
inline constexpr const char *LABEL_FILL_UP_MENU_BUTTON = "Registro de Con&signados";
// Each title takes one "%s" for the saved document's id; the text before it names the document's
// kind.
inline constexpr const char *LABEL_PURCHASE_TITLE_VIEW = "Compra ID:%s";
inline constexpr const char *LABEL_FILL_UP_TITLE_VIEW = "Consignacion ID:%s";

// The header.
inline constexpr const char *LABEL_PURCHASE_DATE = "Fecha";
// The "&" makes the letter after it the field's keyboard shortcut; the other header labels have
// none.
inline constexpr const char *LABEL_PURCHASE_SUPPLIER = "&Prov.";
// Caption of the button that opens the debit-note pick list.
inline constexpr const char *LABEL_PURCHASE_PICK_DEBIT_NOTES = "NotaCreditoR";
inline constexpr const char *LABEL_PURCHASE_INVOICE_NUMBER = "# Fact.";
inline constexpr const char *LABEL_FILL_UP_WAYBILL_NUMBER = "# Guia.";
inline constexpr const char *LABEL_PURCHASE_EMITTED = "Emi.";
inline constexpr const char *LABEL_PURCHASE_RECEPTION = "Recep.";
inline constexpr const char *LABEL_PURCHASE_DUE = "Pago";
inline constexpr const char *LABEL_PURCHASE_NETO = "Neto";
inline constexpr const char *LABEL_PURCHASE_VAT = "IGV";
inline constexpr const char *LABEL_PURCHASE_TOTAL = "Total";
inline constexpr const char *LABEL_PURCHASE_PRODUCT = "&Producto";
inline constexpr const char *LABEL_PURCHASE_NO_SUPPLIER = "No Supplier";
// Tooltips of the three debit-note buttons, kept as they are, in short form.
inline constexpr const char *LABEL_PURCHASE_TIP_PICK_DEBIT_NOTES = "dn 4 invoice.reversal";
inline constexpr const char *LABEL_PURCHASE_TIP_APPLIED_DEBIT_NOTES =
    "show sel. dn 4 payment details";
inline constexpr const char *LABEL_PURCHASE_TIP_ISSUED_DEBIT_NOTES =
    "dns generated from this purch";

// The line entry: the tooltips, which the entry box also shows as its caption.
inline constexpr const char *LABEL_PURCHASE_TIP_QUANTITY = "Cant. ingresada";
inline constexpr const char *LABEL_PURCHASE_TIP_BACKROOM = "Cant. almacen";
inline constexpr const char *LABEL_PURCHASE_TIP_FRONTSHOP = "Cant. tienda";
inline constexpr const char *LABEL_PURCHASE_TIP_REORDER_LEVEL = "stock min";
inline constexpr const char *LABEL_PURCHASE_TIP_COST = "costo";
inline constexpr const char *LABEL_PURCHASE_TIP_DISCOUNT = "dscto";
inline constexpr const char *LABEL_PURCHASE_TIP_PRICE = "precio";

// The buttons.
inline constexpr const char *LABEL_PURCHASE_ADD = "&Agregar";
inline constexpr const char *LABEL_PURCHASE_CLEAN = "&Limpiar";
inline constexpr const char *LABEL_PURCHASE_SAVE = "&Grabar";
inline constexpr const char *LABEL_PURCHASE_ANNUL = "&Anular";

// The grid's columns.
inline constexpr const char *LABEL_PURCHASE_COLUMN_QUANTITY = "Cant.";
// A "\n" splits a grid heading over two lines; the grid's heading row must be tall enough to show
// both lines.
inline constexpr const char *LABEL_PURCHASE_COLUMN_UNIT_COST = "Cost\nUnit.";
inline constexpr const char *LABEL_PURCHASE_COLUMN_VALUE = "Val\nCom";
inline constexpr const char *LABEL_PURCHASE_COLUMN_COST = "Cost\nCom";
inline constexpr const char *LABEL_PURCHASE_COLUMN_VAT = "IGV";
inline constexpr const char *LABEL_PURCHASE_COLUMN_AMOUNT = "Monto";
inline constexpr const char *LABEL_PURCHASE_COLUMN_PRICE = "Precio";
// Headings of the columns that purchase_grid_columns lists with width 0 or -1, next to columns
// with no heading at all.
inline constexpr const char *LABEL_PURCHASE_COLUMN_QUANTITY_HIDDEN = "CantH.";
inline constexpr const char *LABEL_PURCHASE_COLUMN_FRONTSHOP = "Cant.\nTien";
inline constexpr const char *LABEL_PURCHASE_COLUMN_BACKROOM = "Cant.\nAlm.";
inline constexpr const char *LABEL_PURCHASE_COLUMN_UNIT_COST_HIDDEN = "Cost\nUnit.H";
inline constexpr const char *LABEL_PURCHASE_COLUMN_DISCOUNT = "%\nDscto";
inline constexpr const char *LABEL_PURCHASE_COLUMN_REORDER_LEVEL = "Stock\nMin.";

// Lookups and the price suggestion.
inline constexpr const char *LABEL_PURCHASE_OCCURRENCES = "%d ocurrences";
// Four "%s" in this order: the price without VAT, with VAT, then the last cost and last price.
inline constexpr const char *LABEL_PURCHASE_SUGGESTION =
    "no IGV %s/con IGV %s :: Ult. Costo/Precio=%s/%s";
inline constexpr const char *LABEL_PURCHASE_PRODUCTS_LIST = "Listado de Productos";
inline constexpr const char *LABEL_PURCHASE_SUPPLIERS_LIST = "Listado de Proveedores";
inline constexpr const char *LABEL_PURCHASE_NEW_PRODUCT = "this is a new product";
// Shown with the product's discount limit, whose value is kept in the grid's hidden discount-limit
// column.
inline constexpr const char *LABEL_PURCHASE_DISCOUNT_LIMIT = "Maximo Valor de Dscto del Producto";

// The line check, in the order the window asks.
inline constexpr const char *LABEL_PURCHASE_NO_SUPPLIER_TYPED = "Proveedor no puede ser vacio";
inline constexpr const char *LABEL_PURCHASE_NO_PRODUCT = "Producto no puede ser vacio";
inline constexpr const char *LABEL_PURCHASE_NO_QUANTITY =
    "La cantidad comprada del producto no puede ser vacio";
// The back-room and front-shop quantities may be zero but not empty, since the back room and front
// shop must add up to the quantity bought.
inline constexpr const char *LABEL_PURCHASE_NO_BACKROOM =
    "La cantidad que ingresara al almacen/trastienda puede ser cero, pero no vacio";
inline constexpr const char *LABEL_PURCHASE_NO_FRONTSHOP =
    "La cantidad que ingresara a la tienda puede ser cero, pero no vacio";
inline constexpr const char *LABEL_PURCHASE_NO_REORDER_LEVEL = "El stock minimo no puede ser vacio";
inline constexpr const char *LABEL_PURCHASE_NO_COST = "El costo del producto no puede ser vacio";
inline constexpr const char *LABEL_PURCHASE_NO_DISCOUNT = "El dscto. no puede ser vacio";
inline constexpr const char *LABEL_PURCHASE_NO_PRICE = "El precio del producto no pude ser vacio";
inline constexpr const char *LABEL_PURCHASE_QUANTITY_NOT_POSITIVE =
    "La cantidad comprada del producto debe ser mayor que cero";
inline constexpr const char *LABEL_PURCHASE_BACKROOM_ABOVE_QUANTITY =
    "La cantidad en el almacen no puede ser mayor que la cantidad comprada";
inline constexpr const char *LABEL_PURCHASE_QUANTITIES_DO_NOT_ADD_UP =
    "La cantidad comprada debe ser la suma de la cantidad de la tienda y la del almacen";
inline constexpr const char *LABEL_PURCHASE_COST_NOT_POSITIVE =
    "El costo del producto debe ser mayor que cero";
// The discount must be at least 0 and below 100.
inline constexpr const char *LABEL_PURCHASE_DISCOUNT_OUT_OF_RANGE =
    "El dscto. debe ser un numero desde 0 hasta menos de 100";
inline constexpr const char *LABEL_PURCHASE_PRICE_NOT_POSITIVE =
    "El precio del producto debe ser mayor que cero";
inline constexpr const char *LABEL_PURCHASE_PRICE_NOT_ABOVE_COST =
    "El precio del producto no puede ser menor o igual que el costo.";
// Two "%d": the number of rows on the grid, then the units they add up to.
inline constexpr const char *LABEL_PURCHASE_ROWS_UNITS = "%d filas/%d unidades";

// Saving, annulling and their errors.
inline constexpr const char *LABEL_PURCHASE_SUPPLIER_NOT_CHECKED =
    "Supplier validation never being Called";
inline constexpr const char *LABEL_FILL_UP_SUPPLIER_NOT_CHECKED =
    "supplier validation never being called";
// Its "%s" is replaced by LABEL_PURCHASE_DOCUMENT or LABEL_FILL_UP_DOCUMENT.
inline constexpr const char *LABEL_PURCHASE_WITHOUT_LINES = "La %s no tiene articulos";
inline constexpr const char *LABEL_PURCHASE_SAVED = "%s Grabada exitosamente";
// The not-a-buyer texts, chosen by fill_up in purchase_save_fault_text.
inline constexpr const char *LABEL_PURCHASE_NOT_SAVED = "No se pudo grabar";
inline constexpr const char *LABEL_FILL_UP_NOT_SAVED = "No se pudo grabar consignacion";
// The message for debit notes on a purchase that is not paid on delivery.
inline constexpr const char *LABEL_PURCHASE_DEBIT_NOTES_NOT_ON_DELIVERY =
    "Cuando no es contra-entrega los debit notes no se toman en cuenta";
// Two "%s": the document's name, then its id.
inline constexpr const char *LABEL_PURCHASE_ANNUL_QUESTION =
    "Seguro que desea anular la %s con el ID:%s?";
inline constexpr const char *LABEL_PURCHASE_ANNULLED = "%s anulada exitosamente";
inline constexpr const char *LABEL_PURCHASE_NOT_ANNULLED = "No se pudo anular";
// Two "%s": the document, then the identifier of the stock movement.
inline constexpr const char *LABEL_PURCHASE_STOCK_MOVED =
    "%s grabado(a),  movimiento de mercaderia con identificador %s";
inline constexpr const char *LABEL_PURCHASE_NOT_LOADED = "La %s con el ID:%s no se pudo leer";
// The texts purchase_error_text returns for operation errors; the consignment texts each cover two
// error codes.
inline constexpr const char *LABEL_FILL_UP_PRODUCTS_REFUSED =
    "Registro de Consignados, problema con los productos seleccionados";
inline constexpr const char *LABEL_FILL_UP_NEGATIVE_STOCK =
    "Registro de Consignados, Se guardaron valores negativos";
inline constexpr const char *LABEL_PURCHASE_HAS_RETURNS = "Compra no puede tener Devoluciones";
inline constexpr const char *LABEL_PURCHASE_NOT_ENOUGH_STOCK =
    "No hay stock suficiente para completar la operación";

// Debit notes.
inline constexpr const char *LABEL_PURCHASE_DEBIT_NOTES = "Notas de Debito";
inline constexpr const char *LABEL_PURCHASE_APPLIED_DEBIT_NOTES = "Notas de Credito";
inline constexpr const char *LABEL_PURCHASE_ISSUED_DEBIT_NOTES = "Purchase %s:Notas de debito";
inline constexpr const char *LABEL_PURCHASE_OK = "&Ok";
inline constexpr const char *LABEL_DISCOUNT_TITLE = "Discount by Debit Note";
inline constexpr const char *LABEL_DISCOUNT_DOCUMENTS = "ID Document";
inline constexpr const char *LABEL_DISCOUNT_AMOUNT = "Monto";
inline constexpr const char *LABEL_DISCOUNT_SUBTOTAL = "Subtotal";
inline constexpr const char *LABEL_DISCOUNT_TOTAL = "Total con dscto";

// The purchase payment dialog.
inline constexpr const char *LABEL_BUYING_PAYMENTS_TITLE = "pagos";
inline constexpr const char *LABEL_BUYING_TOTAL = "Total";
inline constexpr const char *LABEL_BUYING_REMAINING = "Remaining";
inline constexpr const char *LABEL_BUYING_GIVEN = "Given";
inline constexpr const char *LABEL_BUYING_BANK_ACCOUNT = "BankAccount";
inline constexpr const char *LABEL_BUYING_CHECK_NUMBER = "Check Number";
inline constexpr const char *LABEL_BUYING_PAY_TO = "Pay To";
inline constexpr const char *LABEL_BUYING_OPERATION_NUMBER = "Operation Number";
inline constexpr const char *LABEL_BUYING_PAGE_CASH = "Cash";
inline constexpr const char *LABEL_BUYING_PAGE_CHECK = "Check";
inline constexpr const char *LABEL_BUYING_PAGE_BANK = "Bank";
inline constexpr const char *LABEL_BUYING_PAGE_CARD = "Card";
// Ends with a line break, so text added after it starts on a new line.
inline constexpr const char *LABEL_BUYING_REMOVE_DEBIT_NOTE_QUESTION =
    "Eliminar pago con nota de debito?\n";
inline constexpr const char *LABEL_BUYING_CONFIRMATION = "Confirmación";
