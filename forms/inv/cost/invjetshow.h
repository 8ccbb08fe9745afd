#pragma once
// The dyeing batches of one jet and jigger unit, one batch card at a time: header, marka lines,
// jet and jigger lines with their costs, stepping through the unit's batches of the branch and
// year, three searches, and Add, Edit and Delete (the delete gives the batch's pieces back to
// the grey lines and removes its summary and despatch, in one transaction).
#include "recipecost.h"
#include "voucherlist.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QTabWidget;
class mygrid;
class txt;

class invjetshow : public VoucherList {
    Q_OBJECT
public:
    explicit invjetshow(QWidget* parent = nullptr);
    ~invjetshow() override;

    // Opening: the unit from the hand-over, the last batch shown.
    void Load();
    void showVoucher() override;
    bool addBatch();
    bool editBatch();
    bool deleteBatch();
    void printBatch();
    void advanceSearch();
    bool searchBatch();
    bool searchSerial();
    bool searchDate();
    // Esc: "Exit This Form".
    void askExit();
    // Left through Exit or Esc answered Yes only.
    void reject() override {}

    qint64 unit() const { return m_unit; }
    bool cardEmpty() const { return m_invuid <= 0; }

    QLabel *heading, *redyeing, *ddyeing;
    QLineEdit *dateBox, *slnoBox, *batchBox, *thanBox, *cutBox, *meterBox, *pmwBox, *weightBox, *productBox, *chartBox, *colourBox,
        *markaBox, *godownBox;
    mygrid *markaGrid, *jetGrid, *jigGrid, *tallyGrid;
    QTabWidget* pages;
    QWidget *jetPage, *jigPage;
    struct PageBoxes {
        QLineEdit *total, *perThan, *perMeter, *pdate, *machine, *contractor;
    };
    PageBoxes jetBoxes, jigBoxes;
    QLineEdit *totalCost, *perThanCost, *perMeterCost;
    QLineEdit* tallyTotals[6];
    QLineEdit* srchno;
    txt* srchdate;
    QPushButton *btnSearchBatch, *btnSearchSerial, *btnSearchDate, *btnAdvance;

protected:
    QString commandMenu() const override { return QStringLiteral("procbatch"); }

private:
    PageBoxes pageBoxes(QWidget* page, const QString& prefix);
    // The lines of `type` into `set` and `grid`; their amount, and the first line's process
    // date, machine and contractor on the page.
    Decimal fillPage(int type, const QString& set, mygrid* grid, const PageBoxes& boxes);
    // The first batch, in the navigator's order, matching `where`; "Not Found" when none.
    bool findFirst(const QString& where);
    qint64 m_unit = 0;
    QString m_unitName;
    QDate m_shownDate;
    QString m_shownBatch;
    qint64 m_shownSlno = 0;
};

void registerJetBatchList();
