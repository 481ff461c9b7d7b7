/*
 * Tests the supplier window as opened from the supplier list, for a new supplier and for an
 * existing one. The fixture loads the demo store, adds the test locations and one supplier with id
 * 9 that is enabled, uses bank 2 and has tax-inclusive prices. open_new clicks the list's OK
 * button, open_existing activates the row showing a given name, and stored reads a column
 * expression back for a given code. The tests cover the code check, the field checks made on save,
 * the location picker and lookup, save rights and failures, the purchases page and the note
 * dialog. They also check that the list is hidden while the window is open and returns after a
 * save.
 */
#include "masterdata/SupplierFrm.h"

#include <string>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include "lists/list_test_support.h"
#include "masterdata/LocationsDlg.h"
#include "masterdata/SuppliersFrm.h"
#include "masterdata/master_data_test_support.h"
#include "widgets/MTextArea.h"

namespace {

class SupplierFrmTest : public WindowTest {
  protected:
    SupplierFrmTest() {
        load_demo_store();
        // Adds three test locations, which the picker lists after the demo store's Lima districts.
        insert_locations(db_);
        db_.exec("insert into suppliers (id, natural_key, corporate_name, location, bank, enable, "
                 "tax_inclusive_price) values (9, 'ZX99', 'ZETA TEXTIL', '110101', 2, 1, 1)");
    }

    // The supplier list as the maintenance menu opens it.
    SuppliersFrm *open_list() {
        auto *list = new SuppliersFrm(nullptr, wxID_ANY, "Listado de Proveedores", wxPoint(50, 50),
                                      wxSize(450, 340));
        show_until_painted(list);
        return list;
    }

    // A new supplier's window, opened from the list.
    SupplierFrm *open_new(SuppliersFrm *list) {
        click(list->btnOk);
        SupplierFrm *editor = open_frame<SupplierFrm>();
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The supplier window of the list's row showing `name`.
    SupplierFrm *open_existing(SuppliersFrm *list, const std::string &name) {
        const auto names = column_texts(list->lstItems, 0);
        // When the name is missing, row equals the row count.
        const auto row = std::find(names.begin(), names.end(), name) - names.begin();
        activate_row(list->lstItems, row);
        return open_frame<SupplierFrm>();
    }

    std::string stored(const std::string &column, const std::string &code) {
        // The column is spliced into the SQL text, so any expression works: the tests pass
        // concatenations and count(*).
        return db_.scalar("select " + column + " from suppliers where natural_key = '" + code +
                          "'");
    }
};

TEST_F(SupplierFrmTest, ANewSupplierIsStoredWithItsCodeInCapitalsAndItsPickedLocation) {
    log_in("ana", {"admin"});
    SuppliersFrm *list = open_list();
    SupplierFrm *editor = open_new(list);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(editor->GetTitle(), "this is a new supplier");
    // A new supplier shows only the general tab, while an existing one shows all three.
    EXPECT_EQ(editor->note->GetPageCount(), 1u);
    EXPECT_EQ(wxWindow::FindFocus(), editor->txtCode);
    EXPECT_FALSE(editor->chkEnabled->GetValue());
    EXPECT_FALSE(editor->chkTaxInclusivePrice->GetValue());
    // The window loads the three banks into the combo that the design leaves empty.
    EXPECT_EQ(editor->cmbBank->GetCount(), 3u);
    save_opened_screenshot(editor, "supplier_new");

    type_text(editor->txtCode, "ab1");
    // A three-character code is refused and painted red; four characters are accepted and shown in
    // capitals.
    EXPECT_EQ(status_text(editor), "Invalid code");
    EXPECT_EQ(editor->txtCode->GetBackgroundColour(), *wxRED);
    type_text(editor->txtCode, "ab12");
    EXPECT_EQ(status_text(editor), "Valid code");
    EXPECT_EQ(editor->txtCode->GetValue(), "AB12");
    EXPECT_NE(editor->txtCode->GetBackgroundColour(), *wxRED);

    type_text(editor->txtName, "Tejidos del Norte");
    editor->chkEnabled->SetValue(true);
    // Selection index 1 is stored as bank 2, as the saved row below shows.
    editor->cmbBank->SetSelection(1);
    {
        // Any dialog other than the locations picker is answered with cancel.
        ModalAnswer picker([](wxDialog *dialog) {
            auto *locations = dynamic_cast<LocationsDlg *>(dialog);
            if (locations == nullptr) return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(dialog->GetTitle(), "Ubigeos");
            // The demo store's districts of Lima, then those of the test.
            EXPECT_EQ(column_texts(locations->lstItems, 1),
                      (std::vector<std::string>{"150101", "150103", "150115", "150116", "150122",
                                                "010101", "010102", "110101"}));
            // Row 5 is the sixth location in the order checked above, "010101".
            activate_row(locations->lstItems, 5);
            return static_cast<int>(wxID_OK);
        });
        click(editor->btnLocation);
        // The picker must have been shown exactly once by the button.
        EXPECT_EQ(picker.shown(), 1);
    }
    EXPECT_EQ(editor->txtLocation->GetValue(), "010101");
    EXPECT_EQ(editor->lblLocationDesc->GetLabel(), "CHACHAPOYAS/CHACH");

    click(editor->btnSave);
    EXPECT_EQ(open_frame<SupplierFrm>(), nullptr);
    // The tax-inclusive box was left unchecked, so 0 is stored, and bank index 1 is stored as 2.
    EXPECT_EQ(stored("corporate_name || '/' || location || '/' || enable || '/' || bank || '/' || "
                     "tax_inclusive_price",
                     "AB12"),
              "Tejidos del Norte/010101/1/2/0");
    EXPECT_TRUE(list->IsShown());
    const auto names = column_texts(list->lstItems, 0);
    EXPECT_NE(std::find(names.begin(), names.end(), "Tejidos del Norte"), names.end());
    // After a successful save and close, nothing remains registered under inv_supplier_free in
    // db_.objects().
    EXPECT_EQ(objects_get<&inv_supplier_free>(db_.objects()), nullptr);
}

TEST_F(SupplierFrmTest, ADuplicateCodeIsRefusedAndNothingIsStored) {
    log_in("ana", {"admin"});
    SupplierFrm *editor = open_new(open_list());
    // The lower-case entry is capitalised and then matches the fixture's supplier code, so it is
    // reported as a duplicate.
    type_text(editor->txtCode, "zx99");
    EXPECT_EQ(status_text(editor), "The code entered is duplicate");
    EXPECT_EQ(editor->txtCode->GetBackgroundColour(), *wxRED);
    type_text(editor->txtName, "OTRO");
    click(editor->btnSave);
    // Saving re-checks the code, keeps the window open and leaves the single stored row unchanged.
    EXPECT_EQ(status_text(editor), "Invalid code");
    EXPECT_EQ(open_frame<SupplierFrm>(), editor);
    EXPECT_EQ(db_.scalar("select count(*) from suppliers where natural_key = 'ZX99'"), "1");
}

TEST_F(SupplierFrmTest, TheFormIsCheckedFieldByFieldBeforeSaving) {
    log_in("ana", {"admin"});
    SupplierFrm *editor = open_new(open_list());
    // Empty fields are reported one at a time, in order: the code first, then the name, which also
    // takes the focus.
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field code is empty");
    type_text(editor->txtCode, "QQ11");
    click(editor->btnSave);
    EXPECT_EQ(status_text(editor), "The field 'razon social' is empty");
    EXPECT_EQ(wxWindow::FindFocus(), editor->txtName);
    EXPECT_EQ(db_.scalar("select count(*) from suppliers where natural_key = 'QQ11'"), "0");
}

TEST_F(SupplierFrmTest, AFailedSaveSaysWhyAndKeepsTheWindowOpenWithWhatWasTyped) {
    log_in("ana", {"admin"});
    SuppliersFrm *list = open_list();
    SupplierFrm *editor = open_new(list);
    type_text(editor->txtCode, "cd34");
    type_text(editor->txtName, "Hilos Andinos");
    type_text(editor->txtAddress, "Jr. Gamarra 100");
    // The trigger aborts every insert into suppliers, so this save must fail.
    db_.exec("create trigger refuse before insert on suppliers begin "
             "select raise(abort, 'disk full'); end");
    {
        // Message boxes are captured only while boxes is in scope.
        MessageBoxes boxes;
        click(editor->btnSave);
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_NE(boxes.texts()[0].find("No se pudo grabar el proveedor"), std::string::npos);
    }
    EXPECT_EQ(open_frame<SupplierFrm>(), editor);
    EXPECT_FALSE(list->IsShown());
    // After the failure the typed values stay, with the code still capitalised.
    EXPECT_EQ(editor->txtCode->GetValue(), "CD34");
    EXPECT_EQ(editor->txtName->GetValue(), "Hilos Andinos");
    EXPECT_EQ(editor->txtAddress->GetValue(), "Jr. Gamarra 100");

    // Once the trigger is gone, saving the same window succeeds and closes it.
    db_.exec("drop trigger refuse");
    click(editor->btnSave);
    EXPECT_EQ(open_frame<SupplierFrm>(), nullptr);
    EXPECT_EQ(stored("count(*)", "CD34"), "1");
}

TEST_F(SupplierFrmTest, OnlyAnAdministratorSaves) {
    log_in("pepe", {"supervisor", "stock_executive"});
    SupplierFrm *editor = open_new(open_list());
    // The save button is disabled for a non-administrator. Clicking it anyway still refuses with a
    // message and stores nothing.
    EXPECT_FALSE(editor->btnSave->IsEnabled());
    type_text(editor->txtCode, "EF56");
    type_text(editor->txtName, "SIN PERMISO");
    MessageBoxes boxes;
    click(editor->btnSave);
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{"Solo un administrador puede grabar proveedores"}));
    EXPECT_EQ(stored("count(*)", "EF56"), "0");
}

TEST_F(SupplierFrmTest, AnExistingSupplierShowsItsDataWithItsCodeLocked) {
    log_in("ana", {"admin"});
    SuppliersFrm *list = open_list();
    SupplierFrm *editor = open_existing(list, "ZETA TEXTIL");
    ASSERT_NE(editor, nullptr);
    save_opened_screenshot(editor, "supplier_existing");
    EXPECT_EQ(editor->GetTitle(), "Supplier ID:9");
    EXPECT_EQ(editor->note->GetPageCount(), 3u);
    EXPECT_EQ(editor->txtCode->GetValue(), "ZX99");
    // The code of an existing supplier is read-only, so the focus starts on the name.
    EXPECT_FALSE(editor->txtCode->IsEditable());
    EXPECT_EQ(wxWindow::FindFocus(), editor->txtName);
    EXPECT_EQ(editor->txtLocation->GetValue(), "110101");
    EXPECT_EQ(editor->lblLocationDesc->GetLabel(), "ICA/ICA/ICA");
    EXPECT_EQ(editor->cmbBank->GetStringSelection(), "INTERBANK");
    EXPECT_TRUE(editor->chkEnabled->GetValue());
    EXPECT_TRUE(editor->chkTaxInclusivePrice->GetValue());

    type_text(editor->txtContact, "Rosa Paz");
    editor->chkTaxInclusivePrice->SetValue(false);
    click(editor->btnSave);
    // The untouched bank keeps its stored value of 2, while the contact and the unchecked box are
    // saved.
    EXPECT_EQ(stored("contact || '/' || tax_inclusive_price || '/' || bank", "ZX99"),
              "Rosa Paz/0/2");
    EXPECT_TRUE(list->IsShown());
}

TEST_F(SupplierFrmTest, ThePurchasesPageShowsTheTenLatestConfirmedOnceRead) {
    log_in("ana", {"admin"});
    // Twelve confirmed ('C') documents are created, numbered 1 to 12 by the recursive counter,
    // plus one with status 'A'. The page lists the ten latest confirmed ones newest first, so rows
    // 0 and 9 hold numbers 12 and 3.
    db_.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12) "
             "insert into purchase_documents (supplier_id, date, status) "
             "select 9, printf('2024-01-%02d', i), 'C' from n");
    db_.exec("insert into purchase_documents (supplier_id, date, status) values "
             "(9, '2024-02-01', 'A')");
    SupplierFrm *editor = open_existing(open_list(), "ZETA TEXTIL");
    ASSERT_NE(editor, nullptr);
    // Selecting page 1 is what fills the purchases grid.
    editor->note->SetSelection(1);
    gui_pump_events();
    wxGrid *grid = editor->purchasesGrid;
    ASSERT_EQ(grid->GetNumberRows(), 10);
    EXPECT_EQ(grid->GetCellValue(0, 1), "2024-01-12");
    EXPECT_EQ(grid->GetCellValue(9, 1), "2024-01-03");
    EXPECT_FALSE(grid->IsEditable());

    db_.exec("delete from purchase_documents");
    editor->note->SetSelection(0);
    // Leaving and re-entering the page after the rows are deleted must keep the first read's ten
    // rows.
    editor->note->SetSelection(1);
    gui_pump_events();
    EXPECT_EQ(grid->GetNumberRows(), 10) << "read once";
}

TEST_F(SupplierFrmTest, TheNameTurnsToCapitalsAsItIsTypedWithTheCaretKept) {
    log_in("ana", {"admin"});
    SupplierFrm *editor = open_new(open_list());
    // ChangeValue sets the text without a change event, and MarkDirty flags it as edited. The
    // key-up that follows is what capitalises the text while keeping the caret at 4.
    editor->txtName->ChangeValue("tejidos sur");
    editor->txtName->MarkDirty();
    editor->txtName->SetInsertionPoint(4);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = 'J';
    up.SetEventObject(editor->txtName);
    editor->txtName->ProcessWindowEvent(up);
    EXPECT_EQ(editor->txtName->GetValue(), "TEJIDOS SUR");
    EXPECT_EQ(editor->txtName->GetInsertionPoint(), 4);
}

TEST_F(SupplierFrmTest, ASixDigitLocationIsCheckedAgainstTheLocations) {
    log_in("ana", {"admin"});
    SupplierFrm *editor = open_new(open_list());
    const auto type_location = [&](const char *code) {
        // The value is set without events and followed by a digit key-up, which is what triggers
        // the lookup.
        editor->txtLocation->ChangeValue(code);
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = '1';
        up.SetEventObject(editor->txtLocation);
        editor->txtLocation->ProcessWindowEvent(up);
    };
    type_location("010102");
    EXPECT_EQ(editor->lblLocationDesc->GetLabel(), "ASUNCION/CHACHAPO");
    EXPECT_NE(editor->txtLocation->GetBackgroundColour(), *wxRED);
    for (const char *refused : {"010100", "020101"}) {
        // An unknown code turns the field red but leaves the previous description label in place.
        type_location(refused);
        EXPECT_EQ(editor->txtLocation->GetBackgroundColour(), *wxRED) << refused;
        EXPECT_EQ(editor->lblLocationDesc->GetLabel(), "ASUNCION/CHACHAPO") << refused;
    }
    // A five-digit code is not looked up, so the red from the last refused code stays.
    type_location("11010");
    EXPECT_EQ(editor->txtLocation->GetBackgroundColour(), *wxRED) << "five digits change nothing";

    type_location("010101");
    EXPECT_NE(editor->txtLocation->GetBackgroundColour(), *wxRED);
    // With the table gone the lookup fails, and the known code is then treated as invalid.
    db_.exec("drop table locations");
    type_location("010101");
    EXPECT_EQ(editor->txtLocation->GetBackgroundColour(), *wxRED)
        << "a location that cannot be looked up is not valid";
}

TEST_F(SupplierFrmTest, TheNoteIsEditedInItsDialog) {
    log_in("ana", {"admin"});
    SupplierFrm *editor = open_new(open_list());
    ModalAnswer note([](wxDialog *dialog) {
        auto *area = dynamic_cast<MTextArea *>(dialog);
        if (area == nullptr) return static_cast<int>(wxID_CANCEL);
        EXPECT_EQ(dialog->GetTitle(), "Notas del Proveedor");
        // The note is copied with its trailing spaces and newline trimmed.
        area->dialogText->ChangeValue("Entrega los lunes  \n");
        return static_cast<int>(wxID_OK);
    });
    click(editor->btnNote);
    EXPECT_EQ(editor->txtNote->GetValue(), "Entrega los lunes");
}

} // namespace
