/*
 * Spanish texts for the maintenance and inventory menus, held as UTF-8 C strings. In a label, "&"
 * marks the button's keyboard shortcut letter. A label that becomes a window title goes through
 * title_from_label, which removes the marker. The window code turns these strings into window text
 * with wxString::FromUTF8.
 */
#pragma once

// The screen texts of the maintenance and inventory management menus, in UTF-8
// (see widgets/inventory_labels.h for the texts every window shares).

inline constexpr const char *LABEL_MAINTENANCE_USERS = "Usuarios";
// "Usuarios", "Roles", "Proveedores", "Productos" and "Tablas" have no "&", so their buttons get
// no shortcut letter.
inline constexpr const char *LABEL_MAINTENANCE_ROLES = "Roles";
inline constexpr const char *LABEL_MAINTENANCE_SUPPLIERS = "Proveedores";
inline constexpr const char *LABEL_MAINTENANCE_PRODUCTS = "Productos";
inline constexpr const char *LABEL_MAINTENANCE_TABLES = "Tablas";
inline constexpr const char *LABEL_MAINTENANCE_CLIENTS = "C&lientes";

inline constexpr const char *LABEL_ROLES_TITLE = "Listado de Roles";

inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_PRODUCT_BROWSER =
    "Consultar &Producto";
inline constexpr const char *LABEL_INVENTORY_PURCHASES_MANAGEMENT_MENU_TITLE = "Manejo de C&ompras";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_RECORDING_SALES =
    "Registro de &Ventas";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_OPERATIONS_LST =
    "Consulta de Ope&raciones";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_MOVE_INOUT_SHELF =
    "&Movimiento Interno de Mercaderia";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_CLIENT_DEVOLUTIONS = "&Devolucion";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_ASSET_DISPOSALS =
    "Retiro de Merc&aderia";
// The text of the asset-disposal menu label without its "&", for places where no shortcut marker
// should appear.
inline constexpr const char *LABEL_OPERATION_ASSET_DISPOSAL = "Retiro de Mercaderia";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_EXCHANGE_PRODUCTS =
    "&Intercambiar Productos (vendidos)";
inline constexpr const char *LABEL_INVENTORY_CONSIGNMENT_MANAGEMENT_MENU_TITLE =
    "Manejo de Consi&gnados";
