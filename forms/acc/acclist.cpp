/*
 * Reads account rows into named local result sets, shows them in lists and finds rows in them
 * again, and builds the widgets the account screens have in common. listRows runs the query and
 * passes the cursor name to showRows; rowOfId, cursorRows and cursorValue then work on that same
 * name. Rows count from 0 in these helpers and from 1 inside ResultSet. Failures end in
 * serverFailure, which logs and shows the reason.
 */
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "rowsource.h"
#include "sqltext.h"
#include "screenlook.h"
#include "tempfiles.h"
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

int rowOfId(const QString& cursor, qint64 id, const QString& column)
{
    ResultSet* r = rs(cursor);
    // The column name is pasted into the SQL text below and cannot be bound as a value, so
    // anything but a plain identifier is refused.
    if (!r || !r->hasColumn(column) || !isSafeIdentifier(column)) return -1;
    if (r->held()) {
        // Rows a server read keeps in memory are searched there, not copied into a local table.
        int row = 0, found = -1;
        r->forEachRow({r->columnIndex(column)}, [&](const QVariantList& v) {
            bool number = false;
            // Keeps the first match while the walk runs on to the end. The number flag matters for
            // id 0: text that is no number also converts to 0 and would match without it.
            if (found < 0 && !v[0].isNull() && v[0].toLongLong(&number) == id && number) found = row;
            ++row;
        });
        return found;
    }
    // Finds the smallest rowid that holds the id and counts the rows before it. With ids 40, 17,
    // 17 in rowids 1, 2, 3, id 17 gives MIN 2 and a count of 1, which is row 1. An id that is
    // absent gives a NULL minimum, the WHERE drops it, and the result is -1.
    const QVariant n = local::scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM %1 WHERE rowid < m.r) FROM "
                                                    "(SELECT MIN(rowid) AS r FROM %1 WHERE %3 = %2) m WHERE m.r IS NOT NULL")
                                         .arg(r->table(), QString::number(id), column));
    return n.isValid() && !n.isNull() ? n.toInt() : -1;
}

int cursorRows(const QString& cursor)
{
    ResultSet* r = rs(cursor);
    return r ? r->rowCount() : 0;
}

QVariant cursorValue(const QString& cursor, int row, const QString& column)
{
    ResultSet* r = rs(cursor);
    if (!r || row < 0 || row >= r->rowCount()) return {};
    return r->valueAt(row + 1, column);
}

void showRows(lst* list, const QString& cursor, int columns)
{
    ResultSet* r = rs(cursor);
    // With no such cursor an empty one is created, so the list still has a source to show.
    if (!r) r = local::create(cursor, {});
    // A list that already shows this cursor is only requeried and keeps its columns; the `columns`
    // argument counts only when the row source is set anew.
    if (list->rowModel()->alias().compare(cursor, Qt::CaseInsensitive) == 0 && list->rowModel()->columnCount() > 0) list->requery();
    else list->setRowSource(cursor, r->columnNames().mid(0, columns));
}

void listRows(lst* list, const QString& sql, const QString& cursor, int columns)
{
    Connection* c = Connection::get(ctx().compcn);
    // A failed read is reported, yet the list is still refreshed from whatever the cursor holds.
    if (!c || c->query(sql, cursor) < 0) companyFailure();
    showRows(list, cursor, columns);
}

clist* columnList(QWidget* parent, const QString& widths, const QString& headings)
{
    auto* box = new clist(QStringLiteral("clist1"), parent);
    // One column more than there are commas: seven headings have six. A heading therefore cannot
    // contain a comma itself.
    box->setColnos(int(headings.count(u',')) + 1);
    box->setColwdth(widths);
    box->setColhdng(headings);
    return box;
}

dropdownlst* accountPicker(QWidget* parent, const QString& cursor, std::function<void(qint64)> chosen)
{
    dropdownlst* p = entryLookup(parent, QStringLiteral("lstaccount"), cursor,
                                 QStringLiteral("SELECT name, add1, city, id FROM mas ORDER BY name, id"), {}, 3,
                                 QStringLiteral("250,200,150"));
    p->getwidth = 620;
    p->getheight = 260;
    p->lostwidth = 380;
    p->setMinimumSize(380, 24);
    p->onInterchange = [p, cursor, chosen = std::move(chosen)] {
        // The cursor is looked up by name at each pick, so no pointer to an older result set is
        // kept. currentRecord() counts from 1, and anything lower means nothing is chosen.
        ResultSet* r = rs(cursor);
        const int rec = p->currentRecord();
        if (r && rec >= 1) chosen(r->valueAt(rec, QStringLiteral("id")).toLongLong());
    };
    return p;
}

btn* commandButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new btn(QString::fromLatin1(name), parent, caption);
    b->setAutoDefault(false);
    return b;
}

void serverFailure(const QString& why)
{
    createlog(why);
    msg::serverError(why);
}

void companyFailure()
{
    // The connection may be missing altogether, in which case a fixed text stands in for its last
    // error.
    Connection* c = Connection::get(ctx().compcn);
    serverFailure(c ? c->lastError() : QStringLiteral("no company connection"));
}

QHBoxLayout* accountRow(QWidget* parent, dropdownlst* pick)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new lbl(QStringLiteral("lblaccount"), parent, QStringLiteral("Account")));
    row->addWidget(pick);
    row->addStretch(1);
    return row;
}

QVBoxLayout* listScreenBody(QDialog* screen)
{
    // The heading is made from the window title, so a screen must set its title before calling
    // this.
    QVBoxLayout* body = headedBody(screen, screenHeading(screen->windowTitle(), screen));
    body->setContentsMargins(14, 10, 14, 12);
    return body;
}

QLineEdit* shownBox(const QString& name, QWidget* parent, int width, Qt::Alignment align)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(align);
    b->setFixedWidth(width);
    return b;
}

// The result of `save` is not looked at here: the callback has to close the dialog itself when it
// succeeds. The title must be set beforehand, as it becomes the heading.
void layOutFieldDialog(QDialog* dialog, QGridLayout* fields, std::function<void()> save)
{
    auto* saveBtn = commandButton("cmdsave", QStringLiteral("Save && E&xit"), dialog);
    auto* quit = commandButton("cmdquit", QStringLiteral("Exit Without Save"), dialog);
    QObject::connect(saveBtn, &QPushButton::clicked, dialog, std::move(save));
    QObject::connect(quit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(saveBtn);
    bar->addWidget(quit);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 12);
    body->addLayout(fields);
    body->addLayout(bar);
    auto* main = new QVBoxLayout(dialog);
    main->setContentsMargins(1, 1, 1, 1);
    main->addWidget(screenHeading(dialog->windowTitle(), dialog));
    main->addLayout(body);
}
