#pragma once
// The journal entry as its line screen sees it: the work sets it keeps while it is open, the
// header's date and number, and what it does after a line was saved.
#include <QDate>
#include <QString>

class JournalLineHost {
public:
    virtual ~JournalLineHost() = default;
    // The lines (tjll layout), the bill-wise rows of all lines (olgr layout, uid = the line's
    // id), the list the entry shows, and the accounts.
    virtual QString linesSet() const = 0;
    virtual QString billsSet() const = 0;
    virtual QString listSet() const = 0;
    virtual QString accountsSet() const = 0;
    virtual qint64 journalBook() const = 0;
    virtual qint64 journalUid() const = 0;
    virtual QDate journalDate() const = 0;
    virtual qint64 journalNumber() const = 0;
    // Reads the accounts again (one may have been added from a lookup) and rebuilds the list.
    virtual void lineSaved() = 0;
};
