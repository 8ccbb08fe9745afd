#pragma once
// The TDS challan list: one challan (tdsh) at a time with its lines (tdsl), stepped in date and
// serial order over the list the screen reads, on the voucher-list shell. Add and Edit open the
// challan entry; Del removes the challan with its lines, the deductions' marks and its ledger
// rows (data/tds/tdschallans.h).
#include "decimal.h"
#include "fieldboard.h"
#include "voucherlist.h"

class QLabel;
class QTabWidget;
class mygrid;

// The lines of challan `uid` shown in `grid` through the local result set `alias`, in order
// of euid, with the two totals. The list marks a deductee without TDS setup ("**", "-Err").
struct TdsLinesShown {
    QVector<qint64> euids;
    Decimal credit, deposit;
};
TdsLinesShown showTdsChallanLines(mygrid* grid, const QString& alias, qint64 uid, bool withNature);

class tdsshow : public VoucherList {
    Q_OBJECT
public:
    explicit tdsshow(QWidget* parent = nullptr);
    ~tdsshow() override;

    // Reads the challans of the working year and shows the last.
    void Load();
    void showVoucher() override;

    bool addChallan();
    bool editChallan();
    bool deleteChallan();

    bool shown() const;
    QString text(const QString& field) const { return m_board.text(field); }
    QString creditTotal() const;
    QString depositTotal() const;
    mygrid* grid() const { return m_grid; }
    const QVector<qint64>& challans() const { return m_uids; }

protected:
    QString commandMenu() const override { return QStringLiteral("tdsmanage"); }

private:
    // Reads the challans into `head` (all of them, or those of the working year) and steps over them.
    void readChallans(bool yearOnly);

    FieldBoard m_board;
    mygrid* m_grid = nullptr;
    QLabel* m_credit = nullptr;
    QLabel* m_deposit = nullptr;
    QTabWidget* m_pages = nullptr;
    QVector<qint64> m_uids;
};

void registerTdsshowScreen();
