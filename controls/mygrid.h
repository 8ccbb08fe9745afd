#pragma once
// The grid whose column headings and widths are given as comma lists. Whole rows are
// selected, the current row stays highlighted without the focus, users cannot resize rows or
// columns, and only a vertical scroll bar shows.
#include <QTableView>

class RowSourceModel;

class mygrid : public QTableView {
    Q_OBJECT
public:
    explicit mygrid(const QString& name, QWidget* parent = nullptr);

    // Rows of a local result set (empty fields: all its columns).
    void setRowSource(const QString& alias, const QStringList& fields = {});
    void requery();

    int cols = -1;               // -1: my_init leaves the grid as built
    QString colsheading;
    QString colswidth = QStringLiteral("0");

    // Applies cols, colsheading and colswidth; when the widths leave room, the last column
    // grows to fill it (less 8 pixels).
    void my_init();
    // The widths my_init gives for a grid `gridWidth` wide.
    static QList<int> columnWidths(const QString& colswidth, int cols, int gridWidth);

    int currentRow() const;
    void setCurrentRow(int row);
    RowSourceModel* rowModel() const { return m_model; }

signals:
    void rowChanged(int row);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyWidths();
    RowSourceModel* m_model;
    bool m_applied = false;
};
