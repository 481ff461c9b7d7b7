// Two tills taking the same thing at once, round after round: a credit note
// handed in as payment, a supplier's advance used for an invoice, an invoice
// paid, a customer's credit. In each round both tills prepare their document
// while the thing is free (as their windows do when they load and fill),
// then both save at the same moment. Whatever the order the engine gives
// them, the thing is used once: one till stores its document, the other is
// refused with its numbered reason in the last-error record and stores
// nothing, and the store's rules hold.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "faults/till_process_support.h"
#include "operations/purchases/contr_supplier_payment.h"
#include "operations/sales/contr_sale.h"

namespace {

constexpr const char *k_session_day = "20210121"; // the day after the small store's last
constexpr const char *k_sale_day = "2021-01-21";
constexpr int k_rounds = 25;

// What one till's save of one round gave.
struct Attempt {
    int saved = 0;
    int error = 0;
    std::string told; // the last-error record's text; empty when it holds nothing
};

// A till's document of one round, prepared and ready to save: saving gives
// what the operation said.
using Save = std::function<Attempt()>;
// Prepares till `till`'s (0 or 1) document of round `round`; null when it
// cannot (the race then reports a failure).
using Prepare = std::function<Save(StoreSession &session, int till, int round)>;

bool send(int fd, const std::string &text) {
    return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// One line from `fd`, without its end; "" at the end of the pipe.
std::string receive_line(int fd) {
    std::string line;
    for (char c; read(fd, &c, 1) == 1 && c != '\n';)
        line += c;
    return line;
}

std::string one_line(const char *text) {
    std::string line = text ? text : "";
    for (char &c : line)
        if (c == '\n') c = ' ';
    return line;
}

// A till in a child process: its own connection and login, then, for each
// round, "p" prepares (answers "r", or "x" when it could not) and "s" saves
// (answers "<saved> <error> <last-error text>").
int run_till(const std::string &path, int till, int commands, int answers, const Prepare &prepare) {
    const char *cashiers[] = {"cajero1", "cajero2"};
    const char *hosts[] = {"caja-1", "caja-2"};
    StoreSession session(path, cashiers[till], k_session_day, 5000, hosts[till]);
    if (!session.conn()) return 2;
    inv_error_bean_t last_error = objects_get_error_bean(session.objects());
    Save save;
    for (int round = 0;; ++round) {
        char command = 0;
        if (read(commands, &command, 1) != 1 || command == 'q') return 0;
        if (command == 'p') {
            save = prepare(session, till, round);
            if (!send(answers, save ? "r\n" : "x\n")) return 3;
            if (read(commands, &command, 1) != 1 || command != 's') return 4;
        }
        inv_error_bean_clear(last_error);
        const Attempt attempt = save ? save() : Attempt{};
        const std::string told = one_line(inv_error_bean_get_description(last_error));
        if (!send(answers, std::to_string(attempt.saved) + " " + std::to_string(attempt.error) +
                               " " + told + "\n"))
            return 5;
        save = nullptr;
    }
}

// How a race went: per round, what each till's save gave.
struct RaceReport {
    std::vector<std::pair<Attempt, Attempt>> rounds;
    int prepared_badly = 0;
};

// Runs `rounds` rounds of the two tills in step: both prepare, then both
// save at once.
RaceReport race(const StoreFile &store, int rounds, const Prepare &prepare) {
    RaceReport report;
    // A till that ended early must fail the test, not end it by a broken pipe.
    signal(SIGPIPE, SIG_IGN);
    int commands[2][2], answers[2][2];
    for (int till = 0; till < 2; ++till)
        if (pipe(commands[till]) != 0 || pipe(answers[till]) != 0) return report;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    pid_t tills[2];
    for (int till = 0; till < 2; ++till)
        tills[till] = run_child([&, till] {
            for (int other = 0; other < 2; ++other) {
                close(commands[other][1]);
                close(answers[other][0]);
            }
            return run_till(store.path(), till, commands[till][0], answers[till][1], prepare);
        });
    for (int till = 0; till < 2; ++till) {
        close(commands[till][0]);
        close(answers[till][1]);
    }
    for (int round = 0; round < rounds; ++round) {
        for (int till = 0; till < 2; ++till)
            send(commands[till][1], "p");
        for (int till = 0; till < 2; ++till)
            if (receive_line(answers[till][0]) != "r") ++report.prepared_badly;
        for (int till = 0; till < 2; ++till)
            send(commands[till][1], "s");
        Attempt attempts[2];
        for (int till = 0; till < 2; ++till) {
            const std::string line = receive_line(answers[till][0]);
            char *rest = nullptr;
            attempts[till].saved = static_cast<int>(std::strtol(line.c_str(), &rest, 10));
            attempts[till].error = static_cast<int>(std::strtol(rest, &rest, 10));
            attempts[till].told = *rest == ' ' ? rest + 1 : rest;
        }
        report.rounds.emplace_back(attempts[0], attempts[1]);
    }
    for (int till = 0; till < 2; ++till) {
        send(commands[till][1], "q");
        close(commands[till][1]);
        EXPECT_EQ(wait_child(tills[till]), 0) << "till " << till;
        close(answers[till][0]);
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return report;
}

// Checks that every round had one winner and one loser refused with
// `expected` and a text holding `reason`; gives the winner of each round (0 or
// 1) and prints the count.
std::vector<int> expect_one_winner_per_round(const RaceReport &report, const char *what,
                                             int expected, const std::string &reason) {
    EXPECT_EQ(report.prepared_badly, 0) << "a till could not prepare its document";
    std::vector<int> winners;
    int refused = 0;
    for (size_t round = 0; round < report.rounds.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto &[first, second] = report.rounds[round];
        EXPECT_EQ(first.saved + second.saved, 1) << "the thing is used exactly once";
        const Attempt &loser = first.saved ? second : first;
        winners.push_back(first.saved ? 0 : 1);
        if (loser.saved) continue;
        EXPECT_EQ(loser.error, expected) << loser.told;
        EXPECT_NE(loser.told.find(reason), std::string::npos) << loser.told;
        if (loser.error == expected) ++refused;
    }
    std::printf("[   RACE   ] %s: %zu rounds raced, %d refused with error %d\n", what,
                report.rounds.size(), refused, expected);
    return winners;
}

// The store's rules, and those of the things raced here.
std::string broken_rules(const StoreFile &store) {
    std::string broken = store.broken_rules();
    const std::pair<const char *, const char *> rules[] = {
        {"a credit note pays at most one standing sale",
         "select count(*) from (select p.document_id from payments p join receipts r on r.id = "
         "p.receipt_id where p.type = '5' and r.type = '1' and r.status = 'C' group by "
         "p.document_id having count(*) > 1)"},
        {"a credit note used names the sale it pays",
         "select count(*) from payments p join receipts r on r.id = p.receipt_id where p.type = "
         "'5' and r.type = '1' and r.status = 'C' and (select ifnull(sale_target_document_id, 0) "
         "from credit_notes where id = p.document_id) <> r.document_id"},
        {"an advance pays at most one standing receipt",
         "select count(*) from (select supplier_forward_payment_id from "
         "receipts_supplier_forward_payment where status = 'C' group by "
         "supplier_forward_payment_id having count(*) > 1)"},
        {"an advance used names the receipt that used it",
         "select count(*) from receipts_supplier_forward_payment l where l.status = 'C' and "
         "(select ifnull(target_receipt_id, 0) from supplier_forward_payments where id = "
         "l.supplier_forward_payment_id) <> l.receipt_id"},
        {"a purchase is paid by at most one standing receipt",
         "select count(*) from (select purchase_document_id from receipts_purchase_documents "
         "where status = 'C' group by purchase_document_id having count(*) > 1)"},
        {"no customer owes more than its limit",
         "select count(*) from customers where round(ifnull(current_debt, 0) * 100) > "
         "round(ifnull(max_debt, 0) * 100) and ifnull(current_debt, 0) > 0"},
    };
    for (const auto &[rule, breaking] : rules)
        if (store.scalar(breaking) != "0") broken += std::string(rule) + "\n";
    return broken;
}

class TillRace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(store_.ok());
        // The product every sale here sells: stock for every round of both
        // tills, with the ledger row that explains it.
        spd_ = store_.scalar("select id from store_product_details where product_price > 20 "
                             "order by id limit 1");
        price_ = money_cents_or_zero(
            store_.scalar("select product_price from store_product_details where id = " + spd_)
                .c_str());
        ASSERT_TRUE(store_.exec(
            "insert into kardex (store_product_detail_id, store_id, product_id, "
            "transaction_date, frontshop_quantity, backroom_quantity, "
            "initial_frontshop_quantity, final_frontshop_quantity, initial_backroom_quantity, "
            "final_backroom_quantity, transaction_type, source_document_id) select id, 1, "
            "product_id, '2021-01-21 00:00:00', 0, 0, frontshop_quantity, 500, "
            "backroom_quantity, 0, 'H', 0 from store_product_details where id = " +
            spd_ +
            "; update store_product_details set frontshop_quantity = 500, "
            "backroom_quantity = 0 where id = " +
            spd_));
    }

    // Rows of `table`, counted.
    int count(const std::string &table, const std::string &where = "1=1") const {
        return std::stoi(store_.scalar("select count(*) from " + table + " where " + where));
    }
    // Ids inserted by `sql`, run `rounds` times with "ROUND" replaced by the round.
    std::vector<std::string> insert_per_round(const std::string &table, const std::string &sql) {
        std::vector<std::string> ids;
        for (int round = 0; round < k_rounds; ++round) {
            std::string statement = sql;
            for (size_t at; (at = statement.find("ROUND")) != std::string::npos;)
                statement.replace(at, 5, std::to_string(round));
            EXPECT_TRUE(store_.exec(statement));
            ids.push_back(store_.scalar("select max(id) from " + table));
        }
        return ids;
    }

    StoreFile store_;
    std::string spd_;
    long long price_ = 0;
};

// A new sale of one unit of `spd` for `customer`, as the sale window leaves it.
using SalePtr = std::shared_ptr<inv_sale_s>;
SalePtr new_sale(StoreSession &session, const std::string &customer, const std::string &spd) {
    return SalePtr(
        store_new_cash_sale(session.conn(), customer.c_str(), k_sale_day, {{std::stol(spd), 1}}),
        inv_sale_free);
}

Attempt save_sale(StoreSession &session, const SalePtr &sale) {
    Attempt attempt;
    attempt.saved = contr_sale_save(sale.get(), session.cashier(), &attempt.error);
    return attempt;
}

TEST_F(TillRace, OneCreditNoteHandedInAtTwoTillsPaysOneSale) {
    const long long note_cents = 500;
    const std::vector<std::string> notes = insert_per_round(
        "credit_notes",
        "insert into credit_notes (customer_id, date, derived_total, status, "
        "sale_source_document_id) values (1, '2021-01-20', 5, 'C', 1); insert into "
        "credit_note_line_items (credit_note_id, product_name, product_quantity, derived_total) "
        "values ((select max(id) from credit_notes), 'Devuelto', 1, 5)");
    const int sales_before = count("sale_documents");
    const std::string spd = spd_;
    const long long price = price_;

    const RaceReport report =
        race(store_, k_rounds, [&](StoreSession &session, int, int round) -> Save {
            SalePtr sale = new_sale(session, "1", spd);
            if (!sale) return nullptr;
            inv_credit_note_t note = inv_credit_note_alloc(session.conn());
            INV_CREDIT_NOTE_SET_ID(note, notes[round].c_str());
            inv_sale_add_reverse_credit_note(sale.get(), note);
            INV_SALE_SET_IS_CUSTOMER_CREDIT_CHARGED(sale.get(), "1");
            inv_receipt_t receipt = inv_sale_get_receipt(sale.get());
            // The window hands the note in while it is free; the cash pays the rest.
            Err err = errNone;
            if (!contr_sale_fill_credit_notes_payments_for_reverse(sale.get(), &err))
                return nullptr;
            INV_PAYMENT_SET_TOTAL(inv_receipt_get_payment_by_position(receipt, 1),
                                  money_format_cents(price - note_cents).c_str());
            return [&session, sale] { return save_sale(session, sale); };
        });

    const std::vector<int> winners = expect_one_winner_per_round(
        report, "the same credit note as payment", contrSaleErrNotValidCreditNoteForReversing,
        "has been reversed before to ");
    EXPECT_EQ(count("sale_documents") - sales_before, k_rounds) << "one sale per round";
    for (const std::string &note : notes)
        EXPECT_EQ(store_.scalar("select count(*) from payments p join receipts r on r.id = "
                                "p.receipt_id where p.type = '5' and p.document_id = " +
                                note +
                                " and r.document_id = (select sale_target_document_id "
                                "from credit_notes where id = " +
                                note + ")"),
                  "1")
            << "note " << note;
    EXPECT_EQ(winners.size(), static_cast<size_t>(k_rounds));
    EXPECT_EQ(broken_rules(store_), "");
}

// A supplier's receipt paying `purchases` with `advances`, the rest in cash
// (`cash_cents`, paid out), as the invoice payment window fills it.
std::shared_ptr<inv_receipt_s> supplier_payment(StoreSession &session,
                                                const std::vector<std::string> &advances,
                                                long long cash_cents) {
    std::shared_ptr<inv_receipt_s> receipt(inv_receipt_alloc(session.conn()), inv_receipt_free);
    inv_receipt_set_new_instance(receipt.get());
    INV_RECEIPT_SET_PERSON_ID(receipt.get(), "1");
    inv_payment_t cash = inv_payment_alloc(session.conn());
    INV_PAYMENT_SET_TYPE(cash, DB_LUT_PAYMENT_TYPE_CASH);
    INV_PAYMENT_SET_TOTAL(cash, money_format_cents(-cash_cents).c_str());
    inv_receipt_add_payment(receipt.get(), cash);
    std::unique_ptr<lomi_list_s, void (*)(lomi_list_t)> ids(
        lomi_list_alloc([](void *text) { std::free(text); }), lomi_list_free);
    for (const std::string &id : advances)
        lomi_list_insert_tail(ids.get(), strdup(id.c_str()));
    Err err = errNone;
    if (!contr_purchase_fill_reverse_forward_payments_on_receipt_helper(receipt.get(), ids.get(),
                                                                        &err))
        return nullptr;
    return receipt;
}

Attempt pay_purchases(StoreSession &session, const std::shared_ptr<inv_receipt_s> &receipt,
                      const std::string &purchase, const std::vector<std::string> &advances) {
    auto list = [](const std::vector<std::string> &values) {
        std::unique_ptr<lomi_list_s, void (*)(lomi_list_t)> ids(
            lomi_list_alloc([](void *text) { std::free(text); }), lomi_list_free);
        for (const std::string &id : values)
            lomi_list_insert_tail(ids.get(), strdup(id.c_str()));
        return ids;
    };
    Attempt attempt;
    attempt.saved = contr_purchase_apply_documents_payment(receipt.get(), list({purchase}).get(),
                                                           list(advances).get(), session.cashier(),
                                                           &attempt.error);
    return attempt;
}

constexpr const char *k_unpaid_purchase =
    "insert into purchase_documents (supplier_id, date, total, derived_vat, derived_total, "
    "status) values (1, '2021-01-10', 30, 4.58, 30, 'C')";

TEST_F(TillRace, OneAdvanceUsedAtTwoTillsPaysOneInvoice) {
    const std::vector<std::string> advances =
        insert_per_round("supplier_forward_payments",
                         "insert into supplier_forward_payments (supplier_id, amount, status) "
                         "values (1, 10, 'C')");
    // Each till pays an invoice of its own with the round's advance.
    const std::vector<std::string> first =
        insert_per_round("purchase_documents", k_unpaid_purchase);
    const std::vector<std::string> second =
        insert_per_round("purchase_documents", k_unpaid_purchase);
    const int receipts_before = count("receipts");

    const RaceReport report =
        race(store_, k_rounds, [&](StoreSession &session, int till, int round) -> Save {
            const std::vector<std::string> used = {advances[round]};
            auto receipt = supplier_payment(session, used, 2000);
            if (!receipt) return nullptr;
            const std::string purchase = till == 0 ? first[round] : second[round];
            return [&session, receipt, purchase, used] {
                return pay_purchases(session, receipt, purchase, used);
            };
        });

    const std::vector<int> winners = expect_one_winner_per_round(
        report, "the same advance as payment", contrPurchaseErrNotValidForwardPaymentForReversing,
        "has been reversed before");
    ASSERT_EQ(winners.size(), static_cast<size_t>(k_rounds));
    for (int round = 0; round < k_rounds; ++round) {
        const std::string &paid = winners[round] == 0 ? first[round] : second[round];
        const std::string &unpaid = winners[round] == 0 ? second[round] : first[round];
        EXPECT_EQ(store_.scalar("select count(*) from purchase_documents where id = " + paid +
                                " and payed_at is not null"),
                  "1");
        EXPECT_EQ(store_.scalar("select ifnull(payed_at, 'unpaid') from purchase_documents "
                                "where id = " +
                                unpaid),
                  "unpaid")
            << "the refused payment stored nothing";
        EXPECT_EQ(store_.scalar("select target_receipt_id = (select receipt_id from "
                                "receipts_purchase_documents where purchase_document_id = " +
                                paid +
                                ") from supplier_forward_payments where id = " + advances[round]),
                  "1");
    }
    EXPECT_EQ(count("receipts") - receipts_before, k_rounds) << "one receipt per round";
    EXPECT_EQ(count("receipts_supplier_forward_payment"), k_rounds);
    EXPECT_EQ(count("payments", "receipt_id not in (select id from receipts)"), 0);
    EXPECT_EQ(broken_rules(store_), "");
}

TEST_F(TillRace, OneInvoicePaidAtTwoTillsIsPaidOnce) {
    const std::vector<std::string> invoices =
        insert_per_round("purchase_documents", k_unpaid_purchase);
    const int receipts_before = count("receipts");

    const RaceReport report =
        race(store_, k_rounds, [&](StoreSession &session, int, int round) -> Save {
            auto receipt = supplier_payment(session, {}, 3000);
            if (!receipt) return nullptr;
            const std::string invoice = invoices[round];
            return [&session, receipt, invoice] {
                return pay_purchases(session, receipt, invoice, {});
            };
        });

    expect_one_winner_per_round(report, "the same invoice paid", contrPurchaseErrPurchaseNotPayable,
                                "has been paid before");
    EXPECT_EQ(count("receipts") - receipts_before, k_rounds) << "one receipt per round";
    EXPECT_EQ(count("receipts_purchase_documents"), k_rounds);
    EXPECT_EQ(count("payments", "receipt_id not in (select id from receipts)"), 0);
    EXPECT_EQ(broken_rules(store_), "");
}

TEST_F(TillRace, TwoCreditSalesAtTwoTillsNeverPassTheCustomersLimit) {
    // Each round's customer may owe one sale and a half: one sale on credit
    // fits, two do not.
    const std::string limit = money_format_cents(price_ * 3 / 2);
    const std::vector<std::string> customers = insert_per_round(
        "customers", "insert into customers (name, max_debt, current_debt, enable) values "
                     "('Credito ROUND', " +
                         limit + ", 0, 1)");
    const int sales_before = count("sale_documents");
    const std::string spd = spd_;

    const RaceReport report =
        race(store_, k_rounds, [&](StoreSession &session, int, int round) -> Save {
            SalePtr sale = new_sale(session, customers[round], spd);
            if (!sale) return nullptr;
            INV_PAYMENT_SET_TYPE(
                inv_receipt_get_payment_by_position(inv_sale_get_receipt(sale.get()), 1),
                DB_LUT_PAYMENT_TYPE_INCREASE_DEBT);
            inv_sale_set_transient_receipt_has_debt_payment(sale.get(), 1);
            return [&session, sale] { return save_sale(session, sale); };
        });

    expect_one_winner_per_round(report, "two credit sales over one limit",
                                contrSaleErrCreditLimitExceeded, "over the customer's limit");
    EXPECT_EQ(count("sale_documents") - sales_before, k_rounds) << "one sale per round";
    const std::string price = money_format_cents(price_);
    for (const std::string &customer : customers) {
        EXPECT_EQ(store_.scalar("select printf('%.2f', current_debt) from customers where id = " +
                                customer),
                  price);
        EXPECT_EQ(count("customer_debt_balances", "customer_id = " + customer), 1);
    }
    EXPECT_EQ(broken_rules(store_), "");
}

} // namespace
