/*
 * UTF-8 text constants for the returns windows: captions, titles, refusals and questions. An
 * ampersand marks the next letter as the control's keyboard mnemonic. The constants holding %s or
 * %d are printf-style formats that need their arguments.
 */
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
inline constexpr const char *LABEL_RETURNS_DEVOLUTION = "&Devolucion";
inline constexpr const char *LABEL_RETURNS_CUSTOMER = "Cliente";
inline constexpr const char *LABEL_RETURNS_SUPPLIER = "&Proveedor";
// Both view titles take one string through %s.
inline constexpr const char *LABEL_RETURNS_VIEW_CUSTOMER_TITLE = "Client Dev ID:%s";
inline constexpr const char *LABEL_RETURNS_VIEW_SUPPLIER_TITLE = "Devolucion al Proveeedor ID:%s";
inline constexpr const char *LABEL_RETURNS_NO_ROLE =
    "Solo un cajero, un supervisor o un ejecutivo de caja registra devoluciones";
inline constexpr const char *LABEL_RETURNS_SUPPLIER_ROLE_REFUSED =
    "Solo un supervisor o un ejecutivo de caja devuelve mercadería al proveedor";
// Takes two strings through %s, in order. LABEL_RETURNS_SALE and LABEL_RETURNS_PURCHASE are
// lowercase, fit for a place inside this sentence.
inline constexpr const char *LABEL_RETURNS_RELOAD_QUESTION =
    "¿Cargar de nuevo la %s %s con lo que ahora queda por devolver?";
inline constexpr const char *LABEL_RETURNS_RELOAD_CAPTION = "Confirm";
inline constexpr const char *LABEL_RETURNS_SALE = "venta";
inline constexpr const char *LABEL_RETURNS_PURCHASE = "compra";
inline constexpr const char *LABEL_RETURNS_RELOADED = "Cargada de nuevo: %d fila(s) quitada(s)";
inline constexpr const char *LABEL_RETURNS_SALE_NOTHING_LEFT =
    "Venta no tiene productos para devolver";
inline constexpr const char *LABEL_RETURNS_PURCHASE_NOTHING_LEFT =
    "Compra no tiene productos para devolver";
// return_pick_refusal gives this text and LABEL_RETURNS_NO_STOCK for a debit note, with the stock
// checked first.
inline constexpr const char *LABEL_RETURNS_ALL_RETURNED =
    "Ya ha sido devuelta toda la cantidad que fue comprada del producto";
inline constexpr const char *LABEL_RETURNS_NO_STOCK = "Producto no tiene stock en el inventario ";
