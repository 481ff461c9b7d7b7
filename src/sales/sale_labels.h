/*
 * Holds the window texts as inline constexpr C strings, so every file that includes the header
 * shares one definition. An '&' marks the following letter as the control's keyboard mnemonic in
 * wxWidgets and is not shown. An embedded \n breaks the text onto a new line. Formats take their
 * arguments in the order their placeholders appear.
 */
#pragma once

// The screen texts of the point-of-sale window and the payment dialog, in
// UTF-8 (build window strings with wxString::FromUTF8). Texts with a "%s" or
// "%d" are formats.

// The point-of-sale window.
inline constexpr const char *LABEL_SALE_DOCUMENT = "Venta";
inline constexpr const char *LABEL_SALE_DATE = "Fecha";
inline constexpr const char *LABEL_SALE_MORE_DETAILS = "Mas Detalles";
inline constexpr const char *LABEL_SALE_NETO = "Neto";
inline constexpr const char *LABEL_SALE_DISCOUNT = "Descuento";
inline constexpr const char *LABEL_SALE_SUBTOTAL = "SubTotal";
inline constexpr const char *LABEL_SALE_VAT = "IGV";
inline constexpr const char *LABEL_SALE_TOTAL = "Total";
// The '&' makes P the field's mnemonic.
inline constexpr const char *LABEL_SALE_PRODUCT = "&Producto";
inline constexpr const char *LABEL_SALE_TIP_QUANTITY = "Cant. a vender";
inline constexpr const char *LABEL_SALE_TIP_DISCOUNT = "Dscto.";
inline constexpr const char *LABEL_SALE_TIP_PRICE = "Precio Vta.";
inline constexpr const char *LABEL_SALE_ADD = "&Agregar";
inline constexpr const char *LABEL_SALE_CLEAN = "&Limpiar";
inline constexpr const char *LABEL_SALE_SAVE = "&Grabar";
inline constexpr const char *LABEL_SALE_ANNUL = "&Anular";
// Format taking one string, shown after the cashier caption.
inline constexpr const char *LABEL_SALE_CASHIER = "Cajero: %s";

// The grid's columns.
inline constexpr const char *LABEL_SALE_COLUMN_QUANTITY = "Cant.";
// Not a format despite the '%': it is a literal header split over two lines, and passing it to
// printf would misread "%\n".
inline constexpr const char *LABEL_SALE_COLUMN_DISCOUNT_PERCENTAGE = "%\nDscto.";
// A two-line column header, like the one above.
inline constexpr const char *LABEL_SALE_COLUMN_DISCOUNT_AMOUNT = "Mto.\nDscto.";
inline constexpr const char *LABEL_SALE_COLUMN_PRICE = "Precio.";
inline constexpr const char *LABEL_SALE_COLUMN_AMOUNT = "Importe";

// Line entry.
inline constexpr const char *LABEL_SALE_OCCURRENCES = "%d ocurrences";
inline constexpr const char *LABEL_SALE_STOCK_ZERO =
    "Productos con stock 0 no pueden ser seleccionados";
// Format taking one int, the units in stock.
inline constexpr const char *LABEL_SALE_IN_STOCK = "%d en stock";
// Format taking one string, so the price must already be text, such as sale_two_decimals gives.
inline constexpr const char *LABEL_SALE_PRICE_WITHOUT_DISCOUNT = "Precio sin dscto %s";
inline constexpr const char *LABEL_SALE_MANUAL_PRICE = "Valor de Vta.";
inline constexpr const char *LABEL_SALE_NO_PRODUCT = "Producto no puede ser vacio";
// For blank quantity text, the case sale_quantity_check::empty names.
inline constexpr const char *LABEL_SALE_NO_QUANTITY =
    "La cantidad comprada del producto no puede ser vacio";
// For sale_quantity_check::not_positive, which also covers text that is not a whole number.
inline constexpr const char *LABEL_SALE_QUANTITY_NOT_POSITIVE =
    "La cantidad comprada del producto debe ser mayor que cero";
// For sale_quantity_check::above_stock, where the stock is shop floor and back room together.
inline constexpr const char *LABEL_SALE_QUANTITY_ABOVE_STOCK =
    "La cantidad debe ser menor o igual al Stock";
inline constexpr const char *LABEL_SALE_NO_DISCOUNT = "El dscto. no puede ser vacio";
// For sale_price_check::no_tag_price: without a tag, no discount can be derived from a manual
// price.
inline constexpr const char *LABEL_SALE_NO_TAG_PRICE =
    "Producto sin precio: no admite precio manual";
// For sale_price_check::above_tag.
inline constexpr const char *LABEL_SALE_PRICE_ABOVE_TAG = "El precio manual supera al de venta";
// For sale_price_check::not_above_cost, which also covers a price equal to the cost.
inline constexpr const char *LABEL_SALE_PRICE_NOT_ABOVE_COST =
    "El precio debe ser mayor que el costo";
// For sale_price_check::not_a_price.
inline constexpr const char *LABEL_SALE_NOT_A_PRICE = "El precio manual no es un monto";
// Format taking two ints: the row count, then the unit count.
inline constexpr const char *LABEL_SALE_ROWS_UNITS = "%d filas/%d unidades";

// Saving and annulling (the texts every operation shares are in sales_labels.h).
inline constexpr const char *LABEL_SALE_ANNUL_QUESTION =
    "Seguro que desea anular la %s con el ID:%s?";
// Format taking one string, the document name.
inline constexpr const char *LABEL_SALE_ANNULLED = "%s anulada exitosamente";
inline constexpr const char *LABEL_SALE_NOT_ANNULLED = "No se pudo anular";
inline constexpr const char *LABEL_SALE_HAS_DEVOLUTIONS = "Venta no puede tener Devoluciones";
inline constexpr const char *LABEL_SALE_USED_IN_SETTLEMENT =
    "Venta Ha sido utilizada en liquidacion";
inline constexpr const char *LABEL_SALE_WITHOUT_CUSTOMER = "Venta debe tener Cliente";
inline constexpr const char *LABEL_SALE_NOT_ENOUGH_STOCK = "Venta no tiene suficiente stock";

// Credit notes.
inline constexpr const char *LABEL_SALE_CREDIT_NOTES = "Notas de Credito";
inline constexpr const char *LABEL_SALE_CREDIT_NOTES_OF_SALE = "Sale %s:Notas de credito";
// Holds non-ASCII letters ('¿', 'é'), stored as multi-byte UTF-8 sequences.
inline constexpr const char *LABEL_SALE_PICK_CREDIT_NOTES_AGAIN =
    "La venta se conserva. ¿Volver a elegir las notas de crédito del cliente?";

// Pickers opened from the sale window.
inline constexpr const char *LABEL_PRODUCTS_LIST = "Listado de Productos";
inline constexpr const char *LABEL_CUSTOMERS = "C&lientes";

// The payment dialog.
inline constexpr const char *LABEL_PAYMENT_TITLE = "pagos";
inline constexpr const char *LABEL_PAYMENT_TOTAL = "Total";
// The '&' makes P the mnemonic.
inline constexpr const char *LABEL_PAYMENT_REMAINING = "&Pendiente";
inline constexpr const char *LABEL_PAYMENT_CASH = "Efectivo";
inline constexpr const char *LABEL_PAYMENT_CHECK = "Cheque";
inline constexpr const char *LABEL_PAYMENT_BANK = "Banco";
inline constexpr const char *LABEL_PAYMENT_DEBT = "Deuda";
inline constexpr const char *LABEL_PAYMENT_CARD = "Tarjeta";
inline constexpr const char *LABEL_PAYMENT_GIVEN = "&Recibido";
// Same word as LABEL_PAYMENT_GIVEN, without the mnemonic.
inline constexpr const char *LABEL_PAYMENT_GIVEN_CARD = "Recibido";
inline constexpr const char *LABEL_PAYMENT_CHANGE = "Cambio";
// The text of LABEL_PAYMENT_DEBT, with D as mnemonic.
inline constexpr const char *LABEL_PAYMENT_GIVEN_DEBT = "&Deuda";
inline constexpr const char *LABEL_PAYMENT_NAME = "Nombre";
inline constexpr const char *LABEL_PAYMENT_NOTES = "Notas";
inline constexpr const char *LABEL_PAYMENT_CREDIT_LIMIT = "Limite de Credito";
inline constexpr const char *LABEL_PAYMENT_CURRENT_DEBT = "Deuda Actual";
inline constexpr const char *LABEL_PAYMENT_DEBT_DATE = "Fecha de Deuda";
// The debt page when the credit left does not cover what remains to pay: the
// credit left, the limit and the current debt it comes from.
inline constexpr const char *LABEL_PAYMENT_CREDIT_SHORT =
    "A credito hasta %s: limite %s - deuda actual %s";
inline constexpr const char *LABEL_PAYMENT_CARD_READER =
    "Press OK to initialize the card reader for a sale";
inline constexpr const char *LABEL_PAYMENT_CARD_TYPE = "Tipo";
inline constexpr const char *LABEL_PAYMENT_OK = "&Ok";
// Ends in a newline, so any text appended after it starts on a new line.
inline constexpr const char *LABEL_PAYMENT_REMOVE_CREDIT_NOTE =
    "Eliminar pago con nota de credito?\n";
inline constexpr const char *LABEL_PAYMENT_CONFIRMATION = "Confirmación";
// The \n puts the question on its own line.
inline constexpr const char *LABEL_PAYMENT_WHOLE_DEBT =
    "Se pagara toda la deuda del Cliente.\n Desea Proceder con el pago?";
inline constexpr const char *LABEL_PAYMENT_CONFIRM = "Confirm";
