#pragma once
// The quality cost sheets: the list of the sheets of the working year and the sheet entry with
// its ready cost, sales cost, "Calculate Meter" and the two detail reports.
#include "costsheet.h"
#include "masterbase.h"
#include <QHash>

class QLabel;
class txt;

class tprdcost : public MasterListBase {
    Q_OBJECT
public:
    explicit tprdcost(QWidget* parent = nullptr);

protected:
    QString listQuery() const override;
    void rowChanged() override;
    bool mayEdit() override { return rowCount() > 0; }
    bool mayDelete() override { return rowCount() > 0; }
};

class tprdcostadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit tprdcostadd(QWidget* parent = nullptr);

    void load() override;
    bool save() override;
    // The steps the boxes' leave actions run.
    void cmdpcost();
    void cmdscost();
    // "Calculate Meter". False when the server refused a read (shown).
    bool cmdcalmeter();
    // The detail reports; false when nothing was written.
    bool cmdproccost();
    bool greyCostDetail();

    // The boxes by column name (grey, interest, ..., cut, smeter, procthan).
    txt* box(const QString& column) const;
    dropdownlst* groupList() const { return m_group; }
    txt* dateBox() const { return m_date; }
    QLabel* purchaseLine() const { return m_purLine; }
    QLabel* salesLine() const { return m_salLine; }
    qint64 sheetId() const { return m_id; }

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    Decimal num(const QString& column) const;
    void put(const QString& column, const Decimal& v);
    void opening();
    QString effdate8() const;
    bool detail(const QString& set, const QString& title, bool grey);

    QHash<QString, txt*> m_boxes;
    QHash<QString, Decimal> m_values;   // the boxes' values, unrounded
    dropdownlst* m_group = nullptr;
    txt* m_date = nullptr;
    QLabel* m_purLine = nullptr;
    QLabel* m_salLine = nullptr;
    qint64 m_id = 0;
    bool m_loaded = false;
    Decimal m_stockAtProcess;   // the pieces of the last calculation
    Decimal m_pieces;           // P of the last calculation (1 when none)
};

void registerQualityCostScreens();
