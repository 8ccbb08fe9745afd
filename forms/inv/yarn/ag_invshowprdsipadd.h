#pragma once
// The yarn agency's invoice line drawn on a trading order line: the plain agency line with the
// due list of the party's open order lines of the product. The weight follows from pieces and
// weight per piece (set by the Exp/Loc letter), the cash discount is taken off the gross and
// the charges come from the company's invoice parameters. A save moves the order lines'
// supplied pieces inside the line's transaction.
#include "ag_invshowprdadd.h"
#include "decimal.h"
#include "invoicerates.h"

class PcsDueList;
class txt;

// The charges of a line from the invoice parameters, unrounded: cartage per piece, transport per
// unit of weight, insurance in per cent of the goods amount after cash discount.
struct AgencyCharges {
    Decimal cart, tpt, insu;
};
AgencyCharges agencyCharges(const Decimal& pcs, const Decimal& weight, const Decimal& goods, const InvoiceRates& rates);
// The weight per piece an Exp/Loc letter stands for; none for another letter.
std::optional<Decimal> expLocCut(const QString& letter);

class ag_invshowprdsipadd : public ag_invshowprdadd {
    Q_OBJECT
public:
    explicit ag_invshowprdsipadd(QWidget* parent = nullptr);
    ~ag_invshowprdsipadd() override;
    QVector<SaveCheck> saveChecks() override;

    PcsDueList* dues() const { return m_due; }
    txt* searchBox() const { return m_srch; }
    // Space on the due list's current row.
    void tick();
    // Leaving "Exp/Loc".
    void expLocLeft();
    qint64 chosenLine() const { return m_recuid; }
    qint64 oldLine() const { return m_oldrecuid; }
    // The charges as last worked out.
    const AgencyCharges& charges() const { return m_charges; }

protected:
    AgencyLineInput lineInput() const override;
    bool writesCharges() const override { return false; }
    void proposeLine() override;
    void loadLine() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;
    bool showRefusal(const QString& error) override;
    void showEvent(QShowEvent* e) override;

private:
    void rebuildDues(qint64 tickedLine);
    void picked(qint64 euid, bool ticked);

    PcsDueList* m_due = nullptr;
    txt* m_srch = nullptr;
    qint64 m_recuid = 0, m_oldrecuid = 0;
    Decimal m_oldpcs;
    mutable AgencyCharges m_charges;   // worked out with the amounts
    QWidget* m_refusalFocus = nullptr;
    bool m_opened = false;
};

void registerAgInvshowprdsipaddScreen();
