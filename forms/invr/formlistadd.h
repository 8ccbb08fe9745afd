#pragma once
// Add or edit one form number of the form books (handover(): isVat47, addmode21, euid21); while
// adding it stays open for the next number of the same book and lists the open form list again.
#include "masterbase.h"
#include <QPointer>

class QComboBox;
class QLineEdit;
class dropdownlst;
class txt;

class formlistadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit formlistadd(QWidget* parent = nullptr);
    void load() override;
    bool save() override;

    txt* recDate() const { return m_recdate; }
    QLineEdit* bookNo() const { return m_bookno; }
    QLineEdit* formNo() const { return m_formno; }
    QComboBox* issued() const { return m_issued; }
    dropdownlst* party() const { return m_party; }
    txt* issueDate() const { return m_issuedt; }

private:
    // The party and the issue date are open only while a VAT 47 form shows "YES".
    void applyIssued();
    bool m_vat47 = false;
    txt* m_recdate = nullptr;
    QLineEdit* m_bookno = nullptr;
    QLineEdit* m_formno = nullptr;
    QComboBox* m_issued = nullptr;
    dropdownlst* m_party = nullptr;
    txt* m_issuedt = nullptr;
    QPointer<QObject> m_list;
};
