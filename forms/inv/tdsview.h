#pragma once
// "TDS Calculated": the TDS figures of a purchase bill (the local table tmpDisp) in one grid,
// shown before they are recorded. With TDSEDITABLE the rates and amounts may be changed. The
// plain list (rates and amounts of the TDS and two cesses, then the total) keeps its total the
// sum of the three amounts; the recalculating list (TDSCALCEDIT, five rows with the bill amount
// first) works the amounts again from the bill amount and the rates when the focus comes to the
// first row. Closed by OK (Enter), Esc or the close box; the figures stay in tmpDisp.
#include <QDialog>

class mygrid;
class QPushButton;

class tdsview : public QDialog {
    Q_OBJECT
public:
    explicit tdsview(QWidget* parent = nullptr);

    mygrid* grid() const { return m_grid; }
    QPushButton* okButton() const { return m_ok; }
    bool recalculating() const { return m_recalc; }
    // What a move of the cell focus to `row` (0-based) does to the figures.
    void focusMoved(int row);

private:
    mygrid* m_grid;
    QPushButton* m_ok = nullptr;
    bool m_recalc = false;
    bool m_refreshing = false;
};

// The screen at its module path and the popup of the TDS calculation.
void registerTdsView();
