#pragma once
// The closing-stock feed of a trial-balance build: the stock lines of the build's list in a
// grid whose values are typed over, a line saying so and Continue. There is no cancel: whatever the grid holds when Esc or the
// close box closes it is what the build saves.
#include <QDialog>

class btn;
class mygrid;

class clstkfeed : public QDialog {
    Q_OBJECT
public:
    explicit clstkfeed(const QString& stockList, QWidget* parent = nullptr);
    mygrid* grid() const { return m_grid; }
    btn* continueButton() const { return m_continue; }

private:
    mygrid* m_grid;
    btn* m_continue;
};
