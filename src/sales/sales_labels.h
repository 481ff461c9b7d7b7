#pragma once

// Screen texts of the sales windows.

#define LABEL_OPERATION_SOLD_CHANGE "Intercambio de Mercaderia"
#define LABEL_PRODUCT_EXCHANGE_TITLE "%s Intercambio de Mercaderia"
#define LABEL_OPERATION_WITHOUT_LINES "La %s no tiene articulos"
#define LABEL_OPERATION_SAVED "%s Grabada exitosamente"
#define LABEL_OPERATION_HAVE_STO_CONFIRMATION                                                      \
    "%s grabado(a),  movimiento de mercaderia con identificador %s"
#define LABEL_OPERATION_NOT_SAVED "No se pudo grabar"
#define LABEL_EXCHANGE_QUANTITY_REFUSED "Cantidad a intercambiar: de 1 a %d"
