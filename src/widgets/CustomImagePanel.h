#pragma once

// A panel that paints one picture, loaded once from a file, 80 pixels from its
// left edge and at its top; the login window's background, behind its fields.
// The panel's own background takes the colour of the picture's top left
// pixel, so that a picture drawn on a plain ground seems to fill the panel
// whatever its size. A file that cannot be loaded leaves the panel blank.

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxDC;
class wxFrame;

class CustomImagePanel : public wxPanel {
  public:
    CustomImagePanel(wxFrame *parent, const wxString &file, wxBitmapType format);

    void paintEvent(wxPaintEvent &evt);
    // Draws at once, outside a paint event.
    void paintNow();
    void render(wxDC &dc);

    const wxBitmap &GetImage() const { return image; }

  private:
    wxBitmap image;

    wxDECLARE_EVENT_TABLE();
};
