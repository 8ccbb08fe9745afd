#pragma once
// The line of job-work challans and invoices that returns a party's cloth: it names the
// inward line the cloth came in on (by its inward number), proposes what is still due on it,
// shows the party's job balance of the product and carries the last rate charged for the
// product and process charge. The inward line is never written: its balance is counted from
// the challan lines that name it.
#include "inwardlines.h"
#include "lineentry.h"

class QLabel;

class invshowprdadd_out_inward_stock : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprdadd_out_inward_stock(QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    // Leaving "Inward No": the inward line and its balance.
    void inwardLeft();
    // Leaving "Process Charge": the party's last line of the product and charge.
    void chargeLeft();
    // Leaving "Cut": the meter of the pieces.
    void cutLeft();
    // Ticking or clearing "Redyeing": the job balance of that kind.
    void redyeingChanged();
    // The refusal of "Rate Per", or empty.
    QString ratePerRefusal() const;

    qint64 recuid() const { return m_recuid; }
    QLabel* inwardCaption() const { return m_inwardCap; }

protected:
    bool loadExtras(Connection* c) override;
    bool gstTaxKinds() const override { return m_gstBook; }
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;

private:
    bool sli() const { return subtype() == u"SLI"; }
    qint64 linkSaved() const;
    // The first tax category named "JOB": the one a new line takes, whatever its product.
    qint64 jobTaxType() const;
    // A new line's product: its tax category unless a "JOB" one is there to take.
    void productTaxTypeUnlessJob();
    // The party's job balance of the chosen product: shown in `caption`, and returned.
    Decimal showJobBalanceIn(QLabel* caption, int redyeing);

    QLabel* m_inwardCap = nullptr;
    qint64 m_recuid = -99;
    int m_jobchtype = 0;
    bool m_gstBook = false;
    Decimal m_partyDisc;
};
