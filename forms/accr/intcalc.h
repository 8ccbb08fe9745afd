#pragma once
// Interest statements: the method chooser, the interest screen of an account or of every
// account of a schedule or an account group (product-wise two-sided, Mahajani, "Fifo"), and
// the agency's bill-to-bill interest. Each run stores the rate and credit days it used on the
// account master, where the user may change accounts.
#include "decimal.h"
#include "intmethods.h"
#include "reportmenu.h"
#include "reportscreen.h"
#include <QVector>

class QCheckBox;
class QComboBox;
class dropdownlst;
class txt;

// "Product Wise", "Mahajani", "Fifo": each opens the interest screen on its method.
class intcalc_mode : public ReportMenu {
    Q_OBJECT
public:
    explicit intcalc_mode(QWidget* parent = nullptr);

protected:
    bool beforeOpen(const ReportButton& row) override;
};

// One row of the party list (`MASINTLST`).
struct IntAccount {
    QString name, add1, city, pan;
    qint64 id = 0, id_msch = 0, id_magm = 0;
    Decimal intrate, opbal;
    int crday = 0;
};

class intcalc : public ReportScreen {
    Q_OBJECT
public:
    explicit intcalc(QWidget* parent = nullptr);
    ~intcalc() override;

    // The method the next interest screen opens on (the chooser's step before it opens).
    static void setNextMethod(bool fifo, bool mahajani);

    void setFifo(bool fifo) { m_fifo = fifo; }
    bool isFifo() const { return m_fifo; }
    // Ticking sets the days in a year to 360 and locks it; unticking to 365 and unlocks it.
    void setMahajani(bool on);
    bool isMahajani() const { return m_mahajani; }

    dropdownlst* partyList() const { return m_party; }
    dropdownlst* scheduleList() const { return m_sch; }
    dropdownlst* groupList() const { return m_agm; }
    txt* rateBox() const { return m_rate; }
    txt* crdayBox() const { return m_crday; }
    txt* crdayRevBox() const { return m_crdayRev; }
    txt* daysBox() const { return m_nodyear; }
    QComboBox* lessCrDays() const { return m_lessCr; }
    QComboBox* addDay() const { return m_addDay; }
    QComboBox* updateMaster() const { return m_intupd; }
    QCheckBox* scheduleTick() const { return m_isSch; }
    QCheckBox* groupTick() const { return m_isAgm; }
    QCheckBox* summaryTick() const { return m_summary; }
    QCheckBox* onlyAnkTick() const { return m_onlyAnk; }
    QCheckBox* newPageTick() const { return m_newPage; }

    // The party list's leave step: the account's rate and credit days into the boxes.
    void partyLeft();
    void scheduleLeft();
    void groupLeft();
    // Loads the party list again, keeping the chosen account.
    void reloadParties();
    const QVector<IntAccount>& accounts() const { return m_accounts; }

protected:
    Outcome run(bool view) override;

private:
    struct Read {
        Decimal opening;
        QVector<IntEntry> lines;
        bool empty = true;
    };
    const IntAccount* chosen();
    void copyFromAccount(const IntAccount& a);
    IntParams params(const IntAccount& a, const Decimal& rate) const;
    bool readAccounts(const QVector<qint64>& ids, QHash<qint64, Read>* out);
    bool storeOne(const IntAccount& a);
    bool storeAll(const QVector<const IntAccount*>& sel);
    QString firstTitle(bool summary, bool leadingBlank) const;
    Outcome single(const IntAccount& a);
    Outcome all();

    dropdownlst* m_party;
    dropdownlst* m_sch;
    dropdownlst* m_agm;
    txt* m_rate;
    txt* m_crday;
    txt* m_crdayRev;
    txt* m_nodyear;
    QComboBox* m_lessCr;
    QComboBox* m_addDay;
    QComboBox* m_intupd;
    QCheckBox* m_isSch;
    QCheckBox* m_isAgm;
    QCheckBox* m_summary;
    QCheckBox* m_onlyAnk;
    QCheckBox* m_newPage;
    bool m_fifo = false;
    bool m_mahajani = false;
    QVector<IntAccount> m_accounts;
    QHash<qint64, QString> m_bookType;   // BkCodeList
};

// One row of the agency statement (`IntData`).
struct AgIntRow {
    QString bn, bndt;
    QDate duedate;
    Decimal dramt, recamt;
    QString recdate;
    int intdays = 0;
    bool hasDays = false;
    Decimal intamt, intrec, discamt, tdsamt;
};
struct AgOlgr {
    QString bn, bndt, date;
    Decimal amt, intr, disc, tds;
};
// The matching of receipts to bills and the interest of each row.
QVector<AgIntRow> agencyInterestRows(const QVector<AgOlgr>& bills, const QVector<AgOlgr>& receipts, const QDate& from, int crday,
                                     const Decimal& rate, int nodyear);

class ag_intcalc : public ReportScreen {
    Q_OBJECT
public:
    explicit ag_intcalc(QWidget* parent = nullptr);
    ~ag_intcalc() override;
    dropdownlst* partyList() const { return m_party; }
    txt* rateBox() const { return m_rate; }
    txt* crdayBox() const { return m_crday; }
    txt* daysBox() const { return m_nodyear; }
    void partyLeft();

protected:
    Outcome run(bool view) override;

private:
    dropdownlst* m_party;
    txt* m_rate;
    txt* m_crday;
    txt* m_nodyear;
};

void registerIntcalcScreens();
