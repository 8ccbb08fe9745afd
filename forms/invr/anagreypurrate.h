#pragma once
// The party/quality/rate grey register: one line per bill, quality and rate of the grey and
// yarn books, with rate and quality totals where the rate or quality changes.
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;
class dropdownlst;

class anagreypurrate : public ReportScreen {
    Q_OBJECT
public:
    explicit anagreypurrate(QWidget* parent = nullptr);
    // The group-wise twin: one grey book and one quality group, the bill amount for the bales,
    // the average rate, and the summary by quality and rate.
    anagreypurrate(bool grouped, QWidget* parent);
    ~anagreypurrate() override;

    dropdownlst* bookList() const { return m_book; }
    QCheckBox* bookTick() const { return m_bookWise; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* dateTick() const { return m_dateWise; }
    dropdownlst* groupList() const { return m_group; }
    QCheckBox* summaryTick() const { return m_summary; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    Outcome draw();
    Outcome drawSummary();
    QString groupPrefix() const;
    bool m_grouped = false;
    dropdownlst* m_group = nullptr;
    QCheckBox* m_summary = nullptr;
    dropdownlst* m_book;
    QCheckBox* m_bookWise;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_dateWise;
    xmlobj m_rep;
};

void registerGreyPurchaseRateScreens();
