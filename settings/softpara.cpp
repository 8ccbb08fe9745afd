/*
 * Lets the user pick a ledger account for each posting setting and stores the picks. The
 * constructor builds an empty form; load() must run to fill it with one drop-down per psetup row,
 * and may run again to rebuild it. The account id travels as each list item's data, from mas
 * through the drop-down to the registry, and save() builds its SQL from the registry. Id 0 stands
 * for no account throughout.
 */
#include "softpara.h"
#include "connection.h"
#include "context.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

softpara::softpara(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("softpara"));
    setWindowTitle(QStringLiteral("Software Setup"));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    auto* scroll = new QScrollArea(m_tabs);
    scroll->setWidgetResizable(true);
    m_page = new QWidget(scroll);
    // Installs itself as the page's layout, which is how load() finds it again.
    new QFormLayout(m_page);
    scroll->setWidget(m_page);
    m_tabs->addTab(scroll, QStringLiteral("Posting Accounts"));
    lay->addWidget(m_tabs);
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    // Keeps Enter in a drop-down from pressing Save, as a dialog's auto-default button would.
    m_save->setAutoDefault(false);
    lay->addWidget(m_save, 0, Qt::AlignRight);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    resize(620, 560);
}

// A missing connection returns false without a message; a failed psetup query shows the server's
// error first. Both leave the rows on screen as they were.
bool softpara::load()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    const QString cur = QStringLiteral("tsoftpara");
    const QString accs = QStringLiteral("tsoftmas");
    if (c->query(QStringLiteral("SELECT * FROM psetup WHERE `TYPE` = 5 ORDER BY id"), cur) < 0) {
        msg::serverError(c->lastError());
        unUSE(cur);
        return false;
    }
    m_accounts.clear();
    // The blank entry must stay first: index 0 is the fallback when a stored id is not found.
    m_accounts.append({0, QString()});
    // Without an accounts master the lists only offer "no account".
    if (c->query(QStringLiteral("SELECT id, name FROM mas ORDER BY name"), accs) > 0) {
        ResultSet* a = rs(accs);
        for (a->first(); !a->eof(); a->skip())
            m_accounts.append({a->integer(QStringLiteral("id")), a->text(QStringLiteral("name")).trimmed()});
    }
    unUSE(accs);

    auto* form = static_cast<QFormLayout*>(m_page->layout());
    while (form->rowCount() > 0) form->removeRow(0);
    // removeRow has deleted the old drop-downs, so the rows pointing at them must go too. Pointers
    // got earlier from list() are no longer valid either.
    m_rows.clear();
    ResultSet* r = rs(cur);
    for (r->first(); !r->eof(); r->skip()) {
        Row row;
        row.mvar = r->text(QStringLiteral("MVAR")).trimmed();
        if (row.mvar.isEmpty()) continue;
        const QString setup = r->text(QStringLiteral("SETUP")).trimmed();
        const int colon = setup.indexOf(u':');
        // Shows only what follows the first colon: "12:Cash Sales" gives "Cash Sales", and a text
        // without a colon is shown whole.
        row.caption = colon >= 0 ? setup.mid(colon + 1) : setup;
        row.box = new QComboBox(m_page);
        row.box->setObjectName(row.mvar);
        for (const auto& [id, name] : m_accounts) row.box->addItem(name, id);
        // An id that is no longer in mas is not found and shows as no account; a save then stores
        // 0 for it.
        const int at = row.box->findData(setting(row.mvar).toInt());
        row.box->setCurrentIndex(at >= 0 ? at : 0);
        form->addRow(row.caption, row.box);
        m_rows.append(row);
    }
    unUSE(cur);
    return true;
}

QStringList softpara::names() const
{
    QStringList out;
    for (const Row& r : m_rows) out << r.mvar;
    return out;
}

// Ignores case and outer blanks in the name; null when no row has it. The drop-down stays owned by
// the page.
QComboBox* softpara::list(const QString& name) const
{
    for (const Row& r : m_rows)
        if (r.mvar.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return r.box;
    return nullptr;
}

// An unknown name and an id missing from the list both return false and change nothing. Id 0 is in
// every list and clears the choice.
bool softpara::choose(const QString& name, qint64 accountId)
{
    QComboBox* b = list(name);
    const int at = b ? b->findData(accountId) : -1;
    if (at < 0) return false;
    b->setCurrentIndex(at);
    return true;
}

// 0 means either no account chosen or no such name.
qint64 softpara::chosen(const QString& name) const
{
    QComboBox* b = list(name);
    return b ? b->currentData().toLongLong() : 0;
}

bool softpara::save()
{
    // The registry must be filled first, because the statements below read their values back from
    // it.
    for (const Row& r : m_rows) setSetting(r.mvar, SettingValue::account(r.box->currentData().toLongLong()));
    QStringList sql;
    for (const Row& r : m_rows)
        sql << QStringLiteral("UPDATE psetup SET AVALUE = %1 WHERE MVAR = %2")
                   .arg(QString::number(setting(r.mvar).toInt()), sqlq(r.mvar));
    const qint64 sales = setting(QStringLiteral("cshsls")).toInt();
    const qint64 purchase = setting(QStringLiteral("cshpur")).toInt();
    // An unset account has id 0 and gets no mark. When both settings name the same account, the
    // later statement wins and leaves 2.
    if (sales > 0) sql << QStringLiteral("UPDATE mas SET CASHSP = 1 WHERE id = %1").arg(sales);
    if (purchase > 0) sql << QStringLiteral("UPDATE mas SET CASHSP = 2 WHERE id = %1").arg(purchase);

    Connection* c = Connection::get(ctx().compcn);
    // With nothing to write the save counts as done, without sending an empty statement.
    const bool ok = c && c->inTransaction([&] { return sql.isEmpty() || c->exec(sql.join(u';')) > 0; });
    if (ok) msg::info(QStringLiteral("Parameters Saved"));
    else msg::error(QStringLiteral("Error In Update Parameters"));
    return ok;
}
