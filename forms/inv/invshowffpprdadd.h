#pragma once
// The line of a felt finishing company's sales vouchers: one finished felt by its report,
// inward and outward numbers, the party and felt account, billed per piece.
#include "lineentry.h"

class invshowffpprdadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowffpprdadd(QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;

protected:
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
};
