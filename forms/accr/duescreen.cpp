/*
 * Supplies the pieces from which outstanding screens are put together: the filter list, the
 * command row, tick boxes and the binding of the grid to the OUTPUT rows. The screen passes its
 * actions in as functions, and these helpers only wire them to the widgets.
 */
#include "duescreen.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "mygrid.h"
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QStringList>

// The minimum size repeats lostwidth and lostheight, so change them together.
dropdownlst* dueFilterList(QWidget* parent, const std::function<void()>& load, const std::function<void()>& leave)
{
    auto* l = new dropdownlst(QStringLiteral("filtermas"), parent);
    l->ialias = QStringLiteral("FilterMas");
    l->codevalue = QStringLiteral("id");
    l->iorder = QStringLiteral("name");
    l->codesele = true;
    l->lostwidth = 420;
    l->lostheight = 24;
    l->getwidth = 620;
    l->getheight = 300;
    l->setMinimumSize(420, 24);
    l->onInitproc = load;
    l->onLeave = leave;
    return l;
}

// The returned row has no parent layout yet; the caller must add it to one.
QBoxLayout* dueCommands(QDialog* screen, const std::function<void()>& show, const std::function<void()>& next,
                        const std::function<void()>& refresh, const std::function<void()>& print)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const auto button = [&](const char* name, const char* caption, const std::function<void()>& run) {
        auto* b = new btn(QString::fromLatin1(name), screen, QString());
        b->setText(QString::fromLatin1(caption));
        b->setMinimumHeight(32);
        // An empty function makes the button reject the dialog, which is how Exit is made. The
        // screen is the connection's context, so the action cannot run after the screen is gone.
        if (run) QObject::connect(b, &QPushButton::clicked, screen, run);
        else QObject::connect(b, &QPushButton::clicked, screen, &QDialog::reject);
        row->addWidget(b);
    };
    button("cmdShow", "&Show", show);
    button("cmdNext", "&Next", next);
    button("cmdrefresh", "&Refresh Data", refresh);
    button("Command1", "&Print", print);
    button("cmdexit", "E&xit", {});
    return row;
}

QCheckBox* dueTick(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Call it after OUTPUT has been filled. Headings and widths are compared as joined text, so a
// change to either takes the full path. There the row source is set before my_init, which runs
// only on a grid not yet applied.
void bindDueGrid(mygrid* grid, const QVector<DueGridColumn>& cols, bool found)
{
    QStringList heads, widths;
    for (const DueGridColumn& c : cols) {
        heads << c.heading;
        widths << QString::number(c.width);
    }
    const QString heading = heads.join(u','), width = widths.join(u',');
    const QString output = QStringLiteral("OUTPUT");
    // A Show again in the same columns only reads the rows anew: one reset of the grid's model.
    if (grid->applied() && grid->cols == int(cols.size()) && grid->colsheading == heading && grid->colswidth == width
        && grid->rowModel()->alias() == output) {
        grid->reloadRows();
    } else {
        grid->cols = int(cols.size());
        grid->colsheading = heading;
        grid->colswidth = width;
        grid->setRowSource(output);
        if (!grid->applied()) grid->my_init();
    }
    // With nothing found the current row is left alone, as there may be no row 0.
    if (found) grid->setCurrentRow(0);
}
