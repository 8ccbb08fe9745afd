#pragma once
// The agent order-book quick reports: one engine (agent, party and product filters, the order
// lines of the period with the challan lines made from them here or in every listed firm, bales
// counted afresh, the register type) under six members that differ in caption, order of rows and
// how they write: the party-wise and quality-wise registers of one agent, their summaries by
// quality, party and rate, and the register and summary of all agents by quality.
#include "orderbaleframe.h"

class QButtonGroup;

class quickagentorders : public OrderBaleFrame {
    Q_OBJECT
public:
    enum class Member { AgentParty, AgentQualityParty, AgentPartySummary, AgentQualityPartySum, AgentPartyQualitySum,
                        AllQualityAgentParty };
    explicit quickagentorders(Member member, QWidget* parent = nullptr);

    dropdownlst* agents() const { return m_agents; }
    QCheckBox* agentWiseTick() const { return m_agentWise; }
    QCheckBox* summaryTick() const { return m_summary; }
    QButtonGroup* registerType() const { return m_kind; }
    // The order-book statement of the current choices.
    QString querySql() const;

    // An order line with its bales (first of its rows).
    struct Line {
        qint64 euid = 0, party = 0, agent = 0;
        QString slno, date, bn, bdate, desa, product, party_name, city, agent_name;
        Decimal price, ordered, despatched, cancelled, due;
    };
    // The kept order lines of the current choices, nothing written; Failed and Empty as run's.
    Outcome gather(QVector<Line>* kept);

protected:
    Outcome run(bool view) override;


private:
    bool agentLimited() const;
    QString subtitle() const;
    void startQuick(const QStringList& headings, bool landscape, const QString& title);
    void writeTotal(int labelCol, const QString& label, int firstCol, const Decimal& b, const Decimal& d, const Decimal& c);
    void writeGrand(int labelCol, int firstCol, const Decimal& b, const Decimal& d, const Decimal& c, bool footer);
    void writeAgentParty(const QVector<Line>& lines);
    void writeQualityParty(const QVector<Line>& lines);
    void writeAgentSummary(const QVector<Line>& lines, bool qualityFirst);
    void writeAllRegister(const QVector<Line>& lines);
    void writeAllSummary(const QVector<Line>& lines);

    Member m_member;
    dropdownlst* m_agents = nullptr;
    QCheckBox* m_agentWise = nullptr;
    QCheckBox* m_summary = nullptr;
    QButtonGroup* m_kind = nullptr;
};

// The six members under their module paths.
void registerQuickAgentOrderScreens();
