/*
 * Builds the pieces the till window and the business cash window share. These are the title and
 * dates heading, the columns of the payments list, and the modal question of the amount to
 * transfer, whose text is turned into cents. The functions keep no state of their own, and each
 * can be called on its own.
 */
#include "cash/cash_window_parts.h"

#include <utility>

#include <wx/listctrl.h>
#include <wx/textdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "entities/money/money_cents.h"
#include "widgets/IncludedCharsValidator.h"

void add_cash_dates_header(wxWindow *panel, wxSizer *column, wxStaticText *title,
                           wxTextCtrl *sequence, wxTextCtrl *start, wxTextCtrl *end) {
    column->Add(title, 0, wxALL, 5);
    column->Add(new wxStaticLine(panel), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto *dates = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("Dates"));
    // One row of six cells with 10 px between columns: the loop below fills it as label, field,
    // three times.
    auto *dates_grid = new wxFlexGridSizer(1, 6, 0, 10);
    const std::pair<const char *, wxTextCtrl *> date_fields[] = {
        {"Sequence", sequence}, {"Start Date", start}, {"End Date", end}};
    for (const auto &[label, field] : date_fields) {
        dates_grid->Add(new wxStaticText(panel, wxID_ANY, _(label)), 0, wxALIGN_CENTER_VERTICAL);
        dates_grid->Add(field, 0);
    }
    dates->Add(dates_grid, 0, wxALL, 5);
    column->Add(dates, 0, wxALL | wxEXPAND, 5);
}

void add_cash_payment_columns(wxListCtrl *payments) {
    payments->InsertColumn(0, _("Payment"), wxLIST_FORMAT_LEFT, 200);
    payments->InsertColumn(1, _("Money"), wxLIST_FORMAT_RIGHT, 90);
    // Width 0 keeps the payment type id in each row without showing it.
    payments->InsertColumn(2, "paymentTypeID", wxLIST_FORMAT_LEFT, 0);
}

long long ask_transfer_cents(wxWindow *parent) {
    wxTextEntryDialog dialog(parent, "Ingresar Cantidad a transferir", "PERU", "0.00",
                             wxOK | wxCANCEL);
    // Only digits and the point can be typed, and at most 22 characters, so a minus sign never
    // reaches the conversion.
    dialog.SetTextValidator(IncludedCharsValidator("0123456789."));
    dialog.SetMaxLength(22);
    if (dialog.ShowModal() != wxID_OK) return 0;
    // Text the conversion cannot read gives 0, and so does "0.00". A zero result is returned like
    // a cancel, so callers cannot tell the two apart.
    const long long cents = money_cents_or_zero(dialog.GetValue().utf8_str());
    return cents > 0 ? cents : 0;
}
