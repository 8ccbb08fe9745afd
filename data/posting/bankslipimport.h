#pragma once
// The slips a bank's statement makes in one bank book's slip register (tbslip), all against
// one account: the tests of a statement row (zero amount, the slip lock, already in the book by
// the slips read once a run) and its store, which a caller runs inside a transaction of the
// row's own: the row by the slip programs, then its values with uid_parent its own uid.
#include "bankimport.h"
#include "bankslip.h"

class BankSlipImport {
public:
    // `hdfc`: the HDFC statement (transfer 1, slips known by reference); else Bank of India
    // (transfer 0, slips known by narration).
    BankSlipImport(const bslip::SlipBook& book, qint64 account, bool hdfc);

    bool readSlips(QString* error);
    BankImport::Check check(const BankStatementRow& r);
    // The statement row's slip; false with the text its message cell takes.
    bool store(const BankStatementRow& r, qint64* uid, QString* failure);

    // An HDFC narration that begins with a transfer's code (NEFT, FT, CHQ) keeps its third and
    // later hyphen-separated parts, each followed by one blank.
    static QString hdfcNarration(const QString& narration);

private:
    bslip::SlipBook m_book;
    qint64 m_account;
    bool m_hdfc;
    int m_zeros = 0;
    KnownEntries m_slips;
};
