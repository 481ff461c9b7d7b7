#pragma once

// The lists of the supplier payments: the two date-interval lists of the
// purchases menu (payments of supplier invoices and open forward payments),
// with the procedures their buttons run, and the pick lists of the payment
// windows (the suppliers, a supplier's open forward payments).

#include <optional>
#include <string>

#include "foundation/registry/objects.h"
#include "lists/check_list_ui_bean.h"
#include "lists/list_ui_bean.h"

// The interval list of the receipts that paid supplier invoices (annulled ones
// too), titled `title`: supplier, date, the sum of the purchases paid, status
// and id, from the look-back of the business setting "rpt-unsalable-products"
// (3 months when it is missing or no whole number) to today. New opens the
// outstanding purchases payment window, "&Anular" annuls the chosen payment.
// Tagged with its own address. Null when it cannot be made.
list_ui_bean_t purchases_operation_alloc_and_prepare_bean_for_ui(objects_t registry,
                                                                 const char *title);
// The interval list of the forward payments no payment has used yet
// (annulled ones too), as above; new opens the forward payment window,
// "&Anular" annuls the chosen forward payment.
list_ui_bean_t forward_payments_alloc_and_prepare_bean_for_ui(objects_t registry);

// The procedures of the two lists, run with the registry once the list's
// handler has returned. The annulments act on the row chosen in the list
// registered under interval_list_ui_bean_free, say in its status bar why one
// is refused, ask before annulling, and reload the list after one.
void proc_purchases_operation_insert(objects_s *registry);
void proc_forward_payment_insert(objects_s *registry);
void proc_purchases_operation_on_ok_nil(objects_s *registry);
void proc_forward_payment_on_ok_nil(objects_s *registry);

// The pick list of the enabled suppliers (the forward payment window's).
list_ui_bean_t forward_payment_suppliers_bean();
// The pick list of the enabled suppliers with unpaid purchases (the
// outstanding purchases payment window's).
list_ui_bean_t outstanding_payment_alloc_and_prepare_bean_for_ui();

// Runs the supplier pick list registered under list_ui_bean_free, first
// replacing one not tagged `tag` by `build()` (tagged so); the chosen
// supplier's id, or nullopt when none was chosen.
std::optional<std::string> pick_supplier(objects_t registry, list_ui_bean_t (*build)(),
                                         intptr_t tag);

// The check list of the supplier's open forward payments (date, amount, id;
// the amounts summed), tagged `tag`. Null when the id is not a number.
check_list_ui_bean_t open_forward_payments_bean(const std::string &supplier_id, intptr_t tag);
