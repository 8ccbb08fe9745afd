#pragma once
// What the outstanding screens (dueshow3 and its members, the multi-firm screen) share: the
// filter list over FilterMas chosen by its id, the command row, their check boxes and the grid
// bound to OUTPUT with the headings of the mode.
#include <QString>
#include <QVector>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QWidget;
class dropdownlst;
class mygrid;

struct DueGridColumn {
    QString heading;
    int width;
};

// The drop-down list of the filter entries: `load` fills FilterMas, `leave` takes the choice.
dropdownlst* dueFilterList(QWidget* parent, const std::function<void()>& load, const std::function<void()>& leave);
// Show, Next, Refresh Data, Print and Exit (which rejects the screen), right-aligned in a row.
QBoxLayout* dueCommands(QDialog* screen, const std::function<void()>& show, const std::function<void()>& next,
                        const std::function<void()>& refresh, const std::function<void()>& print);
QCheckBox* dueTick(QWidget* parent, const char* name, const QString& caption);
// The grid on OUTPUT with these columns; the first line current when there are lines.
void bindDueGrid(mygrid* grid, const QVector<DueGridColumn>& cols, bool found);
