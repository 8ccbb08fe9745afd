#pragma once
// The stamp line of sales vouchers (invoices, challans, proforma challans, orders and item-wise
// notes): the line-item screen with the party's stamp list, an order line's bales, a note
// line's return reference and the contractor of challans. What differs by subtype is one table
// (stampSubtypeRules); the grids, amounts, checks and the save are the line-entry base's.
#include "invshowprdadd.h"

class QFrame;
class txt;

// What the stamp line does by subtype beyond the base's own rules (the pack text as Detail, the
// last details, the job rate and balance, the meter-report picker and the zero checks follow the
// subtype in the base).
struct StampSubtypeRules {
    const char* subtypes;       // the subtypes of the row, blank separated
    bool taxPreset;             // a job book presets its "JOB" tax category
    const char* baleCaption;    // caption of the bale number; empty keeps the base's
    bool contractor;            // the contractor list (shown in trading books), id_mcont stored
    bool orderBales;            // the order-bales panel (ORDINBALES), nbales and nbalesc stored
    bool returnReference;       // the return-reference panel, sr_bn and sr_date stored
    bool fold;                  // fold stored
};
// The row of a subtype; one not in the table takes the invoice's.
const StampSubtypeRules& stampSubtypeRules(const QString& subtype);

// The fold a stamp line stores: 100 less the product's less-meter per cent (`islessmtr`,
// `lessmtr`), where one of 100 % or more counts as none.
Decimal stampFold(const QVariant& isLessMeter, const QVariant& lessMeter);

class invshowprdadd_stamp : public invshowprdadd {
    Q_OBJECT
public:
    explicit invshowprdadd_stamp(QWidget* parent = nullptr);

    // The party's stamps of the chosen product and packing read again; the list stands on the
    // line's stamp (a new line: its remembered choice or its first row).
    void rereadStamps();
    // Leaving the stamp list: with STAMP2DESA, Marka becomes the stamp and its frame number.
    void stampChosen();
    // Leaving "Ord Bales" or "Canc.Bales": the due and net due bales.
    void balesChanged();
    // The refusal of "Canc.Bales" above the due bales, or empty.
    QString cancelledBalesRefusal() const;

    QFrame* balesPanel() const { return m_bales; }
    QFrame* returnPanel() const { return m_return; }
    const StampSubtypeRules& rules() const { return stampSubtypeRules(subtype()); }

protected:
    bool loadExtras(Connection* c) override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void lineColumns(LineColumns& cols) override;

private:
    void productDone();
    // A job book's tax category (the first named "JOB") on the subtypes that preset one, else 0.
    qint64 jobTaxType() const;
    qint64 m_lineStamp = 0;
    QFrame* m_bales = nullptr;
    QFrame* m_return = nullptr;
};
