#pragma once
// The inventory check list: the menu of the missing-number checks, and the checks of a sales
// book's invoices and packing slips and of a party job-work book's reference numbers, each over
// the working financial year and every branch.
#include "missingnumbers.h"
#include "reportmenu.h"

MissingMember missingBillsMember();
MissingMember missingSlipMember();
MissingMember missingPartyJobMember();

// The menu's rows; the cost-centre checks only for a cost-centre company.
ReportMenu::Options inventoryCheckMenuOptions(bool costcenter);

class rptinvcheck : public ReportMenu {
    Q_OBJECT
public:
    explicit rptinvcheck(QWidget* parent = nullptr);
};

void registerInventoryCheckScreens();
