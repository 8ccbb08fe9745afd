#pragma once
// The lot-wise stock ledgers: "Stock Unit Quality /marka Ledger ( LOT AND PCS WISE)" follows one
// lot (optionally one piece of it) at one process unit; "Stock Summary Party Wise All Quality
// Ledger (Grey)" follows every piece of a quality and marka in the grey godown. Both pick a
// quality, marka, party, lot and piece; on the grey screen the lot and piece narrow nothing.
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class dropdownlst;

class LotLedgerScreen : public ReportScreen {
    Q_OBJECT
public:
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* markaList() const { return m_marka; }
    dropdownlst* unitList() const { return m_unit; }      // none on the grey screen
    dropdownlst* partyList() const { return m_party; }
    dropdownlst* lotList() const { return m_lot; }
    dropdownlst* pieceList() const { return m_piece; }
    QCheckBox* partyWise() const { return m_partyWise; }
    QCheckBox* pieceWise() const { return m_pieceWise; }
    // Fill the lot list (for the quality, marka and, with "Party Wise", the party) and the piece
    // list (for the lot the lot list stands on), as leaving their lists does.
    void fillLots();
    void fillPieces();

protected:
    LotLedgerScreen(bool atUnit, QWidget* parent);
    Outcome run(bool view) override;

private:
    bool m_atUnit;
    bool m_lotsFilled = false, m_piecesFilled = false;
    dropdownlst* m_quality;
    dropdownlst* m_marka;
    dropdownlst* m_unit = nullptr;
    dropdownlst* m_party;
    dropdownlst* m_lot;
    dropdownlst* m_piece;
    QCheckBox* m_partyWise;
    QCheckBox* m_pieceWise;
    xmlobj m_rep;
};

class stk_cost_unitpartyqltlgr_lot : public LotLedgerScreen {
    Q_OBJECT
public:
    explicit stk_cost_unitpartyqltlgr_lot(QWidget* parent = nullptr) : LotLedgerScreen(true, parent) {}
};

class stk_cost_greysummarypartyqltlgr_lot : public LotLedgerScreen {
    Q_OBJECT
public:
    explicit stk_cost_greysummarypartyqltlgr_lot(QWidget* parent = nullptr) : LotLedgerScreen(false, parent) {}
};
