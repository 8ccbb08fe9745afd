#pragma once
// The account books' "Book Selection": lists the cash, bank or journal books of the menu entry
// (the adjustment books by their code), and opens the screen that serves the chosen book by
// accBookRules(). It stays open under that screen, so that one book after another can be opened
// until Exit.
#include "bookselect.h"

// The rules in order; the first that holds opens its screen.
const QVector<BookRule>& accBookRules();

class accbkslc : public BookSelectScreen {
    Q_OBJECT
public:
    explicit accbkslc(QWidget* parent = nullptr);
    // The screen opened by the last Continue.
    QString lastOpened() const { return m_lastOpened; }

protected:
    QString bookSql(bool inactive) const override;
    void continueWith(qint64 book) override;

private:
    QString m_menuid, m_subtype, m_kind;
    QString m_lastOpened;
};
