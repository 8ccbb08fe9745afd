#pragma once
// Cloth stock entries: the list of one book and stock stage (invshowgrey_cse) on the header list
// base, read-only, one entry at a time; and the entry (invshowgrey_cse_add) on the
// header-and-lines entry base, whose header carries the despatch to a unit with its next stage and whose
// lines come from the line screens of invshowgrey_cse_prd. The rows and their saves are
// data/sales/clothstock.
#include "clothstock.h"
#include "headerlinesentry.h"
#include "headerlist.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class dropdownlst;
class mygrid;
class txt;

class invshowgrey_cse : public HeaderListBase {
    Q_OBJECT
public:
    explicit invshowgrey_cse(QWidget* parent = nullptr);
    ~invshowgrey_cse() override;

    // Takes the book and stage, reads them and moves to the stage's last entry.
    void Load();
    void showVoucher() override;
    // "Add (F2)", "Edit (F3)", "Del (F4)"; false when refused, answered No or failed.
    bool addEntry();
    bool editEntry();
    bool deleteEntry();
    // The finds; false after their message when nothing matched.
    bool findByDate();
    bool findByRefNo();
    bool findBySlno();
    // The advanced search with option 1, 2 or 3; the print screen; the settle screen.
    void advancedSearch(int option);
    void print();
    bool settle();

    bool fieldShown(const QString& field) const { return m_board.shown(field); }
    qint64 stage() const { return m_stage; }
    txt* findDate;
    txt* findRefNo;
    txt* findSlno;
    QCheckBox* retGoods;
    QPushButton* btnFindDate;
    QPushButton* btnFindRefNo;
    QPushButton* btnFindSlno;
    QPushButton* btnAdvance;

protected:
    QString commandMenu() const override { return m_menuid; }
    bool eventFilter(QObject* watched, QEvent* e) override;
    QString entryModule() const override { return QStringLiteral("forms\\inv\\invshowgrey_cse_add"); }
    void entryOpening(HandOver& h, bool add) override;

private:
    void totals();
    bool showStageMatch(const QString& match, const QString& notFound);
    void notFound(const QString& text) const;
    qint64 m_stage = 0;
    bool m_batchwise = false, m_costcenter = false;
};

class invshowgrey_cse_add : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    explicit invshowgrey_cse_add(QWidget* parent = nullptr);

    // Takes the hand-over values, the stage and the book; false when they cannot be read.
    bool Load();
    // The opening steps: the stored entry, or the proposals of a new one.
    void valfill() override;
    // "Save": the checks, then the header; a new entry asks for its first line.
    bool cmdsave();
    void escape();

    // LineScreenHost
    QString headerBillNo() const override;
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    // The line screen a new or edited line opens in, by the company's mode and the stage.
    QString lineScreen() const;

    txt* dateBox;
    txt* serialBox;
    dropdownlst* partyList;
    txt* refNoBox;
    txt* refDateBox;
    QCheckBox* retGoodsBox;
    QComboBox* dispatchBox;
    dropdownlst* stageList;
    txt* remarkBox;
    txt* remarkbBox;
    QLabel* balesLabel;
    QLabel* pcsLabel;
    QLabel* meterLabel;

protected:
    QString lineScreen(bool) const override { return lineScreen(); }
    void prepareLineScreen(HandOver& h, bool edit) override;
    bool removeLine(qint64 euid) override;
    int storedLineCount() const override;
    HeaderFate dropHeaderWithoutLines() override;

private:
    void buildControls();
    void totals();
    qint64 branch() const;
    CseContext context() const { return {m_costcenter, m_batchwise}; }

    qint64 m_stage = 0;
    bool m_batchwise = false, m_costcenter = false;
    qint64 m_proposedSlno = 0;
};

void registerClothStockScreens();
