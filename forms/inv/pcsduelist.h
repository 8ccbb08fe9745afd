#pragma once
// The pending list of an order-linked challan line: the party's open order lines of a product
// in the result set ilnsLinePcsDue, at most one of them ticked "#", with type-ahead by order
// number into the search field "Search in List".
#include "clist.h"
#include "decimal.h"
#include <functional>

class QLineEdit;

class PcsDueList : public clist {
    Q_OBJECT
public:
    static inline const QString kCursor = QStringLiteral("ilnsLinePcsDue");

    PcsDueList(QLineEdit* search, QWidget* parent);

    // Reads the list again; `drawnOn` is the order line the edited line drew on (ticked and
    // current when listed). A refused read shows the statement and keeps the rows.
    void build(qint64 party, qint64 product, qint64 drawnOn);
    // The ticked row's euid, its ordered pieces as shown and issued pieces; 0 when none.
    qint64 tickedLine(Decimal* ordered = nullptr, Decimal* issued = nullptr) const;
    int rowCount() const;
    int currentRow() const { return list1()->currentRow(); }
    void setCurrentRow(int row) { list1()->setCurrentRow(row); }
    // Space on the current row: ticks or unticks it unless another row is ticked. Calls
    // `onToggle` with the row's euid and whether it is now ticked.
    bool toggleCurrent();
    // A typed character of the type-ahead; true when a row matched.
    bool typeAhead(QChar c);
    // "Search in List" left by Enter.
    void searchFromField();

    std::function<void(qint64 euid, bool ticked)> onToggle;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int firstMatch(const QString& prefix) const;
    QLineEdit* m_search;
};
