#pragma once
// The purchase bills of out-of-state parties in a period, by party or by tax category, on which
// the C form or VAT 47 form number of each bill is fed (F3 opens forminvadd).
#include <QDialog>

class QCheckBox;
class clist;
class date;
class dropdownlst;

class forminv : public QDialog {
    Q_OBJECT
public:
    explicit forminv(QWidget* parent = nullptr);
    ~forminv() override;
    // "Show": lists the bills; false (nothing listed) when a tax-category listing has no category.
    bool showBills();
    // F3: the entry for the current bill, then the list again standing on the same bill.
    void feed();
    int rowCount() const;
    qint64 currentUid() const;
    bool chooseUid(qint64 uid);

    date* range() const { return m_range; }
    QCheckBox* partyWise() const { return m_partyWise; }
    QCheckBox* taxWise() const { return m_taxWise; }
    dropdownlst* parties() const { return m_parties; }
    dropdownlst* taxCats() const { return m_taxCats; }
    clist* bills() const { return m_list; }

private:
    void list();
    bool m_vat47 = false;
    date* m_range = nullptr;
    QCheckBox* m_partyWise = nullptr;
    QCheckBox* m_taxWise = nullptr;
    dropdownlst* m_parties = nullptr;
    dropdownlst* m_taxCats = nullptr;
    clist* m_list = nullptr;
};
