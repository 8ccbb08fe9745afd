#pragma once
// "Invoice Printing" of a felt finishing company: the sales invoices of a date range and a range
// of bill numbers, every book and branch, each printed as text by the site's print routine
// ffswinv1 of userprg/ into bill.txt, then shown or sent to the dot-matrix printer.
#include "billrange.h"
#include <QStringList>

class ffp_invprint : public BillRangeScreen {
    Q_OBJECT
public:
    explicit ffp_invprint(QWidget* parent = nullptr);
    ~ffp_invprint() override;

    // The result sets a run hands the routine, in the order they are made.
    static QStringList routineSets();

protected:
    Outcome run(bool view) override;

private:
    void closeSets();
};

void registerFfpInvprintScreen();
