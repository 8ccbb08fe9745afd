#pragma once
// Agents and salesmen: the list "Sales Man/Agent Master" with the highlighted agent's details,
// its stickers and its spreadsheet list, and the entry screen with the city, group and
// linked-account pick lists.
#include "masterbase.h"

class QCheckBox;
class QLineEdit;
class dropdownlst;
struct ListReport;

class masagt : public MasterListBase {
    Q_OBJECT
public:
    explicit masagt(QWidget* parent = nullptr);
    ~masagt() override;
    // The sticker rows of the highlighted agent in `masSelected` (one per sticker), then the
    // layout labels\agtmaster over them: the print dialog, or a preview in the main window.
    bool printSticker(bool preview);
    // The rows printSticker prints, left in `masSelected` (the caller closes it).
    int fillStickerRows();
    // "List in Excel": the workbook's file in `file`.
    bool listInExcel(QString* file = nullptr);
    static ListReport excelReport();
    QLineEdit* stickersBox() const { return m_stickers; }
    // The detail panel's box of a column (txt<column>), or its lock box.
    QLineEdit* detail(const QString& column) const;
    QCheckBox* detailLock() const { return m_lock; }

protected:
    void rowChanged() override;

private:
    QLineEdit* m_stickers;
    QCheckBox* m_lock;
};

class masagtadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masagtadd(QWidget* parent = nullptr);
    ~masagtadd() override;
    dropdownlst* cityList() const { return m_city; }
    dropdownlst* groupList() const { return m_group; }
    dropdownlst* accountList() const { return m_account; }
    // The city the save stores (set only by leaving the city list, or read from the row).
    QString city() const { return m_cityName; }
    // Leaving "Contact Person": in Add mode the short name becomes the name.
    void contactLeft();
    // Leaving the city list: city, district, PIN and state from the chosen city.
    void cityLeft();

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    void collect(ValueBag& bag) const override;
    void afterAdd() override;

private:
    dropdownlst* m_city;
    dropdownlst* m_group;
    dropdownlst* m_account;
    QLineEdit* m_name;
    QLineEdit* m_short;
    QLineEdit* m_disct;
    QLineEdit* m_pin;
    QLineEdit* m_pstate;
    QLineEdit* m_contact;
    QString m_cityName;
};
