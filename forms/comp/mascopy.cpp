/*
 * Copies the master tables of one company-year database into another over the system connection.
 * The dialog starts the copy itself once it is on screen: showEvent queues run(), which compares
 * the new database's table count with the catalogue and then hands each name from
 * masterCopyTables() to copyTable() inside one transaction. copyTable() adds to the bars, the row
 * label and m_inserts as it goes, while run() gathers the failures in m_failed. showEvent reads
 * m_failed afterwards to choose between closing the dialog and leaving it open.
 */
#include "mascopy.h"
#include <cstdio>
#include "catalogue.h"
#include "companies.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "msg.h"
#include "querybuilder.h"
#include "resultset.h"
#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kAlert = QStringLiteral("ZAV:Alert");
const QString kNotMatched = QStringLiteral("Database not matched from structure file");
// The rows of one table are cut into groups of this size: 120 rows go out as inserts of 50, 50 and
// 20.
constexpr int kRowsPerStatement = 50;

} // namespace

QStringList masterCopyTables()
{
    QStringList out;
    for (const QString& t : Catalogue::instance().tables()) {
        const QString n = t.trimmed().toLower();
        // Names are compared trimmed and in lower case, so " MPRD" and "mprd" count as one table
        // and the list holds it once.
        if ((n.startsWith(u'm') || n == QLatin1String("psetup")) && !out.contains(n)) out << n;
    }
    // Sorting makes the copy order independent of the order in which the catalogue lists its
    // tables.
    std::sort(out.begin(), out.end());
    return out;
}

mascopy::mascopy(const QString& newDbName, const QString& copyDbName, QWidget* parent)
    : QDialog(parent), m_new(newDbName.trimmed()), m_src(copyDbName.trimmed())
{
    setObjectName(QStringLiteral("mascopy"));
    setWindowTitle(QStringLiteral("Master Copy"));
    // The title bar is asked for without a close button, which leaves the Exit button and the Esc
    // key as the ways to dismiss the dialog.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* top = new QVBoxLayout(this);
    m_table = new lbl(QStringLiteral("Label1"), this, QStringLiteral("Table : "));
    m_tablesBar = new QProgressBar(this);
    m_rows = new lbl(QStringLiteral("Label2"), this, QString());
    m_rowsBar = new QProgressBar(this);
    for (QProgressBar* b : {m_tablesBar, m_rowsBar}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    m_exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("Exit"));
    top->addWidget(m_table);
    top->addWidget(m_tablesBar);
    top->addWidget(m_rows);
    top->addWidget(m_rowsBar);
    top->addWidget(m_exit, 0, Qt::AlignRight);
    resize(520, 200);
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
}

void mascopy::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can receive more than one show event; the flag lets the first one alone start a
    // copy.
    if (m_started) return;
    m_started = true;
    // The zero timer puts the copy off until control is back in the event loop, so the long work
    // does not run inside the show event itself.
    QTimer::singleShot(0, this, [this] {
        // A database that does not match the catalogue keeps the screen open for "Exit".
        const bool matched = run() || !m_failed.isEmpty();
        if (matched) accept();
    });
}

bool mascopy::run()
{
    m_ran = true;
    m_failed.clear();
    m_inserts = 0;
    Connection* c = Connection::get(ctx().softcon);
    const QString nq = sqlIdent(m_new), sq = sqlIdent(m_src);
    if (!c || nq.isEmpty() || sq.isEmpty()) {
        msg::error(kNotMatched);
        return false;
    }
    // The only check on the new database's structure: as many tables as the catalogue has.
    static const QString work = QStringLiteral("mascopytbls");
    // The -1 stays when the query fails or lists nothing, and it can't equal the catalogue's
    // count, so those cases end as a mismatch too.
    int serverTables = -1;
    if (c->query(QStringLiteral("SHOW full tables in %1").arg(nq), work) > 0) serverTables = rs(work)->rowCount();
    unUSE(work);
    QStringList all;
    for (const QString& t : Catalogue::instance().tables())
        if (!all.contains(t.trimmed().toLower())) all << t.trimmed().toLower();
    if (serverTables != all.size()) {
        msg::error(kNotMatched);
        return false;
    }

    const QStringList tables = masterCopyTables();
    // Every table is tried, each failure named; the copy is kept only when all of them went in.
    bool began = false;
    // The lambda's result decides between commit and rollback. began tells a transaction that
    // could not start, where no table was touched, from one that ran and failed.
    const bool copied = c->inTransaction([&] {
        began = true;
        int done = 0;
        for (const QString& t : tables) {
            m_table->setText(QStringLiteral("Table : %1").arg(t));
            // Lets the labels and bars repaint during the loop; clicks and keys are held back, so
            // Exit can't close the dialog in the middle of the transaction.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!copyTable(t)) {
                m_failed << t;
                msg::error(QStringLiteral("Error in Table :%1").arg(t));
            }
            ++done;
            m_tablesBar->setValue(int(done * 100 / tables.size()));
        }
        return m_failed.isEmpty();
    });
    if (!began) {
        msg::info(QStringLiteral("Error found while copy master"), kAlert);
        return false;
    }
    if (copied) {
        // Each counter continues after the highest copied id (the server takes the least value
        // the rows allow). Changes of structure commit by themselves, so they come last.
        for (const QString& t : tables) (void)c->exec(QStringLiteral("ALTER TABLE %1.`%2` AUTO_INCREMENT=1;").arg(nq, t));
        msg::info(QStringLiteral("Master Copied Successfully"), kAlert);
        return true;
    }
    // Every table went in but the transaction still failed at its end. The empty entry makes
    // m_failed non-empty, so showEvent closes the dialog as it does for a named failure.
    if (m_failed.isEmpty()) m_failed << QString();
    msg::info(QStringLiteral("Error found while copy master"), kAlert);
    return false;
}

bool mascopy::copyTable(const QString& table)
{
    Connection* c = Connection::get(ctx().softcon);
    const QString nq = sqlIdent(m_new), sq = sqlIdent(m_src), tq = sqlIdent(table);
    if (tq.isEmpty()) return false;
    const QVector<CatField> fields = Catalogue::instance().fields(table);
    if (fields.isEmpty()) return false;
    static const QString work = QStringLiteral("mascopyrows");
    // The source rows are read before the target is emptied, so a source that can't be read costs
    // the target nothing.
    if (c->query(QStringLiteral("SELECT * from %1.%2").arg(sq, tq), work) < 0) return false;
    ResultSet* r = rs(work);
    const int total = r->rowCount();
    if (c->exec(QStringLiteral("delete from %1.%2;").arg(nq, tq)) < 0) {
        unUSE(work);
        return false;
    }
    QStringList names;
    QVector<int> source;
    for (const CatField& f : fields) {
        names << u'`' + f.name.toLower() + u'`';
        // Maps each catalogue column to its position in the source rows, so the two databases may
        // hold their columns in different orders. A negative index marks a column the source
        // lacks.
        source << r->columnIndex(f.name);
    }
    const QString prefix = QStringLiteral(" Insert into %1.%2 (%3) values ").arg(nq, tq, names.join(u','));
    bool ok = true;
    QStringList batch;
    int n = 0;
    for (r->go(1); ok && !r->eof(); r->skip()) {
        ++n;
        QStringList values;
        for (int i = 0; i < fields.size(); ++i) {
            // A column the source lacks gets the empty value of its type.
            const std::optional<QVariant> v = source[i] < 0 ? std::nullopt : std::optional<QVariant>(r->value(source[i]));
            QString why;
            values << qb::renderLiteral(fields[i], v, &why);
            // An empty literal means the value could not be rendered. The inner loop still
            // finishes the row, so each bad column of it is reported before the copy of this table
            // stops.
            if (values.last().isEmpty()) {
                std::fprintf(stderr, "master copy: %s row %d column %s: %s\n", qPrintable(table), n, qPrintable(fields[i].name), qPrintable(why));
                ok = false;
            }
        }
        if (!ok) break;
        batch << u'(' + values.join(u',') + u')';
        m_rows->setText(QStringLiteral("Transfering Data...  Records %1 of %2").arg(QString::number(n).rightJustified(10, u' '), QString::number(total).rightJustified(10, u' ')));
        m_rowsBar->setValue(total > 0 ? n * 100 / total : 100);
        // The second condition sends the last, shorter group. A source table with no rows never
        // enters the loop: the target ends up empty and the result is true.
        if (batch.size() == kRowsPerStatement || n == total) {
            ok = c->exec(prefix + batch.join(u',') + QStringLiteral(" ;")) > 0;
            ++m_inserts;
            batch.clear();
        }
    }
    unUSE(work);
    return ok;
}
