#pragma once
// "Meter Report Adjustment": one job-work invoice's free and own sales invoices and grey reports
// of its party and products, ticked with Space; the shortage figures (data/sales/mtradjust.h)
// worked out after every change; Save stores the adjustment and its shortage credit note.
#include "mtradjust.h"
#include <QDate>
#include <QDialog>

class clist;
class txt;
class QCheckBox;

class invmtrrptadd : public QDialog {
    Q_OBJECT
public:
    explicit invmtrrptadd(qint64 invoice, qint64 book, QWidget* parent = nullptr);
    ~invmtrrptadd() override;

    // Space on a row (0-based) of "Invoices" or "Reports": its tick toggled, the figures again.
    void toggleInvoice(int row);
    void toggleReport(int row);
    // The figures from the ticks and inputs, shown; the note's number and date proposed.
    void recompute();
    // "Save": false when refused, failed or answered Yes to leave without saving.
    bool save();
    const mtradjust::Figures& figures() const { return m_f; }
    txt* box(const char* name) const;
    clist* invoices() const { return m_invList; }
    clist* reports() const { return m_rptList; }
    QCheckBox* manualTick() const { return m_manual; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load();
    void showLists();
    mtradjust::Inputs inputs() const;
    qint64 m_invoice, m_book;
    QString m_billNo;
    QDate m_date;
    qint64 m_party = 0, m_agent = 0, m_product = 0, m_category = 0, m_returnAccount = 0;
    bool m_noPieceDifference = false;
    struct Offer {
        qint64 uid = 0;
        QString date, number;
        Decimal pcs, meter, rate;
        bool ticked = false;
    };
    QList<Offer> m_inv, m_rpt;
    // The stored link row.
    bool m_linkedNote = false;
    int m_kept = 0;
    mtradjust::Figures m_f;
    clist *m_invList, *m_rptList;
    QCheckBox* m_manual;
};

// Registers forms\inv\invmtrrptadd: opened with uid21 (the invoice); refused without the
// invoice book's edit right or without a credit-note book.
void registerInvmtrrptadd();
