#pragma once
// The FIFO outstanding with ageing of one schedule's accounts: the creditors' screen
// (rptpurcrdfifo) and the debtors' (rptmasfifolgr_os), one screen configured by what differs.
#include "fifoageing.h"
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class btn;
class dropdownlst;
class txt;

// What differs between the two screens.
struct FifoAgeingKind {
    const char* module;
    const char* caption;
    bool rcvbl;             // debtors: bills are debits, the schedules of debsch
    const char* asOnLabel;
    bool paymentDate;       // "Payment Upto"
    bool advanceOption;     // "Advance Payment Only"
    const char* title;      // followed by the schedule's name
    bool sevenColumnSummary;
    int cityWidth;
};
const FifoAgeingKind& creditorsFifoAgeing();
const FifoAgeingKind& debtorsFifoAgeing();

class rptfifoageing : public QDialog {
    Q_OBJECT
public:
    explicit rptfifoageing(const FifoAgeingKind& kind, QWidget* parent = nullptr);
    ~rptfifoageing() override;

    // View: the run, written and opened; false (with the server's words said) when a
    // statement failed.
    bool cmd12();
    AgeingRun runOptions() const;
    AgeingOption option() const;
    qint64 schedule() const;
    QString scheduleName() const;

    dropdownlst* scheduleList() const { return m_list; }
    txt* box(const QString& name) const;
    QCheckBox* summaryOnly() const { return m_sumonly; }
    QButtonGroup* options() const { return m_excess; }
    const FifoAgeingKind& kind() const { return m_kind; }

    void done(int r) override;

private:
    void loadSchedules();
    bool write(const AgeListing& l, const AgeingRun& run, bool summary);

    const FifoAgeingKind& m_kind;
    dropdownlst* m_list = nullptr;
    txt *m_date = nullptr, *m_paydate = nullptr, *m_ag1 = nullptr, *m_ag2 = nullptr, *m_ag3 = nullptr;
    QButtonGroup* m_excess = nullptr;
    QCheckBox* m_sumonly = nullptr;
    bool m_closed = false;
};

void registerFifoAgeingScreens();
