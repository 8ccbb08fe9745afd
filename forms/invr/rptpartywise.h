#pragma once
// The party-wise reports of received grey and job lines (L.R.) and of goods despatched to
// processors (G.D.): one flow with two variants as data (books, lines, the status test, the
// link columns, the quality), in detail or as a summary by quality; and the G.D. reports menu.
#include "reportmenu.h"
#include "reportscreen.h"

class QButtonGroup;
class QCheckBox;
class dropdownlst;

class rptgd : public ReportMenu {
    Q_OBJECT
public:
    explicit rptgd(QWidget* parent = nullptr);
};

class PartyWiseReport : public ReportScreen {
    Q_OBJECT
public:
    explicit PartyWiseReport(bool gd, QWidget* parent = nullptr);
    ~PartyWiseReport() override;
    QButtonGroup* status() const { return m_status; }    // 1 due, 2 done, 3 all
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* parties() const { return m_party; }
    QCheckBox* groupTick() const { return m_groupTick; }
    dropdownlst* groups() const { return m_group; }
    QCheckBox* cutTick() const { return m_cut; }
    QCheckBox* summaryTick() const { return m_summary; }

protected:
    Outcome run(bool view) override;

private:
    QString selectionSql(bool summary) const;
    bool m_gd;
    QButtonGroup* m_status;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_groupTick;
    dropdownlst* m_group;
    QCheckBox* m_cut;
    QCheckBox* m_summary;
};

class rptlrpartywise : public PartyWiseReport {
    Q_OBJECT
public:
    explicit rptlrpartywise(QWidget* parent = nullptr) : PartyWiseReport(false, parent) {}
};

class rptgdpartywise : public PartyWiseReport {
    Q_OBJECT
public:
    explicit rptgdpartywise(QWidget* parent = nullptr) : PartyWiseReport(true, parent) {}
};

void registerPartyWiseScreens();
