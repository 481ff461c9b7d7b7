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
#include "entities/record/entity_record.h"

int operation_fail(Err *err, Err number, const char *file, int line, const char *format, ...)
    INV_ERROR_BEAN_PRINTF(5, 6);

#define OPERATION_FAIL(err, number, ...)                                                           \
    operation_fail((err), (number), __FILE__, __LINE__, __VA_ARGS__)

// A document that holds the id of a stored row is never saved again as new: it
// would be stored twice and move its stock twice. True, after reporting 256
// ("the <what> with id=<id> is stored already: ...") as OPERATION_FAIL does,
// when `record` is such a document; false for a document not stored yet.
//
//   if (OPERATION_REFUSE_STORED(error, note, "credit note")) return 0;
bool operation_refuse_stored(Err *err, const entity_record_s *record, const char *what,
                             const char *file, int line);

#define OPERATION_REFUSE_STORED(err, record, what)                                                 \
    operation_refuse_stored((err), (record), (what), __FILE__, __LINE__)
