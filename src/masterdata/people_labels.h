/*
 * Gathers the customer and user texts as constants. Through its includes it also supplies the
 * shared texts, so the user list gets LABEL_SEARCH and LABEL_ADD from master_data_labels.h by
 * including only this header. Texts with a %s are formats taking one string argument.
 */
#pragma once

// The screen texts of the customer and user windows, in UTF-8 (build window
// strings from them with wxString::FromUTF8). The texts every window shares
// are in widgets/inventory_labels.h, those the other master-data windows share
// with these in masterdata/master_data_labels.h.

#include "masterdata/master_data_labels.h"
#include "widgets/inventory_labels.h"

// A single text for the customer and user windows; the & marks H as the mnemonic.
inline constexpr const char *LABEL_ENABLED = "&Habilitado";

inline constexpr const char *LABEL_USERS_TITLE = "Listado de Usuarios";
inline constexpr const char *LABEL_USER_FIRST_NAME = "&Nombres";
inline constexpr const char *LABEL_USER_LAST_NAME = "&Apellidos";
inline constexpr const char *LABEL_USER_VALIDATION_TITLE = "User Validation";
inline constexpr const char *LABEL_USER_EMPTY_FIRST_NAME = "The field 'nombres' is empty";
inline constexpr const char *LABEL_USER_EMPTY_LAST_NAME = "The field 'apellidos' is empty";
inline constexpr const char *LABEL_USER_EMPTY_USERNAME = "The field 'usuarioId' is empty";
inline constexpr const char *LABEL_USER_USERNAME_IS_DUPLICATED = "Escoja otro username!";
// A format with one %s argument.
inline constexpr const char *LABEL_USER_RESET_PASSWORD_QUESTION =
    "desea resetear el password de '%s'?";
inline constexpr const char *LABEL_USER_ROLES_CHANGED_QUESTION =
    "Los Roles cambiaron. Desea Salir sin grabar?";
inline constexpr const char *LABEL_USER_NOT_ADMINISTRATOR =
    "Solo un administrador puede cambiar usuarios";
inline constexpr const char *LABEL_ROLES_SELECTION_TITLE = "Selección de Roles";
inline constexpr const char
    *LABEL_ROLES_CASHIER_SUPERVISOR_CASHIER_EXECUTIVE_ARE_MUTUALLY_EXCLUSIVE =
        "los roles 'cashier', 'supervisor', 'cashier_executive' son mutualmente exclusivos (solo "
        "uno "
        "de ellos)";

inline constexpr const char *LABEL_CUSTOMER_EMPTY_NAME = "The field 'razon social' is empty";
inline constexpr const char *LABEL_CUSTOMER_INVALID_CREDIT_LIMIT = "Limite de Credito invalido";
// The customer window's note dialog bears the supplier window's title.
inline constexpr const char *LABEL_CUSTOMER_NOTE_MODAL_TITLE = LABEL_SUPPLIER_NOTE_MODAL_TITLE;
inline constexpr const char *LABEL_CUSTOMER_NOT_A_DEBT_PAYMENT =
    "No es un recibo de pago pendiente de ser revertido.";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_ALREADY_REVERTED =
    "El pago no puede ser revertido 2 veces.";
inline constexpr const char *LABEL_CUSTOMER_REVERT_PAYMENT_QUESTION = "Revertir Ultimo Pago?";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_REVERTED = "Pago fue revertido.";
inline constexpr const char *LABEL_CUSTOMER_PAYMENT_NOT_REVERTED = "No se pudo revertir el pago.";
inline constexpr const char *LABEL_CUSTOMER_MAY_NOT_REVERT =
    "Solo un administrador o un guia de atencion al cliente puede revertir pagos";

// A format with one %s, filled with the customer's id.
inline constexpr const char *LABEL_CUSTOMER_TITLE_EXISTING = "Customer ID:%s";
inline constexpr const char *LABEL_CUSTOMER_TITLE_NEW = "new customer";
// Has no %s, unlike the customer and supplier titles: UsersFrm passes it as the window title
// unformatted and hands the user's id to the window separately.
inline constexpr const char *LABEL_USER_TITLE_EXISTING = "Editando Usuario";
// The title UsersFrm gives the user window when the add button opens it empty.
inline constexpr const char *LABEL_USER_TITLE_NEW = "this is a new user";
