/*
 * Spanish screen texts shared by the cash windows; MSG_CASH_EMPTY_FIELD takes a field name through
 * its %s, giving, for example, "Monto no puede ser vacio!".
 */
#pragma once

// Screen texts of the cash windows.

#define LABEL_CASH_AMOUNT "Monto"
#define LABEL_CASH_NOTE "&Nota"
#define LABEL_CASH_SAVE "&Grabar"
#define LABEL_CASH_CANCEL "&Cancelar"
#define MSG_CASH_EMPTY_FIELD "%s no puede ser vacio!"
#define MSG_CASH_AMOUNT_ABOVE_ZERO "El monto debe ser mayor que 0"
#define MSG_CASH_NOT_SAVED "No se pudo grabar"
#define MSG_CASH_OPERATION_SAVED "Operacion Grabada exitosamente"
#define MSG_CASH_OPERATION_NOT_SAVED "Operacion NO se pudo grabar"
