#pragma once
// The C form or VAT 47 form number of one purchase bill (handover(): isVat47, uid21, id_mas21);
// a number missing from the form books can be created there as issued in the same save.
#include <QDialog>

class QLineEdit;
class txt;

class forminvadd : public QDialog {
    Q_OBJECT
public:
    explicit forminvadd(QWidget* parent = nullptr);
    // "Save": true when the bill was written (the screen then closes).
    bool save();

    QLineEdit* formNo() const { return m_formno; }
    txt* issueDate() const { return m_issuedt; }
    QLineEdit* billNo() const { return m_bn; }

private:
    bool m_vat47 = false;
    qint64 m_uid = 0;
    qint64 m_mas = 0;
    QLineEdit* m_bn = nullptr;
    QLineEdit* m_formno = nullptr;
    txt* m_issuedt = nullptr;
};
