#pragma once
// The line screens of a cloth stock entry on the line-entry base: the plain one (product,
// pieces, lot number, meters) and, under cost-centre working, the one with marka, party, batch
// and cut (and, on a batch-wise stage, than). A new line is inserted by the lines' statement
// program; after each save the entry works out its totals and copies.
#include "lineentry.h"

class invshowgrey_cse_prd_add : public LineEntryBase {
    Q_OBJECT
public:
    // `cost`: the cost-centre screen; `batchwise`: its batch-wise stage variant (with than).
    invshowgrey_cse_prd_add(bool cost, bool batchwise, QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    bool costScreen() const { return m_cost; }

protected:
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void lineColumns(LineColumns& cols) override;
    void prepareNextLine() override;

private:
    bool m_cost, m_batchwise;
};

void registerClothStockLineScreens();
