#pragma once
// The receipt, payment, deposit and withdrawal registers of one cash or bank book: one side
// of the book over a period with each entry's discount, interest and commission.
#include "reportscreen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class txt;

class recpayreg : public ReportScreen {
    Q_OBJECT
public:
    explicit recpayreg(QWidget* parent = nullptr);

    QCheckBox* chequeWiseBox() const { return m_chequeWise; }
    txt* chequeFrom() const { return m_chqFrom; }
    txt* chequeTo() const { return m_chqTo; }
    QCheckBox* narrationBox() const { return m_narration; }
    QCheckBox* cashOnlyBox() const { return m_cashOnly; }
    txt* lastPageBox() const { return m_lastPage; }
    QLabel* registerCaption() const { return m_caption; }
    // The side word of the register ("    RECEIPTS", "   WITHDRAWS", ...).
    QString sideWord() const;
    // The register's first title line: the side word (its leading blanks kept) and " REGISTOR".
    QString title() const { return sideWord() + QStringLiteral(" REGISTOR"); }

protected:
    Outcome run(bool view) override;

private:
    bool withdrawals() const { return !m_cash && m_side == 2; }
    qint64 m_book;
    int m_side;
    bool m_cash = false;
    bool m_branchWise;
    qint64 m_branch;
    QCheckBox* m_chequeWise;
    txt* m_chqFrom;
    txt* m_chqTo;
    QLabel* m_chqFromLabel;
    QLabel* m_chqToLabel;
    QCheckBox* m_narration;
    QCheckBox* m_cashOnly;
    txt* m_lastPage;
    QLabel* m_caption;
    QLineEdit* m_count;
};
