#pragma once
// "Ledger Merged with Outstanding Details": a debtor's ledger lines of the period, each with
// the bill-wise rows of its voucher, marked where they differ or are missing, the rows no
// ledger line claims at the end; the balance boxes, the drill-down into the voucher's screen,
// the voucher check of an extra row, the two repairs and the twelve-column print.
#include "billwise.h"
#include "billwisescreen.h"

class QLineEdit;
class xmlobj;

class due_lgr_recon : public BillwiseScreen {
    Q_OBJECT
public:
    explicit due_lgr_recon(QWidget* parent = nullptr);

    bool next() override;
    void drill();                   // double click, Enter or F3 on the current line
    void deleteAllPayments();       // "Delete All Payment Rec. Detail from O/S"
    void deleteCurrent();           // "Delete Current Selected Payment Rec. Detail from O/S"
    void buildReport(xmlobj& rep) const override;

    const QVector<ReconLine>& lines() const { return m_lines; }
    QString shown(const char* box) const;   // txtopbal, txtclbal, txtcr, txtdr
    Decimal opening() const { return m_opening; }

    // Its reads, for the benchmark's bare run of the same server work.
    static QString partyRowsSql(qint64 party);
    static QString journalLinesSql(qint64 party, const QString& from8, const QString& to8);

protected:
    bool gather() override;
    bool build(qint64 party) override;
    bool lineVoucher(int row, qint64* uid, qint64* book, qint64* party) const override;
    void beforeLookup() override;
    void placeOn(qint64 uid) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QVector<BillwiseRow> m_rows;
    qint64 m_rowsOf = -1;           // whose rows m_rows holds
    QVector<ReconLine> m_lines;
    Decimal m_opening, m_closing, m_credit, m_debit;
    QString m_closingText;
    QLineEdit *m_opbal, *m_clbal, *m_cr, *m_dr;
};
