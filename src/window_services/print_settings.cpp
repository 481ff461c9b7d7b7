/*
 * Holds the run-wide print and page-setup settings; releasing them nulls both, so a second release
 * deletes nothing.
 */
#include "window_services/print_settings.h"

#include <wx/cmndata.h>

wxPrintData *g_printData = nullptr;
wxPageSetupDialogData *g_pageSetupData = nullptr;

void release_print_settings() {
    delete g_pageSetupData;
    g_pageSetupData = nullptr;
    delete g_printData;
    g_printData = nullptr;
}
