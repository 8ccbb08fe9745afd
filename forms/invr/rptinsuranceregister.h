#pragma once
// "INSURANCE REGISTER": the declaration sheet of one transit-insurance policy for a period
// (sales invoices, or grey and process-book purchases) with its opening balance, renewals and
// balance carried forward, or the sales invoices of the period without insurance.
#include "insureg.h"
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class clist;
class txt;

class rptinsuranceregister : public ReportScreen {
    Q_OBJECT
public:
    explicit rptinsuranceregister(QWidget* parent = nullptr);
    ~rptinsuranceregister() override;

    clist* policyList() const { return m_policies; }
    // Makes the policy with this uid the register's policy; false when it is not listed.
    bool choosePolicy(qint64 uid);
    qint64 policyUid() const;
    QCheckBox *nonInsurance, *greyPurchase, *partyName, *baleNos, *taxable, *oldRevise, *manual;
    QButtonGroup* dateWise;
    txt *openingBox, *serialBox;
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    void writeRegister(const InsurancePolicy& p, const InsuranceRegister& r);
    void writeNonInsurance(const InsuranceRegister& r);
    xmlobj m_rep;
    clist* m_policies;
};
