#pragma once
// The lot-wise grey meter report of one receipt line: the entry "Grey Report Modification"
// (heading, the receipt line chosen from the party's free lines, the lot number; a loop of new
// reports while adding) and its piece screen "PCS No Wise Meter Detail", an editable grid over
// the working set TmpPurllData that outlives it until the report is saved, another line is
// chosen or the entry closes. Reads and the save are data/stock/lots.
// Hand-over: uid21 (the report, -99 new), addmode21.
#include "lots.h"
#include <QDialog>

class PcsDueList;
class QLabel;
class QPushButton;
class dropdownlst;
class lbl;
class mygrid;
class txt;

class invmtr_lotrptpcsadd : public QDialog {
    Q_OBJECT
public:
    invmtr_lotrptpcsadd(const QString& lotno, QWidget* parent = nullptr);

    // "Batch Meter:" for the row (from 0) the cell moved to.
    void batchMeter(int row);
    // Enter in "TP Count" of `row`: the row after the one that gets the focus takes that row's
    // batch number when it has none.
    void carryBatch(int row);

    mygrid* grid() const { return m_grid; }
    QLabel* batchLabel() const { return m_batch; }

private:
    mygrid* m_grid;
    QLabel* m_batch;
};

class invmtr_lotrptadd : public QDialog {
    Q_OBJECT
public:
    static inline const QString kPieces = QStringLiteral("TmpPurllData");

    explicit invmtr_lotrptadd(QWidget* parent = nullptr);
    ~invmtr_lotrptadd() override;

    // The lists, then the proposal (adding) or the stored report (editing).
    void load();
    // The receipt list for the chosen party, quality and marka up to the report date.
    void refreshReceipts();
    // "Pcs Details": the working set built, the piece screen shown, the checks shown after it.
    // False without a receipt line.
    bool pcsDetails();
    // Its first and last steps apart, for a caller that edits the working set itself.
    bool buildPieces();
    void piecesClosed();
    // "Save": false when refused or failed (the screen and the working set as they were).
    bool save();

    qint64 chosenLine() const { return m_line; }
    bool adding() const { return m_adding; }

    txt* dateBox;
    txt* rptBox;
    dropdownlst* partyList;
    dropdownlst* qualityList;
    dropdownlst* markaList;
    PcsDueList* receipts;
    txt* searchBox;
    txt* bnBox;
    txt* recDateBox;
    txt* pcsBox;
    txt* meterBox;
    txt* lotBox;
    txt* wtBox;
    txt* totWtBox;
    lbl* pcsShort;
    lbl* meterDiff;
    QPushButton* pcsButton;
    QPushButton* saveButton;
    QPushButton* exitButton;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void propose();
    void picked(qint64 euid, bool ticked);
    void dropPieces();
    void totalWeight();
    LotReport typed() const;
    QVector<LotPiece> workingPieces() const;

    bool m_adding = true;
    qint64 m_uid = -99;
    qint64 m_line = -99;
    Decimal m_lineThan;
    QVector<LotPiece> m_loaded;   // the line's stored pieces when the working set was built
};

void registerLotReportEntry();
