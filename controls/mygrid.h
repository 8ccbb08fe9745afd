#pragma once
// The grid whose column headings and widths are given as comma lists. Whole rows are
// selected, the current row stays highlighted without the focus, users cannot resize rows or
// columns, and only a vertical scroll bar shows.
// A screen that lets its rows be edited calls setEditable: cells are then entered one by one,
// each edit is written into its result-set row, columns can be read-only or buttons, and the
// keyboard leads (Enter and Tab move to the next editable cell, F2 or typing edits).
#include "decimal.h"
#include <QTableView>

class RowSourceModel;

class mygrid : public QTableView {
    Q_OBJECT
public:
    explicit mygrid(const QString& name, QWidget* parent = nullptr);

    // Rows of a local result set (empty fields: all its columns).
    void setRowSource(const QString& alias, const QStringList& fields = {});
    void requery();
    // The rows read again with no row made current (as after setRowSource).
    void reloadRows();

    int cols = -1;               // -1: my_init leaves the grid as built
    QString colsheading;
    QString colswidth = QStringLiteral("0");

    // Applies cols, colsheading and colswidth; when the widths leave room, the last column
    // grows to fill it (less 8 pixels).
    void my_init();
    // Whether my_init has set the headings and widths (a new row source then keeps them).
    bool applied() const { return m_applied; }
    // The rows of `alias` in the columns cols, colsheading and colswidth give (my_init the first
    // time): a grid filled again for every voucher is reset once, its columns kept.
    void showRows(const QString& alias);
    // The widths my_init gives for a grid `gridWidth` wide.
    static QList<int> columnWidths(const QString& colswidth, int cols, int gridWidth);

    int currentRow() const;
    void setCurrentRow(int row);
    RowSourceModel* rowModel() const { return m_model; }

    void setEditable(bool on);
    bool editable() const;
    void setColumnReadOnly(int col, bool readOnly = true);
    // A column of buttons with this caption; pressing one (click, Enter or Space) emits
    // buttonClicked.
    void setButtonColumn(int col, const QString& caption);
    // The numbers a column takes (both ends included); a typed value outside is refused.
    void setColumnRange(int col, const Decimal& min, const Decimal& max);
    // Enter past the last cell of the last row adds a row only when the screen allows it.
    void setAllowAppend(bool on) { m_allowAppend = on; }
    void setCurrentCell(int row, int col);
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    int currentColumn() const;
    // Moves to the next editable (or button) cell as Enter and Tab do.
    void moveNext();
    void movePrevious();

signals:
    void rowChanged(int row);
    void cellMoved(int row, int col);          // after each move of the current cell
    void cellEdited(int row, int col);         // after an edit reached the result set
    void lastColumnEntered(int row);           // Enter or Tab in the row's last editable cell
    void buttonClicked(int row, int col);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void applyWidths();
    // cols, colsheading and colswidth onto the model and the view; `justRead` when the model was
    // reset by a read of its rows a moment ago, so a column count it has needs no second reset.
    void applyColumns(bool justRead);
    bool stopsAt(int col) const;
    bool m_allowAppend = false;
    bool m_refused = false;
    RowSourceModel* m_model;
    bool m_applied = false;
};
