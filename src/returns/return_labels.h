#pragma once

// The texts of the returns windows (UTF-8).

inline constexpr const char *LABEL_RETURNS_LIST_TITLE = "Devolución";
inline constexpr const char *LABEL_RETURNS_FROM_CLIENT = "From Client";
inline constexpr const char *LABEL_RETURNS_TO_SUPPLIER = "To Supplier";
inline constexpr const char *LABEL_RETURNS_FROM = "&Desde";
inline constexpr const char *LABEL_RETURNS_TO = "&Hasta";
inline constexpr const char *LABEL_RETURNS_SEARCH = "&Buscar";
inline constexpr const char *LABEL_RETURNS_VIEW = "&Ver";
inline constexpr const char *LABEL_RETURNS_CANCEL = "&Cancelar";
inline constexpr const char *LABEL_RETURNS_INVALID_DATE = "Fecha Invalida";
inline constexpr const char *LABEL_RETURNS_DEVOLUTION = "&Devolucion";
inline constexpr const char *LABEL_RETURNS_CUSTOMER = "Cliente";
inline constexpr const char *LABEL_RETURNS_SUPPLIER = "&Proveedor";
inline constexpr const char *LABEL_RETURNS_VIEW_CUSTOMER_TITLE = "Client Dev ID:%s";
inline constexpr const char *LABEL_RETURNS_VIEW_SUPPLIER_TITLE = "Devolucion al Proveeedor ID:%s";
inline constexpr const char *LABEL_RETURNS_NO_ROLE =
    "Solo un cajero, un supervisor o un ejecutivo de caja registra devoluciones";
