// The document picker as the return and exchange windows run it for a
// supervisor: the confirmed sales of the thirty days (the setting's) up to
// the business day, the newest selected with its lines below, the customer
// return window behind it. The picker starts its range that many days before
// today; the generated store's sales are years old, so its first day is put
// back that many days before the business day before the sales filter is
// turned on, which lists them. Beside it, the picker's query alone; opened
// again and again, and once in fresh processes (see window_bench.h).

#include <memory>
#include <string>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "foundation/records/recordset.h"
#include "reports/OperationsDlg.h"
#include "reports/document_picker_rules.h"
#include "returns/DevolutionFrm.h"
#include "widgets/InvDBGrid.h"
#include "window_bench.h"
#include "window_driver.h"

namespace {

// The customer return window, from which a cashier opens the picker, shown
// and painted behind it while it is measured: in a fresh process the picker
// is then not the first window, which the login is in the program.
std::shared_ptr<void> return_window_behind() {
    auto *window = new DevolutionFrm(nullptr, wxID_ANY, "Devolucion-Cliente", wxPoint(50, 50),
                                     wxSize(500, 700), wxDEFAULT_FRAME_STYLE, "");
    wait_until_painted(window, [window] { window->Show(); });
    return std::shared_ptr<void>(window, [](void *shown) {
        static_cast<DevolutionFrm *>(shown)->Destroy();
        gui_pump_events();
    });
}

window_case document_picker(StoreSession *session) {
    const int days = document_picker_days_back(objects_get<&bizcfg_free>(session->objects()));
    document_picker_filter filter;
    // The business day is the day after the last day of sales.
    filter.from = compact_day(store_day(("-" + std::to_string(days - 1) + " days").c_str()));
    filter.to = compact_day(store_day("+1 day"));
    const std::string sql = document_picker_query(filter).value_or("");
    return {[from = filter.from] {
                auto *picker = new OperationsDlg(nullptr, wxID_ANY, "Listado de Recibo(s)");
                picker->txtFrom->ChangeValue(wxString::FromUTF8(from));
                picker->SetSalesFilter(true);
                picker->Show();
                return static_cast<wxWindow *>(picker);
            },
            [](wxWindow *window) {
                auto *picker = dynamic_cast<OperationsDlg *>(window);
                return picker ? static_cast<long>(picker->m_gridHeader->GetNumberRows()) : -1L;
            },
            [session, sql] {
                recordset_t rs = recordset_alloc();
                const long rows = recordset_select(rs, sql.c_str(), session->conn()) == 0
                                      ? static_cast<long>(recordset_count(rs))
                                      : -1;
                recordset_free(rs);
                return rows;
            },
            {return_window_behind()}};
}

const bool registered = register_window_case("document_picker", document_picker);

} // namespace
