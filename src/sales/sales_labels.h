/*
 * Spanish screen texts for the sales windows, as printf-style macros; each %s or %d has to get a
 * matching argument, in order, from a formatter such as wxString::Format.
 */
#pragma once

// Screen texts of the sales windows.

#define LABEL_OPERATION_SOLD_CHANGE "Intercambio de Mercaderia"
#define LABEL_PRODUCT_EXCHANGE_TITLE "%s Intercambio de Mercaderia"
#define LABEL_OPERATION_WITHOUT_LINES "La %s no tiene articulos"
#define LABEL_OPERATION_SAVED "%s Grabada exitosamente"
// Two strings fill this text: the operation first, then the identifier of the stock move.
#define LABEL_OPERATION_HAVE_STO_CONFIRMATION                                                      \
    "%s grabado(a),  movimiento de mercaderia con identificador %s"
#define LABEL_OPERATION_NOT_SAVED "No se pudo grabar"
// The %d takes the largest quantity that may be exchanged, so the message reads as the range from
// 1 to that number.
#define LABEL_EXCHANGE_QUANTITY_REFUSED "Cantidad a intercambiar: de 1 a %d"

// The product exchange window's pickers.
#define LABEL_LISTING_TITLE "Listado de %s(s)"
#define LABEL_RECEIPT "Recibo"
#define LABEL_EXCHANGE_PICK_LINES "ID:%s Marque los productos que desea intercambiar"
#define LABEL_EXCHANGE_SIZE_OF_COLOURS "%s: sz=%s"
#define LABEL_EXCHANGE_QUANTITY_QUESTION "Ingresar Cantidad a intercambiar"
#define LABEL_EXCHANGE_QUANTITY_CAPTION "PERU"
#define LABEL_EXCHANGE_NEW_CUSTOMER "new customer"
#define LABEL_QUANTITY "Cantidad"

// The browser of product exchanges.
#define LABEL_WATCH_DETAILS "&Ver"
#define LABEL_EXCHANGE_DETAILS "Detalle del Intercambio"
