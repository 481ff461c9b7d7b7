#pragma once

// What the master-data window tests share: a few places of the locations
// table, and the answer to the message boxes a window shows, with their texts
// kept.

#include <string>
#include <vector>

#include <wx/msgdlg.h>

#include "gui_support/window_test.h"

// Amazonas, its province Chachapoyas and two of its districts, and a district
// of Ica: natural keys 010000, 010100, 010101, 010102, 110101.
inline void insert_locations(TestDatabase &db) {
    db.exec("insert into locations (natural_key, dept_code, prov_code, dist_code, name, "
            "detailed_name) values "
            "('010000', '01', '00', '00', 'AMAZONAS', 'AMAZONAS'),"
            "('010100', '01', '01', '00', 'CHACHAPOYAS', 'CHACHAPOYAS/AMAZONAS'),"
            "('010101', '01', '01', '01', 'CHACHAPOYAS', 'CHACHAPOYAS/CHACHAPOYAS/AMAZONAS'),"
            "('010102', '01', '01', '02', 'ASUNCION', 'ASUNCION/CHACHAPOYAS/AMAZONAS'),"
            "('110101', '11', '01', '01', 'ICA', 'ICA/ICA/ICA')");
}

// save_screenshot of a window that its opener showed, once it is painted.
inline void save_opened_screenshot(wxWindow *window, const std::string &name) {
    show_until_painted(window, [window] { window->Refresh(); });
    save_screenshot(window, name);
}
