#pragma once
// "Stamp Master List": the stamp texts, farma and mill numbers printed on the goods of a party
// for a quality and packing, in one of three layouts: by party and quality for the ticked
// parties, by city and party for one agent, or every stamp found within a typed text.
#include "reportscreen.h"
#include "xmlobj.h"

class QComboBox;
class dropdownlst;
class txt;

class rptmasterstamp : public ReportScreen {
    Q_OBJECT
public:
    explicit rptmasterstamp(QWidget* parent = nullptr);
    ~rptmasterstamp() override;

    enum Layout { PartyQuality = 1, AgentCity = 2, StampWise = 3 };
    QComboBox* reportType() const { return m_type; }
    void setLayout(Layout l);
    dropdownlst* partyList() const { return m_parties; }
    dropdownlst* agentList() const { return m_agents; }
    txt* stampBox() const { return m_stamp; }
    const xmlobj& report() const { return m_rep; }

    // The quality cell: the product's trimmed name, a blank and, when the cut is not zero, the cut
    // with two decimals.
    static QString qualityText(const QString& product, const Decimal& cut);

protected:
    Outcome run(bool view) override;

private:
    Outcome partyQuality();
    Outcome agentCity();
    Outcome stampWise();
    bool select(const QString& sql);
    void showLayout();

    QComboBox* m_type;
    dropdownlst* m_parties;
    dropdownlst* m_agents;
    txt* m_stamp;
    QWidget* m_stampRow;
    xmlobj m_rep;
};
