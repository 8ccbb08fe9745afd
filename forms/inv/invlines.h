#pragma once
// The lines area of the sales voucher entry: the pages "Item Information" (the line grid in the
// layout the book asks for) and "Challans" (the challans an invoice or performa challan takes
// over), and the panel of line commands Add, Edit and Del. Lines are entered only through the
// line screens, chosen by the table lineScreenFor; the deletion and the challan selection are
// data/sales/salelines. The entry tells the area its voucher through `state` and runs the bill
// totals and enables its footer through the two call-backs.
#include "decimal.h"
#include "salelines.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class dropdownlst;
class QPushButton;
struct GridLayoutRow;
struct HandOver;
struct HostLine;
struct LineQueryOptions;
class QTabWidget;
class clist;
class mygrid;
class txt;

// The column widths of a unit despatch's line grid lot by lot, on its list and its entry.
inline constexpr const char kLotDespatchWidths[] = "150,150,80,80,60,100,250";

// What decides the line screen of a line.
struct LineScreenCase {
    QString subtype;
    int crdtype = 0;            // a note's credit type
    int busstype = 0;
    int bktype = 0;
    bool costcenter = false;
    bool chzrlselect = false;   // setting CHZRLSELECT
    bool orderSelect = false;   // the header's "Party Order Select"
    bool stampininv = false;    // setting STAMPININV
    bool istgrpt = false;       // setting IS_TGRPT
    bool inwardList = false;    // setting INWRDLST_INSIP
    bool fromOrderLine = false; // the line was made from an order line (uid_recuid not 0)
    // Consumables and godown vouchers: the voucher is dated in the GST period (on or after
    // GSTDATE, any date when it is blank) and the header's bill type (2: short detail).
    bool consumables = false;
    bool gstPeriod = false;
    int billType = 1;
    // Grey and job-work vouchers: lot-wise cost-centre working (COSTANDLOT) and the setting
    // GREYQLTFORGD.
    bool costandlot = false;
    int greyQltForGd = 0;
};
// The module path of the line screen for adding (edit false) or changing a line; the row of
// the table that chose it in `row` when given.
QString lineScreenFor(const LineScreenCase& c, bool edit, int* row = nullptr);

// The layout of the line grid, 'a' to 'h'.
// Consumables and godown vouchers ('i' to 'l') by their bill type.
char lineLayoutFor(const QString& subtype, int crdtype, int busstype, int bktype, bool costcenter, bool clrdyestk,
                   bool consumables = false, int billType = 1);
// The headings of a layout's columns.
QStringList lineLayoutHeadings(char layout);

// The voucher as the entry holds it when a command runs.
struct LineAreaState {
    VoucherFamily family;
    QString menuid;
    qint64 uid = -99;           // header
    qint64 book = 0;
    int crdtype = 0;
    bool orderSelect = false;
    qint64 party = 0;
    QDate date;
    QString billNo;
    qint64 unit = 0;            // the screen's unit (cost-centre challans)
    // Consumables and godown vouchers: the header's bill type and the voucher date, which choose
    // the grid and the line screen; the deletion asks before its refusals.
    int billType = 1;
    bool makewise = false;      // ISMAKEASK21
};

// A family whose grid, line screens and deletion are its own (the grey and job-work vouchers):
// the area asks it in their place.
class LineAreaRules {
public:
    virtual ~LineAreaRules() = default;
    // The grid of the voucher: its layout row, the query's options (with the keys the area
    // reads: euid, uid_buid, tpcs, tmeter, tamt, bale) and its headings.
    virtual const GridLayoutRow& lineLayout(LineQueryOptions* o, QStringList* heads) const = 0;
    // Notes of an amount only count neither pieces, meters nor bales.
    virtual bool amountOnly() const = 0;
    virtual LineScreenCase lineScreenCase() const = 0;
    // The family's hand-over values, set after the area's just before the line screen opens.
    virtual void handOverLine(bool edit, HandOver& h) = 0;
    virtual void lineScreenClosed(bool edit) = 0;
    // Del of line `euid` among `lines` listed: its checks, its question and the deletion; true
    // when the line went.
    virtual bool deleteLine(qint64 euid, int lines) = 0;
    // A line screen of the voucher's own, in place of the table's; empty: the table's.
    virtual QString lineScreenModule(bool /*edit*/) const { return {}; }
};

class SalesLineArea : public QWidget {
    Q_OBJECT
public:
    explicit SalesLineArea(QWidget* parent = nullptr);
    ~SalesLineArea() override;

    std::function<LineAreaState()> state;
    std::function<void()> runTotals;
    // A consumables bill's totals and posting, run inside a copy-mode tick's transaction; false
    // takes the tick back.
    std::function<bool()> totalsInTick;
    // The footer pages follow the lines: enabled with at least one line.
    std::function<void(bool)> linesPresent;
    // The entry, handed to the line screens as callFromForm1.
    QPointer<QObject> host;
    // Set for a family with its own lines; not owned.
    LineAreaRules* rules = nullptr;

    // Reads the voucher's lines into the grid, enables the commands and pages by their number
    // and selects the current line.
    void build();
    // After a header save: the line commands and the lines page open to the first line (Add
    // below the book's item limit), the Challans page when challans may be selected.
    void enableCommands(bool challansSelectable);
    void rowChanged();
    // `afterHeaderSave`: the first line the header's save opens by itself; an agency invoice
    // whose clerk answers No to drawing it from an order then opens nothing.
    void addLine(bool afterHeaderSave = false);
    void editLine();
    void deleteLine();
    // F12: between the two pages; false when the Challans page is not enabled.
    bool switchPage();
    void showItems();
    void refreshChallans();
    // Space on a challan row: billed or taken back.
    void toggleChallan(int row);
    // Process bills (grey family with challans): the party list of the Challans page and
    // "Challan in Diff. A/c", which lists another party's free challans. Built once.
    void addChallanParties();
    // The party whose free challans are listed: the chosen one with "Challan in Diff. A/c", else
    // the header's (the list is preset to it).
    qint64 challanParty(const LineAreaState& s);
    // The search box's text extended by a typed character: the first matching row is chosen.
    void typeAhead(QChar ch);
    // Enter in the search box; false (said so) when no row matches.
    bool searchEntered();

    qint64 currentLine() const { return m_euid; }
    void setCurrentLine(qint64 euid) { m_euid = euid; }
    char layout() const { return m_layout; }
    int lineCount() const { return m_lines; }
    Decimal totalPcs() const { return m_pcs; }
    Decimal totalMeter() const { return m_meter; }
    Decimal totalAmount() const { return m_amt; }
    Decimal challanPcs() const { return m_thanTotal; }
    // 1 and one more for each line whose bale differs from the line before it.
    int totalBales() const { return m_bales; }
    // The product and tax type of the line the grid stands on (all 0 when none).
    HostLine currentLineValues() const;

    QTabWidget* pages;
    mygrid* grid;
    clist* challans;
    txt* searchBox;
    QLabel* thanTotal;
    dropdownlst* invChmas = nullptr;
    QCheckBox* diffChallan = nullptr;
    QWidget* panel;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnDelete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLineScreen(bool edit, bool afterHeaderSave = false);
    void buildGrid(const GridLayoutRow& lay, const LineQueryOptions& o, const QStringList& heads);
    LineScreenCase screenCase(bool edit, bool fromOrderLine) const;
    int findChallan(const QString& prefix) const;
    void sumThan();

    qint64 m_euid = 0;
    char m_layout = 'h';
    int m_lines = 0;
    int m_bales = 1;
    Decimal m_pcs, m_meter, m_amt, m_thanTotal;
};
