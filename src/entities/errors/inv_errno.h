#pragma once

// Error numbers of the business layer. An operation that fails returns 0 and
// gives one of these through its Err out-parameter; where the number needs
// words it also fills the last-error record (inv_error_bean.h).
//
// The business layer's numbers are contrErrorClass, alone or or-ed with a
// sequence number (256 upwards). The JSON path lookup keeps its own class,
// 0x0200 (513 to 516), declared with the lookup in foundation/json/json_path.h.

using Err = int;

enum : Err {
    errNone = 0,

    // Saving a document failed (sale, product exchange, purchase).
    contrErrorClass = 0x0100, // 256

    // An operation was rolled back because another program (another till)
    // held the database longer than the connection waits: nothing was saved,
    // the user may try again.
    contrErrDatabaseBusy = contrErrorClass | 63, // 319

    // Consignment: return, fill-up and the validation of a consigned return
    // or settlement. A settlement whose consigning lines another till settled
    // or returned since they were read takes the number of such a return.
    contrConsignErrInsufficientStock = contrErrorClass | 1, // 257
    contrConsignErrNotUptoDateReturn = contrErrorClass | 2, // 258
    contrConsignErrNotUptoDateIssue = contrConsignErrNotUptoDateReturn,
    contrConsignProductNotFound = contrErrorClass | 3,      // 259
    contrConsignNotAConsignedProduct = contrErrorClass | 4, // 260
    contrConsignNegativeValuesOnFS = contrErrorClass | 5,   // 261: shop floor would go negative
    contrConsignNegativeValuesOnBR = contrErrorClass | 6,   // 262: back room would go negative

    // Purchases.
    contrPurchaseErrHasReturn = contrErrorClass | 7,      // 263: annulment refused
    contrPurchaseErrNotEnoughStock = contrErrorClass | 8, // 264

    // Sales and product exchanges.
    contrSaleErrHasDevolution = contrErrorClass | 9,                   // 265: annulment refused
    contrSaleErrIsAnIssuePart = contrErrorClass | 10,                  // 266: part of a settlement
    contrSaleErrCustomerNotPresent = contrErrorClass | 11,             // 267
    contrSaleErrNotEnoughStock = contrErrorClass | 12,                 // 268
    contrSaleSoldChangeErrCustomerNotPresent = contrErrorClass | 13,   // 269
    contrSaleSoldChangeErrNotEnoughStock = contrErrorClass | 14,       // 270
    contrSaleErrNotValidCreditNoteForReversing = contrErrorClass | 15, // 271

    // Notes and advances already used by another document. A debit note is
    // deducted once, by a purchase or by a consignment settlement: one number
    // for both.
    contrPurchaseErrNotValidDebitNoteForReversing = contrErrorClass | 16,      // 272
    contrPurchaseErrNotValidForwardPaymentForReversing = contrErrorClass | 17, // 273
    contrConsignErrNotValidDebitNoteForReversing = contrPurchaseErrNotValidDebitNoteForReversing,

    // Building and printing receipts.
    contrSaleErrPrintingPreparationNoPrintIdIssue = contrErrorClass | 18,  // 274
    contrSaleErrPrintingPreparationNoHostnameIssue = contrErrorClass | 19, // 275
    contrSaleErrPrintingPreparationNoPaymentsIssue = contrErrorClass | 20, // 276
    contrSaleErrPrintingIssue = contrErrorClass | 21,                      // 277
    contrCustomerPaidErrPrintingIssue = contrErrorClass | 22,              // 278

    // A document without its receipt, and a receipt without payments: one
    // number each, whatever the document.
    contrSaleErrReceiptNotPresent = contrErrorClass | 23, // 279
    contrPurchaseErrReceiptNotPresent = contrSaleErrReceiptNotPresent,
    contrReturnErrReceiptNotPresent = contrSaleErrReceiptNotPresent,
    contrDevolutionErrReceiptNotPresent = contrSaleErrReceiptNotPresent,
    contrConsignErrReceiptNotPresent = contrSaleErrReceiptNotPresent,
    contrSaleErrReceiptDoesNotHavePayment = contrErrorClass | 24, // 280
    contrPurchaseErrReceiptDoesNotHavePayment = contrSaleErrReceiptDoesNotHavePayment,
    contrReturnErrReceiptDoesNotHavePayment = contrSaleErrReceiptDoesNotHavePayment,
    contrDevolutionErrReceiptDoesNotHavePayment = contrSaleErrReceiptDoesNotHavePayment,
    contrConsignErrReceiptDoesNotHavePayment = contrSaleErrReceiptDoesNotHavePayment,

    // Cash sessions.
    contrCashErrCashOpenedOnAnotherHost = contrErrorClass | 25,           // 281
    contrCashErrUserDoesNotHaveTheNeededRole = contrErrorClass | 26,      // 282
    contrCashErrUserHasMoreThanOneRole = contrErrorClass | 27,            // 283
    contrCashErrSupervisorDoesNotHaveAnOpenedCash = contrErrorClass | 28, // 284
    contrMaintenanceErrCouldNotOpenBizCash = contrErrorClass | 29,        // 285
    contrMaintenanceErrBizCashIsNotOpened = contrErrorClass | 30,         // 286

    // Returns of goods to a supplier.
    contrReturnErrNotEnoughStock = contrErrorClass | 31, // 287

    // Reserved for bulk loading; no operation sets them.
    contrTestErrSavingSuppliers = contrErrorClass | 32,     // 288
    contrTestErrSavingBizProducts = contrErrorClass | 33,   // 289
    contrTestErrSavingStoreProducts = contrErrorClass | 34, // 290

    // The configuration asks for a database server connection, which this
    // program cannot open.
    appIncorrectVersionErr = contrErrorClass | 35, // 291

    // Maintenance: lookup tables, business lines, SQL files, backups and
    // receipt templates.
    contrMaintenanceErrNotAdministrator = contrErrorClass | 36,   // 292: the user lacks the role
    contrMaintenanceErrCannotReadFile = contrErrorClass | 37,     // 293: missing or empty file
    contrMaintenanceErrStatementFailed = contrErrorClass | 38,    // 294: rolled back
    contrMaintenanceErrBackupFailed = contrErrorClass | 39,       // 295: no copy was made
    contrMaintenanceErrUnknownLookupTable = contrErrorClass | 40, // 296
    contrMaintenanceErrCodesExhausted = contrErrorClass | 41,     // 297: no two-digit code left
    contrMaintenanceErrCannotWriteFile = contrErrorClass | 42,    // 298
    contrMaintenanceErrTemplateNotFound = contrErrorClass | 43,   // 299

    // A new sale refused before anything is written: a line of no units or
    // below, or of a negative price; payments that do not add up to its total.
    contrSaleErrLineNotValid = contrErrorClass | 44,            // 300
    contrSaleErrPaymentsDoNotMatchTotal = contrErrorClass | 45, // 301

    // A sale on credit that would take the customer's debt, as stored when
    // the sale saves, past the customer's limit.
    contrSaleErrCreditLimitExceeded = contrErrorClass | 46, // 302

    // A payment of supplier invoices: a purchase to pay that is paid,
    // annulled or gone when the payment saves; a payment that names none.
    contrPurchaseErrPurchaseNotPayable = contrErrorClass | 47, // 303
    contrPurchaseErrNoPurchaseToPay = contrErrorClass | 48,    // 304

    // Goods that come back, refused on what the source document holds now,
    // read inside the saving transaction (another till may have changed it
    // since the window loaded it): more units than are left to return of a
    // store product of the sale or purchase (or a line that is not one of its
    // lines), a sale or purchase that is annulled or gone, and a user whose
    // roles do not allow a return to a supplier.
    contrDevolutionErrNotLeftToReturn = contrErrorClass | 53, // 309
    contrDevolutionErrSaleNotStanding = contrErrorClass | 54, // 310
    contrReturnErrNotLeftToReturn = contrErrorClass | 55,     // 311
    contrReturnErrPurchaseNotStanding = contrErrorClass | 56, // 312
    contrReturnErrRoleRefused = contrErrorClass | 57,         // 313

    // Stock takes, refused on the stored status: counts or a closing for one
    // that is no longer open, a reopening for one that is not finished.
    contrStockTakeErrNotOpen = contrErrorClass | 58,     // 314
    contrStockTakeErrNotFinished = contrErrorClass | 59, // 315

    // A purchase or fill-up line whose units are not its shop-floor units
    // plus its back-room units (or not above zero, or a room below zero).
    contrPurchaseErrLineQuantitiesDoNotAddUp = contrErrorClass | 60, // 316
    contrConsignErrLineQuantitiesDoNotAddUp = contrPurchaseErrLineQuantitiesDoNotAddUp,

    // Moves between the back room and the shop floor: a confirmation of a
    // move that is no longer pending, as stored now (another till confirmed
    // it, or it is gone), and a user whose stored roles do not allow moving
    // goods or confirming a move.
    contrStockMoveErrNotPending = contrErrorClass | 71,  // 327
    contrStockMoveErrRoleRefused = contrErrorClass | 72, // 328

    // Goods taken out of a room, by a typed move between the rooms or by a
    // write-off, that the room no longer holds as stored when the document
    // saves (another till sold or moved them since the window read the stock).
    contrStockMoveErrNotEnoughStock = contrErrorClass | 73, // 329
    contrAssetDisposalErrNotEnoughStock = contrStockMoveErrNotEnoughStock,
};
