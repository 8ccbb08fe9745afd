#pragma once
// The line-item entry family: one line of the sales voucher open in the voucher entry, new or
// stored, with its product and attributes, quantities, detail rows (meter, saree or bundle
// rows), price basis, rate and discount. The line screens are configurations of LineEntryBase;
// the amount calculation, the sums of the detail rows and the bundle text are pure functions.
// A save checks the line (a table of checks in order), writes the line, its detail rows, the
// last job rate and an order line's colour rows and runs the bill totals in one transaction,
// then hands back to the entry through LineScreenHost.
// Hand-over: uid21, euid21 (-9 new), bkcode21 (book id), addmode21, invItemLimit21,
// callFromForm1 (the entry).
#include "decimal.h"
#include "voucherfamily.h"
#include "msg.h"
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class LineScreenHost;
class QLabel;
class QPushButton;
class TypedWork;
class dropdownlst;
class lbl;
class mygrid;
class txt;
class Connection;
class ResultSet;
class ValueBag;

// ---- The line's figures and their calculation ------------------------------------------------

struct LineFigures {
    Decimal pcs, cut, meter, fullmeter, rate, disc, spRate;
    QString priceOn;
    bool ignoreCut = false;
    bool lessMeter = false;     // the product's islessmtr
    Decimal lessPct;            // its lessmtr
    // Worked out.
    Decimal netRate, discAmt, amount;
};

struct DetailSum {
    Decimal pcs, meter;
};

struct AmountRules {
    bool discNetPrice = false;  // the discount is taken off the rate (DISCNETPRICE)
    bool earlier = false;       // the earlier screen: no full meter, discount or special rate
    // MTRFSTCHK: filled meter rows leave Pcs and Meter as typed (they check them on Save), and
    // the meter basis prices the rows' meter total before the less-meter rule.
    bool meterCheck = false;
};

// The less-meter rule on a measured meter: full and net meter.
void applyLessMeter(LineFigures& f, const Decimal& measured);
// A typed meter taken as the net meter: the full meter that it leaves.
void fullFromNet(LineFigures& f);
// The amount calculation. `meterRows` are the sums of the meter rows (an ignore-cut line on
// meter basis), nothing when the grid is not in use.
void lineAmount(LineFigures& f, const std::optional<DetailSum>& meterRows, const AmountRules& rules);

struct MeterRow {
    Decimal pcs, meter, cut;
};
// Meter rows: pieces summed; meter summed in a job book (a row holds a total), else meter x
// pieces; rows with neither count for nothing.
DetailSum meterRowSum(const QVector<MeterRow>& rows, bool jobBook);
// Saree rows: a row with a cut gets meter = pieces x cut (in place); both summed.
DetailSum sareeRowSum(QVector<MeterRow>& rows);

struct BundleRow {
    Decimal bdl, pcs;           // bundles, pieces per bundle
};
struct BundleSum {
    Decimal pcs;
    QString text;
};
// Rows with bundles and pieces both: the pieces, and the text a row at a time.
// `pcsFirst` is PCSWINDO 2; `earlier` the earlier screen's "n BDL x m PCS " form.
BundleSum bundleSum(const QVector<BundleRow>& rows, bool fall, bool pcsFirst, bool earlier = false);

// A number of a result-set or lookup value, whatever its kind.
Decimal decimalOf(const QVariant& v);

// The bale number proposed from the last one: numeric value plus 1 right-aligned in 10.
QString nextBaleNo(const QString& last);

// ---- The screen base ------------------------------------------------------------------------

enum class LineVariant {
    Item,       // the line-item screen
    Earlier,    // the earlier, smaller line-item screen
    AmountOnly, // a note line of description, HSN/SAC, amount and tax type
    Configured, // a screen of its own fields and lists (below) whose steps are its hooks
    Memo        // a configured screen on tables the config names, without product or tax type
};

class LineEntryBase;

// A field of a configured screen: 0 text, 1 number, 2 logical, 3 date; `size` the decimals of a
// number or the length of a text. `calc`: leaving it runs the screen's computation. A number
// takes at most `digits` before the point (0: those of the line table's column of its name, a
// text no more than that column's length); `noSign` refuses a minus sign.
struct LineField {
    const char* name;
    const char* caption;
    int type = 0;
    int size = 0;
    bool shownOnly = false;
    bool calc = false;
    bool noSign = false;
    int digits = 0;
};

// A list of a configured screen over the rows of `sql` (the screen's state at each read).
struct LineList {
    const char* name;
    const char* alias;
    const char* caption;
    std::function<QString(const LineEntryBase&)> sql;
    const char* masterKind = "";
    int cols = 1;
    const char* widths = "";
};

// The columns a configured screen writes into its line row (one update by euid); columns its
// line table does not have are left out.
class LineColumns {
public:
    void put(const QString& col, const QVariant& v) { m_cols.push_back({col, v}); }
    const QVector<std::pair<QString, QVariant>>& columns() const { return m_cols; }

private:
    QVector<std::pair<QString, QVariant>> m_cols;
};

struct LineEntryConfig {
    QString objectName;
    QString caption = QStringLiteral("Item Modification Window");
    LineVariant variant = LineVariant::Item;
    int meterRows = 200;
    int bundleRows = 100;
    // A new line takes the product and packing of the party's last line in the book.
    bool lastLinePreselect = true;
    // The refusal of a "Price On" outside P, M, K and F; empty: the family's own text.
    QString priceOnRefusal;

    // Memo screens: the header and line tables.
    QString headerTable, lineTable;

    // Configured screens.
    QVector<LineField> fields;
    QVector<LineList> lists;            // placed after the fields and the tax type
    QString productSql;                 // empty: the family's product list
    int productCols = 3;
    QString productWidths = QStringLiteral("220,50,120");
    // The meter grid over meterSet() with these columns (empty: no grid).
    QStringList pieceGridFields, pieceGridHeads;
    QString priceOnLetters = QStringLiteral("PKMF");
    // A blank GSTDATE gives every voucher the GST kinds (else the earlier kinds).
    bool gstKindsWithoutDate = false;
    // The tax list offers the side's categories of every kind, whatever the date.
    bool allTaxKinds = false;
    // A new line closes the screen once the voucher holds invItemLimit21 lines.
    bool itemLimit = true;
    // A new line is inserted by the family's line statement program (with its voucher and
    // book) rather than as a bare row of its voucher.
    bool insertByLineProgram = false;
    // The statement program of that insert when it is not the family's (empty: the family's).
    QString lineProgram;

    // Item screens. MTRFSTCHK makes the meter rows a check of Pcs and Meter (a label, and the
    // first check of the save on invoices and challans).
    bool meterListCheck = false;
    // The 5 % question on every subtype (else invoices only).
    bool taxQuestionEverySubtype = false;
    // INVMTRZERO lets a zero meter pass after the notice "Zero Meter" (else silently).
    bool zeroMeterNotice = false;
    // Leaving the product of a new line takes its tax category.
    bool productTaxType = true;
    // Configured screens: leaving an enabled "cut" at 0 is refused.
    bool cutZeroRefused = true;
};

// One check of the save: when `fails` says so, `text` is shown and the save ends, the focus
// going to `focus` (null: it stays). A question lets the save go on at Yes.
struct SaveCheck {
    std::function<bool()> fails;
    std::function<QString()> text;
    QString title = msg::kError;
    msg::Icon icon = msg::Icon::Error;
    QWidget* focus = nullptr;
    bool question = false;
};

class LineEntryBase : public QDialog {
    Q_OBJECT
public:
    LineEntryBase(const LineEntryConfig& config, QWidget* parent = nullptr);
    ~LineEntryBase() override;

    // Reads the voucher, the party, the book and the lists; false when they cannot be read
    // (said why).
    bool Load();
    // What the screen does when it is shown: the subtype's controls, a new line's proposals or
    // the stored line.
    void prepare();

    // Leaving the product list; `byKey` when by Enter or Tab.
    void productLeft(bool byKey = true);
    // The amount calculation on the fields.
    void cmdAmtCal();
    // After a move in the grid in use.
    void detailMoved();
    // F6 and codes 23 and 17: between "Pcs" and the grid in use.
    void toggleDetailFocus();
    // Leaving "Bale No" on the earlier screen: the inward number looked up.
    void inwardLookup();
    // Entering "Pcs" on an order line: the colour rows.
    void pcsEntered();
    // The check of a field with its own rule: the refusal, or empty.
    QString fieldRefusal(const txt* box) const;
    // A new line's tax type from its product's category, when the list offers it (else the list
    // keeps its choice, none included); true when taken.
    bool takeTaxType(qint64 category);

    // "Save". False when refused or the server refused a statement (shown; nothing stays).
    bool save();
    virtual QVector<SaveCheck> saveChecks();

    // ---- State ----
    qint64 invuid() const { return m_invuid; }
    qint64 euid() const { return m_euid; }
    bool addMode() const { return m_addmode; }
    QString subtype() const { return m_subtype; }
    int bookKind() const { return m_bktype; }
    const VoucherFamily& family() const { return m_family; }
    qint64 party() const { return m_party; }
    Decimal jobBalance() const { return m_jobbal; }
    const LineEntryConfig& config() const { return m_config; }
    bool isJobBook() const { return m_bktype == 2; }
    // Which grid is in use: 0 bundle rows, 1 meter rows, 2 saree rows.
    int detailGrid() const { return m_grid; }
    // The ignore-cut flag: the product's (or the stored line's) when the grid is chosen; a
    // screen may set it apart from the grid shown (the grid follows only the product).
    bool ignoreCut() const { return m_ignoreCut; }
    void setIgnoreCut(bool on) { m_ignoreCut = on; }

    // ---- Controls (object names as the screen's) ----
    txt* box(const QString& name) const;
    Decimal number(const QString& name) const;
    void setNumber(const QString& name, const Decimal& v);
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& v);
    dropdownlst* product() const { return m_prd; }
    dropdownlst* taxType() const { return m_stc; }
    dropdownlst* chart() const { return m_chart; }
    dropdownlst* packing() const { return m_pack; }
    dropdownlst* comp() const { return m_comp; }
    dropdownlst* stamp() const { return m_stamp; }
    dropdownlst* contractor() const { return m_cont; }
    mygrid* meterGrid() const { return m_mtrGrid; }
    mygrid* sareeGrid() const { return m_sareeGrid; }
    mygrid* bundleGrid() const { return m_pcsGrid; }
    QLabel* balanceLabel() const { return m_capStock; }
    QLabel* lastDetail() const { return m_lastDetail; }
    QLabel* meterCheckLabel() const { return m_meterCheck; }
    lbl* baleCaption() const { return m_baleCap; }
    QPushButton* saveButton() const { return m_save; }
    // Result sets of the grids and the colour rows.
    static QString meterSet() { return QStringLiteral("mtrtable"); }
    static QString sareeSet() { return QStringLiteral("sareetable"); }
    static QString bundleSet() { return QStringLiteral("pcstable"); }
    static QString colourSet() { return QStringLiteral("crsrColorDes"); }
    // The figures on the screen, and back.
    LineFigures figures() const;
    void setFigures(const LineFigures& f);

    // A list of the configured screen by name (null when none).
    dropdownlst* list(const QString& name) const;
    const QString& headerDate() const { return m_flhdate; }
    qint64 bookId() const { return m_bkcode; }
    LineScreenHost* host() const { return m_host; }

protected:
    // Inside the save's transaction, after the line and its detail rows: false stops the save
    // (the server's message in `error`).
    virtual bool saveExtras(Connection* c, QString* error);
    // A save that failed with `error` (everything rolled back): true when the screen showed it
    // in its own words; otherwise it is shown as the server's message.
    virtual bool showRefusal(const QString&) { return false; }

    // ---- Hooks of configured screens ----
    // An item screen's proposeLine, loadLine and showForSubtype run after the base's own step,
    // and its lineColumns add to (or replace) the columns the base writes.
    // After the voucher and book are read, before the lists load: false stops (said why).
    virtual bool loadExtras(Connection*) { return true; }
    // The configured fields' digits, lengths and sign rules against the line table's columns.
    void applyFieldRules();
    // "S" sales or "P" purchase categories in the tax list.
    virtual QString taxSide() const;
    // The refusal of a line without a tax category: it names the missing GST date when the
    // GST categories of the line's side exist but cannot be offered without one.
    QString taxCategoryRefusal() const;
    // The save check of the tax category box, with that refusal and the box as its focus.
    SaveCheck taxCategoryCheck();
    // The save check of "Price On" by the box's own rule (a blank one included), when the screen has it.
    SaveCheck priceOnCheck();
    // A new line's tax type: `proposed` (the current line's or the book's) when the list offers
    // it, else the category of the proposed `product` (the current line's), else none; true when
    // one is chosen. Leaving that product again keeps it.
    bool proposeTaxType(qint64 proposed, qint64 product);
    // A new line's product left: another product takes its category or none; the same product
    // again keeps what was proposed or the clerk chose. Editing keeps the line's.
    void productTaxType();
    // The first category of the tax list whose name holds `part` (a job book's), 0 when none.
    qint64 taxTypeNamed(const QString& part, Qt::CaseSensitivity cs) const;
    // GST kinds (A, B, C) in the tax list, else the earlier ones: by the voucher date and GSTDATE.
    virtual bool gstTaxKinds() const;
    // The keys (Tab and Enter) go through `controls` in this order; a list is entered at its
    // typing box.
    void setKeyOrder(const QList<QWidget*>& controls);
    virtual void proposeLine() {}
    virtual void loadLine() {}
    virtual void showForSubtype() {}
    virtual void productChosen() {}
    virtual void computeLine() {}
    virtual void piecesMoved() {}
    virtual void prepareNextLine() {}
    virtual void lineColumns(LineColumns&) {}
    // The line's detail rows, inside the save's transaction.
    virtual bool writeLineDetails(Connection*, QString*) { return true; }
    // Shows or hides a control with its caption (hidden ones are disabled too).
    void showControl(const QString& name, bool shown);
    void setCaption(const QString& name, const QString& caption);
    void setBookKind(int kind) { m_bktype = kind; }
    const QString& uniq() const { return m_uniq; }
    QVariant productValue(const char* col) const;
    // A list's id and a column of its row. While a save runs each list is read (seleval) once:
    // nothing changes it between its checks and its statements.
    qint64 listId(dropdownlst* d) const;
    QVariant listValue(dropdownlst* d, const QString& col) const;
    bool filling() const { return m_filling; }
    // The stored line (euid) read into the local set `name`, on its row; null when it is not
    // there or the read failed (said).
    ResultSet* storedLine(const QString& name) const;
    // The colour screen over colourSet(); the number of pieces it leaves is summed by the
    // caller. None by default.
    virtual void editColours() {}
    bool selectOn(const char* setting) const;
    // The voucher's header row (invflh by uid) into `head`, by lower-case column names; false
    // when the server refused the read (said).
    bool readHeaderRow(Connection* c, QVariantMap* head) const;

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
public:
    // Esc and Exit: on a line typed and not saved the clerk is asked first.
    void reject() override;
protected:

private:
    void buildControls();
    void fillLists();
    void proposeNew();
    void loadStored();
    void applyVisibility();
    void chooseGrid();
    void blankDetails();
    void lastDetails();
    void showJobBalance();
    void compEntered();
    void stampLeft();
    void nextLine();
    bool writeLine(Connection* c, QString* error);
    // A row of the meter or saree grid as the save writes it.
    struct GridRow {
        MeterRow m;
        QString colour, design;
    };
    QVector<GridRow> gridRowsOf(const QString& set) const;
    // The amount calculation over the meter rows already read (null: read them when needed).
    void amountFrom(const QVector<MeterRow>* meterRows);
    bool writeDetails(Connection* c, QString* error, const QVector<GridRow>& gridRows);
    bool writeJobRate(Connection* c, QString* error);
    bool writeColours(Connection* c, QString* error);
    QString proposedBale(bool allBranches, bool followSetting) const;
    bool writeConfigured(Connection* c, QString* error);
    // One update of the line row by euid: the columns `cols` from `bag` (each as col + "1"). An
    // edit first locks the stored line and refuses when it is gone or no longer the one loaded.
    bool updateLine(Connection* c, QString* error, ValueBag& bag, const QStringList& cols);
    // The stored line row as one text (every column); `found` false when there is none.
    bool storedLine(Connection* c, bool lock, QString* text, bool* found, QString* error) const;
    bool listRead(dropdownlst* d) const;
    bool isOrderLine() const { return m_subtype == u"PZR"; }
    bool configured() const { return m_config.variant == LineVariant::Configured || m_config.variant == LineVariant::Memo; }
    // MTRFSTCHK on a screen that honours it, with the meter rows in use.
    bool meterCheckOn() const;
    // The meter rows' than total and net meter total (the less-meter rule applied).
    DetailSum netMeterTotals(const QVector<MeterRow>& rows) const;
    void showMeterCheck(const DetailSum& net);
    bool invoiceOrSlip() const { return m_subtype == u"SLI" || m_subtype == u"SIP"; }
    QVector<MeterRow> meterRowsOf(const QString& set) const;
    QVector<BundleRow> bundleRows() const;
    mygrid* gridInUse() const;

    LineEntryConfig m_config;
    LineScreenHost* m_host = nullptr;
    VoucherFamily m_family;
    qint64 m_invuid = 0, m_euid = -9, m_bkcode = 0, m_party = 0, m_mstamp = 0;
    int m_bktype = 0, m_itemLimit = 0, m_grid = 0;
    qint64 m_taxProduct = 0;   // the product the tax type was last taken for: leaving it again keeps that
    bool m_addmode = true;
    bool m_ignoreCut = false;
    bool m_prepared = false;
    bool m_filling = false;        // the screen refills its grids
    bool m_bundlesCounted = false; // the bundle rows have given the pieces
    bool m_jobBalRead = false;     // a balance was read (ok or not)
    bool m_jobBalOk = true;
    QString m_subtype, m_flhdate;
    Decimal m_masinvdisc;
    Decimal m_jobbal = Decimal(-9999999);
    QString m_uniq;
    QString m_loadedLine;          // the edited line row as loaded (storedLine)
    bool m_lineRefused = false;    // the save was refused for another desktop's change of the line

    TypedWork* m_work = nullptr;   // what was typed since the line was filled or saved
    dropdownlst *m_prd = nullptr, *m_stc = nullptr, *m_chart = nullptr, *m_pack = nullptr, *m_comp = nullptr,
                *m_stamp = nullptr, *m_cont = nullptr;
    mygrid *m_mtrGrid = nullptr, *m_sareeGrid = nullptr, *m_pcsGrid = nullptr;
    QLabel* m_capStock = nullptr;
    QLabel* m_lastDetail = nullptr;
    QLabel* m_meterCheck = nullptr;
    DetailSum m_meterHeld;         // the meter rows' totals as last worked out
    lbl* m_baleCap = nullptr;
    QPushButton *m_save = nullptr, *m_exit = nullptr;
    QMap<QString, QWidget*> m_captions;
    QMap<QString, dropdownlst*> m_lists;
    bool m_saving = false;
    mutable QVector<dropdownlst*> m_listsRead;   // during a save
};
