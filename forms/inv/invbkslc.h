#pragma once
// The inventory book selection "Book Selection": lists the books of the menu's book code,
// and opens the list screen that serves the chosen one (invBookRules()). It stays open under
// that screen, so that one book after another can be opened until Exit; a selection that opened
// its only book by itself closes with that screen.
#include "bookselect.h"

class invbkslc : public BookSelectScreen {
    Q_OBJECT
public:
    explicit invbkslc(QWidget* parent = nullptr);
    // The screen opened by the last Continue; empty when the combination opens nothing.
    QString lastOpened() const { return m_lastOpened; }

protected:
    QString bookSql(bool inactive) const override;
    void continueWith(qint64 book) override;

private:
    QString m_menuid, m_subtype, m_code;
    int m_nongst = 0;
    QString m_lastOpened;
};

// The cloth stock entries' book selection: every book of the code, and a stock stage.
class invbkslc_cse_job : public BookSelectScreen {
    Q_OBJECT
public:
    explicit invbkslc_cse_job(QWidget* parent = nullptr);

protected:
    QString bookSql(bool inactive) const override;
    void continueWith(qint64 book) override;

private:
    QString m_menuid, m_subtype, m_code;
};

// The note series chooser ahead of the credit and debit notes' book selection.
class invshow_crdrentmode : public QDialog {
    Q_OBJECT
public:
    explicit invshow_crdrentmode(QWidget* parent = nullptr);
    // Sets NonGst1 (0 GST, 1 non-GST) and opens the book selection.
    void choose(int nongst);
};

// Registers the inventory screens by module path.
void registerInvScreens();
