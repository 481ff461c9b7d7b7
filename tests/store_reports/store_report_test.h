#pragma once

// The window tests' store of the reports: store 1 of one supplier, two
// natural keys over two sizes (A01: 3 in S and 3 in M; B02: 4 in S), a
// product that ran out, a confirmed sale, an annulled one and a card payment
// on the business day, a customer who owes, and the credit notes of the
// period. Beside it, the ways a report window is driven: its File menu, its
// grid's columns, its preview and its export.

#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/print.h>

#include "gui_support/window_test.h"
#include "reports/AllProductsRptImpl.h"
#include "widgets/InvDBGrid.h"

class StoreReportTest : public WindowTest {
  protected:
    StoreReportTest() {
        db_.exec("insert into users (id, first_name, last_name, username) values (1, 'Lucia', "
                 "'Paredes', 'vendedora')");
        db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
                 "(1, 'SUP1', 'Textil Andina', 1)");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
                 "('01', '00', 'Caballero', 'CAB'), ('01', '01', 'Polos', 'POL')");
        db_.exec("insert into biz_segments (id, desc1) values (1, 'Adulto')");
        db_.exec("delete from sizes");
        db_.exec("insert into sizes (id, desc1, enable) values (1, 'S', 1), (2, 'M', 1)");
        db_.exec("insert into colors (id, desc1) values (1, 'Negro')");
        db_.exec("insert into products (id, natural_key, name, supplier_id, category_id, "
                 "subcategory_id, segment_id, size_id, color_id, consigned) values "
                 "(1, 'A01', 'Polo', 1, 1, 1, 1, 1, 1, 0), (2, 'A01', 'Polo', 1, 1, 1, 1, 2, 1, "
                 "0), (3, 'B02', 'Jean', 1, 1, 1, 1, 1, 1, 0), (4, 'C03', 'Gorra', 1, 1, 1, 1, "
                 "1, 1, 1)");
        db_.exec("insert into store_product_details (id, product_id, store_id, "
                 "frontshop_quantity, backroom_quantity, reorder_level, enable) values "
                 "(1, 1, 1, 2, 1, 1, 1), (2, 2, 1, 3, 0, 5, 1), (3, 3, 1, 4, 0, 0, 1), "
                 "(4, 4, 1, 0, 0, 0, 1)");
        db_.exec("insert into customers (id, name, current_debt, enable) values (7, 'Rosa "
                 "Quispe', 30, 1)");
        db_.exec(
            "insert into sale_documents (id, date, status, customer_id, created_by, "
            "derived_total) values (1, date('now', 'localtime') || ' 10:00:00', 'C', 7, 1, 30), "
            "(2, date('now', 'localtime') || ' 11:00:00', 'A', 7, 1, 40)");
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "store_product_detail_id, product_name, product_quantity, product_price) values "
                 "(1, 1, 1, 'Polo', 1, 30), (2, 3, 3, 'Jean', 1, 40)");
        db_.exec("insert into receipts (id, type, document_id, customer_id, date, status, "
                 "complete_number) values (1, '1', 1, 7, date('now', 'localtime') || "
                 "' 10:00:00', 'C', '001-00001')");
        db_.exec("insert into payments (receipt_id, type, total, card_type_id) values "
                 "(1, '13', 30, null), (1, '14', 10, 1)");
        db_.exec("insert into credit_notes (customer_id, date, derived_total, status, "
                 "created_by) values (7, date('now', 'localtime'), 15, 'C', 1)");
    }

    // Runs an entry of the window's File menu.
    static void menu(wxFrame *frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        gui_pump_events();
    }

    // The column headers of the report's grid.
    static std::vector<std::string> headers(AllProductsRpt *report) {
        std::vector<std::string> names;
        for (int col = 0; col < report->m_grid->GetNumberCols(); ++col)
            names.push_back(report->m_grid->GetColLabelValue(col).utf8_string());
        return names;
    }

    // Column `col` of every row of the report's grid.
    static std::vector<std::string> column(AllProductsRpt *report, int col) {
        std::vector<std::string> values;
        for (int row = 0; row < report->m_grid->GetNumberRows(); ++row)
            values.push_back(report->m_grid->GetCellValue(row, col).utf8_string());
        return values;
    }

    // Previews the report: true when a preview frame opened (it is closed again).
    static bool previews(wxFrame *report) {
        menu(report, wxID_PRINT_PREVIEW);
        bool opened = false;
        for (wxPreviewFrame *preview : open_frames<wxPreviewFrame>()) {
            opened = true;
            preview->Destroy();
        }
        gui_pump_events();
        return opened;
    }

    // Exports the report and gives the file's first line (its headers).
    std::string export_header(wxFrame *report) {
        const std::string path = db_.path() + "-export.csv";
        ModalAnswer save_as([&](wxDialog *dialog) {
            auto *file = dynamic_cast<wxFileDialog *>(dialog);
            if (file == nullptr) return static_cast<int>(wxID_CANCEL);
            file->SetPath(path);
            return static_cast<int>(wxID_OK);
        });
        menu(report, wxID_PRINT_EXPORT_CSV);
        std::string line;
        if (FILE *file = fopen(path.c_str(), "r")) {
            char text[512] = {};
            if (fgets(text, sizeof text, file)) line = text;
            fclose(file);
            std::remove(path.c_str());
        }
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
};
