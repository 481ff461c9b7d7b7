#pragma once

// What the till window and the business cash window share: the title over a
// line and the box of the cash's dates, the columns of their list of payments
// by type, and the question of the amount to transfer.

class wxListCtrl;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Adds to `column` the title, a line under it, and a "Dates" box holding the
// sequence, start and end fields of `panel`, each after its label.
void add_cash_dates_header(wxWindow *panel, wxSizer *column, wxStaticText *title,
                           wxTextCtrl *sequence, wxTextCtrl *start, wxTextCtrl *end);

// The columns of a payments list: the payment type, its money, and its hidden
// type id.
void add_cash_payment_columns(wxListCtrl *payments);

// Asks the amount to transfer ("Ingresar Cantidad a transferir"); its cents,
// or 0 when cancelled or not above 0.
long long ask_transfer_cents(wxWindow *parent);
