#include "widgets/document_commands.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxSizer *document_commands(wxButton *add, wxButton *clean, wxButton *save, wxButton *cancel) {
    auto *commands = new wxFlexGridSizer(1, 3, 0, 0);
    auto *line_commands = new wxGridSizer(1, 2, 0, 10);
    line_commands->Add(add, 0, 0, 0);
    line_commands->Add(clean, 0, 0, 0);
    commands->Add(line_commands, 0, 0, 0);
    // A spacer pushes the document's group to the right edge: a sizer without
    // items counts as hidden and its column would never grow.
    commands->Add(0, 0, 1, wxEXPAND | wxALL, 0);
    auto *document = new wxGridSizer(1, 2, 0, 10);
    document->Add(save, 0, 0, 0);
    document->Add(cancel, 0, 0, 0);
    commands->Add(document, 1, 0, 0);
    commands->AddGrowableRow(0);
    commands->AddGrowableCol(1);
    return commands;
}
