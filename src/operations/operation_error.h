#pragma once

// How an operation reports a numbered failure: the last-error record of the
// registry receives the number, the description and, as source, the name of
// the source file and the line ("contr_cash.cpp:120"); the description goes to
// the standard error stream as "Err:\n<description>\n"; the number goes to the
// caller's Err. Always gives 0, the failure result of the operation.
//
//   return OPERATION_FAIL(error, contrMaintenanceErrCouldNotOpenBizCash,
//                         "bussines cash was not created\n");

#include "entities/errors/inv_error_bean.h"

int operation_fail(Err *err, Err number, const char *file, int line, const char *format, ...)
    INV_ERROR_BEAN_PRINTF(5, 6);

#define OPERATION_FAIL(err, number, ...)                                                           \
    operation_fail((err), (number), __FILE__, __LINE__, __VA_ARGS__)
