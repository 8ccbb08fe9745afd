#pragma once
// "Party Wise Sales Analysis": the party pick table with its ticks (masAliaTmp, shown through
// masList), the product list (prdlist), the firm list (MixFirmLists) and the seven report types
// with the options each shows. "View" sets the period values and runs the chosen type: the
// party-product statement (1), the party's bills handed to a dispatch letter (4, 6), the
// monthly summary's screen (5) and every party's net sales (7).
#include "addlesstext.h"
#include "agentanalyses.h"
#include "coverletter.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class dropdownlst;

// A party of the pick table.
struct PartyPick {
    qint64 id = 0;
    QString name, city, add1, add2;
};

// What the party-product statement (type 1) reads.
struct PartyProductRun {
    QDate from, to;
    QVector<PartyPick> parties;         // in name order
    const FirmList* firms = nullptr;    // "Mix Firm": every firm of the list, matched by name and city
    qint64 productId = 0;               // "Product Wise": the product (0: every product)
    QString productName;
    Decimal productCut;
};
// The selection of one firm in the combined read: the lines of the chosen parties (by name and
// city) grouped by party name, city, product name and cut.
QString partyProductFirmSql(const PartyProductRun& run, const Firm& f);
// Reads the lines in one statement and writes the party blocks with their totals into `rep`
// (not yet shown). Failed: the server's words were shown.
AnalysisOutcome partyProductReport(xmlobj& rep, const PartyProductRun& run);

// The bill-wise lists (types 2 and 3): their columns by type and ticked options, and the page.
struct BillWiseOptions {
    int type = 2;
    bool specialRate = false;   // "Print Special Rate"
    bool marka = false;         // "Print Marka/L.R Details"
    bool orderDetails = false;  // "Order Details"
};
struct BillWiseColumn {
    enum class When { Always, SpecialRate, Marka, OrderDetails, TypeTwo };
    const char* heading;
    const char* field;          // the report row's field it shows
    const char* headingStyle;   // empty: the writer's
    When when;
};
// Every column the lists know, in print order.
const QVector<BillWiseColumn>& billWiseColumnTable();
// The columns a run prints: 11 of every list, type 2's remark and "Add/Less", 1 for the special
// rate, 5 for the marka and lorry receipt, 4 for the order details.
QVector<BillWiseColumn> billWiseColumns(const BillWiseOptions& o);
// The marka columns turn the page landscape with 33 lines; otherwise portrait with 51.
void billWisePage(xmlobj& rep, const BillWiseOptions& o);

// What the bill-wise lists read.
struct BillWiseRun {
    QDate from, to;
    QVector<PartyPick> parties;         // in name order
    const FirmList* firms = nullptr;    // "Mix Firm"
    qint64 productId = 0;               // "Product Wise"
    QString productName;
    Decimal productCut;
    bool challan = false;               // "Detail From Packing Slip/Challan"
    bool goods = false;                 // "Goods Detail"
    bool qualityOrder = false;          // "Quality Wise Order", else "Date+Bale no Wise Order"
    BillWiseOptions columns;
};
// The line statement of one firm (f null: the working firm, `place` its place in the list).
QString billWiseFirmSql(const BillWiseRun& run, const Firm* f, int place);
// Reads the lines in one statement and each firm's sundries in one more, and writes the party
// blocks into `rep` (not yet shown). Failed: the server's words were shown.
AnalysisOutcome billWiseReport(xmlobj& rep, const BillWiseRun& run);

class rptsalespartywise : public ReportScreen {
    Q_OBJECT
public:
    explicit rptsalespartywise(QWidget* parent = nullptr);
    ~rptsalespartywise() override;

    static QStringList typeCaptions();
    int reportType() const;
    void setReportType(int type);

    dropdownlst* partyList() const { return m_parties; }
    dropdownlst* productList() const { return m_products; }
    QListWidget* typeList() const { return m_type; }
    QCheckBox* tick(const QString& name) const;
    QGroupBox* optionsBox() const { return m_options; }
    QWidget* orderRow() const { return m_orderRow; }
    QButtonGroup* orderChoice() const { return m_order; }
    xmlobj& report() { return m_rep; }
    // What the last letter was handed (types 4 and 6).
    const CoverLetterInput& lastLetter() const { return m_letter; }

protected:
    Outcome run(bool view) override;

private:
    using Party = PartyPick;
    void typeChanged();
    QVector<Party> tickedParties() const;
    bool highlightedParty(Party* out) const;
    Outcome partyProduct();
    Outcome billWise(int type);
    Outcome dispatchLetter(bool second);
    Outcome allParties();

    dropdownlst* m_parties;
    dropdownlst* m_products;
    QListWidget* m_type;
    QCheckBox *m_productWise, *m_packingSlip, *m_marka, *m_specialRate, *m_orderDetails, *m_goods, *m_printDirect;
    QGroupBox* m_options;
    QWidget* m_orderRow;
    QButtonGroup* m_order;
    xmlobj m_rep;
    CoverLetterInput m_letter;
};

void registerPartyWiseSales();
