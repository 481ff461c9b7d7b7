#pragma once

// Three small interfaces through which windows talk to each other without
// knowing each other's classes. A class takes them as additional bases beside
// its window base; nobody deletes a window through them.

#include <wx/string.h>

// The data source of a virtual list (wxVirtualListCtrl): the owner answers,
// cell by cell, what the list shows. Rows and columns are 0-based, as the list
// control gives them.
class IListCtrlProcessor {
  public:
    virtual wxString OnGetItemTextMessage(long item, long column) = 0;
    // An index into the list's small image list, or -1 for no image.
    virtual int OnGetItemImageMessage(long item) = 0;

  protected:
    ~IListCtrlProcessor() = default;
};

// A list or document window that opens an entity editor hands itself over
// through this; when the editor has created an entity it passes the new id (a
// decimal text) back. The implementer keeps its own copy.
class IListFrameProcessor {
  public:
    virtual void SetLastInsertedEntityID(const char *id) = 0;

  protected:
    ~IListFrameProcessor() = default;
};

// A frame (not a dialog) that can run modally with an event loop of its own
// (see modal_frame_runner.h).
class IFrameAsModal {
  public:
    // Returns once the frame's loop has ended: wxID_OK when the user accepted,
    // wxID_CANCEL otherwise.
    virtual int ShowModal() = 0;
    // True once the frame was started through ShowModal: closing it then ends
    // its loop instead of popping the form stack.
    virtual bool isModal() = 0;

  protected:
    ~IFrameAsModal() = default;
};
