#pragma once
// Parts that the process batch lists share: a read-only grid over a local result set, the framed
// value box, and the page "Batch/Bill of Material Tally" with the tally lines of the shown batch
// beside their recipe side and the six totals.
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class mygrid;

struct BatchGridCols {
    QStringList fields, headings;
    QString widths;
};
// The grid shows `alias` with those columns, on its first row.
void bindBatchGrid(mygrid* g, const QString& alias, const BatchGridCols& c);
// A framed, right-aligned value box.
QLabel* batchValueBox(QWidget* parent, const char* name);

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
