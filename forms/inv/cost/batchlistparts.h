#pragma once
// Parts that the process batch screens share: a read-only grid over a local result set, the framed
// value box, the entries' number box and caption-pair area, and the page "Batch/Bill of Material
// Tally" with the tally lines of the shown batch beside their recipe side and the six totals.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class mygrid;
class txt;

struct BatchGridCols {
    QStringList fields, headings;
    QString widths;
};
// The grid shows `alias` with those columns, on its first row.
void bindBatchGrid(mygrid* g, const QString& alias, const BatchGridCols& c);
// A framed, right-aligned value box.
QLabel* batchValueBox(QWidget* parent, const char* name);
// A framed label of an entry, right-aligned when asked.
QLabel* batchFramedLabel(QWidget* parent, bool right = false);
// A number box of `digits` before the point and `decimals` after it.
txt* batchNumberBox(QWidget* page, const QString& name, int digits, int decimals, bool readOnly = false);
// An area named `name` for caption and box pairs, added to `v`.
QWidget* batchPairArea(QWidget* page, QVBoxLayout* v, const QString& name);

class BatchTallyPage : public QWidget {
public:
    // The rows go to the local result set `set` (a print routine may read it).
    BatchTallyPage(const QString& set, QWidget* parent);
    ~BatchTallyPage() override;
    // The tally lines (type 4) of batch `uid` in the lines table `lines`, 0: none shown; false
    // when the read failed, and then none are shown.
    bool fill(const QString& lines, qint64 uid);

    mygrid* grid;
    // BOM qty, BOM amount, batch qty, batch amount, diff. amt, diff. qty.
    QLabel* totals[6];

private:
    QString m_set;
};
