#pragma once

// The fixture of the supplier payment windows: the window fixture with a
// transaction date, this machine named "caja-1" and a top window that runs
// the lists' procedures; on demand, a small store.

#include <string>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include "entities/money/inv_pos_terminal.h"
#include "gui_support/window_test.h"

class SupplierPaymentWindowTest : public WindowTest {
  protected:
    SupplierPaymentWindowTest();
    ~SupplierPaymentWindowTest() override;

    // Two suppliers (201 and 202), a bank account, unpaid purchases of
    // 100.00, 50.50 and 30.00 (201 to 203) of the first supplier and one of
    // 70.00 (204) of the second, and a cashier's till open at the counter (on
    // which a supervisor's payments are booked).
    void add_small_store();

    // A forward payment of `amount` (cash) to supplier 201, saved by its
    // operation; its id.
    std::string save_forward_payment(const char *amount);

    // Types `amount` into a payment dialog's field and releases a key there.
    static void type_amount(wxTextCtrl *field, const char *amount);

    // In a pick list that ShowModal runs: chooses the row whose last column
    // is `id` and accepts it.
    static void choose(wxFrame *pick, const std::string &id);

    static std::string this_host() { return "caja-1"; }

  private:
    inv_host_name_source_t previous_host_ = nullptr;
};
