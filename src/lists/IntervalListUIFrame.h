#pragma once

// The generic list of the documents of a date interval (tills' periods,
// exchanges, advance payments, purchase operations...), configured by the
// list_ui_bean_t record stored in the registry under
// interval_list_ui_bean_free: its dates, its statements (with 'PDATE_STAR',
// 'PDATE__END' and '%PSEARCH_PARAM%'), its columns and its follow-up
// procedures. An ordinary stacked frame, not modal:
//
//   list_ui_bean_t bean = objects_get<&interval_list_ui_bean_free>(registry);
//   if (bean == nullptr || list_ui_bean_get_tag(bean) != my_tag) { ...build and store one... }
//   auto *list = new IntervalListUIFrame(nullptr, -1, title, wxDefaultPosition, wxDefaultSize);
//   menu->Hide(); list->Show(); frm_mngr_add(menu);
//
// The user types the interval's days as eight digits; a date that is not a
// real day, or lies after today, is refused ("Fecha Invalida", the field
// red) and changes nothing. OK hands the chosen row to the OK procedure
// (LIST_PROC_BUTTON_ONE), run after the click with the record holding the
// row's id and this window; the window stays. The add button runs the insert
// procedure (LIST_PROC_INSERT) with the window hidden and stacked. A button
// event with the id wxID_REDO reloads the list.

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "lists/IntervalListUIFrameDsgn.h"
#include "lists/list_query_rules.h"
#include "lists/list_search.h"
#include "lists/list_ui_bean.h"
#include "widgets/list_interfaces.h"

class IntervalListUIFrame : public IntervalListUIFrameDsgn, public IListCtrlProcessor {
  public:
    // `style` is not used.
    IntervalListUIFrame(wxWindow *parent, int id, const wxString &title,
                        const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                        long style = wxDEFAULT_FRAME_STYLE);
    ~IntervalListUIFrame() override;

    wxString OnGetItemTextMessage(long item, long column) override;
    int OnGetItemImageMessage(long item) override;

    void OnOk(wxCommandEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnRefreshEventLikeButton(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void OnDateTxtCtrlKillFocus(wxFocusEvent &event);
    void OnTendaluxDateValEvent(wxCommandEvent &event);

  private:
    void set_properties_and_load();
    // Shows the record's ISO date in `field` as eight digits and gives the
    // field its date validator on `buffer`, with today as upper bound.
    void set_date_field(wxTextCtrl *field, const char *iso_date, char *buffer,
                        wxString &previous_value);
    void RefreshList();

    objects_t m_app_objects;
    list_ui_bean_t m_list_ui_bean; // in the registry, not owned
    int m_entity_id_index;
    ListRows m_rows;
    ListSearch m_search;
    char m_date_str_value_from[9] = {}; // the From field's validator writes its 8 digits here
    char m_date_str_value_to[9] = {};
    wxString m_strFromPreviousValue;
    wxString m_strToPreviousValue;

    wxDECLARE_EVENT_TABLE();
};
