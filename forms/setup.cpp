/*
 * Lists the rows of psetup and edits one value at a time. readList loads the rows into the result
 * set kSetupListAlias, which the other methods look up again by that alias; the current row of the
 * list says which record is meant. showChosen copies that record into the boxes, editValue unlocks
 * the one box that fits its type, and saveValue turns the box into an UPDATE and reads the list
 * again. List rows count from 0 and result set rows from 1, hence the "+ 1" and "- 1" throughout.
 */
#include "setup.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "lbl.h"
#include "menulist.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Enter in a box puts the focus on `target` (a half-typed date included, which emits no
// returnPressed).
class EnterTo : public QObject {
public:
    // The target is only pointed to, not owned, and has to outlive the filter. The parent passed
    // in decides how long the filter itself lives.
    EnterTo(QWidget* target, QObject* parent) : QObject(parent), m_target(target) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                m_target->setFocus(Qt::TabFocusReason);
                // The key is consumed here, so neither the box nor a default button of the dialog
                // acts on it as well.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* m_target;
};

const QString kInvalidDate = QStringLiteral("Invalid Date");
const QString kInvalidNumber = QStringLiteral("Invalid Number");

// Turns a plain literal into a QString for column names, object names and captions; the literals
// have to stay within Latin-1.
QString col(const char* name) { return QString::fromLatin1(name); }

// True when the date box holds no digit at all: the empty date.
bool dateBoxEmpty(const QLineEdit* e)
{
    // The input mask leaves its slashes in text() even when nothing is typed, so isEmpty() would
    // not recognise a blank date. Looking for digits does.
    for (QChar ch : e->text())
        if (ch.isDigit()) return false;
    return true;
}

} // namespace

setup::setup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("setup"));
    setWindowTitle(QStringLiteral("Softwares Parameters"));
    setModal(true);
    fillScreen(this);

    m_list = new clist(QStringLiteral("clist1"), this);
    m_list->setTitle(QStringLiteral("PARAMETERS"));
    m_list->setColnos(1);
    m_list->setColwdth(QStringLiteral("590"));
    m_list->setColhdng(QStringLiteral("Parameter"));
    m_list->setMinimumSize(480, 360);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtsetup"));
    m_name->setReadOnly(true);
    m_yesno = new QComboBox(this);
    m_yesno->setObjectName(QStringLiteral("cmblvalue"));
    m_yesno->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("txtdvalue"));
    m_date->setInputMask(QStringLiteral("99/99/9999"));
    typeFromFirstPosition(m_date);
    m_date->setMaximumWidth(120);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtcvalue"));
    m_text->setMaxLength(100);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txtnvalue"));
    // Up to ten digits before the point and three after it, with an optional minus: "-12.345"
    // passes, "1.2345" does not. Every part is optional, so an empty box and a lone "-" pass too,
    // and saveValue has to deal with them.
    m_number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,10}(\\.\\d{0,3})?")), m_number));
    m_number->setAlignment(Qt::AlignRight);
    m_number->setMaximumWidth(180);
    m_desc = new QPlainTextEdit(this);
    m_desc->setObjectName(QStringLiteral("edtdesc"));
    m_desc->setReadOnly(true);
    m_desc->setMaximumHeight(110);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(10);
    fields->setHorizontalSpacing(12);
    const std::pair<const char*, const char*> captions[] = {
        {"lblsetup", "PARAMETER NAME"}, {"lbllvalue", "VALUE IN YES/NO"}, {"lbldvalue", "VALUE IN DATE"},
        {"lblcvalue", "VALUE IN ALPHABETS"}, {"lblnvalue", "VALUE IN NUMBERS"},
        {"lbldesc", "DESCRIPTION OF PARAMETERS"}};
    QWidget* boxes[] = {m_name, m_yesno, m_date, m_text, m_number, m_desc};
    // Captions and boxes are paired by position, so both arrays must keep the same order and
    // length. Row 1 is the Yes/No box, kept left so that it does not stretch; row 5 is the tall
    // description, whose caption sits at the top.
    for (int i = 0; i < 6; ++i) {
        auto* l = new lbl(col(captions[i].first), this, col(captions[i].second));
        fields->addWidget(l, i, 0, i == 5 ? Qt::AlignTop : Qt::AlignVCenter);
        fields->addWidget(boxes[i], i, 1, i == 1 ? Qt::AlignLeft : Qt::Alignment());
    }
    m_yesno->setMinimumWidth(100);
    fields->setColumnStretch(1, 1);
    fields->setColumnMinimumWidth(1, 380);

    auto* edit = new btn(QStringLiteral("cmdedit"), this, QStringLiteral("&Edit Parameter Value"));
    auto* save = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("&Save Parameter Value"));
    auto* posting = new btn(QStringLiteral("cmdposting"), this, QStringLiteral("&A/c Posting Parameters"));
    auto* mix = new btn(QStringLiteral("cmdmix"), this, QStringLiteral("&Mix Report Parameters"));
    auto* tcs = new btn(QStringLiteral("cmdtcs"), this, QStringLiteral("&TCS Setup"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QGridLayout;
    buttons->setSpacing(8);
    btn* all[] = {edit, save, posting, mix, tcs, m_exit};
    // Two columns filled row by row: index 1 (save) lands in row 0, column 1, and index 5 (exit)
    // in row 2, column 1.
    for (int i = 0; i < 6; ++i) {
        all[i]->setMinimumWidth(190);
        buttons->addWidget(all[i], i / 2, i % 2);
    }

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addSpacing(18);
    right->addLayout(buttons);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(20);
    body->addWidget(m_list, 1);
    body->addLayout(right, 1);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("SOFTWARE SETUP"), this));
    main->addLayout(body, 1);

    connect(edit, &QPushButton::clicked, this, [this] { editValue(); });
    connect(save, &QPushButton::clicked, this, [this] { saveValue(); });
    // Enter in the value goes on to "Save Parameter Value", where Enter saves it.
    save->setAutoDefault(true);
    // Each filter is a child of the box it watches and goes away with it.
    for (QWidget* w : std::initializer_list<QWidget*>{m_yesno, m_date, m_text, m_number}) w->installEventFilter(new EnterTo(save, w));
    connect(posting, &QPushButton::clicked, this, [] { runScreen(QStringLiteral("forms\\util\\softpara")); });
    connect(mix, &QPushButton::clicked, this, [] { runScreen(QStringLiteral("forms\\util\\softpara_mixrpt")); });
    connect(tcs, &QPushButton::clicked, this, [] { runScreen(QStringLiteral("forms\\util\\softpara_tcs")); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list->list1(), &lst::interactiveChange, this, [this] { showChosen(); });

    // Works before the list has been read, because switching editing off does not ask for the
    // chosen row's type.
    setEditing(false);
    readList();
}

// Closes the result set that readList opened under the alias.
setup::~setup()
{
    unUSE(kSetupListAlias);
}

// May be called again at any time after construction. When `keepId` is no longer among the rows,
// the choice falls back to the first one; with no rows nothing is chosen.
void setup::readList(qint64 keepId)
{
    Connection* c = Connection::get(ctx().compcn);
    // The id as second sort key gives rows of the same name a fixed order. Types outside 1 to 4
    // are left out, since no box here could edit them.
    const QString sql = QStringLiteral(
        "SELECT `SETUP`, id, MVAR, `DESC`, CAST(`TYPE` AS SIGNED) AS `TYPE`, CAST(LVALUE AS SIGNED) AS LVALUE, "
        "DVALUE, CVALUE, NVALUE FROM psetup WHERE `TYPE` BETWEEN 1 AND 4 ORDER BY `SETUP`, id");
    if (!c || c->query(sql, kSetupListAlias) < 0) {
        if (c) msg::serverError(c->lastError());
        // Without a connection or after a failed query, an empty set with the same columns takes
        // the place of the rows. The code below can then use the alias without a null check, and
        // the screen opens with an empty list.
        local::create(kSetupListAlias, {{col("SETUP"), Kind::Text, 100}, {col("id"), Kind::Integer},
                                        {col("MVAR"), Kind::Text, 15}, {col("DESC"), Kind::Text, 200},
                                        {col("TYPE"), Kind::Integer}, {col("LVALUE"), Kind::Integer},
                                        {col("DVALUE"), Kind::Text, 8}, {col("CVALUE"), Kind::Text, 254},
                                        {col("NVALUE"), Kind::Number, 16, 3}});
    }
    m_list->list1()->setRowSource(kSetupListAlias, {col("SETUP")});
    m_list->list1()->requery();
    ResultSet* r = rs(kSetupListAlias);
    int row = r->rowCount() > 0 ? 0 : -1;
    if (keepId > 0)
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, col("id")).toLongLong() == keepId) { row = i - 1; break; }
    if (row >= 0) m_list->list1()->setCurrentRow(row);
    // Called directly, so the boxes follow the newly read row whether or not setting the row
    // raises the list's signal.
    showChosen();
}

// Moves the result set to the chosen row and fills every box, whatever the row's type. With no row
// chosen it returns early and the boxes keep what they show.
void setup::showChosen()
{
    ResultSet* r = rs(kSetupListAlias);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return;
    r->go(row + 1);
    m_name->setText(r->text(col("SETUP")).trimmed());
    // Only 1 counts as Yes; any other stored value is shown as No.
    m_yesno->setCurrentIndex(r->integer(col("LVALUE")) == 1 ? 0 : 1);
    const QDate d = c8tod(r->text(col("DVALUE")));
    // A stored text that gives no valid date leaves the box blank.
    m_date->setText(d.isValid() ? dtoc(d) : QString());
    m_text->setText(r->text(col("CVALUE")).trimmed());
    m_number->setText(r->num(col("NVALUE")).toString(3));
    m_desc->setPlainText(r->text(col("DESC")).trimmed());
}

// Takes the first row whose name matches, ignoring case and outer spaces. When none does, the
// present choice stays.
bool setup::chooseMvar(const QString& mvar)
{
    ResultSet* r = rs(kSetupListAlias);
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, col("MVAR")).toString().trimmed().compare(mvar.trimmed(), Qt::CaseInsensitive) == 0) {
            m_list->list1()->setCurrentRow(i - 1);
            showChosen();
            return true;
        }
    return false;
}

// Returns 0 when no row is chosen. No box belongs to type 0, so setEditing then enables none and
// editValue does nothing.
int setup::chosenType() const
{
    ResultSet* r = rs(kSetupListAlias);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return 0;
    return r->valueAt(row + 1, col("TYPE")).toInt();
}

void setup::setEditing(bool on)
{
    m_editing = on;
    // List and Exit are locked during an edit, so the user cannot move to another row in the list
    // while the box holds a value meant for this one.
    m_list->setEnabled(!on);
    m_exit->setEnabled(!on);
    const int type = on ? chosenType() : 0;
    m_yesno->setEnabled(type == 1);
    m_date->setEnabled(type == 2);
    m_text->setEnabled(type == 3);
    m_number->setEnabled(type == 4);
}

void setup::editValue()
{
    const int type = chosenType();
    if (type < 1 || type > 4) return;
    // Must come before the setFocus calls below: a disabled box does not take the focus.
    setEditing(true);
    ResultSet* r = rs(kSetupListAlias);
    switch (type) {
    case 1:
        // Sets the box from the record again, so the edit starts from the stored value.
        r->go(m_list->list1()->currentRow() + 1);
        m_yesno->setCurrentIndex(r->integer(col("LVALUE")) == 1 ? 0 : 1);
        m_yesno->setFocus();
        break;
    case 2: m_date->setFocus(); break;
    case 3: m_text->setFocus(); break;
    case 4:
        // The stored figure ("1.000") is typed over: the validator refuses a key added to it.
        m_number->setFocus();
        m_number->selectAll();
        break;
    }
}

// Checks and formats the value first, then ends the edit, writes, and reads the list again. A
// value that cannot be read returns before setEditing(false), so the edit stays open for
// correction.
bool setup::saveValue()
{
    ResultSet* r = rs(kSetupListAlias);
    const int row = m_list->list1()->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return false;
    r->go(row + 1);
    // The id and name are taken now, because readList below replaces the rows they come from.
    const qint64 id = r->integer(col("id"));
    const QString mvar = r->text(col("MVAR")).trimmed();
    const int type = int(r->integer(col("TYPE")));

    QString assignment;
    switch (type) {
    case 1:
        // Yes is written as 1 and No as 2, not as 0.
        assignment = QStringLiteral("LVALUE = %1").arg(m_yesno->currentIndex() == 0 ? 1 : 2);
        break;
    case 2: {
        QString text;
        // A blank box is a valid entry and stores an empty text; only a box with some digit in it
        // has to form a real date.
        if (!dateBoxEmpty(m_date)) {
            const QDate d = ctod(m_date->text());
            if (!d.isValid()) {
                // The edit goes on until a date that exists (or none) is shown.
                msg::error(kInvalidDate);
                m_date->setFocus();
                return false;
            }
            text = dtos(d);
        }
        assignment = QStringLiteral("DVALUE = %1").arg(sqlq(text));
        break;
    }
    case 3: assignment = QStringLiteral("CVALUE = %1").arg(sqlq(m_text->text().trimmed())); break;
    case 4: {
        const QString t = m_number->text().trimmed();
        // An empty box or a lone "-" passes the validator but is not a number, so both skip the
        // parser and are stored as the default Decimal instead of raising an error.
        const std::optional<Decimal> n = t.isEmpty() || t == u"-" ? std::optional<Decimal>(Decimal()) : Decimal::parse(t);
        if (!n) {
            msg::error(kInvalidNumber);
            m_number->setFocus();
            return false;
        }
        assignment = QStringLiteral("NVALUE = %1").arg(tn(n->rounded(3), 14, 3));
        break;
    }
    default: return false;
    }
    // From here on the edit is over, even if the update fails. The list has to be enabled again
    // for the setFocus at the end.
    setEditing(false);

    // The setting is the row's name: captions of two settings may be alike.
    const QString where = mvar.isEmpty() ? QStringLiteral("id = %1").arg(tin(Decimal(id)))
                                         : QStringLiteral("MVAR = %1").arg(sqlq(mvar));
    // Both parts go in with a single arg call, so a "%2" typed into a text value stays as typed
    // and is not replaced by the condition.
    const QString sql = QStringLiteral("UPDATE psetup SET %1 WHERE %2").arg(assignment, where);
    Connection* c = Connection::get(ctx().compcn);
    // A setting that is not there (gone since the list was read) is an update that failed.
    const bool ok = c && c->exec(sql) >= 0 && c->affectedRows() > 0;
    // The message carries the whole statement, including the value that was to be written.
    if (!ok) msg::error(kSetupUpdateFailed + sql);
    // The menus are built when the company opens: say when they follow.
    if (ok && menuSettings().contains(mvar, Qt::CaseInsensitive)) msg::info(menusAtNextStartText(), QStringLiteral("ZAV:Info"));
    // Runs after a failure too: the boxes then show what the server holds rather than the rejected
    // input, and the same row stays chosen if it still exists.
    readList(id);
    m_list->list1()->setFocus();
    return ok;
}
