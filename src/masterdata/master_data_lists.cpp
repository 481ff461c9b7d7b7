/*
 * Turns a recordset into rows of a wxListCtrl report, column by column, and lets the caller finish
 * each new row through a callback. It takes ownership of the recordset and frees it.
 */
#include "masterdata/master_data_lists.h"

#include <wx/listctrl.h>

long fill_report_list(wxListCtrl *list, recordset_t rows, std::initializer_list<int> columns,
                      const std::function<void(long item, record_t row)> &each) {
    long added = 0;
    for (record_t row = recordset_first(rows); row != nullptr; row = recordset_movenext(rows)) {
        // New rows go after those already in the list, so a second call appends.
        const long item = list->GetItemCount();
        int list_column = 0;
        for (int column : columns) {
            const char *text = record_column_value(row, column);
            const wxString value = wxString::FromUTF8(text ? text : "");
            // The first mapped column creates the row; the others set cells of that same row.
            if (list_column == 0)
                list->InsertItem(item, value);
            else
                list->SetItem(item, list_column, value);
            ++list_column;
        }
        if (each) each(item, row);
        ++added;
    }
    // The recordset is freed here in every case, so callers must not use `rows` afterwards.
    recordset_free(rows);
    return added;
}
