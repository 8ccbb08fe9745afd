#pragma once
// The order report frame: what the order registers of the order book and of the assortment book
// share. The book comes from the menu's hand-over, copied when the screen is built; the date range
// and the tick-guarded party, agent, product and chart lookups restrict the order lines; the head
// is the standard one (rows 1 to 7 print titles, panes frozen below), its second title line the
// range with the chosen agent and product (never the party).
#include "reportscreen.h"
#include "xmlobj.h"
#include <QStringList>
#include <QVector>

class QCheckBox;
class dropdownlst;
struct RawRow;

class OrderReportFrame : public ReportScreen {
    Q_OBJECT
public:
    enum Filter { Party = 1, Agent = 2, Product = 4, Chart = 8, ProductGroup = 16, City = 32 };

    bool assortment() const { return m_assort; }
    // "Order-Book" or "Assortment".
    QString bookWord() const;

    QCheckBox* partyWise() const { return m_partyTick; }
    QCheckBox* agentWise() const { return m_agentTick; }
    QCheckBox* productWise() const { return m_productTick; }
    QCheckBox* chartWise() const { return m_chartTick; }
    dropdownlst* partyList() const { return m_party; }
    dropdownlst* agentList() const { return m_agent; }
    dropdownlst* productList() const { return m_product; }
    dropdownlst* chartList() const { return m_chart; }
    QCheckBox* productGroupWise() const { return m_groupTick; }
    QCheckBox* cityWise() const { return m_cityTick; }
    dropdownlst* productGroupList() const { return m_group; }
    dropdownlst* cityList() const { return m_city; }

    // "From:" d1 " To:" d2, then the chosen agent and product.
    QString secondTitle() const;
    const xmlobj& report() const { return m_rep; }

protected:
    OrderReportFrame(const QString& name, const QString& caption, QWidget* parent);
    ~OrderReportFrame() override;
    // The tick-guarded lookups of `filters`, in the order party, agent, product, chart, as rows
    // below those the screen added before.
    void addFilters(int filters);

    // The conditions of the ticked lookups on the columns of `alias` (" AND alias.id_mas = 3 ...").
    QString filterConditions(const QString& alias) const;
    // The product group (on the product `productAlias`) and the city (the party's, by the chosen
    // city's trimmed name) when ticked.
    QString masterConditions(const QString& productAlias, const QString& partyAlias) const;
    // The dates of the range as server date text, quoted.
    QString fromText() const;
    QString toText() const;
    // The book's condition on `alias` ("alias.isassort = 1").
    QString bookCondition(const QString& alias) const;

    struct Column {
        QString heading;
        int width;
    };
    // Starts m_rep: the columns, the title lines and the standard head.
    void startReport(const QVector<Column>& columns, const QString& title, const QString& title2, bool landscape,
                     bool autofit);

    // A column of a fetched row as text.
    static QString cellText(const RawRow& r, unsigned i);

    xmlobj m_rep;

private:
    bool m_assort;
    QCheckBox* m_partyTick = nullptr;
    QCheckBox* m_agentTick = nullptr;
    QCheckBox* m_productTick = nullptr;
    QCheckBox* m_chartTick = nullptr;
    dropdownlst* m_party = nullptr;
    dropdownlst* m_agent = nullptr;
    dropdownlst* m_product = nullptr;
    dropdownlst* m_chart = nullptr;
    QCheckBox* m_groupTick = nullptr;
    QCheckBox* m_cityTick = nullptr;
    dropdownlst* m_group = nullptr;
    dropdownlst* m_city = nullptr;
};
