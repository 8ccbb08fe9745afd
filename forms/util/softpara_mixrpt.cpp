/*
 * Maintains the list of company-years used by combined reports, stored in mixrpt on the system
 * connection. The constructor fills a lookup of all years and the list of saved entries. Picking
 * an entry copies it into the fields and switches to update mode; addCompany() switches to insert
 * mode. m_id and m_add carry that state into save() and deleteCompany(), which both end by reading
 * the list again.
 */
#include "softpara_mixrpt.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Names of the two local result sets: the saved entries behind the list and the years behind the
// lookup. The destructor releases both.
const QString kList = S("mixrptlist");
const QString kYears = S("mixrptyears");

// Asked for at each use and possibly null, so the callers test it before running a statement.
Connection* sys() { return Connection::get(ctx().softcon); }

} // namespace

softpara_mixrpt::softpara_mixrpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("softpara_mixrpt"));
    setWindowTitle(S("Software Setup for Mix Output"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* body = new QHBoxLayout(page);
    m_list = new clist(S("lstCompanies"), page);
    m_list->setTitle(S("Company List for Outstanding"));
    m_list->setColnos(2);
    m_list->setColwdth(S("90,280"));
    m_list->setColhdng(S("Cmp.Code,Company Name"));
    m_list->setMinimumSize(400, 320);
    body->addWidget(m_list);

    auto* right = new QGridLayout;
    m_year = new dropdownlst(S("cmbJoin"), page);
    m_year->ialias = kYears;
    m_year->codevalue = S("id");
    m_year->iorder = S("scrname");
    m_year->codesele = true;
    m_year->lostwidth = 300;
    m_year->lostheight = 24;
    m_year->getwidth = 420;
    m_year->getheight = 180;
    m_year->setMinimumSize(300, 24);
    m_year->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set before m_year->init() further down, which needs it in place to fill the lookup. If the
    // query fails, the lookup gets no source.
    m_year->onInitproc = [this] {
        Connection* c = sys();
        // The left join keeps a year whose code has no company row; its name then comes out empty.
        if (!c || c->query(S("SELECT IFNULL(c.scrname, '') AS scrname, y.dbname, y.code, y.id FROM years y "
                             "LEFT JOIN company c ON c.code=y.code ORDER BY c.name, y.id"),
                           kYears) < 0) {
            msg::serverError(c ? c->lastError() : S("No connection to the system database"));
            return;
        }
        m_year->source = kYears;
        m_year->cols = 3;
        m_year->colwidth = S("220,150,80");
        m_year->setSourcetype(2);
    };
    m_code = new txt(S("txtShortCode"), page);
    m_code->setMaxLength(5);
    // textEdited is raised by typing and not by setText, so the rewrite does not trigger itself.
    // Text already in capitals is left alone, which keeps the cursor where the user is typing.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) m_code->setText(t.toUpper());
    });
    right->addWidget(new lbl(S("lblJoin"), page, S("Join With Company")), 0, 0);
    right->addWidget(m_year, 0, 1);
    right->addWidget(new lbl(S("lblShortCode"), page, S("Short Code")), 1, 0);
    right->addWidget(m_code, 1, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    auto* addBtn = new btn(S("cmdAdd"), page, S("Add Company in List"));
    auto* delBtn = new btn(S("cmdDelete"), page, S("Delete Company From List"));
    auto* saveBtn = new btn(S("cmdSave"), page, S("Save"));
    for (btn* b : {addBtn, delBtn, saveBtn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    right->addLayout(buttons, 2, 0, 1, 2);
    right->setRowStretch(3, 1);
    body->addLayout(right, 1);
    tabs->addTab(page, S("Setup"));
    top->addWidget(tabs);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* exitBtn = new btn(S("cmdExit"), this, S("E&xit"));
    exitBtn->setAutoDefault(false);
    bottom->addWidget(exitBtn);
    top->addLayout(bottom);

    connect(addBtn, &QPushButton::clicked, this, [this] { addCompany(); });
    connect(delBtn, &QPushButton::clicked, this, [this] { deleteCompany(); });
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(exitBtn, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        reject();
    });
    connect(m_list->list1(), &lst::interactiveChange, this, [this] {
        if (!m_refilling) pick(m_list->list1()->currentRow());
    });
    // The lookup is filled before the list, so that the years are there by the time an entry can
    // be picked.
    m_year->init();
    readList();
    resize(1060, 500);
}

softpara_mixrpt::~softpara_mixrpt()
{
    unUSE(kList);
    unUSE(kYears);
}

void softpara_mixrpt::closeEvent(QCloseEvent* e)
{
    if (m_leaving) QDialog::closeEvent(e);
    else e->ignore();
}

// Fills the list again from the database and puts the selection back on the entry in m_id, if
// there is one.
void softpara_mixrpt::readList()
{
    Connection* c = sys();
    // The name comes from a subquery limited to one row, so an entry is listed once even when
    // several company rows share its code.
    if (!c || c->query(S("SELECT m.fcode, IFNULL((SELECT k.name FROM company k WHERE k.code=m.compcode ORDER BY k.name LIMIT 1), '') AS cname, "
                         "m.id, m.compdb, m.compcode FROM mixrpt m ORDER BY m.id"),
                       kList) < 0) {
        msg::serverError(c ? c->lastError() : S("No connection to the system database"));
        // After a failed read an empty set with the same columns takes its place, so the list and
        // the loops over it still find their fields.
        local::create(kList, {{S("fcode"), Kind::Text, 5}, {S("cname"), Kind::Text, 60}, {S("id"), Kind::Integer},
                              {S("compdb"), Kind::Text, 64}, {S("compcode"), Kind::Text, 20}});
    }
    // While this is in scope the list's change handler does nothing. Otherwise selecting a row
    // below could call pick() and overwrite the fields. The old value returns when the method
    // ends.
    const QScopedValueRollback quiet(m_refilling, true);
    m_list->list1()->setRowSource(kList, {S("fcode"), S("cname")});
    m_list->list1()->requery();
    // Result set rows count from 1 and list rows from 0, so a match in row 3 selects list row 2.
    // With m_id at 0 no row is looked for.
    for (int i = 1; m_id != 0 && i <= rs(kList)->rowCount(); ++i)
        if (rs(kList)->valueAt(i, S("id")).toLongLong() == m_id) m_list->list1()->setCurrentRow(i - 1);
}

// Takes a list row counted from 0. A row outside the result set changes nothing, so the entry
// picked before stays current.
void softpara_mixrpt::pick(int row)
{
    ResultSet* r = rs(kList);
    if (!r || row < 0 || row >= r->rowCount()) return;
    r->go(row + 1);
    m_id = r->integer(S("id"));
    // An entry's id is the id of its year, because save() inserts it that way; so it also selects
    // the year in the lookup.
    m_year->setSeleval(m_id);
    m_code->setText(r->text(S("fcode")).trimmed());
    m_add = false;
}

void softpara_mixrpt::addCompany()
{
    m_add = true;
    // With no entry current, deleteCompany() refuses and readList() restores no selection.
    m_id = 0;
    m_code->clear();
    m_code->setFocus();
}

bool softpara_mixrpt::deleteCompany()
{
    if (m_id == 0) return false;
    Connection* c = sys();
    // Exactly one row must go. If the entry was already removed elsewhere, zero rows are affected
    // and the call reports a failure.
    const bool ok = c && c->exec(S("DELETE FROM mixrpt WHERE id=%1").arg(idText(m_id))) >= 0 && c->affectedRows() == 1;
    if (!ok) msg::error(S("The company's year could not be removed from the list: ") + (c ? c->lastError() : QString()));
    // Cleared before the list is read, so readList() does not search for the deleted entry. The
    // screen returns to insert mode even after a failure.
    m_id = 0;
    m_add = true;
    readList();
    return ok;
}

bool softpara_mixrpt::save()
{
    const QString code = m_code->text().trimmed().toUpper();
    if (code.isEmpty()) {
        msg::error(S("Empty Company code not allowed"));
        m_code->setFocus();
        return false;
    }
    const qint64 year = lookupId(m_year);
    const QString dbname = lookupRowValue(m_year, S("dbname")).toString().trimmed();
    const QString compcode = lookupRowValue(m_year, S("code")).toString().trimmed();
    // No message here: the cursor just moves to the year lookup.
    if (year <= 0) {
        m_year->setFocus();
        return false;
    }
    // Combined reports put the name into their statements: only a plain name is kept.
    if (!isSafeIdentifier(dbname)) {
        msg::error(S("The database name of this company's year is not a plain name: ") + dbname);
        m_year->setFocus();
        return false;
    }
    ResultSet* r = rs(kList);
    // Checked only when inserting, since an entry being changed is itself in the list.
    if (m_add)
        for (int i = 1; i <= r->rowCount(); ++i)
            if (r->valueAt(i, S("id")).toLongLong() == year) {
                msg::error(S("Company's year already added"));
                m_code->setFocus();
                return false;
            }
    Connection* c = sys();
    bool ok = false;
    if (c && m_add) {
        // One arg call fills all four places, so a "%2" typed as the short code is not taken for a
        // placeholder.
        ok = c->exec(S("INSERT INTO mixrpt (id, fcode, compdb, compcode) VALUES (%1, %2, %3, %4)")
                         .arg(idText(year), sqlq(code), sqlq(dbname), sqlq(compcode))) >= 0;
        // Another desktop may have added the year since the list was read: the key refuses it.
        if (!ok && c->lastErrno() == 1062) {
            msg::error(S("Company's year already added"));
        } else if (ok) {
            // The new entry becomes the current one: readList() selects it, and a second Save
            // updates it instead of inserting it again.
            m_id = year;
            m_add = false;
        }
    } else if (c) {
        ok = c->exec(S("UPDATE mixrpt SET compdb=%1, compcode=%2, fcode=%3 WHERE id=%4")
                         .arg(sqlq(dbname), sqlq(compcode), sqlq(code), idText(m_id))) >= 0 &&
             c->affectedRows() == 1;
    }
    // Error 1062, the duplicate key, has had its own message in the insert branch, so the general
    // one is left out.
    if (!ok && (!c || c->lastErrno() != 1062))
        msg::error(S("The list of companies could not be saved: ") + (c ? c->lastError() : QString()));
    readList();
    m_list->list1()->setFocus();
    return ok;
}

void registerSoftparaMixrptScreen()
{
    // The constructor has already read the years and the list, so no loading step follows here.
    registerScreen(S("forms\\util\\softpara_mixrpt"), [] { return std::unique_ptr<QDialog>(new softpara_mixrpt); });
}
