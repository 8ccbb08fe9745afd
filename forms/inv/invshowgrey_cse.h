#pragma once
// Cloth stock entries: the list of one book and stock stage (invshowgrey_cse) on the voucher-list
// shell, read-only, one entry at a time; and the entry (invshowgrey_cse_add) on the
// voucher-entry base, whose header carries the despatch to a unit with its next stage and whose
// lines come from the line screens of invshowgrey_cse_prd. The rows and their saves are
// data/sales/clothstock.
#include "clothstock.h"
#include "fieldboard.h"
#include "voucherentry.h"
#include "voucherlist.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class dropdownlst;
class mygrid;
class txt;

class invshowgrey_cse : public VoucherList {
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

    QString text(const QString& field) const { return m_board.text(field); }
    bool fieldShown(const QString& field) const { return m_board.shown(field); }
    mygrid* grid() const { return m_grid; }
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

private:
    void totals();
    bool showMatch(const QString& match, const QString& notFound);
    void notFound(const QString& text) const;
    QString m_menuid, m_subtype;
    qint64 m_book = 0, m_stage = 0;
    bool m_batchwise = false, m_costcenter = false;
    FieldBoard m_board;
    mygrid* m_grid = nullptr;
};

class invshowgrey_cse_add : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    explicit invshowgrey_cse_add(QWidget* parent = nullptr);
    ~invshowgrey_cse_add() override;

    // Takes the hand-over values, the stage and the book; false when they cannot be read.
    bool Load();
    // The opening steps: the stored entry, or the proposals of a new one.
    void valfill();
    // "Save": the checks, then the header; a new entry asks for its first line.
    bool cmdsave();
    void addLine();
    void editLine();
    void deleteLine();
    void escape();
    // Exit: an entry without lines is deleted; else it becomes the list's current entry.
    void cmdexit();
    void exitEntry() override { cmdexit(); }

    // VoucherEntryHost: no slips here.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_bktype; }
    QString headerBillNo() const override;
    void setCurrentLine(qint64 euid) override { m_euid = euid; }
    bool cmdcalc() override;
    void rebuildLineGrid() override;

    qint64 currentLine() const { return m_euid; }
    int lineCount() const;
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
    mygrid* grid;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QLabel* balesLabel;
    QLabel* pcsLabel;
    QLabel* meterLabel;

private:
    void buildControls();
    void enableLines(bool on);
    void totals();
    void openLineScreen(bool edit);
    qint64 branch() const;
    CseContext context() const { return {m_costcenter, m_batchwise}; }

    QString m_menuid, m_subtype;
    qint64 m_book = 0, m_stage = 0;
    int m_bktype = 0;
    bool m_batchwise = false, m_costcenter = false;
    qint64 m_euid = 0;
    qint64 m_proposedSlno = 0;
    bool m_showrun = false;
    LineButtons m_lineButtons;
};

void registerClothStockScreens();
