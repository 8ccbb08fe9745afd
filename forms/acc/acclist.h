#pragma once
// Helpers the account screens share.
#include <QString>
#include <QVariant>
#include <Qt>
#include <functional>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class btn;
class clist;
class dropdownlst;
class lst;

// The 0-based row of the local result set `cursor` whose `column` (`id`) is `id`; -1 when none. One local
// query, so a list of many thousand accounts is not read row by row.
int rowOfId(const QString& cursor, qint64 id, const QString& column = QStringLiteral("id"));
// The rows of the local result set `cursor` (0 when it is not open), and a column of its 0-based
// `row` (invalid outside its rows): what the book lists read of their current row.
int cursorRows(const QString& cursor);
QVariant cursorValue(const QString& cursor, int row, const QString& column);
// Shows the first `columns` columns of `cursor` in `list`, reading the rows once.
void showRows(lst* list, const QString& cursor, int columns);
// Reads `sql` on the company connection into `cursor` (a refusal is shown) and shows its first
// `columns` columns in `list`.
void listRows(lst* list, const QString& sql, const QString& cursor, int columns);
// The list box of an account screen: one column for each of the comma-separated
// `headings`, of the `widths` given.
clist* columnList(QWidget* parent, const QString& widths, const QString& headings);
// The account picker: every account by name (name, first address line, city) in the local
// result set `cursor`; `chosen` gets the id of each account picked.
dropdownlst* accountPicker(QWidget* parent, const QString& cursor, std::function<void(qint64)> chosen);
// The top row of an account list: "Account" and its picker, the rest of the row free.
QHBoxLayout* accountRow(QWidget* parent, dropdownlst* pick);
// The body of an account list screen under the window title as heading.
QVBoxLayout* listScreenBody(QDialog* screen);
// A box that only shows a value: read-only, never focused, `width` wide.
QLineEdit* shownBox(const QString& name, QWidget* parent, int width, Qt::Alignment align = Qt::AlignRight);
// A command button that Enter in another box does not press.
btn* commandButton(const char* name, const QString& caption, QWidget* parent);
// Lays out a small account dialog: the window title as heading, `fields` and the buttons
// "Save & Exit" (runs `save`) and "Exit Without Save".
void layOutFieldDialog(QDialog* dialog, QGridLayout* fields, std::function<void()> save);
// A refusal of the server: logged and shown.
void serverFailure(const QString& why);
// The same for the company connection's last error.
void companyFailure();
