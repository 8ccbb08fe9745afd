#pragma once
// "Meter Report": cloth meters month by month (opening, finished and grey purchases, purchase
// returns, the shortage at a percentage of the purchases, sales, sales returns, closing), and
// the mode screen "Meter Reports" that opens it or the lot meter reports of the process house.
#include "decimal.h"
#include "reportmenu.h"
#include "reportscreen.h"
#include <QDate>
#include <QVector>

class QCheckBox;
class dropdownlst;
class txt;

namespace meterreport {

// A movement: its kind, its date text (YYYYMMDD), its meters and whether it is an opening-stock
// bill (a purchase whose bill number begins with "OPE").
enum class Flow { Purchase = 1, Finished, PurchaseReturn, Sale, SaleReturn, PartyNote };
struct Movement {
    Flow kind;
    QString date;
    Decimal meters;
    bool openingBill = false;
};

struct Month {
    QString label;      // "Apr 2024"
    Decimal opening, finished, grey, purReturn, shortage, sales, salesReturn, closing;
};

// The months from the start date's to the end date's, each counting its movements from the start
// date on, the opening made of every movement before it.
QVector<Month> months(const QVector<Movement>& rows, const QDate& from, const QDate& to, const Decimal& shortage, bool groupWise);

} // namespace meterreport

class rpt_meterreport_11 : public ReportScreen {
    Q_OBJECT
public:
    explicit rpt_meterreport_11(QWidget* parent = nullptr);
    ~rpt_meterreport_11() override;

    txt* shortageBox() const { return m_shortage; }
    dropdownlst* bookList() const { return m_book; }
    QCheckBox* finishedTick() const { return m_finishTick; }
    dropdownlst* finishedBookList() const { return m_finishBook; }
    QCheckBox* groupTick() const { return m_groupTick; }
    dropdownlst* groupList() const { return m_group; }

protected:
    Outcome run(bool view) override;

private:
    // The shortage becomes the company's default when it changed; a refusal is shown.
    void storeShortage(const Decimal& s);
    txt* m_shortage;
    dropdownlst* m_book;
    QCheckBox* m_finishTick;
    dropdownlst* m_finishBook;
    QCheckBox* m_groupTick;
    dropdownlst* m_group;
};

class rpt_mtr_rptmode : public ReportMenu {
    Q_OBJECT
public:
    explicit rpt_mtr_rptmode(QWidget* parent = nullptr);
};

void registerMeterReportScreens();
