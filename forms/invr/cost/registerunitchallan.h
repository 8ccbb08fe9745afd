#pragma once
// "Unit Challan Register": the unit challans of one process unit over a period, pending, billed
// or all, by date or by goods-of party, in two styles: style 1 with each line's process charge,
// the marks of a missing or mismatched inward grey line and a summary per charge; style 2 with
// each line's pieces split by source and destination and a summary per goods-of party.
#include "reportscreen.h"
#include "xmlobj.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class dropdownlst;

namespace unitchallan {
// The mark after a style-1 process name: "*" when the inward grey line is gone, "*+" when it
// is of another product, marka or party; nothing for a line issued from none.
QString inwardMark(qint64 recuid, bool found, bool differs);
} // namespace unitchallan

class registerunitchallan : public ReportScreen {
    Q_OBJECT
public:
    explicit registerunitchallan(QWidget* parent = nullptr);
    ~registerunitchallan() override;

    dropdownlst* unitList() const { return m_unit; }
    QComboBox* registerType() const { return m_type; }
    QCheckBox* partyTick() const { return m_partyTick; }
    dropdownlst* partyList() const { return m_party; }
    QButtonGroup* order() const { return m_order; }
    QSpinBox* styleBox() const { return m_style; }
    QCheckBox* autofit() const { return m_autofit; }
    // The challans of a run with their lines, names and inward grey lines, in the register's order.
    QString selectionSql(int style) const;
    // The register's cells without writing the workbook: false when nothing was selected or the
    // read was refused (the user has been told).
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    Outcome draw();
    dropdownlst* m_unit;
    QComboBox* m_type;
    QCheckBox* m_partyTick;
    dropdownlst* m_party;
    QButtonGroup* m_order;
    QSpinBox* m_style;
    QCheckBox* m_autofit;
    xmlobj m_rep;
};

void registerUnitChallanRegister();
