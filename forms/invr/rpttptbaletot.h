#pragma once
// "Transport Bale Summary": the bales handed to each transporter over a period (by default only
// those of vouchers still without an L.R. number), over the company or over the firms of the
// combined reports, with or without the bale numbers themselves.
#include "balecount.h"
#include "firms.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class txt;

struct VoucherFamily;

// The header and line tables the summary counts.
struct BaleTables {
    QString header, lines;
};
// The pair an opener hands; empty when it is not one the summary counts.
BaleTables baleTables(const QString& invflh, const QString& invfll);
// The tables of a voucher list's book: its family's own, the sales invoices' for a family whose
// tables the summary does not count.
BaleTables bookBaleTables(const VoucherFamily& family);

class rpttptbaletot : public ReportScreen {
    Q_OBJECT
public:
    rpttptbaletot(BaleTables tables, QVector<Firm> firms, QString firmError, QWidget* parent = nullptr);

    txt* baleFrom() const { return m_baleFrom; }
    txt* baleTo() const { return m_baleTo; }
    QCheckBox* baleFilter() const { return m_filter; }
    QCheckBox* pendingOnly() const { return m_pending; }
    QCheckBox* mixFirm() const { return m_mix; }
    QCheckBox* printBales() const { return m_printBales; }
    const BaleTables& tables() const { return m_tables; }
    // Leaving To: the lowest and highest bale number of the period's lines.
    void fillBaleRange();
    // One run's selection and count under the current choices, into lastGroups(); false when
    // the read failed (the user has been told). `rows` gets the number of lines read.
    bool gather(int* rows = nullptr);
    const QVector<BaleGroup>& lastGroups() const { return m_groups; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    QString selection(const QString& header, const QString& lines, const QString& transporters, bool baleFilter) const;
    bool readRows(QVector<BaleRow>* rows);
    void writeWithBales();
    void writeWithoutBales();

    BaleTables m_tables;
    QVector<Firm> m_firms;
    QString m_firmError;
    txt* m_baleFrom;
    txt* m_baleTo;
    QCheckBox* m_filter;
    QCheckBox* m_pending;
    QCheckBox* m_mix;
    QCheckBox* m_printBales;
    QVector<BaleGroup> m_groups;
    xmlobj m_rep;
};
