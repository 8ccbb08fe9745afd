#pragma once
// Lookups of master rows on entry screens: a dropdownlst over the rows of one query, and the
// account lookup that every screen choosing an account uses.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class dropdownlst;

// A lookup of the rows of `sql` (id, then the shown columns, name first) on an entry screen,
// `cols` of them shown at `colwidth`; with a master kind, F2 and F3 open that master's entry
// screen and the rows are read again. The result set `alias` goes with the control.
dropdownlst* entryLookup(QWidget* parent, const QString& name, const QString& alias, const QString& sql,
                         const QString& masterKind = {}, int cols = 1, const QString& colwidth = {});
// The same over a query made each time the rows are read (it follows other choices).
dropdownlst* entryLookup(QWidget* parent, const QString& name, const QString& alias, std::function<QString()> sql,
                         const QString& masterKind = {}, int cols = 1, const QString& colwidth = {});
// The same over a query of the local engine (a screen's work tables), made each time the rows
// are read.
dropdownlst* localEntryLookup(QWidget* parent, const QString& name, const QString& alias, std::function<QString()> sql,
                              const QString& masterKind = {}, int cols = 1, const QString& colwidth = {});
// The id it shows (0 when none).
qint64 lookupId(dropdownlst* d);
// Marks the lookup's master as optional (dropdownlst::optional) and hands the lookup back, for a
// placement made in one expression.
dropdownlst* optionalMaster(dropdownlst* d);
// The lookup of a voucher entry's header: wider while it has the focus, its remembered code kept
// per company-year.
dropdownlst* voucherEntryLookup(QWidget* parent, const QString& name, const QString& alias, const QString& sql,
                                const QString& masterKind = {}, int cols = 1, const QString& colwidth = {});
// The same over a query made each time the rows are read.
dropdownlst* voucherEntryLookup(QWidget* parent, const QString& name, const QString& alias, std::function<QString()> sql,
                                const QString& masterKind = {}, int cols = 1, const QString& colwidth = {});
// The condition "id_msch in (...)" of a schedule list (ctx().debsch, ctx().crdsch); "false" when
// the list is empty.
QString schedulesCondition(const QString& list);

// The accounts (mas) by name, of the account types `atypes` only (empty: every account); F2 adds
// and F3 edits an account through the account entry screen (kind "acc"). With `noneChoice` a
// blank first row of id 0 stands for "no account".
dropdownlst* accountLookup(QWidget* parent, const QString& name, const QString& alias, const QList<int>& atypes = {},
                           bool noneChoice = false);
// Its query.
QString accountLookupSql(const QList<int>& atypes, bool noneChoice = false);

// Chooses the lookup's first row (none when it has no rows), for a screen that names it as the
// box's default.
void chooseFirst(dropdownlst* d);
// Chooses the row of `id`; nothing chosen when `id` is 0 or no row holds it (never the row the
// list remembers or its first). True when the row was chosen.
bool chooseIdOrNone(dropdownlst* d, qint64 id);
// A column of the lookup's current row; invalid when none.
QVariant lookupValue(dropdownlst* d, const QString& column);
// The same without reading seleval() first, for a caller that has just read it.
QVariant lookupRowValue(dropdownlst* d, const QString& column);
