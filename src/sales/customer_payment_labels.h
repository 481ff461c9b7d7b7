#pragma once

// Screen texts of the customer debt payment window, in UTF-8. The labels of
// the layout are English and pass through the translation lookup.

inline constexpr const char *LABEL_CUSTOMER_PAYMENT_ID = "Id:";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_NAME = "Name:";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_CREDIT_LIMIT = "Credit Limit:";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_CURRENT_DEBT = "Current Debt:";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_LAST_DATE = "Last Date:";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_NOTE = "Note:";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_PAY = "Pay";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_SAVE = "&Grabar";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_CANCEL = "&Cancelar";

inline constexpr const char *LABEL_CUSTOMER_PAYMENT_DIALOG_TITLE = "pagos";
inline constexpr const char *MSG_CUSTOMER_NOTE_SAVED = "Nota del Cliente se actualizo";
inline constexpr const char *MSG_CUSTOMER_NOTE_NOT_SAVED = "No se pudo grabar la nota del cliente";
inline constexpr const char *MSG_CUSTOMER_PAYMENT_NOT_SAVED =
    "No se pudo grabar el pago del cliente";

// The cash menu's pick list of the customers who may owe.
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_LIST_TITLE = "C&lientes";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_LIST_CUSTOMER = "Cliente";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_LIST_ID = "ID";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_LIST_OK = "&Ok";
inline constexpr const char *MSG_CUSTOMER_WITHOUT_DEBT = "Cliente seleccionado no tiene deuda";
