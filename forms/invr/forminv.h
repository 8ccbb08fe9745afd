#pragma once
// The purchase bills of out-of-state parties in a period, by party or by tax category, on which
// the C form or VAT 47 form number of each bill is fed (F3 opens forminvadd).
#include <QDialog>

#include <QDate>
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class clist;
class date;
class dropdownlst;
class txt;

// The form screens' bill lists: the `uid` of a list row (from 0; 0 when none) and the row of a
// bill (-1 when not listed), in the result set `set`.
namespace formbills {
qint64 uidAt(const QString& set, int row);
int rowOf(const QString& set, qint64 uid);

// The entry page of one bill's form number: the bill's number, date and amount shown, the form
// number and its date to fill, Save and Exit; the focus starts on the form number.
struct EntryPage {
    QString heading;
    QString billNo, billDate, amount;
    QString amountName, amountCaption;
    QString formNo, formName, formCaption;
    int formLength = 12;
    QString dateName;
    QDate when;
};
struct EntryFields {
    QLineEdit* billNo = nullptr;
    QLineEdit* formNo = nullptr;
    txt* date = nullptr;
};
EntryFields buildEntry(QDialog* dialog, const EntryPage& page, std::function<void()> save);
} // namespace formbills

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
