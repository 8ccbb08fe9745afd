#pragma once
// The outward challan line of a felt finishing jober: each line returns felts of one job
// receipt line, found by its inward number, and counts its pieces in that line's issued pieces
// (pcsr): an edited line gives its earlier pieces back first, all in the line's transaction.
#include "inwardlines.h"
#include "lineentry.h"

class invshowprdadd3 : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprdadd3(QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    // Leaving "Inward No": the job receipt line the line returns.
    void inwardLeft();
    // Leaving "Process Charge": its rate.
    void chargeLeft();
    qint64 source() const { return m_source; }

protected:
    QString taxSide() const override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;
    bool saveExtras(Connection* c, QString* error) override;

private:
    void takeSource(const InwardLine& l);
    qint64 m_source = 0, m_oldSource = 0;
    Decimal m_oldPcs;
};
