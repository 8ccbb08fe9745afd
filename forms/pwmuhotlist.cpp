/*
 * Edits a user's hot keys in a local result set that addRow(), changeRow() and deleteRow() alter
 * without touching the server. Each of them sets m_changed, which save() clears and reject() tests
 * before the dialog is left. The menu table must be there before the menu box is filled and before
 * loadHotKeys() turns stored menu ids into captions, so the constructor sees to it first and calls
 * load() last. Grid rows count from 0 and result set rows from 1.
 */
#include "pwmuhotlist.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "menulist.h"
#include "menutable.h"
#include "msg.h"
#include "mygrid.h"
#include "resultset.h"
#include "screenlook.h"
#include "sqltext.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString hotCol(const char* n) { return QString::fromLatin1(n); }

// The caption of a menu id in the user's menu table; the id itself when it is not offered.
QString captionOf(const QString& menuid)
{
    // Both ids are trimmed and the first match wins. Without a menu table the loop is skipped and
    // the id serves as the caption.
    if (ResultSet* t = rs(kMenuTable))
        for (int i = 1; i <= t->rowCount(); ++i)
            if (t->valueAt(i, hotCol("menuid")).toString().trimmed() == menuid.trimmed())
                return t->valueAt(i, hotCol("name")).toString().trimmed();
    return menuid.trimmed();
}

} // namespace

// Three modifiers times twelve keys, less the two left out, gives 34 labels, starting with
// CTRL+F2. This exact text is stored in muhotlist and compared by keyTaken() and findText(), so
// another spelling would no longer match the stored rows.
QStringList pwmuhotlist::keyLabels()
{
    QStringList out;
    for (const char* mod : {"CTRL", "ALT", "SHIFT"})
        for (int f = 1; f <= 12; ++f) {
            const QString label = QStringLiteral("%1+F%2").arg(QLatin1String(mod), QString::number(f));
            if (label == u"CTRL+F1" || label == u"ALT+F4") continue;
            out << label;
        }
    return out;
}

pwmuhotlist::pwmuhotlist(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pwmuhotlist"));
    setWindowTitle(QStringLiteral("Create Hot List"));
    plainModalScreen(this);

    m_list = new mygrid(QStringLiteral("grdHotList"), this);
    m_list->cols = 2;
    m_list->colsheading = QStringLiteral("Key,Menu Entry");
    m_list->colswidth = QStringLiteral("110,260");
    m_list->setMinimumSize(420, 260);

    m_key = new QComboBox(this);
    m_key->setObjectName(QStringLiteral("cmbKey"));
    m_key->addItems(keyLabels());
    m_menu = new QComboBox(this);
    m_menu->setObjectName(QStringLiteral("cmbMenu"));
    enterMovesOn(m_key);
    enterMovesOn(m_menu);
    // The table is built here when it is not open yet, then looked up again, so the box simply
    // stays empty if there is still none.
    if (!rs(kMenuTable)) zavmenu();
    if (ResultSet* t = rs(kMenuTable))
        for (t->go(1); !t->eof(); t->skip()) {
            const QString id = t->text(hotCol("menuid")).trimmed();
            // An entry whose under is 0 is a top-level group; groups, separators and "hotlist"
            // cannot be given a key.
            if (t->integer(hotCol("under")) == 0 || id == kSeparatorId || id == u"hotlist") continue;
            // The menu id travels as item data: addRow() and changeRow() store it as fcd, and
            // showChosen() finds the entry by it, so two entries with the same caption stay
            // distinct.
            m_menu->addItem(t->text(hotCol("name")).trimmed(), id);
        }

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(new lbl(QStringLiteral("lblKey"), this, QStringLiteral("Key")), 0, 0);
    fields->addWidget(m_key, 0, 1);
    fields->addWidget(new lbl(QStringLiteral("lblMenu"), this, QStringLiteral("Menu Entry")), 1, 0);
    fields->addWidget(m_menu, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* add = new btn(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    auto* change = new btn(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    auto* del = new btn(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    auto* save = new btn(QStringLiteral("cmdSave"), this, QStringLiteral("&Save"));
    auto* exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (btn* b : {add, change, del, save, exit}) buttons->addWidget(b);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 12, 14, 14);
    body->setSpacing(10);
    body->addWidget(m_list, 1);
    body->addLayout(fields);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("CREATE HOT LIST"), this));
    main->addLayout(body);

    // Enter goes from the key to the menu entry and on to Save; Add, Change and Delete are
    // pressed by their access keys.
    sideCommandsByClick(this, {save->objectName(), exit->objectName()});
    connect(add, &QPushButton::clicked, this, [this] { addRow(); });
    connect(change, &QPushButton::clicked, this, [this] { changeRow(); });
    connect(del, &QPushButton::clicked, this, [this] { deleteRow(); });
    // this-> is needed because the local button pointer save hides the method of that name. A
    // failed save leaves the dialog open with its rows.
    connect(save, &QPushButton::clicked, this, [this] {
        if (this->save()) accept();
    });
    connect(exit, &QPushButton::clicked, this, &pwmuhotlist::reject);
    connect(m_list, &mygrid::rowChanged, this, [this] { showChosen(); });
    load();
}

pwmuhotlist::~pwmuhotlist()
{
    unUSE(kHotListAlias);
}

// Reads into a temporary set and copies row by row, because the caption comes from the menu table
// and not from the server. The target set is created first, so callers find its columns even when
// the read fails.
void loadHotKeys(const QString& alias)
{
    ResultSet* r = local::create(alias, {{hotCol("keylabel"), Kind::Text, 30}, {hotCol("name"), Kind::Text, 70},
                                         {hotCol("fcd"), Kind::Text, 20}});
    const QString fetched = QStringLiteral("hotkeysread");
    Connection* c = Connection::get(ctx().compcn);
    // Rows with a blank key label never reach the list, and since save() deletes all the user's
    // rows before inserting, the next save drops them for good.
    const QString sql = QStringLiteral("SELECT keylabel, fcd FROM muhotlist WHERE code = %1 AND TRIM(keylabel) <> '' "
                                       "ORDER BY id").arg(sqlq(ctx().usercd));
    if (!c || c->query(sql, fetched) < 0) {
        if (c) msg::serverError(c->lastError());
    } else if (ResultSet* f = rs(fetched)) {
        for (f->go(1); !f->eof(); f->skip())
            r->append({{hotCol("keylabel"), f->text(hotCol("keylabel")).trimmed()}, {hotCol("name"), captionOf(f->text(hotCol("fcd")))},
                       {hotCol("fcd"), f->text(hotCol("fcd")).trimmed()}});
    }
    unUSE(fetched);
}

void pwmuhotlist::load()
{
    loadHotKeys(kHotListAlias);
    m_list->setRowSource(kHotListAlias, {hotCol("keylabel"), hotCol("name")});
    m_list->my_init();
    m_list->setCurrentRow(0);
    showChosen();
}

// A stored key or menu id that the boxes do not offer leaves that box unchanged. A stored ALT+F4,
// for example, is not among the labels, so the key box keeps its previous choice.
void pwmuhotlist::showChosen()
{
    ResultSet* r = rs(kHotListAlias);
    const int row = m_list->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return;
    const int k = m_key->findText(r->valueAt(row + 1, hotCol("keylabel")).toString().trimmed());
    if (k >= 0) m_key->setCurrentIndex(k);
    const int m = m_menu->findData(r->valueAt(row + 1, hotCol("fcd")).toString().trimmed());
    if (m >= 0) m_menu->setCurrentIndex(m);
}

// exceptRow is a grid row counted from 0. changeRow() passes its own row, so keeping the same key
// is no clash: with exceptRow 2, set row 3 is skipped. addRow() passes -1, which matches no row.
// The message is shown here, so callers just return false.
bool pwmuhotlist::keyTaken(const QString& label, int exceptRow) const
{
    ResultSet* r = rs(kHotListAlias);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (i - 1 != exceptRow && r->valueAt(i, hotCol("keylabel")).toString().trimmed() == label) {
            msg::error(QStringLiteral("%1 already runs %2").arg(label, r->valueAt(i, hotCol("name")).toString().trimmed()));
            return true;
        }
    return false;
}

bool pwmuhotlist::addRow()
{
    ResultSet* r = rs(kHotListAlias);
    if (!r || m_menu->currentIndex() < 0 || keyTaken(m_key->currentText(), -1)) return false;
    r->append({{hotCol("keylabel"), m_key->currentText()}, {hotCol("name"), m_menu->currentText()},
               {hotCol("fcd"), m_menu->currentData().toString()}});
    m_changed = true;
    // The grid must reread the set before the appended row, now the last, can be chosen.
    m_list->requery();
    m_list->setCurrentRow(r->rowCount() - 1);
    return true;
}

bool pwmuhotlist::changeRow()
{
    ResultSet* r = rs(kHotListAlias);
    const int row = m_list->currentRow();
    if (!r || row < 0 || row >= r->rowCount() || m_menu->currentIndex() < 0 || keyTaken(m_key->currentText(), row))
        return false;
    // setValue() writes to the set's current row, so the set is first placed on the row chosen in
    // the grid.
    r->go(row + 1);
    r->setValue(hotCol("keylabel"), m_key->currentText());
    r->setValue(hotCol("name"), m_menu->currentText());
    r->setValue(hotCol("fcd"), m_menu->currentData().toString());
    m_changed = true;
    m_list->requery();
    m_list->setCurrentRow(row);
    return true;
}

bool pwmuhotlist::deleteRow()
{
    ResultSet* r = rs(kHotListAlias);
    const int row = m_list->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return false;
    r->go(row + 1);
    r->deleteRow();
    m_changed = true;
    m_list->requery();
    // The row below moves up, so the same index is chosen again, limited to the last row. With
    // four rows, deleting index 1 keeps 1 and deleting index 3 gives 2; deleting the only row
    // gives -1, no choice.
    m_list->setCurrentRow(std::min(row, r->rowCount() - 1));
    return true;
}

bool pwmuhotlist::save()
{
    ResultSet* r = rs(kHotListAlias);
    Connection* c = Connection::get(ctx().compcn);
    if (!r || !c) return false;
    QStringList rows;
    // Each row becomes one group of values for a single INSERT. The caption is not stored, as it
    // is looked up again on loading. Giving arg() all three texts at once fills them in one pass,
    // so a "%2" inside a value is not taken for a place to fill.
    for (int i = 1; i <= r->rowCount(); ++i)
        rows << QStringLiteral("(%1, %2, %3)").arg(sqlq(ctx().usercd), sqlq(r->valueAt(i, hotCol("keylabel")).toString().trimmed()),
                                                 sqlq(r->valueAt(i, hotCol("fcd")).toString().trimmed()));
    // The old rows go first, so removed and changed keys do not linger. An empty list stops after
    // the DELETE, because an INSERT without values is not valid SQL; the user then has no hot
    // keys.
    if (!c->inTransaction([&] {
            return c->exec(QStringLiteral("DELETE FROM muhotlist WHERE code = %1").arg(sqlq(ctx().usercd))) >= 0
                && (rows.isEmpty() || c->exec(QStringLiteral("INSERT INTO muhotlist (code, keylabel, fcd) VALUES ")
                                              + rows.join(QStringLiteral(", "))) >= 0);
        })) {
        msg::serverError(c->lastError());
        return false;
    }
    m_changed = false;
    msg::info(QStringLiteral("Hot keys saved; they work from the next opening of the main window"));
    return true;
}

// Escape and the window's close button reach this method as the Exit button does, so each of them
// asks when there are unsaved changes. Answering no keeps the dialog open.
void pwmuhotlist::reject()
{
    if (m_changed && !msg::confirm(QStringLiteral("Leave without saving the hot keys ?"))) return;
    QDialog::reject();
}
