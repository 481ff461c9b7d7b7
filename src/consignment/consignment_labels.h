/*
 * Holds the fixed texts of the consignment windows as string literals. Those containing %d or %s
 * are printf-style formats: LABEL_CONSIGNED_SOLD_COUNT and LABEL_CONSIGNED_RETURNED_COUNT take two
 * integers, and LABEL_STOCK_TRANSFER_MADE takes two strings.
 */
#pragma once

// Texts of the consignment windows.

#define LABEL_ISSUE_OPERATION "Liquidacion"
#define LABEL_RETURN_OPERATION "Devolucion de Consignados"
#define LABEL_GENERATE_ISSUE "&Generar Liquidacion"
#define LABEL_CONSIGNED_SOLD_COUNT "%d/%d consig./vend."
#define LABEL_CONSIGNED_RETURNED_COUNT "%d/%d consig./x dev."
// Takes one string, placed before the rest of the text.
#define LABEL_SAVED_OK "%s Grabada exitosamente"
#define LABEL_NOT_SAVED "No se pudo grabar"
#define LABEL_NO_SUPPLIER "No Proveedor"
#define LABEL_OCCURRENCES "%d ocurrences"
#define LABEL_ISSUE_BELOW_DEBIT_NOTES                                                              \
    "El monto de la liquidacion es menor que el monto acumulado de las notas de debito"
#define LABEL_SOLD_LINES_CHOSEN "No se pueden seleccionar lineas con productos vendidos"
#define LABEL_STOCK_TRANSFER_MADE "%s grabado(a),  movimiento de mercaderia con identificador %s"
#define LABEL_NOT_ALLOWED "No tiene permiso para esta operacion"
