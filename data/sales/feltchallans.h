#pragma once
// Felt association billing: the ticked pending challans of a sales book, whatever their parties,
// become one sales invoice to the chosen party, written by the invoice builder in one
// transaction: the header (its challan numbers cut to the column), the lines copied with their
// piece details (CHTOINV 0) or summed by product and cut, the tax summary from the challans'
// summaries, the marks that bill the challans (each still pending, or nothing is written), and
// the stored bill totals with the invoice's posting.
#include <QDate>
#include <QString>
#include <QVector>

struct FeltChallanBill {
    QString workingSet = QStringLiteral("tmpChFll");    // the pending challans with their tik
    qint64 party = 0;
    QString number;     // as the screen holds it
    QDate date;
    qint64 book = 0;
};

struct FeltChallanResult {
    bool ok = false;
    qint64 uid = 0;
    QString error;      // the failure as shown
};

// Every ticked challan of the working set, in its order, with its number.
QVector<qint64> feltTickedChallans(const QString& workingSet, QStringList* numbers = nullptr);

// felt_ch2inv: `exeQry` is negative after a failure (shown), as it is when nothing is ticked
// (nothing shown) or the party is 0 ("Error in party name please check").
FeltChallanResult feltChallansToInvoice(const FeltChallanBill& in, int& exeQry);
