/*
 * Runs a modal picker that answers through shared state: the caller fills fldnm21 and tablenm21 in
 * narationVars(), calls runNaration() and gets Nar_sele back. The constructor copies the request,
 * blanks the previous answer, fills the local result set srchlist from one query and then starts
 * the list on it. cmdSetExit and cmdAddExit store their answer before they accept, while Esc
 * leaves it blank. The request must therefore be complete before the dialog is constructed.
 */
#include "narration.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include <QApplication>
#include <QShortcut>
#include <cstdio>

namespace {
const QString kList = QStringLiteral("srchlist");

// A table or column name as the catalogue spells it, backquoted; empty when the catalogue does
// not know it, so that no other text can reach the statement.
QString catalogueName(const QString& table, const QString& column, QString* tableOut)
{
    const CatField* f = Catalogue::instance().field(table.trimmed(), column.trimmed());
    if (!f) return {};
    if (tableOut) *tableOut = QStringLiteral("`%1`").arg(f->fl.trimmed());
    return QStringLiteral("`%1`").arg(f->name.trimmed());
}
} // namespace

NarationVars& narationVars()
{
    static NarationVars v;
    return v;
}

naration::naration(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("naration"));
    setWindowTitle(QStringLiteral("Select Naration"));
    setModal(true);
    resize(470, 360);

    const NarationVars& v = narationVars();
    // The request is read once, here, and is not cleared afterwards. A box without earlier texts
    // must blank one of the two fields, or those of the last box are offered again.
    fldnm = v.fldnm21.trimmed();
    tablenm = v.tablenm21.trimmed();
    istrtable = !fldnm.isEmpty() && !tablenm.isEmpty();

    m_list = new dropdownlst(kList, this);
    m_list->setGeometry(15, 15, 440, 230);
    m_list->ialias = kList;
    m_list->codevalue = QStringLiteral("id");
    m_list->iorder = QStringLiteral("name");
    m_list->codesele = true;
    m_list->getwidth = m_list->lostwidth = 440;
    m_list->getheight = m_list->lostheight = 230;
    m_list->onInitproc = [this] {
        m_list->source = kList;
        m_list->cols = 1;
        m_list->setSourcetype(2);
        m_list->setSeleval(QString());
    };

    auto* set = new btn(QStringLiteral("cmdSetExit"), this, QStringLiteral("E&xit and Set Narration (F6)"));
    set->setGeometry(15, 255, 440, 28);
    auto* l = new lbl(QStringLiteral("Label1"), this, QStringLiteral("Add new naration in master "));
    l->setGeometry(15, 292, 175, 22);
    m_new = new QLineEdit(this);
    m_new->setObjectName(QStringLiteral("newNar"));
    m_new->setMaxLength(30);
    m_new->setGeometry(195, 290, 260, 24);
    auto* add = new btn(QStringLiteral("cmdAddExit"), this, QStringLiteral("&Add to Narration Master and Set Narration (F7)"));
    add->setGeometry(15, 322, 440, 28);
    connect(set, &QPushButton::clicked, this, &naration::cmdSetExit);
    connect(add, &QPushButton::clicked, this, &naration::cmdAddExit);

    // The screen sees these keys before its controls.
    auto key = [this](QKeySequence k, std::function<void()> act) {
        auto* s = new QShortcut(k, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, std::move(act));
    };
    key(Qt::Key_Escape, [this] { reject(); });
    key(Qt::Key_F6, [this] { cmdSetExit(); });
    key(Qt::Key_F8, [this] { cmdAddExit(); });
    key(Qt::Key_F7, [] {});

    // Blanked before the user can act, so that Esc does not return the answer of an earlier
    // opening. load() comes before init() so that srchlist exists when the list starts.
    narationVars().Nar_sele.clear();
    load();
    m_list->init();
}

// The result set is held by name, not by a member, so it is closed here whichever way the dialog
// ended.
naration::~naration() { unUSE(kList); }

QString naration::listQuery() const
{
    // The first SELECT names the columns of the whole union. The prefixes keep ids of different
    // tables apart: id 7 becomes mas7, magt7 or mnar7. UNION ALL removes no duplicates, so a name
    // held by two tables is listed twice.
    QStringList parts{
        QStringLiteral("SELECT `NAME` AS name, CONCAT('mas', id) AS id FROM mas"),
        QStringLiteral("SELECT `NAME`, CONCAT('magt', id) FROM magt"),
        QStringLiteral("SELECT `NAME`, CONCAT('mnar', id) FROM mnar"),
    };
    if (istrtable) {
        QString table, uidTable;
        // Both names must be in the catalogue. If one is not, this source is left out and the
        // other three still fill the list.
        const QString col = catalogueName(tablenm, fldnm, &table);
        const QString uid = catalogueName(tablenm, QStringLiteral("uid"), &uidTable);
        if (col.isEmpty() || uid.isEmpty())
            std::fprintf(stderr, "narration list: %s.%s is not a catalogued text column of a table with uid\n",
                         qPrintable(tablenm), qPrintable(fldnm));
        else
            parts << QStringLiteral("SELECT DISTINCT %1, CONCAT('trn', %2) FROM %3 WHERE TRIM(%1) <> ''").arg(col, uid, table);
    }
    return QStringLiteral("SELECT name, id FROM (%1) AS n ORDER BY name").arg(parts.join(QStringLiteral(" UNION ALL ")));
}

void naration::load()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(listQuery(), kList) < 0) {
        // After a failure an empty set with the same two columns takes the place of the result, so
        // the dialog still opens and a narration can be typed.
        msg::serverError(QStringLiteral("Unable to Read Narrations\n%1").arg(c ? c->lastError() : QString()));
        local::create(kList, {{QStringLiteral("name"), Kind::Text, 100}, {QStringLiteral("id"), Kind::Text, 20}});
    }
}

void naration::cmdSetExit()
{
    QString name;
    if (ResultSet* r = rs(kList); r && r->rowCount() > 0) {
        // Records count from 1. Without a current record the first row is taken, and without rows
        // the answer is blank. The loop below cuts trailing blanks only, and its isEmpty test
        // keeps back() off an empty string.
        const int rec = m_list->currentRecord();
        name = r->valueAt(rec >= 1 ? rec : 1, QStringLiteral("name")).toString();
        while (!name.isEmpty() && name.back() == u' ') name.chop(1);
    }
    narationVars().Nar_sele = name;
    accept();
}

void naration::cmdAddExit()
{
    const QString text = m_new->text().trimmed();
    // Blank input adds nothing and accepts with Nar_sele still blank.
    if (!text.isEmpty()) {
        Connection* c = Connection::get(ctx().compcn);
        if (!c || c->exec(QStringLiteral("INSERT INTO mnar (NAME) VALUES ('%1')").arg(ES(text))) < 0) {
            // Nothing is lost: the typed text stays for another try or for Esc.
            msg::serverError(QStringLiteral("Unable to Add Narration\n%1").arg(c ? c->lastError() : QString()));
            m_new->setFocus();
            return;
        }
        narationVars().Nar_sele = text;
    }
    accept();
}

QString runNaration()
{
    // The result of exec() is not needed, because a blank Nar_sele already tells that nothing was
    // chosen.
    naration dlg(QApplication::activeWindow());
    dlg.exec();
    return narationVars().Nar_sele;
}
