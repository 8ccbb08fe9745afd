#pragma once
// The recipe of a colour or chemical compound: a dated header naming the compound, then its
// consumption lines. The recipe's base quantity follows its lines.
#include "plainrecipeentry.h"

class maschembomadd : public PlainRecipeEntry {
    Q_OBJECT
public:
    explicit maschembomadd(QWidget* parent = nullptr);
    dropdownlst* compoundList;

protected:
    QString title() const override { return QStringLiteral("Colour/Chemical Bill of Material"); }
    QString savedText() const override { return QStringLiteral("Header Data Saved Enter Consumption Detail"); }
    bool showHeader() override;
    bool headerChecks() override;
    PlainRecipeHeader typedHeader() const override;
    void lookupsRead() override;
};
