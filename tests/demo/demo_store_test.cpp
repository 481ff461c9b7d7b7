// The demo store of `make run` (db/demo.sql) as a newcomer meets it: every
// supplier, product, customer and user opens in its window and saves unchanged,
// and a sale as the demo cashier goes to the walk-in customer, offers no
// credit and prints its receipt with the demo's template.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cash/cash_window_test.h"
#include "entities/users/login_checks.h"
#include "entities/users/password_digest.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/ProductFrm.h"
#include "masterdata/SupplierFrm.h"
#include "masterdata/UserFrm.h"
#include "masterdata/people_window_test.h"
#include "sales/PaymentDlg.h"
#include "sales/SaleFrm.h"
#include "sales/sale_window_support.h"
#include "store_reports/store_report_rules.h"
#include "support/escpos_decode.h"

namespace {

using texts = std::vector<std::string>;

class DemoStoreTest : public CashWindowTest {
  protected:
    DemoStoreTest() { load_demo_store(); }

    // The ids of the rows of `table`, in order.
    texts ids_of(const std::string &table) {
        const std::string ids =
            db_.scalar("select group_concat(id) from (select id from " + table + " order by id)");
        texts all;
        size_t start = 0;
        while (start < ids.size()) {
            const size_t end = std::min(ids.find(',', start), ids.size());
            all.push_back(ids.substr(start, end - start));
            start = end + 1;
        }
        return all;
    }

    // Every row of `table` as text, one line each, without the columns a save
    // stamps (updated_by, updated_at); an empty value and NULL read alike, as
    // the windows show them.
    std::string rows_of(const std::string &table) {
        const std::string columns =
            db_.scalar("select group_concat('ifnull(' || name || ', '''')', ' || ''|'' || ') from "
                       "pragma_table_info('" +
                       table + "') where name not like 'updated%'");
        return db_.scalar("select group_concat(" + columns + ", char(10)) from (select * from " +
                          table + " order by id)");
    }

    // Opens the window of each record `ids` of `table` with `open` (on a list
    // below it on the form stack, as the lists open them), saves it as it came
    // and checks that the window closed without a message and `tables` kept
    // every value.
    template <typename Window>
    void save_each_unchanged(const std::string &table, const texts &ids, const texts &tables,
                             const std::function<Window *(const std::string &)> &open) {
        texts before;
        for (const std::string &kept : tables)
            before.push_back(rows_of(kept));
        ASSERT_FALSE(ids.empty()) << table;
        for (const std::string &id : ids) {
            frm_mngr_add(new ListStandIn());
            Window *window = open(id);
            show_until_painted(window);
            if (id == ids.front()) save_screenshot(window, "demo_" + table);
            MessageBoxes boxes;
            click(window->btnSave);
            EXPECT_EQ(open_frame<Window>(), nullptr)
                << table << " " << id << ": " << status_text(window);
            EXPECT_EQ(boxes.texts(), texts{}) << table << " " << id;
            if (Window *left = open_frame<Window>()) left->Destroy();
        }
        for (size_t i = 0; i < tables.size(); ++i)
            EXPECT_EQ(rows_of(tables[i]), before[i]) << tables[i];
    }

    // True when the demo user `username` is let in with `password`, checked as
    // the login window checks it.
    bool password_opens(const char *username, const char *password) {
        std::unique_ptr<buffer_s, void (*)(buffer_t)> salt(buffer_alloc(64), buffer_free);
        std::unique_ptr<buffer_s, void (*)(buffer_t)> digest(buffer_alloc(64), buffer_free);
        const char *stored_salt =
            contr_maintenance_check_valid_user(db_.conn(), username, salt.get());
        return stored_salt &&
               contr_maintenance_is_user_authenticated(
                   db_.conn(), username,
                   credentials_helper_encrypt(stored_salt, password, digest.get())) == 1;
    }

    // The demo user `username` logged in with the README's first password
    // (the user's name), as the login leaves it.
    void log_in_as(const std::string &username) {
        ASSERT_TRUE(password_opens(username.c_str(), username.c_str())) << username;
        const std::string id =
            db_.scalar("select id from users where username = '" + username + "'");
        credentials_t cred = credentials_alloc(db_.conn(), username.c_str(), id.c_str(), nullptr);
        objects_set_credentials(db_.objects(), cred);
        ASSERT_EQ(credentials_loading_user(cred), 1);
    }

    // This machine prints on a port that is a plain file, as the README says.
    void print_to(const std::string &port) {
        properties_set_t props = db_.properties();
        properties_list_set(props, "machine_is_printing", "true");
        properties_list_set(props, "machine_printer_type", "epson");
        properties_list_set(props, "machine_printer_port", port.c_str());
    }
};

TEST_F(DemoStoreTest, EveryRecordOpensInItsWindowAndSavesUnchanged) {
    const texts users = ids_of("users");
    log_in("prueba", {"admin"});
    const wxPoint at(50, 50);
    const wxSize size(450, 340);
    save_each_unchanged<SupplierFrm>("suppliers", ids_of("suppliers"), {"suppliers"},
                                     [&](const std::string &id) {
                                         return new SupplierFrm(nullptr, wxID_ANY, "Proveedor", at,
                                                                size, wxDEFAULT_FRAME_STYLE, id);
                                     });
    save_each_unchanged<ProductFrm>(
        "products", ids_of("products"),
        {"products", "store_product_details", "store_product_detail_envers"},
        [&](const std::string &id) {
            auto *window =
                new ProductFrm(nullptr, wxID_ANY, "Product ID:" + id, at, size,
                               wxDEFAULT_FRAME_STYLE, id, invPRODUCTFRM_LIST, wxEmptyString);
            // The store page loads the price and stock, which a save then compares.
            window->note->SetSelection(invPRODUCTFRM_NOTEBOOK_INFO);
            return window;
        });
    save_each_unchanged<CustomerFrm>(
        "customers", ids_of("customers"), {"customers"}, [&](const std::string &id) {
            return new CustomerFrm(nullptr, wxID_ANY, "Customer ID:" + id, at, size,
                                   wxDEFAULT_FRAME_STYLE, id);
        });
    save_each_unchanged<UserFrm>("users", users, {"users", "ascribes"}, [&](const std::string &id) {
        return new UserFrm(nullptr, wxID_ANY, "Editando Usuario", at, size, wxDEFAULT_FRAME_STYLE,
                           id);
    });
}

TEST_F(DemoStoreTest, TheReadmesUsersLogInWithTheirFirstPasswords) {
    for (const char *user : {"admin", "supervisor", "cashier"}) {
        EXPECT_TRUE(password_opens(user, user)) << user;
        EXPECT_FALSE(password_opens(user, "Admin")) << user;
    }
    EXPECT_EQ(db_.scalar("select group_concat(u.username || ':' || r.name, ' ') from (select * "
                         "from ascribes order by user_id, role_id) a join users u on u.id = "
                         "a.user_id join roles r on r.id = a.role_id"),
              "admin:admin admin:stock_executive admin:supervisor supervisor:disposer "
              "supervisor:stock_agent supervisor:stock_executive supervisor:supervisor "
              "cashier:cashier");
}

TEST_F(DemoStoreTest, TheCashiersSaleGoesToTheWalkInCustomerOffersNoCreditAndPrints) {
    log_in_as("cashier");
    const std::string port = "/tmp/tendalux-demo-sale-" + std::to_string(getpid());
    print_to(port);
    auto *sale = new SaleFrm(nullptr, wxID_ANY, "Registro de Ventas", wxPoint(50, 50),
                             wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxEmptyString);
    show_until_painted(sale);
    EXPECT_EQ(sale->lblClientName->GetLabel().utf8_string(), "Cliente Varios");
    type_text(sale->txtProductName, "polo manga");
    key_up(sale->txtProductName, 'A');
    EXPECT_EQ(sale->txtProductName->GetValue().utf8_string(), "Polo manga larga");
    click(sale->btnAdd);

    texts messages;
    int payment_dialogs = 0;
    {
        ModalAnswer answer([&](wxDialog *dialog) -> int {
            auto *payment = dynamic_cast<PaymentDlg *>(dialog);
            if (!payment) {
                messages.push_back(message_of(dialog));
                return wxID_OK;
            }
            ++payment_dialogs;
            EXPECT_EQ(payment->txtDebtName->GetValue().utf8_string(), "Cliente Varios");
            EXPECT_EQ(payment->txtCreditLimit->GetValue().utf8_string(), "0.00");
            EXPECT_FALSE(payment->txtGivenDebt->IsEnabled()) << "no credit for a walk-in sale";
            EXPECT_GE(payment->bankNameBank->GetCount(), 2u) << "the store's bank accounts";
            click(payment->btnOk);
            return payment->GetReturnCode();
        });
        click(sale->btnSave);
    }
    EXPECT_EQ(payment_dialogs, 1);
    EXPECT_EQ(messages, texts{}) << "printed without a complaint";
    EXPECT_EQ(status_text(sale), "Venta Grabada exitosamente");
    const std::string sold = db_.scalar("select max(id) from sale_documents");
    EXPECT_EQ(db_.scalar("select customer_id || '/' || printf('%.2f', derived_total) || '/' || "
                         "created_by from sale_documents where id = " +
                         sold),
              "1/39.90/3");
    EXPECT_EQ(db_.scalar("select group_concat(p.type) from payments p join receipts r on r.id = "
                         "p.receipt_id where r.type = 1 and r.document_id = " +
                         sold),
              "1")
        << "paid in cash, none on credit";

    const std::string printed = escpos_decode(read_file_bytes(port));
    std::remove(port.c_str());
    for (const char *line : {"TIENDA", "Cliente: Cliente Varios", "Polo manga", "39.90", "TOTAL",
                             "Efectivo", "Gracias por su compra"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << " in\n" << printed;
    EXPECT_NE(printed.find("[cut]"), std::string::npos) << printed;
}

// The README's two lines turn card payments on: the cashier reaches the card
// page by its key, and Enter pays the sale by card.
TEST_F(DemoStoreTest, WithTheReadmesCardSettingsTheCashierPaysByCard) {
    std::ifstream readme(TENDALUX_SOURCE_DIR "/README.md");
    const std::string text((std::istreambuf_iterator<char>(readme)),
                           std::istreambuf_iterator<char>());
    for (const char *line : {"credit_card_payment=true", "payment_gateway=external-detailed"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    properties_list_set(db_.properties(), "credit_card_payment", "true");
    properties_list_set(db_.properties(), "payment_gateway", "external-detailed");

    log_in_as("cashier");
    auto *sale = new SaleFrm(nullptr, wxID_ANY, "Registro de Ventas", wxPoint(50, 50),
                             wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxEmptyString);
    show_until_painted(sale);
    type_text(sale->txtProductName, "polo manga");
    key_up(sale->txtProductName, 'A');
    click(sale->btnAdd);
    std::string card_page;
    {
        ModalAnswer answer([&](wxDialog *dialog) -> int {
            auto *payment = dynamic_cast<PaymentDlg *>(dialog);
            if (!payment) return wxID_OK;
            press_key_in(payment->txtGivenCash, '4', wxMOD_ALT);
            card_page = payment->note->GetPageText(payment->note->GetSelection()).utf8_string();
            EXPECT_GE(payment->btnCardType->GetCount(), 1u) << "the seeded card types";
            press_key_in(payment->txtGivenCard, WXK_RETURN);
            return payment->GetReturnCode();
        });
        click(sale->btnSave);
    }
    EXPECT_EQ(card_page, "Tarjeta");
    EXPECT_EQ(status_text(sale), "Venta Grabada exitosamente");
    EXPECT_EQ(db_.scalar("select group_concat(p.type || ':' || printf('%.2f', p.total)) from "
                         "payments p join receipts r on r.id = p.receipt_id where r.type = 1 and "
                         "r.document_id = (select max(id) from sale_documents)"),
              "14:39.90");
}

// The demo's sales, those of every section: each as a cashier leaves it, with
// its sale receipt and its payments.
class DemoSales : public WindowTest {
  protected:
    DemoSales() { load_demo_store(true); }
};

TEST_F(DemoSales, EverySaleHasItsReceiptAndIsPaidItsTotal) {
    ASSERT_NE(db_.scalar("select count(*) from sale_documents"), "0");
    // The sales without exactly one sale receipt, or whose payments come to
    // another sum than their total, in whole cents.
    EXPECT_EQ(db_.scalar("select ifnull(group_concat(sale.id, ' '), '') from sale_documents sale "
                         "where (select count(*) from receipts r where r.type = 1 and "
                         "r.document_id = sale.id) <> 1 or (select sum(cast(round(p.total * 100) "
                         "as integer)) from payments p join receipts r on r.id = p.receipt_id "
                         "where r.type = 1 and r.document_id = sale.id) is not "
                         "cast(round(sale.derived_total * 100) as integer)"),
              "");
}

// The sale the README returns goods against counts in the customer reports.
TEST_F(DemoSales, TheCustomerReportsCountTheSaleForReturns) {
    RecordsetPtr counted(customers_sales_number_rs(db_.conn()));
    ASSERT_NE(counted, nullptr);
    std::string estrella;
    for (record_t row = recordset_first(counted.get()); row;
         row = recordset_movenext(counted.get()))
        if (std::string(record_column_value(row, 1)) == "Boutique Estrella S.A.C.")
            estrella = record_column_value(row, 2);
    EXPECT_EQ(estrella, "1") << "Numero de Ventas x Cliente";

    const auto sales = customer_sales_query("2");
    ASSERT_TRUE(sales && sales->ends_with(';'));
    EXPECT_EQ(
        db_.scalar("select group_concat(id) from (" + sales->substr(0, sales->size() - 1) + ")"),
        "600")
        << "Ventas x Cliente";
}

} // namespace
