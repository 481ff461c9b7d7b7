#pragma once

// The fixture of the cash windows: the window fixture with a transaction date
// and this machine named "caja-1", so that tills open and receipts date.

#include <string>

#include "entities/money/inv_pos_terminal.h"
#include "foundation/settings/bizcfg.h"
#include "gui_support/window_test.h"

class CashWindowTest : public WindowTest {
  protected:
    CashWindowTest() {
        bizcfg_set_transaction_date(settings(), "20240301");
        previous_host_ = inv_pos_terminal_set_host_name_source(&this_host);
    }
    ~CashWindowTest() override { inv_pos_terminal_set_host_name_source(previous_host_); }

    static std::string this_host() { return "caja-1"; }

  private:
    inv_host_name_source_t previous_host_ = nullptr;
};
