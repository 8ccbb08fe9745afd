#pragma once
// The purchase challan register: the inward challans of one process or chemical book over a
// period, pending, billed or all by their stored billing state, party by party with their lines.
// A process challan line is checked against the outward lot it names in the same statement that
// reads the lines (goods-despatch lines for a lot of a PGD/POP book, else outward process lines).
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class QComboBox;
class dropdownlst;

namespace purchallan {
// The fault texts of one process line: `lotFound` whether its recuid named an outward line,
// `lotProduct` that line's quality.
QString lotFaults(qint64 recuid, bool lotFound, qint64 product, qint64 lotProduct);
} // namespace purchallan

class registerpurchallan : public ReportScreen {
    Q_OBJECT
public:
    explicit registerpurchallan(QWidget* parent = nullptr);
    ~registerpurchallan() override;

    dropdownlst* bookList() const { return m_book; }
    QComboBox* registerType() const { return m_type; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* errorTick() const { return m_error; }
    QCheckBox* shortTick() const { return m_short; }
    const xmlobj& report() const { return m_rep; }
    // The register's cells without writing the workbook: false when nothing was selected or the
    // read was refused (the user has been told).
    bool cells(xmlobj& rep);
    // The statement of a run: lines with their challans, parties, products and lot check.
    QString selectionSql() const;

protected:
    Outcome run(bool view) override;

private:
    Outcome draw(xmlobj& rep);
    bool processBook() const;
    void bookChosen();
    dropdownlst* m_book;
    QComboBox* m_type;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_error;
    QCheckBox* m_short;
    xmlobj m_rep;
};

// The godown inward register: the consumable challans of a chemical book that takes challans,
// one line per challan line with its godown, the challans numbered in the register's order.
class registerpurchallan_gdwn : public ReportScreen {
    Q_OBJECT
public:
    explicit registerpurchallan_gdwn(QWidget* parent = nullptr);
    ~registerpurchallan_gdwn() override;

    dropdownlst* bookList() const { return m_book; }
    QComboBox* registerType() const { return m_type; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    Outcome draw();
    dropdownlst* m_book;
    QComboBox* m_type;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    xmlobj m_rep;
};

void registerPurchaseChallanRegister();
