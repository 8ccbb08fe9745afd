#pragma once
// The master lists whose rows are documents with lines (the process recipes): a MasterListBase
// whose detail panel shows the highlighted row's header and its lines in grids, read again
// whenever the row changes, and whose Del asks "Are You Sure to Delete " with the row's name
// ("Confirmation") and removes the row with its lines (DeleteForm::Own).
#include "masterbase.h"

class QTabWidget;
class mygrid;

class ListDetailMasterBase : public MasterListBase {
    Q_OBJECT
public:
    explicit ListDetailMasterBase(const MasterDef& def, QWidget* parent = nullptr);
    ~ListDetailMasterBase() override;

protected:
    // Pages of line grids on the next row of the detail panel.
    QTabWidget* addLinePages(const QString& name);
    // A grid on a new page of `pages` (its parent, with a vertical layout), showing the first `cols` columns of the local set `set`.
    mygrid* addLinesGrid(QTabWidget* pages, const QString& caption, const QString& name, const QString& set, int cols,
                         const QString& headings, const QString& widths);
    // Reads `sql` into the grid's set and shows it from its first line; false after the server's
    // message (the grid is then empty).
    bool fillLines(mygrid* grid, const QString& sql);
    // The detail of the highlighted row (nothing highlighted: an empty list).
    virtual void showDetail() = 0;
    // Deletes row `id` with its lines; false after its message.
    virtual bool removeRow(qint64 id) = 0;

    void rowChanged() override { showDetail(); }
    // Edit does nothing on an empty list.
    bool mayEdit() override { return rowCount() > 0; }
    void deleteOwn() override;

private:
    struct Grid {
        mygrid* grid;
        QString set;
        QStringList fields;
        int cols;
        QString headings, widths;
    };
    QVector<Grid> m_grids;
};
