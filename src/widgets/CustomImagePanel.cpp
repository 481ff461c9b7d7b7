/*
 * Loads a picture once in the constructor, sets the panel's background to the picture's top-left
 * pixel, and draws the picture through render. Paint events draw it with a paint DC, and paintNow
 * draws it at any moment with a client DC.
 */
#include "widgets/CustomImagePanel.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>

wxBEGIN_EVENT_TABLE(CustomImagePanel,
                    wxPanel) EVT_PAINT(CustomImagePanel::paintEvent) wxEND_EVENT_TABLE()

    CustomImagePanel::CustomImagePanel(wxFrame *parent, const wxString &file, wxBitmapType format)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel") {
    // A missing picture only leaves the background plain: no error box.
    wxLogNull quiet;
    // wxLogNull silences the toolkit's error log for the whole constructor. A failed load leaves
    // `image` invalid, so render draws nothing.
    if (!image.LoadFile(file, format)) return;
    const wxImage pixels = image.ConvertToImage();
    SetBackgroundColour(wxColour(pixels.GetRed(0, 0), pixels.GetGreen(0, 0), pixels.GetBlue(0, 0)));
}

void CustomImagePanel::paintEvent(wxPaintEvent &) {
    wxPaintDC dc(this);
    render(dc);
}

void CustomImagePanel::paintNow() {
    wxClientDC dc(this);
    render(dc);
}

void CustomImagePanel::render(wxDC &dc) {
    // The picture is drawn at x 80, y 0, with `false` meaning no mask transparency.
    if (image.IsOk()) dc.DrawBitmap(image, 80, 0, false);
}
