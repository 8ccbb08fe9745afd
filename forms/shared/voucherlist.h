#pragma once
// The voucher-list shell: a modal browser of one book that shows one voucher at a time, steps
// through the book's vouchers of the working branch and year with the book's stepping function,
// and runs in one of three modes fixed when it loads. A list screen configures it (stepping
// function, key table) and supplies the display.
#include "keytable.h"
#include "voucherhosts.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <functional>

class QPushButton;
class QWidget;
class ScreenKeyFilter;

class VoucherList : public QDialog, public VoucherBrowser {
    Q_OBJECT
public:
    enum class Mode { Ordinary, Ledger, BillWise };

    using KeyRow = ::KeyRow;

    explicit VoucherList(const QString& name, QWidget* parent = nullptr);
    ~VoucherList() override;

    // VoucherBrowser
    qint64 invuid() const override { return m_invuid; }
    void setInvuid(qint64 uid) override { m_invuid = uid; }
    void valfill() override { showVoucher(); }

    Mode mode() const { return m_mode; }
    bool ledger() const { return m_mode == Mode::Ledger; }

    // The mode and the voucher from the hand-over record (LedgerEditMode, OlgrEditMode, uid21).
    void takeMode();
    // Moves the shown voucher with "FST", "LST", "PRV" or "NXT"; an answer of -99 (no such
    // voucher) keeps it. false when nothing was looked up (no stepping function) or the read
    // failed (logged with its statement).
    bool getuid(const QString& button);
    // Hides and disables what the mode leaves out.
    void applyMode();
    // The first row of the key table that applies acts; true when one did.
    bool handleKey(int code);

    // Buttons of the shell, by caption.
    QPushButton* btnFirst;
    QPushButton* btnPrev;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnPrint;
    QPushButton* btnExit;
    QWidget* findPage;      // the list's find boxes live here
    QWidget* commandBar;    // the buttons above

protected:
    // The book's stepping function and, for note books, the series it must match (-1: none);
    // for a process unit's challans the unit and the auto-generated flag (unit -1: none).
    void setStepping(const QString& function, qint64 bookId, int series = -1, qint64 unit = -1, int autogen = 0);
    void setKeyTable(QVector<KeyRow> rows) { m_keys = std::move(rows); }
    // Reads and shows the voucher invuid(); the list implements it.
    virtual void showVoucher() = 0;
    // Steps with `button` and shows the voucher.
    void step(const QString& button);
    // A read of the list into the local result set `name`, or of one value: a failure stays
    // quiet on screen and is logged with its statement.
    bool read(const QString& sql, const QString& name) const;
    QString one(const QString& sql) const;
    // Opens the voucher search of `book` and `subtype` with `option` preselected; the search
    // answers this list and comes back to the shown voucher. `series` is a note book's series
    // (-1: none handed over).
    void openVoucherSearch(qint64 book, const QString& subtype, int option, int series = -1);

    qint64 m_invuid = -99;
    Mode m_mode = Mode::Ordinary;

private:
    QString m_function;
    qint64 m_bookId = 0;
    int m_series = -1;
    qint64 m_unit = -1;
    int m_autogen = 0;
    QVector<KeyRow> m_keys;
    ScreenKeyFilter* m_keyFilter = nullptr;
};
