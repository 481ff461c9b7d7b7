#pragma once

// The command row at the foot of the document windows (sale, purchase,
// devolution, return): the line's "&Agregar" and "&Limpiar" on the left, the
// document's "&Grabar" and "&Cancelar" pushed to the right edge.

class wxButton;
class wxSizer;

wxSizer *document_commands(wxButton *add, wxButton *clean, wxButton *save, wxButton *cancel);
