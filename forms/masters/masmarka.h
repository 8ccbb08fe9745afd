#pragma once
// Markas of cost-centre companies: the list with its quality filter, two orders, panel and bulk
// water cess, and the entry that starts from the newest marka and keeps the quality of a marka
// that is in use.
#include "itemfields.h"

class QCheckBox;
class QLabel;
class QRadioButton;

class masmarka : public ItemList {
    Q_OBJECT
public:
    explicit masmarka(QWidget* parent = nullptr);
    // "Apply Filter": the list read again with the quality filter.
    void applyFilter();
    // The order: false "Marka Wise", true "Quality/Marka Wise"; the list is read again.
    void setQualityOrder(bool qualityFirst);
    bool bulkWaterCess();
    QCheckBox* qualityFilter() const { return m_useQuality; }
    dropdownlst* qualityLookup() const { return m_quality; }
    QRadioButton* orderButton(bool qualityFirst) const { return qualityFirst ? m_byQuality : m_byMarka; }
    const WaterCessPanel& cessPanel() const { return m_cess; }
    QString panelText() const;

protected:
    QString listQuery() const override;
    void rowChanged() override;

private:
    QCheckBox* m_useQuality;
    dropdownlst* m_quality;
    QRadioButton *m_byMarka, *m_byQuality;
    WaterCessPanel m_cess;
    QString m_qualityFilter;
    bool m_qualityFirst = false;
    QVector<QLabel*> m_panel;
};

class masmarkaadd : public FieldEntry {
    Q_OBJECT
public:
    explicit masmarkaadd(QWidget* parent = nullptr);
    // Leaving "Price On" or "Water Cess Charge on": true for an allowed letter.
    bool checkLetter(QLineEdit* box);
    dropdownlst* qualityLookup() const { return m_quality; }
    // An edited marka named by any table of the catalogue (its quality then stays as it is).
    bool inUse() const { return m_inUse; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    void afterAdd() override;

private:
    void showRow(ResultSet* row);
    dropdownlst* m_quality = nullptr;
    bool m_inUse = false;
};
