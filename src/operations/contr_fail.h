#pragma once

// How an operation reports a failure: the number goes to the caller through
// *err (when given) even when no last-error record is registered, and the
// number and description to the registry's last-error record. Gives 0, the
// failure result:
//
//   if (!saved) return contr_fail(contrMaintenanceErrStatementFailed, "No se pudo ...", err);

#include "entities/errors/inv_error_bean.h"

inline int contr_fail(Err number, const char *description, Err *err) {
    if (err != nullptr) *err = number;
    return inv_error_bean_set_data_helper(number, description, err);
}
