/*
 * Checks a window's date boxes once the focus has left them. Each box's focus loss posts a
 * DateRangeCheck event to the window, carrying the box; the event is handled after the focus has
 * moved. on_posted_check then hands it to check, which runs the box's validator, colours the box,
 * sets the status text and calls the window's handlers. Several ranges can bind the same window,
 * so each one acts only on its own boxes and skips the rest on to the others.
 */
#include "widgets/date_range.h"

#include <algorithm>
#include <utility>

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

#include "widgets/inventory_labels.h"
#include "widgets/window_texts.h"

namespace {

// Posted to the window with the box that lost the focus as its object.
wxDEFINE_EVENT(DateRangeCheck, wxCommandEvent);

} // namespace

DateRange::DateRange(wxWindow *window, std::initializer_list<wxTextCtrl *> boxes, Handlers handlers)
    : m_window(window), m_boxes(boxes), m_handlers(std::move(handlers)) {
    for (wxTextCtrl *box : m_boxes)
        box->Bind(wxEVT_KILL_FOCUS, &DateRange::on_focus_lost, this);
    // The check is bound on the window, not on the boxes, because it is the window that receives
    // the posted event.
    m_window->Bind(DateRangeCheck, &DateRange::on_posted_check, this);
}

DateRange::~DateRange() {
    // A focused box loses the focus while the window destroys its children,
    // after this member is gone.
    for (wxTextCtrl *box : m_boxes)
        box->Unbind(wxEVT_KILL_FOCUS, &DateRange::on_focus_lost, this);
    m_window->Unbind(DateRangeCheck, &DateRange::on_posted_check, this);
}

void DateRange::post_check(wxTextCtrl *box) {
    wxCommandEvent check(DateRangeCheck, box->GetId());
    check.SetEventObject(box);
    wxPostEvent(m_window, check);
}

void DateRange::on_focus_lost(wxFocusEvent &event) {
    event.Skip();
    // The focus event carries the id of the box that lost the focus; only a box of this range
    // posts a check.
    const auto mine = std::find_if(m_boxes.begin(), m_boxes.end(), [&event](wxTextCtrl *box) {
        return box->GetId() == event.GetId();
    });
    if (mine != m_boxes.end()) post_check(*mine);
}

void DateRange::on_posted_check(wxCommandEvent &event) {
    auto *box = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
    if (std::find(m_boxes.begin(), m_boxes.end(), box) == m_boxes.end()) {
        event.Skip(); // another range's box
        return;
    }
    if (box->GetValidator() == nullptr) return;
    if (m_handlers.ready && !m_handlers.ready(box)) return;
    check(box);
}

bool DateRange::check(wxTextCtrl *box) {
    wxValidator *validator = box->GetValidator();
    // The validator reads and judges the box's text, with the window passed as the parent of
    // anything it shows.
    if (validator && validator->Validate(m_window)) {
        show_status(wxEmptyString);
        box->SetBackgroundColour(wxNullColour);
        box->Refresh();
        if (m_handlers.accepted) m_handlers.accepted(box);
        return true;
    }
    // The refused box takes the focus back, so the user is returned to the date that must be
    // corrected.
    box->SetFocus();
    show_status(utf8(LABEL_INVALID_DATE));
    box->SetBackgroundColour(*wxRED);
    box->Refresh();
    if (m_handlers.refused) m_handlers.refused(box);
    return false;
}

void DateRange::show_status(const wxString &text) {
    // Only a frame with a status bar shows the text; in any other window, only the colour and the
    // handlers tell the user.
    if (auto *frame = wxDynamicCast(m_window, wxFrame); frame && frame->GetStatusBar())
        frame->SetStatusText(text, 0);
}
