/*
 * Shows the purchase window's debit-note lists. A check list picks free notes, a plain list shows
 * the notes a saved purchase applied, and a dialog shows the notes issued from it. The two list
 * beans live in the registry passed in. The frames are given the registry, not the bean. So a pick
 * list is reused until drop_picked_debit_notes or drop_debit_note_lists removes it, and
 * picked_debit_notes reads the last pick's ids from that same bean.
 */
#include "purchases/purchase_debit_notes.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/check_list_ui_bean.h"
#include "lists/list_ui_bean.h"
#include "purchases/PurchaseFrmDsgn.h"
#include "purchases/purchase_debit_note_rules.h"
#include "purchases/purchase_labels.h"

namespace {

constexpr int kListSize = 350;

// The lists' titles end in a blank.
wxString list_title(const wxString &title) {
    // The beans and the frames both take their titles through this, so they match.
    return title + " ";
}

check_list_ui_bean_t free_notes_list(objects_t registry, const std::string &supplier_id,
                                     const wxString &title) {
    // A bean already in the registry is returned as is, even if it was built for another supplier.
    // Its statements keep that supplier's notes until the bean is dropped.
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(registry);
    if (bean) return bean;
    const auto queries = purchase_free_debit_notes(supplier_id);
    // When the supplier id is not a number, nothing is stored and no list opens.
    if (!queries) return nullptr;
    bean = check_list_ui_bean_alloc(list_title(title).utf8_string().c_str());
    if (!bean) return nullptr;
    check_list_ui_bean_set_columns_count(bean, purchase_debit_note_columns);
    check_list_ui_bean_set_column_sizes(bean, purchase_debit_note_sizes);
    check_list_ui_bean_set_column_names(bean, purchase_debit_note_names);
    // The amount column is summed over the checked rows; pick_debit_notes reads the sum after OK.
    check_list_ui_bean_set_column_to_accumulate(bean, purchase_debit_note_amount_column);
    check_list_ui_bean_set_min_size(bean, kListSize, kListSize);
    check_list_ui_bean_set_button_ok_label(bean, LABEL_PURCHASE_OK);
    check_list_ui_bean_set_select_sql_default_string(bean, queries->every.c_str());
    check_list_ui_bean_set_select_sql_search_string(bean, queries->search.c_str());
    // What the registry's objects_set returns is handed back, not the local pointer.
    return objects_set<&check_list_ui_bean_free>(registry, bean);
}

list_ui_bean_t applied_notes_list(objects_t registry, const std::string &purchase_id,
                                  const wxString &title) {
    list_ui_bean_t bean = objects_get<&list_ui_bean_free>(registry);
    // The applied list is reused the same way, so it keeps showing the purchase it was built for.
    if (bean) return bean;
    const auto query = purchase_applied_debit_notes(purchase_id);
    if (!query) return nullptr;
    bean = list_ui_bean_alloc(list_title(title).utf8_string().c_str());
    if (!bean) return nullptr;
    list_ui_bean_set_columns_count(bean, purchase_debit_note_columns);
    list_ui_bean_set_column_sizes(bean, purchase_debit_note_sizes);
    list_ui_bean_set_column_names(bean, purchase_debit_note_names);
    list_ui_bean_set_min_size(bean, kListSize, kListSize);
    list_ui_bean_set_button_ok_label(bean, LABEL_PURCHASE_OK);
    // With the search bar hidden, only the default statement runs.
    list_ui_bean_set_showed_search_bar(bean, 0);
    list_ui_bean_set_select_sql_default_string(bean, query->c_str());
    return objects_set<&list_ui_bean_free>(registry, bean);
}

} // namespace

std::optional<std::string> pick_debit_notes(objects_t registry, const std::string &supplier_id,
                                            const wxString &title) {
    check_list_ui_bean_t bean = free_notes_list(registry, supplier_id, title);
    if (!bean) return std::nullopt;
    auto *picker =
        new CheckListUIFrame(nullptr, wxID_ANY, list_title(title), wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_FRAME_STYLE, registry, true, true, false);
    std::optional<std::string> sum;
    // Only OK yields a sum; cancelling yields none. On OK, a null accumulated value becomes an
    // empty string.
    if (picker->ShowModal() == wxID_OK) {
        const char *accumulated = check_list_ui_bean_get_accumulated_value(bean);
        sum = accumulated ? accumulated : "";
    }
    // The modal frame is deleted right here, but its bean and checks stay in the registry.
    delete picker;
    return sum;
}

std::vector<std::string> picked_debit_notes(objects_t registry) {
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(registry);
    std::vector<std::string> ids;
    // Positions run from 1 through the id count; a missing bean gives an empty vector.
    for (size_t position = 1; bean && position <= check_list_ui_bean_get_ids_count(bean);
         ++position)
        ids.push_back(check_list_ui_bean_get_id_by_position(bean, position));
    return ids;
}

void drop_picked_debit_notes(objects_t registry) {
    // Drops only the pick list; the applied list stays.
    objects_delete(registry, &check_list_ui_bean_free);
}

void drop_debit_note_lists(objects_t registry) {
    objects_delete(registry, &check_list_ui_bean_free);
    objects_delete(registry, &list_ui_bean_free);
}

bool show_applied_debit_notes(objects_t registry, const std::string &purchase_id,
                              const wxString &title) {
    // False when the purchase id is not a number or the bean can't be made; nothing is shown then.
    if (!applied_notes_list(registry, purchase_id, title)) return false;
    auto *list =
        new ListUIFrame(nullptr, wxID_ANY, list_title(title), wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_FRAME_STYLE, registry, false, false, true);
    list->ShowModal();
    delete list;
    return true;
}

void show_issued_debit_notes(wxWindow *parent, const std::string &purchase_id,
                             const wxString &title) {
    const auto query = purchase_issued_debit_notes(purchase_id);
    if (!query) return;
    // The dialog lives on the stack and is gone when the function returns.
    ConsigneeSoldDlgDsgn notes(parent, wxID_ANY, title, wxPoint(-1, -1), wxSize(-1, -1),
                               wxDEFAULT_DIALOG_STYLE, wxEmptyString, wxEmptyString, wxEmptyString,
                               query->c_str(), -1);
    notes.ShowModal();
}

void hide_debit_note_controls(PurchaseFrmDsgn &window) {
    // btnDNDocs is left shown.
    window.btnSelectDebitNote->Hide();
    window.lblDebitNoteInfo->Hide();
    window.btnDNDetails->Hide();
}
