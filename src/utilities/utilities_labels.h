#pragma once

// The screen texts of the utilities and the operations browser, in UTF-8.

inline constexpr const char *MSG_UTILITIES_ONLY_ADMIN =
    "Solo un administrador puede usar esta utilidad";
inline constexpr const char *LABEL_OPERATIONS_TITLE = "Listado de Operaciones";
inline constexpr const char *MSG_OPERATIONS_REPRINT = "¿Desea reimprimir el recibo?";
