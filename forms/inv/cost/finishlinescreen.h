#pragma once
// The line screens of the trade farmatex entry: one cloth line (product, party, than) or one
// consumption line (chemical, per-drum and total weight, rate, the unit's process, contractor,
// process date), new or stored, saved with the batch's recalculation in one transaction; then
// the entry refills its grids through LineScreenHost.
// Hand-over: uid21 (batch), euid21 (line; -99 new), addmode21, unitcd21, callFromForm1 (the entry).
#include <QDialog>

class LineScreenHost;
class QLabel;
class QPushButton;
class dropdownlst;
class txt;

class FinishLineScreen : public QDialog {
    Q_OBJECT
public:
    FinishLineScreen(const QString& name, bool chemical, QWidget* parent = nullptr);
    void Load();
    // False after its message (the database as it was).
    bool cmdsave();
    void productLeft();
    void chemicalLeft();
    void amountAgain();

    const bool chemical;
    dropdownlst *productList = nullptr, *partyList = nullptr, *chemicalList = nullptr, *processList = nullptr,
                *contractorList = nullptr;
    txt *thanBox = nullptr, *pdqtyBox = nullptr, *qtyBox = nullptr, *rateBox = nullptr, *processDateBox = nullptr;
    QLabel *cutLabel = nullptr, *meterLabel = nullptr, *weightLabel = nullptr, *amountLabel = nullptr, *usedInLabel = nullptr;
    QPushButton *btnSave, *btnExit;

private:
    LineScreenHost* m_host = nullptr;
    qint64 m_uid = 0, m_euid = -99, m_unit = 0;
};

class invfershow_prd_markaadd : public FinishLineScreen {
public:
    explicit invfershow_prd_markaadd(QWidget* parent = nullptr) : FinishLineScreen(QStringLiteral("invfershow_prd_markaadd"), false, parent) {}
};
class invfershow_prd_chemadd : public FinishLineScreen {
public:
    explicit invfershow_prd_chemadd(QWidget* parent = nullptr) : FinishLineScreen(QStringLiteral("invfershow_prd_chemadd"), true, parent) {}
};
