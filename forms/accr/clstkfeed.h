#pragma once
// The closing-stock feed of a trial-balance build: the stock lines of the build's list in a
// grid whose values are typed over. There is no cancel: whatever the grid holds when Esc or the
// close box closes it is what the build saves.
#include <QDialog>

class mygrid;

class clstkfeed : public QDialog {
    Q_OBJECT
public:
    explicit clstkfeed(const QString& stockList, QWidget* parent = nullptr);
    mygrid* grid() const { return m_grid; }

private:
    mygrid* m_grid;
};
