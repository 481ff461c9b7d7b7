#pragma once

// What the master-data list windows and pickers share around their report
// list.

#include <functional>
#include <initializer_list>

#include "foundation/records/record.h"
#include "foundation/records/recordset.h"

class wxListCtrl;

// Appends one list row per row of `rows`: list column i shows the row's
// column columns[i] (from 1, read as UTF-8); `each`, when given, is then
// called with the new item and its row. Gives the number of rows added.
// Frees `rows` (null adds nothing).
long fill_report_list(wxListCtrl *list, recordset_t rows, std::initializer_list<int> columns,
                      const std::function<void(long item, record_t row)> &each = {});
