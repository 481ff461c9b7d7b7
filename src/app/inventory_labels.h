#pragma once

// The texts the windows show, one named constant each. Windows use these names
// instead of writing the texts inline, so that a text is changed in one place.

// ---- Application and shared ------------------------------------------------
#define LABEL_APP_NAME "Sistema de Inventario"
#define LABEL_CANCEL "&Cancelar"
#define LABEL_INFORMATION "Información"
#define LABEL_ERROR "Error"
#define LABEL_INVALID_DATE "Fecha Invalida"

// ---- Login window ----------------------------------------------------------
#define LABEL_LOGIN_LOGIN "&login"
#define LABEL_LOGIN_PASSWORD "&password"
#define LABEL_LOGIN_WELCOME "Blessings!"
#define LABEL_LOGIN_USER_MUST_NOT_BE_BLANK "Usuario no puede ser vacio!"
#define LABEL_LOGIN_USER__IS_DISABLED "Usuario ha sido desabilitado"
#define LABEL_LOGIN_PASSWORD_IS_INCORRECT "Password es incorrecto!"
#define LABEL_LOGIN_USER_IS_INCORRECT "Usuario es incorrecto!"
#define LABEL_ROLES_CASHIER_EXECUTIVE_JUST_FOR_RETAIL_SELLER                                       \
    "el rol 'cashier_executive' no esta permitido en el modo actual del applicativo\n"
#define LABEL_CASHIER_REGISTER_OPENED_ON_ANOTHER_HOST                                              \
    "Ud. tiene una caja aperturada en otra maquina"
#define LABEL_PRINTING_PRINTER_IS_NOT_READY                                                        \
    "Impresion esta habilitada, pero impresora no esta lista"
#define LABEL_ROLE_CASHIER_EXECUTIVE_IS_NOT_ASSIGNED                                               \
    "El rol cashier_executive no ha sido asignado a usuario alguno en el sistema"

// ---- Transaction date window -----------------------------------------------
#define LABEL_PICK_DATE_TITLE "Fecha Transaccion"

// ---- Main menu -------------------------------------------------------------
#define LABEL_MAIN_MENU_TITLE "Menu Principal"
#define LABEL_USER_CONNECTED "Usuario: %s"
