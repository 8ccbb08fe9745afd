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
    ~anagreypurrate() override;

    dropdownlst* bookList() const { return m_book; }
    QCheckBox* bookTick() const { return m_bookWise; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QCheckBox* dateTick() const { return m_dateWise; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    Outcome draw();
    dropdownlst* m_book;
    QCheckBox* m_bookWise;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QCheckBox* m_dateWise;
    xmlobj m_rep;
};

void registerGreyPurchaseRateScreens();
