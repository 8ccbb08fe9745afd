#pragma once
// A goods despatch to a party (a G.D., book type PGD) made in one step from a received grey
// voucher: its header and every line copied into tgdih and tgdil for the party, number and date
// chosen, and the received lines marked fully despatched. The checks come first; the writes are
// one transaction on the company connection, so a refused statement leaves nothing behind.
#include <QDate>
#include <QString>

// The G.D. book: the lowest id of mbook with book PGD; 0 without one (or a failed read, with the
// server's reason in `error`).
qint64 gdBook(QString* error = nullptr);

struct GdProposal {
    bool ok = false;
    qint64 number = 1;
    QDate date;
    QString error;
};
// Over every branch's G.D.s of `book` dated from `begin` to `end`: the highest number + 1 and,
// apart, the highest date; 1 and `today` when there is none.
GdProposal proposeGd(qint64 book, const QDate& begin, const QDate& end, const QDate& today);

// What the received voucher's first line gives: its party, product and date.
struct GdSource {
    bool ok = false;
    qint64 party = 0;
    qint64 product = 0;
    QDate purchaseDate;
    QString error;
};
GdSource gdSource(const QString& lineTable, qint64 received);

struct GdRequest {
    qint64 book = 0;            // the G.D. book
    QString headerTable, lineTable;   // the received voucher's tables
    qint64 received = 0;        // its header uid
    qint64 number = 0;
    QDate date;
    qint64 party = 0;
    qint64 product = 0;         // every G.D. line takes it
    QDate purchaseDate;
    QDate begin, end;           // the financial year of the duplicate test
};
struct GdResult {
    bool ok = false;
    QString message;            // the refusal or the server's reason
    QString title;
    qint64 uid = 0;             // the new G.D. header
};
// The checks in their order (backward date, over 120 days, number of the year taken), then the
// G.D. with the received lines' pcsr set to pcs, all in one transaction.
GdResult generateGd(const GdRequest& r);
