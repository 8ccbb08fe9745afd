#pragma once
// Generation of a book of consecutive form numbers of one kind (handover().isVat47).
#include <QDialog>

class QLineEdit;
class txt;

class formbookadd : public QDialog {
    Q_OBJECT
public:
    explicit formbookadd(QWidget* parent = nullptr);
    // "Generate": the checks, the question, the book in one transaction. True when written.
    bool generate();

    QLineEdit* bookNo() const { return m_bookno; }
    txt* recDate() const { return m_recdate; }
    QLineEdit* startNo() const { return m_start; }
    QLineEdit* count() const { return m_count; }

private:
    bool m_vat47 = false;
    QLineEdit* m_bookno = nullptr;
    txt* m_recdate = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_count = nullptr;
};
