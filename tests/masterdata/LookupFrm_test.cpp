/*
 * Drives the lookup-table editor: one table's rows, adding a value once the search finds nothing,
 * renaming by activation, and switching rows off and on with Delete. EditorAnswers installs a
 * ModalAnswer hook that fills in whichever dialog the editor raises and records what the editor
 * proposed and asked. Each test can then check both the prompts and the rows in the database. The
 * fixture loads the demo store and logs in as an administrator, and one test logs in again with
 * another role.
 */
#include "masterdata/LookupFrm.h"

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/textdlg.h>

#include "dialogs/CategoryDlg.h"
#include "lists/list_test_support.h"
#include "masterdata/master_data_test_support.h"

namespace {

using texts = std::vector<std::string>;

// Answers the editor's dialogs: the text-entry dialog gets `typed`, the
// business-line dialog `typed` and `short_name`, and the question `answer`.
class EditorAnswers {
  public:
    // Members initialise in declaration order, so hook_ comes last and proposed_ and questions_
    // already exist when the hook can first push into them. The lambda copies the answers and
    // reaches the vectors through this.
    EditorAnswers(wxString typed, int answer = wxID_YES, wxString short_name = wxEmptyString)
        : hook_([=, this](wxDialog *dialog) {
              if (auto *entry = dynamic_cast<wxTextEntryDialog *>(dialog)) {
                  // The entry dialog's starting text is kept as what the editor proposed, and the
                  // typed answer then replaces it.
                  proposed_.push_back(entry->GetValue().utf8_string());
                  entry->SetValue(typed);
                  return static_cast<int>(wxID_OK);
              }
              if (auto *line = dynamic_cast<CategoryDlg *>(dialog)) {
                  proposed_.push_back(line->txtName->GetValue().utf8_string());
                  // ChangeValue sets both name fields without raising text events.
                  line->txtName->ChangeValue(typed);
                  line->txtShortName->ChangeValue(short_name);
                  return static_cast<int>(wxID_OK);
              }
              // Every other dialog gets `answer`, but only message boxes have their text kept.
              // questions() therefore holds the confirmations and errors in the order shown.
              if (auto *box = dynamic_cast<wxMessageDialog *>(dialog))
                  questions_.push_back(box->GetMessage().utf8_string());
              return answer;
          }) {}

    const texts &proposed() const { return proposed_; }
    const texts &questions() const { return questions_; }

  private:
    texts proposed_;
    texts questions_;
    ModalAnswer hook_;
};

class LookupFrmTest : public WindowTest {
  protected:
    LookupFrmTest() {
        load_demo_store();
        log_in("ana", {"admin"});
    }

    LookupFrm *open_editor(const char *title, const char *table, size_t category_id = 0,
                           const char *category_code = "") {
        auto *editor = new LookupFrm(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE, table, category_id, category_code);
        show_until_painted(editor);
        return editor;
    }

    // Gives the index of the first row whose first column equals text, or the row count when none
    // does. Tests compare against GetItemCount to mean "not found".
    static long row_of(LookupFrm *editor, const std::string &text) {
        const auto rows = column_texts(editor->lstItems, 0);
        return std::find(rows.begin(), rows.end(), text) - rows.begin();
    }

    // Only sets the selected state and never clears other rows. Activation and Delete act on the
    // selected row.
    static void select(LookupFrm *editor, long row) {
        editor->lstItems->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
};

// The add button stays off while the search still finds a row and turns on only for an empty
// result. The entry dialog starts with the search in capitals, and the stored value is the typed
// text in capitals, enabled.
TEST_F(LookupFrmTest, AddingIsOfferedOnceASearchFindsNothingAndStoresCapitals) {
    LookupFrm *editor = open_editor("Colores", "colors");
    save_list_screenshot(editor, editor->lstItems, "lookup_editor");
    EXPECT_FALSE(editor->btnOk->IsEnabled());
    type_search(editor->txtSearch, "ne");
    EXPECT_EQ(column_texts(editor->lstItems, 0), (texts{"Negro"}));
    EXPECT_FALSE(editor->btnOk->IsEnabled());
    type_search(editor->txtSearch, "verde");
    EXPECT_EQ(editor->lstItems->GetItemCount(), 0);
    ASSERT_TRUE(editor->btnOk->IsEnabled());

    EditorAnswers answers("verde oliva");
    click(editor->btnOk);
    EXPECT_EQ(answers.proposed(), (texts{"VERDE"}));
    EXPECT_EQ(answers.questions(), (texts{"desea agregar 'VERDE OLIVA' a la tabla 'colors'?"}));
    EXPECT_EQ(db_.scalar("select count(*) from colors where desc1 = 'VERDE OLIVA' and enable = 1"),
              "1");
}

// Each EditorAnswers sits in its own block so it answers only that activation. The question quotes
// the old and new text with two spaces after "a". No leaves the row as it was, and Yes stores "xl
// Grande" in the case typed, unlike an add.
TEST_F(LookupFrmTest, RenamingKeepsTheCaseTypedAndNoChangesNothing) {
    LookupFrm *editor = open_editor("Tallas", "sizes");
    select(editor, row_of(editor, "XL"));
    {
        EditorAnswers no("XXL", wxID_NO);
        activate_row(editor->lstItems, row_of(editor, "XL"));
        EXPECT_EQ(no.questions(), (texts{"desea cambiar 'XL' a  'XXL'?"}));
    }
    EXPECT_EQ(db_.scalar("select desc1 from sizes where id = 4"), "XL");
    {
        EditorAnswers yes("xl Grande");
        activate_row(editor->lstItems, row_of(editor, "XL"));
    }
    EXPECT_EQ(db_.scalar("select desc1 from sizes where id = 4"), "xl Grande");
    EXPECT_NE(row_of(editor, "xl Grande"), editor->lstItems->GetItemCount());
}

// Delete on an enabled row asks "No habilitar" and paints the row light grey. On the grey row it
// asks to enable it, hence the double space where "No" was, and the colour goes back.
TEST_F(LookupFrmTest, DeleteDisablesARowAndEnablesAGreyOne) {
    LookupFrm *editor = open_editor("Colores", "colors");
    select(editor, row_of(editor, "Azul"));
    {
        EditorAnswers yes("");
        press_key(editor->lstItems, WXK_DELETE);
        EXPECT_EQ(yes.questions(), (texts{"desea No habilitar 'Azul'?"}));
    }
    EXPECT_EQ(db_.scalar("select enable from colors where desc1 = 'Azul'"), "0");
    const long row = row_of(editor, "Azul");
    EXPECT_EQ(editor->lstItems->GetItemBackgroundColour(row), *wxLIGHT_GREY);

    select(editor, row);
    {
        EditorAnswers yes("");
        press_key(editor->lstItems, WXK_DELETE);
        EXPECT_EQ(yes.questions(), (texts{"desea  habilitar 'Azul'?"}));
    }
    EXPECT_EQ(db_.scalar("select enable from colors where desc1 = 'Azul'"), "1");
    EXPECT_NE(editor->lstItems->GetItemBackgroundColour(row_of(editor, "Azul")), *wxLIGHT_GREY);
}

// For biz_lines the third column shows the short name, and Delete switches a category off in the
// same way.
TEST_F(LookupFrmTest, CategoriesAreSwitchedOffAndOnToo) {
    LookupFrm *editor = open_editor("Categorias", "biz_lines");
    EXPECT_EQ(column_texts(editor->lstItems, 2), (texts{"POL", "PAN", "CAS"}));
    select(editor, row_of(editor, "Casacas"));
    EditorAnswers yes("");
    press_key(editor->lstItems, WXK_DELETE);
    EXPECT_EQ(db_.scalar("select enable from biz_lines where name = 'Casacas'"), "0");
}

TEST_F(LookupFrmTest, TheTenthSubcategoryOfACategoryGetsTheCodeTen) {
    db_.exec("with recursive n(i) as (select 3 union all select i + 1 from n where i < 9) "
             "insert into biz_lines (line_code, subline_code, name, short_name) "
             "select '01', printf('%02d', i), 'SUB' || i, 'S0' || i from n");
    const std::string category = db_.scalar("select id from biz_lines where name = 'Polos'");
    LookupFrm *editor = open_editor("Subcategoria Polos", "biz_lines", std::stoul(category), "01");
    EXPECT_EQ(editor->lstItems->GetItemCount(), 9);
    type_search(editor->txtSearch, "bividi");
    ASSERT_TRUE(editor->btnOk->IsEnabled());
    EditorAnswers answers("bividi", wxID_YES, "biv");
    click(editor->btnOk);
    EXPECT_EQ(answers.proposed(), (texts{"BIVIDI"}));
    EXPECT_EQ(db_.scalar("select line_code || subline_code || '/' || short_name from biz_lines "
                         "where name = 'BIVIDI'"),
              "0110/BIV");
}

// The trigger aborts every update on sizes. After the rename is confirmed, a second message box
// reports the failure and the row keeps "M".
TEST_F(LookupFrmTest, AChangeThatFailsSaysWhy) {
    LookupFrm *editor = open_editor("Tallas", "sizes");
    db_.exec("create trigger refuse before update on sizes begin "
             "select raise(abort, 'locked'); end");
    select(editor, row_of(editor, "M"));
    EditorAnswers answers("MEDIANO");
    activate_row(editor->lstItems, row_of(editor, "M"));
    ASSERT_EQ(answers.questions().size(), 2u);
    EXPECT_NE(answers.questions()[1].find("No se pudo guardar el cambio en la tabla"),
              std::string::npos);
    EXPECT_EQ(db_.scalar("select desc1 from sizes where id = 2"), "M");
}

// users is listed in master_list, yet the editor shows no rows, inserts nothing and answers with
// the message naming error 296.
TEST_F(LookupFrmTest, ATableNameOutsideTheLookupTablesListsAndChangesNothing) {
    db_.exec("insert into master_list (desc1, name) values ('Usuarios', 'users')");
    LookupFrm *editor = open_editor("Usuarios", "users");
    EXPECT_EQ(editor->lstItems->GetItemCount(), 0);
    type_search(editor->txtSearch, "x");
    EditorAnswers answers("ADMIN");
    click(editor->btnOk);
    EXPECT_EQ(db_.scalar("select count(*) from users where username = 'ADMIN'"), "0");
    EXPECT_EQ(answers.questions().back(), "La tabla \"users\" no es editable (error 296)");
}

// A supervisor gets the refusal message instead of a rename, and the size keeps its name.
TEST_F(LookupFrmTest, OnlyAnAdministratorChangesATable) {
    log_in("pepe", {"supervisor"});
    LookupFrm *editor = open_editor("Tallas", "sizes");
    select(editor, row_of(editor, "S"));
    EditorAnswers answers("SMALL");
    activate_row(editor->lstItems, row_of(editor, "S"));
    EXPECT_EQ(answers.questions().back(),
              "Solo un administrador puede cambiar las tablas de busqueda");
    EXPECT_EQ(db_.scalar("select desc1 from sizes where id = 1"), "S");
}

} // namespace
