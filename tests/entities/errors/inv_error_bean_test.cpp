/*
 * Checks the numeric error codes and the error record that carries a number, a formatted
 * description and a source text. The first two tests pin each code's value and show that the codes
 * fill 256 to 291 with no gaps, while several receipt names share 279 and 280. The record tests
 * run through alloc, set_data, the two sprint functions, clear and free, including null records
 * and texts that format to nothing. The fixture tests install a record in the application object
 * registry and check the helper that fills it, echoes the description to stderr and copies the
 * number to an out parameter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "entities/app_object_macros.h"
#include "entities/errors/inv_errno.h"
#include "entities/errors/inv_error_bean.h"
#include "support/app_context_fixture.h"

namespace {

// Lets a unique_ptr release the record through the library's own free function, so each test frees
// what it allocates even when an ASSERT ends it early.
struct BeanDeleter {
    void operator()(inv_error_bean_t bean) const { inv_error_bean_free(bean); }
};
using Bean = std::unique_ptr<inv_error_bean_s, BeanDeleter>;

// Wraps a freshly allocated record; the pointer may be null, which StartsEmpty checks before using
// it.
Bean new_bean() {
    return Bean(inv_error_bean_alloc());
}

// Pins exact values, so any reordering or insertion among the codes fails here; 256 is the class
// base, and the codes after it count up from it.
TEST(ErrorNumbers, KeepTheirValuesAndSharedNumbers) {
    EXPECT_EQ(0, errNone);
    EXPECT_EQ(256, contrErrorClass);
    EXPECT_EQ(257, contrConsignErrInsufficientStock);
    EXPECT_EQ(262, contrConsignNegativeValuesOnBR);
    EXPECT_EQ(263, contrPurchaseErrHasReturn);
    EXPECT_EQ(267, contrSaleErrCustomerNotPresent);
    EXPECT_EQ(271, contrSaleErrNotValidCreditNoteForReversing);
    EXPECT_EQ(273, contrPurchaseErrNotValidForwardPaymentForReversing);
    EXPECT_EQ(277, contrSaleErrPrintingIssue);
    EXPECT_EQ(281, contrCashErrCashOpenedOnAnotherHost);
    EXPECT_EQ(286, contrMaintenanceErrBizCashIsNotOpened);
    EXPECT_EQ(287, contrReturnErrNotEnoughStock);
    EXPECT_EQ(290, contrTestErrSavingStoreProducts);
    EXPECT_EQ(291, appIncorrectVersionErr);

    // Four names from different operations share one number, so a caller can't tell them apart by
    // the code alone; the same holds for 280 below.
    for (Err e : {contrPurchaseErrReceiptNotPresent, contrReturnErrReceiptNotPresent,
                  contrDevolutionErrReceiptNotPresent, contrConsignErrReceiptNotPresent})
        EXPECT_EQ(279, e);
    for (Err e :
         {contrPurchaseErrReceiptDoesNotHavePayment, contrReturnErrReceiptDoesNotHavePayment,
          contrDevolutionErrReceiptDoesNotHavePayment, contrConsignErrReceiptDoesNotHavePayment})
        EXPECT_EQ(280, e);
}

// A set drops duplicates, so the count and the two ends below show how the listed names cover the
// range.
TEST(ErrorNumbers, RunFrom256To291WithoutGaps) {
    const std::set<Err> numbers = {contrErrorClass,
                                   contrConsignErrInsufficientStock,
                                   contrConsignErrNotUptoDateReturn,
                                   contrConsignProductNotFound,
                                   contrConsignNotAConsignedProduct,
                                   contrConsignNegativeValuesOnFS,
                                   contrConsignNegativeValuesOnBR,
                                   contrPurchaseErrHasReturn,
                                   contrPurchaseErrNotEnoughStock,
                                   contrSaleErrHasDevolution,
                                   contrSaleErrIsAnIssuePart,
                                   contrSaleErrCustomerNotPresent,
                                   contrSaleErrNotEnoughStock,
                                   contrSaleSoldChangeErrCustomerNotPresent,
                                   contrSaleSoldChangeErrNotEnoughStock,
                                   contrSaleErrNotValidCreditNoteForReversing,
                                   contrPurchaseErrNotValidDebitNoteForReversing,
                                   contrPurchaseErrNotValidForwardPaymentForReversing,
                                   contrSaleErrPrintingPreparationNoPrintIdIssue,
                                   contrSaleErrPrintingPreparationNoHostnameIssue,
                                   contrSaleErrPrintingPreparationNoPaymentsIssue,
                                   contrSaleErrPrintingIssue,
                                   contrCustomerPaidErrPrintingIssue,
                                   contrSaleErrReceiptNotPresent,
                                   contrSaleErrReceiptDoesNotHavePayment,
                                   contrCashErrCashOpenedOnAnotherHost,
                                   contrCashErrUserDoesNotHaveTheNeededRole,
                                   contrCashErrUserHasMoreThanOneRole,
                                   contrCashErrSupervisorDoesNotHaveAnOpenedCash,
                                   contrMaintenanceErrCouldNotOpenBizCash,
                                   contrMaintenanceErrBizCashIsNotOpened,
                                   contrReturnErrNotEnoughStock,
                                   contrTestErrSavingSuppliers,
                                   contrTestErrSavingBizProducts,
                                   contrTestErrSavingStoreProducts,
                                   appIncorrectVersionErr};
    // 36 distinct numbers whose smallest is 256 and largest is 291 leave no room for a gap, since
    // 291 - 256 + 1 = 36.
    EXPECT_EQ(36u, numbers.size());
    EXPECT_EQ(256, *numbers.begin());
    EXPECT_EQ(291, *numbers.rbegin());
}

// A fresh record holds errNone and null texts, not empty strings.
TEST(ErrorBean, StartsEmpty) {
    Bean bean = new_bean();
    ASSERT_NE(nullptr, bean);
    EXPECT_EQ(errNone, inv_error_bean_get_number(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_description(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean.get()));
}

// The description takes printf-style arguments, here expanding %s into the host text, while the
// source is stored as given.
TEST(ErrorBean, SetDataFormatsTheDescriptionAndCopiesTheSource) {
    Bean bean = new_bean();
    inv_error_bean_set_data(bean.get(), contrCashErrCashOpenedOnAnotherHost, "cash.cpp:12",
                            "there is one record opened on host=%s", "TILL-2");
    EXPECT_EQ(281, inv_error_bean_get_number(bean.get()));
    EXPECT_STREQ("there is one record opened on host=TILL-2",
                 inv_error_bean_get_description(bean.get()));
    EXPECT_STREQ("cash.cpp:12", inv_error_bean_get_source(bean.get()));

    // A later error replaces every member, absent texts included.
    inv_error_bean_set_data(bean.get(), contrSaleErrNotEnoughStock, nullptr, nullptr);
    // 268 is contrSaleErrNotEnoughStock; a null source and a null format clear the earlier texts
    // instead of keeping them.
    EXPECT_EQ(268, inv_error_bean_get_number(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_description(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean.get()));
}

// An empty source and a format that expands to nothing both store null, so a null check alone
// tells a caller that a text is absent.
TEST(ErrorBean, TextThatFormatsEmptyStaysNull) {
    Bean bean = new_bean();
    inv_error_bean_set_data(bean.get(), contrErrorClass, "", "%s", "");
    EXPECT_EQ(256, inv_error_bean_get_number(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_description(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean.get()));

    // Writing a non-empty text first and then an empty one shows that an empty result clears the
    // earlier text rather than leaving it in place.
    inv_error_bean_sprint_string(bean.get(), "x");
    inv_error_bean_sprint_string(bean.get(), "%s", "");
    EXPECT_EQ(nullptr, inv_error_bean_get_description(bean.get()));
    inv_error_bean_sprint_string_src(bean.get(), "x");
    inv_error_bean_sprint_string_src(bean.get(), "%s", "");
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean.get()));
}

// Each sprint function touches one text: the _src form rewrites only the source, and the plain
// form rewrites only the description.
TEST(ErrorBean, SprintReplacesOnlyItsOwnText) {
    Bean bean = new_bean();
    inv_error_bean_set_data(bean.get(), contrCashErrUserHasMoreThanOneRole, nullptr,
                            "the user=%s just could have 1 role 4 opening the cash", "Ana Diaz");
    inv_error_bean_sprint_string_src(bean.get(), "%s:%d", "contr_cash.cpp", 88);
    EXPECT_STREQ("contr_cash.cpp:88", inv_error_bean_get_source(bean.get()));
    EXPECT_STREQ("the user=Ana Diaz just could have 1 role 4 opening the cash",
                 inv_error_bean_get_description(bean.get()));

    // A new text may be built from the one it replaces.
    inv_error_bean_sprint_string(bean.get(), "%s (%d)", inv_error_bean_get_description(bean.get()),
                                 inv_error_bean_get_number(bean.get()));
    // The argument pointed at the description being replaced, so the old text has to stay readable
    // until the new one is formatted; 283 is contrCashErrUserHasMoreThanOneRole.
    EXPECT_STREQ("the user=Ana Diaz just could have 1 role 4 opening the cash (283)",
                 inv_error_bean_get_description(bean.get()));
    EXPECT_STREQ("contr_cash.cpp:88", inv_error_bean_get_source(bean.get()));
}

// Clear resets the number to errNone and both texts to null, and a second clear on the already
// empty record leaves it that way.
TEST(ErrorBean, ClearingTwiceLeavesAnEmptyRecord) {
    Bean bean = new_bean();
    inv_error_bean_set_data(bean.get(), contrSaleErrCustomerNotPresent, "sale.cpp:1", "%s", "gone");
    inv_error_bean_clear(bean.get());
    inv_error_bean_clear(bean.get());
    EXPECT_EQ(errNone, inv_error_bean_get_number(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_description(bean.get()));
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean.get()));
}

// Every function accepts a null record: the setters, clear and free do nothing, and the getters
// give 0 or null.
TEST(ErrorBean, NullRecordIsIgnored) {
    inv_error_bean_set_data(nullptr, 267, "a.cpp:1", "%s", "x");
    inv_error_bean_sprint_string(nullptr, "%s", "x");
    inv_error_bean_sprint_string_src(nullptr, "%s", "x");
    inv_error_bean_clear(nullptr);
    inv_error_bean_free(nullptr);
    EXPECT_EQ(0, inv_error_bean_get_number(nullptr));
    EXPECT_EQ(nullptr, inv_error_bean_get_description(nullptr));
    EXPECT_EQ(nullptr, inv_error_bean_get_source(nullptr));
}

// The fixture supplies an application context; install_bean hands a new record to the object
// registry and returns the record the registry now holds.
class ErrorBeanHelper : public AppContextTest {
  protected:
    inv_error_bean_t install_bean() {
        return objects_set_error_bean(app_.objects(), inv_error_bean_alloc());
    }
};

// The helper finds the record through the registry rather than through an argument, so a record
// has to be installed first.
TEST_F(ErrorBeanHelper, SetsTheRegistryRecordAndTheOutParameter) {
    inv_error_bean_t bean = install_bean();
    ASSERT_NE(nullptr, bean);
    inv_error_bean_set_data(bean, contrSaleErrPrintingIssue, "print.cpp:40", "%s", "old");

    Err err = errNone;
    testing::internal::CaptureStderr();
    int result = inv_error_bean_set_data_helper(contrSaleErrCustomerNotPresent,
                                                "Sale does not have customer", &err);
    std::string printed = testing::internal::GetCapturedStderr();

    // The helper returns 0 even though it did fill the record and the out parameter.
    EXPECT_EQ(0, result);
    EXPECT_EQ(267, err);
    EXPECT_EQ(267, inv_error_bean_get_number(bean));
    EXPECT_STREQ("Sale does not have customer", inv_error_bean_get_description(bean));
    // The helper stores no source, so the earlier print.cpp:40 is cleared rather than kept.
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean));
    // The description is echoed to stderr with a newline added.
    EXPECT_EQ("Sale does not have customer\n", printed);
    EXPECT_EQ(bean, objects_get_error_bean(app_.objects()));
}

// The percent signs and the trailing newline survive, so the description is never used as a
// format; stderr shows it with one more newline.
TEST_F(ErrorBeanHelper, TakesTheDescriptionLiterally) {
    inv_error_bean_t bean = install_bean();
    Err err = errNone;
    testing::internal::CaptureStderr();
    inv_error_bean_set_data_helper(contrErrorClass, "100% of %s\n", &err);
    EXPECT_EQ("100% of %s\n\n", testing::internal::GetCapturedStderr());
    EXPECT_STREQ("100% of %s\n", inv_error_bean_get_description(bean));
}

// A null description prints nothing, yet it still replaces the number and clears both earlier
// texts.
TEST_F(ErrorBeanHelper, NullDescriptionPrintsNothing) {
    inv_error_bean_t bean = install_bean();
    inv_error_bean_set_data(bean, contrErrorClass, "sale.cpp:9", "%s", "earlier");
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, inv_error_bean_set_data_helper(contrSaleErrNotEnoughStock, nullptr, &err));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(268, err);
    EXPECT_EQ(268, inv_error_bean_get_number(bean));
    EXPECT_EQ(nullptr, inv_error_bean_get_description(bean));
    EXPECT_EQ(nullptr, inv_error_bean_get_source(bean));
}

// With no record installed, the helper neither prints nor writes the out parameter, so err keeps
// its 5.
TEST_F(ErrorBeanHelper, WithoutARecordChangesNothing) {
    Err err = 5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, inv_error_bean_set_data_helper(contrSaleErrCustomerNotPresent,
                                                "Sale does not have customer", &err));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(5, err);
    EXPECT_EQ(nullptr, objects_get_error_bean(app_.objects()));
}

// Installing a null context removes the registry itself; the earlier context is put back at the
// end so later tests still have one, which is why only EXPECTs come before it.
TEST(ErrorBeanHelperNoContext, WithoutARegistryChangesNothing) {
    app_context_s *previous = app_context_install(nullptr);
    Err err = 5;
    EXPECT_EQ(0, inv_error_bean_set_data_helper(267, "x", &err));
    EXPECT_EQ(5, err);
    app_context_install(previous);
}

// Installing a second record replaces the first in the registry instead of adding another, so
// removing by the free function yields the second and leaves none behind.
TEST_F(ErrorBeanHelper, NamedFormReplacesTheRecordRatherThanAddingOne) {
    inv_error_bean_t first = install_bean();
    inv_error_bean_set_data(first, 267, nullptr, "%s", "first");
    inv_error_bean_t second = install_bean();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second, objects_remove(app_.objects(), &inv_error_bean_free));
    EXPECT_EQ(nullptr, objects_get_error_bean(app_.objects()));
    // objects_remove hands the record back to the caller, so it is freed here.
    inv_error_bean_free(second);
}

} // namespace
