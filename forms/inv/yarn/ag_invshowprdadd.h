#pragma once
// The yarn agency's line entry: one line of an agency invoice, note or order with its weight,
// rate, cash-discount percentage and its own transport, insurance and cartage. A configured
// screen of the line-entry base; its amounts are the pure function below. An order (PZR) line
// shows and writes no charges and keeps its supplied pieces.
#include "decimal.h"
#include "lineentry.h"

#include <QHash>
#include <QString>

struct AgencyLineInput {
    Decimal weight, rate, tpt, insu, cart, othless;
    // The line's tax category: its kind (ftype) and rates.
    QString taxKind;
    Decimal strate, cst;
    // Taken off the gross when not 0 (the line against order dues; the plain line keeps it
    // only as a figure).
    Decimal cashDiscount;
};

struct AgencyLineAmounts {
    Decimal gross;      // weight x rate, less the cash discount when given; unrounded
    Decimal othadd;     // transport + insurance + cartage
    Decimal net;        // gross - other less + other add
    Decimal tax;        // on the gross, two decimals, for categories of kind T only
    Decimal cost;       // (net + tax) / weight, two decimals; 0 at weight 0
};

// The amounts of a line. The three charge rates enter none.
AgencyLineAmounts agencyLineAmounts(const AgencyLineInput& in);

class ag_invshowprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit ag_invshowprdadd(QWidget* parent = nullptr);
    // The plain screen's configuration, which its variants change.
    static LineEntryConfig agencyConfig();
    QVector<SaveCheck> saveChecks() override;
    // The amounts as the fields stand.
    AgencyLineAmounts amounts() const;
    // The voucher header's tax category and the payment term's cash-discount percentage.
    qint64 headerTaxType() const { return m_headerTax; }
    Decimal termDiscount() const { return m_termDisc; }

protected:
    ag_invshowprdadd(const LineEntryConfig& config, QWidget* parent);
    // The figures the amounts are worked out from, as the fields stand.
    virtual AgencyLineInput lineInput() const;
    // The checks of product, tax category and pieces, in that order.
    QVector<SaveCheck> lineChecks();
    // Whether the charges and their rates are written into the line row.
    virtual bool writesCharges() const { return !orderLine(); }
    bool loadExtras(Connection* c) override;
    QString taxSide() const override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;

    bool orderLine() const { return subtype() == u"PZR"; }
    Decimal taxStrate(qint64 category) const { return m_taxes.value(category).strate; }
    Decimal taxCst(qint64 category) const { return m_taxes.value(category).cst; }

private:
    struct TaxCategory {
        QString kind;
        Decimal strate, cst;
    };
    QHash<qint64, TaxCategory> m_taxes;
    qint64 m_headerTax = 0;
    Decimal m_termDisc;
};

void registerAgInvshowprdaddScreen();
