#pragma once
// "Stock Summary of Goods At Process (Third party)": quality by quality, the grey pieces lying
// with outside processors at the start of the period, despatched to them and come back into the
// folding units during it, for fresh goods or for re-dyeing and re-finishing goods. Every branch
// counts.
#include "reportscreen.h"
#include "xmlobj.h"

class QCheckBox;

class stkprocbal : public ReportScreen {
    Q_OBJECT
public:
    explicit stkprocbal(QWidget* parent = nullptr);
    QCheckBox* redyeing() const { return m_redye; }
    const xmlobj& report() const { return m_rep; }

protected:
    Outcome run(bool view) override;

private:
    QCheckBox* m_redye;
    xmlobj m_rep;
};

void registerProcessThirdPartyScreen();
