#pragma once
// The contra register of one cash or bank book: its entries with the accounts of other cash
// and bank books, receipts and payments side by side.
#include "reportscreen.h"

class QLineEdit;
class txt;

class recpaycnt : public ReportScreen {
    Q_OBJECT
public:
    explicit recpaycnt(QWidget* parent = nullptr);
    txt* lastPageBox() const { return m_lastPage; }

protected:
    Outcome run(bool view) override;

private:
    qint64 m_book;
    txt* m_lastPage;
    QLineEdit* m_count;
};

// The register stops once it holds this many rows (title and heading rows counted).
inline constexpr int kContraRowLimit = 5000;
