#pragma once
// The find area of a voucher list and the matches its finds hand to the list: a row of boxes,
// each with its caption and its "Find" button, and the conditions a date box and a number box
// make; with the shown-voucher check and the step back that a list's edit and delete take.
#include "decimal.h"
#include "txt.h"
#include <QString>
#include <QVector>
#include <initializer_list>

class QGridLayout;
class QPushButton;
class QWidget;
class VoucherList;

// One box of a find area: its object name, kind and caption, and its Find button's object name.
struct FindBoxRow {
    const char* box;
    txt::Type type;
    const char* caption;
    const char* button;
};

struct FindArea {
    QGridLayout* grid = nullptr;
    QVector<txt*> boxes;            // in the rows' order
    QVector<QPushButton*> buttons;
};

// Lays the rows side by side on `page` (the list's findPage), the boxes made before the buttons
// so that the tab order runs through the boxes first. A number box takes whole numbers; number
// and text boxes are emptied on taking the focus. `freeColumns` columns are left after the last
// button for the list's own widgets before the stretch.
FindArea buildFindArea(QWidget* page, std::initializer_list<FindBoxRow> rows, int freeColumns = 0);

// The match of a date box: the vouchers of its date.
QString dateMatch(const txt* box);
// The match of a number box: the vouchers of the working year whose `column` is its number.
QString yearNumberMatch(const txt* box, const char* column);

// The rows of a shown voucher's lines in the local `lines` and the sums of their pieces
// (`pcs`) and amounts (`amount`).
struct LineSums {
    int count = 0;
    Decimal pcs, amount;
};
LineSums lineSums(const QString& lines, const char* pcs = "npcs", const char* amount = "namt");

// A voucher is shown: a uid and its head read into the local `head`.
bool headShown(const VoucherList& list, const QString& head);
// The voucher before the shown one (the shown one when it is the first), the shown one kept.
qint64 voucherBefore(VoucherList& list);
