#pragma once
// The prints of the account books: a cash or bank voucher into its template workbook, the
// payment-received letter of a bank receipt with the bills it settled, the RTGS advice of a
// bank book's row through the book's print layout, and the journal voucher. Each works on a
// stored voucher given by its book and uid.
#include "decimal.h"
#include <QChar>
#include <QString>
#include <optional>

namespace accprint {

// What "Print" makes of a row of a cash or bank book.
enum class Form { CashReceipt, CashPayment, ChequePayment, ReceivedLetter, ChequeMode };
// By the book's kind letter, receipt or payment, and the book's cheque layout (mbook.filename).
Form formFor(QChar kind, bool receipt, const QString& chequeLayout);
// The template of a voucher form ("Cash_receipt", ...); empty for the letter and cheque mode.
QString templateOf(Form f);

struct Result {
    QString workbook;   // the filled workbook's file; empty when nothing was filled
    bool done = false;  // printed, or shown for the person to print
};

// "Print" of the cash and bank book on the row `uid` of tcbl.
Result printVoucher(qint64 book, qint64 uid);
// The payment-received letter of a bank receipt, left open in the spreadsheet program.
Result receivedLetter(qint64 book, qint64 uid);
// The letter's figures for one bill: interest at 18 per cent a year for `days` on the bill
// amount, to the paisa, and the average days of a total interest over a total bill amount.
Decimal billInterest(const Decimal& billAmount, int days);
// Empty (no value) when a total is 0.
std::optional<Decimal> averageDays(const Decimal& totalInterest, const Decimal& totalBills);

// The RTGS advice of the row: asks "Yes=Print,No=View/Edit", then prints or previews the
// book's layout (mbook.rtgsfile, under formats/). False when nothing was printed or shown.
bool rtgsAdvice(qint64 book, qint64 uid);
// The local rows the RTGS layout prints (one row).
inline const QString kRtgsRows = QStringLiteral("rtgsadvice");

// The journal voucher `journal` (tjll.uid) of the book, left open in the spreadsheet program.
Result journalVoucher(qint64 book, qint64 journal);
// Body rows a journal of these lines takes: two a line and one a narration line.
int journalRows(int lines, int narrations);

} // namespace accprint
