#pragma once
// The dispatch quick reports: the bills of one party, or of every party, with their lines, L.R.
// and order references (invoices, or challans and packing slips), and the invoices still
// waiting for their lorry receipt by date, transporter, party and station. Each reads this
// company-year or, with "Mix Firm", every listed firm in one statement, and writes a workbook.
#include "decimal.h"
#include "reportmenu.h"
#include "reportscreen.h"
#include <QVector>

class QCheckBox;
class dropdownlst;

// The menu of the eight quick reports.
class quickrpt : public ReportMenu {
    Q_OBJECT
public:
    explicit quickrpt(QWidget* parent = nullptr);
};

// One fetched document line with its header's references.
struct DispatchLine {
    QString product, cut, grno, grdt, transport, party, city, ordno, orddt, confno, confdt, bn, date, baleno, desa,
        agent, design;
    Decimal pcs, meter, price, amt, netamt;
};

class QuickDispatch : public ReportScreen {
    Q_OBJECT
public:
    enum class Member { Party, AllParties };
    explicit QuickDispatch(Member member, QWidget* parent = nullptr);

    Member member() const { return m_member; }
    dropdownlst* partyList() const { return m_party; }
    dropdownlst* productList() const { return m_product; }
    QCheckBox* productWise() const { return m_productWise; }
    QCheckBox* mixFirm() const { return mixFirmTick(); }
    QCheckBox* packingSlips() const { return m_slips; }
    const xmlobj& report() const { return m_rep; }

    // The one statement of the current choices; empty for "Mix Firm" over an empty list.
    QString querySql() const;
    // Its rows; false when the server refused it (said).
    bool fetch(QVector<DispatchLine>* lines) const;

protected:
    Outcome run(bool view) override;

private:
    struct Chosen {
        QString name, city;
    };
    Chosen chosenParty() const;
    QString productCut() const;
    void writePartyReport(const QVector<DispatchLine>& lines, const Chosen& party);
    void writeAllParties(const QVector<DispatchLine>& lines);

    Member m_member;
    dropdownlst* m_party = nullptr;
    dropdownlst* m_product = nullptr;
    QCheckBox* m_productWise = nullptr;
    QCheckBox* m_slips = nullptr;
    xmlobj m_rep;
};

class quick_tpt_lr_pending : public ReportScreen {
    Q_OBJECT
public:
    explicit quick_tpt_lr_pending(QWidget* parent = nullptr);

    dropdownlst* transportList() const { return m_tpt; }
    QCheckBox* transportWise() const { return m_tptWise; }
    QCheckBox* mixFirm() const { return mixFirmTick(); }
    const xmlobj& report() const { return m_rep; }
    QString querySql() const;

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_tpt = nullptr;
    QCheckBox* m_tptWise = nullptr;
    xmlobj m_rep;
};

// The menu and its three dispatch screens under their module paths.
void registerQuickDispatchScreens();
