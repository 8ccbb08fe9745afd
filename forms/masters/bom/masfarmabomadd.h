#pragma once
// The farmatex recipe ("Farmatex Bill of Material") of a marka: the cloth it is stated for and
// its colour and chemical lines, with the cost per than and per meter. Any number of recipes
// may name one marka and date.
#include "plainrecipeentry.h"

class masfarmabomadd : public PlainRecipeEntry {
    Q_OBJECT
public:
    explicit masfarmabomadd(QWidget* parent = nullptr);

    void markaLeft();
    // Meters and weight from than, cut and weight per meter.
    void calculator();

    dropdownlst* markaList;
    QLabel* qualityLabel;
    txt *thanBox, *cutBox, *meterBox, *pmwBox, *weightBox;
    QLabel *totalCost = nullptr, *perThan = nullptr, *perMeter = nullptr;

protected:
    QString title() const override { return QStringLiteral("Farmatex Bill of Material"); }
    QString savedText() const override { return QStringLiteral("Header Data Saved Enter Farmatex Chemical Data"); }
    bool showHeader() override;
    bool headerChecks() override;
    PlainRecipeHeader typedHeader() const override;
    void totalsShown(const Decimal& amount, const Decimal& qty) override;
    void lookupsRead() override;

private:
    Decimal m_amount;
    qint64 m_product = 0;
};
