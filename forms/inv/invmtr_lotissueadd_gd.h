#pragma once
// The piece-wise issue grid of a lot: the rows of the line's piece list (TmpPurllData), each
// naming a piece of the lot's meter report by its number, with the pieces, meter and TP count
// issued from it. One window with two stocks to test a left cell against: the despatch stock
// (what is left of the grey piece row, read when the grid opens) and the unit challan stock (the
// piece's balance at the unit on the challan's date, which it issues whole). A refused cell keeps
// its value and the focus; Esc or the close box closes and leaves the list with the caller.
// Hand-over: id_mmarka21, id_mprd21, addmode21; despatch id_mas21, bksub21, old_recuid; unit
// challan id_munit21, id_mas21 (goods of), date21, euid21 (the edited line).
#include "despatch.h"
#include "unitissue.h"
#include <QDialog>

class QLabel;
class mygrid;

class invmtr_lotissueadd_gd : public QDialog {
    Q_OBJECT
public:
    enum class Stock { Despatch, UnitChallan };
    static inline const QString kReceived = QStringLiteral("tpurll");
    static inline const QString kUnitChallan = QStringLiteral("forms\\inv\\invmtr_lotissueadd_puc");
    // The grid's columns of the piece list.
    static const QStringList& fields();

    explicit invmtr_lotissueadd_gd(QWidget* parent = nullptr) : invmtr_lotissueadd_gd(Stock::Despatch, parent) {}
    explicit invmtr_lotissueadd_gd(Stock stock, QWidget* parent = nullptr);
    ~invmtr_lotissueadd_gd() override;

    // The names and (despatch) the received pieces of the list's reports; false when the server
    // refused.
    bool Load();
    // The rule of the left cell (row from 0, grid column); false when refused (shown, the value
    // typed kept and the cursor back in the cell).
    bool cellChanged(int row, int col);

    Stock stock() const { return m_stock; }
    mygrid* grid() const { return m_grid; }
    // The product and marka line.
    QLabel* titleLine() const { return m_title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IssuedPiece rowAt(int recno) const;
    QString despatchCell(int col, IssuedPiece& p) const;

    Stock m_stock;
    mygrid* m_grid = nullptr;
    QLabel* m_title = nullptr;
    bool m_storedLine = false;
    UnitIssueWhere m_where;
};

void registerInvmtrLotIssue();
