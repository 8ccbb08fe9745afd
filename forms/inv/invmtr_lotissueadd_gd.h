#pragma once
// The piece-wise issue grid of a lot-wise despatch line: the rows of the line's piece list
// (TmpPurllData), each naming a received piece of the lot's meter report by its number, with the
// pieces, meter and TP count issued from it. Every edited cell is tested against the received
// pieces read when the grid opens; Esc closes and leaves the edited list with the caller.
// Hand-over: id_mmarka21, id_mprd21, id_mas21, bksub21, addmode21, old_recuid.
#include "despatch.h"
#include <QDialog>

class QLabel;
class mygrid;

class invmtr_lotissueadd_gd : public QDialog {
    Q_OBJECT
public:
    static inline const QString kReceived = QStringLiteral("tpurll");
    // The grid's columns of the piece list.
    static const QStringList& fields();

    explicit invmtr_lotissueadd_gd(QWidget* parent = nullptr);
    ~invmtr_lotissueadd_gd() override;

    // The names and the received pieces of the list's reports; false when the server refused.
    bool Load();
    // The rule of the edited cell (row from 0, grid column); false when refused (shown, the row
    // as it was and the cursor back in the cell).
    bool cellChanged(int row, int col);

    mygrid* grid() const { return m_grid; }
    QLabel* titleLine() const { return m_title; }

private:
    IssuedPiece rowAt(int recno) const;
    void keepRow(int recno);

    mygrid* m_grid = nullptr;
    QLabel* m_title = nullptr;
    bool m_storedLine = false;
    IssuedPiece m_before;       // the current row before its edit
    int m_beforeRow = -1;
};

void registerInvmtrLotIssue();
