#pragma once

// The paper, orientation, printer and margins that the report windows print
// with, kept for the whole run so that a choice made in one report holds for the
// next one.

class wxPageSetupDialogData;
class wxPrintData;

// Null until the first report window creates them; freed at shut-down
// (release_print_settings).
extern wxPrintData *g_printData;
extern wxPageSetupDialogData *g_pageSetupData;

// Frees both settings and makes them null again.
void release_print_settings();
