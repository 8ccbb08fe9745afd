#pragma once
// The line of a consumables or godown voucher (and of a consumables sales invoice) on the
// line-entry base: the consumable product, its make and godown, pieces, unit, meter or weight,
// price basis and rate, payment price, tax category and rates, the amount. Four screens share
// it: the one before the GST date, the GST one (rate from the category), the general GST one
// (description, HSN/SAC, amount, tax type) and the miscellaneous sales one (product, HSN/SAC,
// amount, tax type). Godown receipts and issues show the product's stock in the voucher's
// godown (data/stock/chemstock). The save is the base's: one transaction with the entry's
// calculation.
#include "lineentry.h"

#include <QDate>

class invshowpurprdadd : public LineEntryBase {
    Q_OBJECT
public:
    enum class Kind { Earlier, Gst, GeneralGst, MiscSaleGst };
    explicit invshowpurprdadd(Kind kind = Kind::Earlier, QWidget* parent = nullptr);

    QVector<SaveCheck> saveChecks() override;
    Kind kind() const { return m_kind; }
    // The product's stock in the voucher's godown up to the voucher's date, shown in the caption.
    void showStock();

protected:
    bool loadExtras(Connection* c) override;
    QString taxSide() const override;
    bool gstTaxKinds() const override;
    void proposeLine() override;
    void loadLine() override;
    void showForSubtype() override;
    void productChosen() override;
    void computeLine() override;
    void prepareNextLine() override;
    void lineColumns(LineColumns& cols) override;

private:
    void taxLeft();
    bool godownShown() const;
    Kind m_kind;
    qint64 m_storedProduct = 0;
    qint64 m_godown = 0;
    QDate m_date;
    bool m_makeAsked = false;
};

void registerInvshowpurprdaddScreens();
