#pragma once
// The pending list of a line drawn from source lines (a challan line's open order lines, a
// despatch line's received lines): the rows its screen's statement reads into the result set
// ilnsLinePcsDue, at most one source line ticked "#", with type-ahead by reference number into
// the search field "Search in List". The rows need the columns no (reference number), tik,
// euid (the source line), pcs and pcsr.
#include "clist.h"
#include "decimal.h"
#include <functional>

class QLineEdit;
class txt;

class PcsDueList : public clist {
    Q_OBJECT
public:
    static inline const QString kCursor = QStringLiteral("ilnsLinePcsDue");

    PcsDueList(QLineEdit* search, QWidget* parent);
    // The "Search in List" box of a screen's list: 10 characters, skipped by Tab.
    static txt* makeSearchBox(QWidget* parent);

    // The screen's statement: fills `cursor`, 1 when it worked, negative when the server
    // refused it (`statement` then holds the text).
    using Loader = std::function<int(const QString& cursor, QString* statement)>;
    // The shown columns of the rows, their heads and widths (the order lines' by default).
    void setColumns(const QStringList& fields, const QString& heads, const QString& widths);
    // Reads the list again; `drawnOn` is the source line the edited line drew on (its rows
    // ticked, the first of them current, when listed). A refused read shows the statement and
    // keeps the rows.
    void build(const Loader& load, qint64 drawnOn);
    // The ticked row's euid, its ordered pieces as shown and issued pieces; 0 when none.
    qint64 tickedLine(Decimal* ordered = nullptr, Decimal* issued = nullptr) const;
    // The first ticked row of the result set (from 1); 0 when none.
    int tickedRow() const;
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
    // Whether Space ticks at all (the order lines': not with ORDINBALES).
    std::function<bool()> canTick;
    // Whether Enter takes the current row (ticks it while no row is ticked) before moving on,
    // for a screen whose list chooses its line.
    bool enterTakes = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int firstMatch(const QString& prefix) const;
    // To the next control of the screen that takes the focus.
    void moveOn();
    QLineEdit* m_search;
    QStringList m_fields;
};
