#pragma once

// The natural key by size report: the store's stock with one row per product
// natural key and one column per size, and a totals row. It is the report
// window (print, preview, page set-up, export, the supplier filter) over a
// pivot instead of a query's rows, with two things of its own: "Seleccionar
// Co&lumnas" narrows the size columns (after offering to drop those whose
// total is zero), and Enter or Space on a row lists the store products behind
// its natural key.
//
//   auto *report = new NaturalKeyBySizeRpt(nullptr, wxID_ANY, "Natural key x Talla",
//       wxDefaultPosition, REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, subset_or_null,
//       report_info_bean_alloc(invRPT_MENU_FILTER | invRPT_MENU_NK_FILTER_THE_SIZES, 0, 0, 0));
//
// With a subset (a query giving product ids, as the quick search makes) the
// pivot and the row details cover only those products.

#include <string>

#include "operations/reports/contr_report.h"
#include "reports/AllProductsRptImpl.h"

class NaturalKeyBySizeRpt : public AllProductsRptImpl {
  public:
    // Takes `report_info_bean` over; copies `p_query`.
    NaturalKeyBySizeRpt(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                        const wxSize &size, long style, const char *p_query,
                        report_info_bean_t report_info_bean);
    ~NaturalKeyBySizeRpt() override;

    void OnChoosingSizes(wxCommandEvent &event);
    void OnGridKeyDown(wxKeyEvent &event);

    inv_natural_key_report_bean_t GetSizeState() const { return m_natural_key_report_bean; }

  protected:
    recordset_t LoadRows(const std::string &filter) override;

  private:
    void ShowRowDetails(const std::string &natural_key);

    std::string m_query;        // the product query, its store placeholder still in it
    std::string m_subset_query; // empty: the whole store
    inv_natural_key_report_bean_t m_natural_key_report_bean;
};
