#pragma once
// The TDS challan line screen: one deductee's line of a challan, with the deductee's bills
// (ttdsl) that are free or held by this line in a tick list; ticked bills make the line's
// amounts and are held by the line when it is saved (saveTdsChallanLine). Hand-over: uid21 (the
// challan), euid21 (the line, 0 for a new one), crDt21 (default credit date), addmode; the
// challan entry in callFromForm1 shows the lines again after each save.
#include "decimal.h"
#include "tdschallans.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QLabel;
class QPushButton;
class clist;
class dropdownlst;
class txt;

inline const QString kTdsRemarkText = QStringLiteral("A : Lower Dediction Certificate, B : Non Deduction Certificate, Else Blank");

class tdsshowlnadd : public QDialog {
    Q_OBJECT
public:
    explicit tdsshowlnadd(QWidget* parent = nullptr);
    ~tdsshowlnadd() override;

    bool Load();
    bool cmdsave();
    // The deductee chosen (0: none), and choosing one by code (the bill list follows).
    qint64 party() const;
    void chooseParty(qint64 id);
    // Reads the bills of the deductee into the tick list, the line's own ticked.
    void buildBills();
    // Space on the bill under the cursor: ticks or unticks it and fills the amounts.
    bool toggleBill(int row);
    int billCount() const;
    QVector<qint64> tickedBills() const;
    // Leaving the bill list and leaving "TDS Rate" with no bill ticked.
    void billsLeft();
    void rateLeft();

    dropdownlst* partyList;
    clist* bills;
    txt* rateBox;
    txt* creditBox;
    txt* crDateBox;
    txt* tdsBox;
    txt* cessBox;
    txt* surchargeBox;
    txt* interestBox;
    txt* penaltyBox;
    txt* otherBox;
    txt* remarkBox;
    QCheckBox* contraBox;
    dropdownlst* contraList;
    txt* contraRemBox;
    QPushButton* btnSave;
    QPushButton* btnExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void clearLine();
    void showContra(bool on);
    Decimal amount(const txt* b) const;
    void putAmount(txt* b, const Decimal& d);

    qint64 m_challan = 0;
    qint64 m_line = 0;
    QString m_crDate;
    QObject* m_host = nullptr;
    QLabel* m_contraRemCaption = nullptr;
};

void registerTdsshowlnaddScreen();
