/*
 * Edits which account each automatic posting uses. load() merges the fixed list of accounts with
 * the type 5 rows of psetup and builds one label and one lookup for each, kept in m_rows. The
 * name-based methods and save() work from those rows. save() writes the database in a single
 * transaction and touches the registry only after the commit. load() must run before the page
 * shows anything.
 */
#include "softpara.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// The posting accounts in the order of the screen, with their labels.
const std::pair<const char*, const char*> kPostingAccounts[] = {
    {"cdintr", "Interest Receivable"},
    {"cdintrp", "Interest Payable"},
    {"cddisc", "Discount Receivable"},
    {"cddiscr", "Discount Payable"},
    {"cdless", "Less In Invenory"},
    {"cdsltx", "Sales/VAT Tax "},
    {"tdsac1", "TDS A/c"},
    {"cdcomm", "Bank Commission"},
    {"cdinve", "Inventory A/c"},
    {"cshsls", "Cash Sales"},
    {"cshpur", "Cash Purchase"},
    {"cdadd", "Addition in Inventory"},
    {"cddepri", "Depriciation A/c"},
    {"cdenttax", "Entry Tax A/c"},
    {"cdFrtEntTax", "Freight on Entry Tax"},
    {"cdBcomm", "Scheme A/c"},
    {"DISREMAC", "Disc. Rem A/c"},
    {"ROFFAC", "Round Off A/c"},
    {"PADLAC", "Addless in Pur"},
    {"REVTXAC", "Reverse Tax"},
    {"REVTXACPAY", "Reverse Tax Payable"},
    {"WCESSAC", "Water Cess in Job bill"},
    {"CDTCSAC", "TCS in Purchase"},
    {"CDTCSACSALE", "TCS on Sales"},
};

// Used by load() to build the page and again by save() to find the rows to update, so both see the
// settings in id order.
const QString kTypeFiveSql = S("SELECT MVAR, `SETUP` FROM psetup WHERE `TYPE` = 5 ORDER BY id");

// Setting names are compared without regard to case or outer blanks, so "cdadd " in psetup and
// "CDADD" are one setting.
bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

} // namespace

softpara::softpara(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("softpara"));
    setWindowTitle(S("Software Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* scroll = new QScrollArea(tabs);
    scroll->setWidgetResizable(true);
    m_page = new QWidget(scroll);
    new QGridLayout(m_page);
    scroll->setWidget(m_page);
    tabs->addTab(scroll, S("Posting Accounts"));
    lay->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* saveBtn = new btn(S("cmdsave"), this, S("&Save"));
    auto* exitBtn = new btn(S("cmdexit"), this, S("E&xit"));
    for (btn* b : {saveBtn, exitBtn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    // The flag goes up before reject(), so that a close event raised on the way out is let
    // through.
    connect(exitBtn, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        reject();
    });
    resize(900, 640);
}

// Until Exit has set m_leaving, a request to close the window is ignored.
void softpara::closeEvent(QCloseEvent* e)
{
    if (m_leaving) QDialog::closeEvent(e);
    else e->ignore();
}

bool softpara::load()
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    QVector<std::pair<QString, QString>> stored;   // mvar, caption
    if (c->forEachRow(kTypeFiveSql, [&](const RawRow& r) { stored.append({r.text(0).trimmed(), r.text(1).trimmed()}); }) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    QVector<std::pair<QString, QString>> shown;
    // The fixed accounts come first and get a lookup whether or not psetup holds a row for them.
    for (const auto& [mvar, label] : kPostingAccounts) shown.append({QLatin1String(mvar), QLatin1String(label)});
    // Account settings of the seeding lists beyond the 24 follow under their registry caption.
    for (const auto& [mvar, caption] : stored) {
        if (mvar.isEmpty()) continue;
        bool known = false;
        // The search covers the rows appended so far as well, so a name stored twice in psetup is
        // shown once.
        for (const auto& s : shown) known = known || sameName(s.first, mvar);
        const int colon = caption.indexOf(u':');
        // Only the part after the first colon becomes the label: "Account:Freight" gives
        // "Freight", while a caption without a colon is used whole.
        if (!known) shown.append({mvar, colon >= 0 ? caption.mid(colon + 1) : caption});
    }

    // The cast holds because the constructor gives m_page a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(m_page->layout());
    for (Row& r : m_rows) {
        delete r.box;
    }
    m_rows.clear();
    // Rounded up, so the left half takes the odd one. With 25 settings perColumn is 13: index 12
    // lands in row 12 at column 0, index 13 in row 0 at column 2. Each half uses two grid columns,
    // label and lookup.
    const int perColumn = (int(shown.size()) + 1) / 2;
    for (int i = 0; i < shown.size(); ++i) {
        Row row;
        row.mvar = shown[i].first;
        row.label = shown[i].second;
        row.box = accountLookup(m_page, row.mvar, S("softpara_") + row.mvar, {}, true);
        row.box->init();
        row.box->setSeleval(setting(row.mvar).toInt());
        const int r = i % perColumn, col = (i / perColumn) * 2;
        grid->addWidget(new lbl(S("lbl") + row.mvar, m_page, row.label), r, col);
        grid->addWidget(row.box, r, col + 1);
        m_rows.append(row);
    }
    return true;
}

QStringList softpara::names() const
{
    QStringList out;
    for (const Row& r : m_rows) out << r.mvar;
    return out;
}

QStringList softpara::labels() const
{
    QStringList out;
    for (const Row& r : m_rows) out << r.label;
    return out;
}

dropdownlst* softpara::list(const QString& name) const
{
    for (const Row& r : m_rows)
        if (sameName(r.mvar, name)) return r.box;
    return nullptr;
}

// Reads the lookup back after setting it, so the result is true only if the box really holds that
// account. An unknown name gives false and changes nothing.
bool softpara::choose(const QString& name, qint64 accountId)
{
    dropdownlst* b = list(name);
    if (!b) return false;
    b->setSeleval(accountId);
    return lookupId(b) == accountId;
}

// Gives 0 for a name that has no row on the page.
qint64 softpara::chosen(const QString& name) const
{
    dropdownlst* b = list(name);
    return b ? lookupId(b) : 0;
}

bool softpara::save()
{
    QHash<QString, qint64> chosenIds;
    // Keys are lower-cased to match the case-blind comparison used elsewhere for setting names.
    for (const Row& r : m_rows) chosenIds.insert(r.mvar.toLower(), lookupId(r.box));
    // Takes the choice on the page if there is one. A setting without a lookup, such as one added
    // to psetup after load(), keeps the value the registry has now.
    auto valueOf = [&](const QString& mvar) {
        const QString k = mvar.trimmed().toLower();
        return chosenIds.contains(k) ? chosenIds.value(k) : qint64(setting(mvar).toInt());
    };
    Connection* c = Connection::get(ctx().compcn);
    // Filled inside the transaction but read only once it has succeeded, so a refused save leaves
    // the registry alone.
    QStringList written;
    const bool ok = c && c->inTransaction([&] {
        QStringList mvars;
        // The names are read afresh and collected first; the updates start when this read has
        // ended, as both use the same connection.
        if (c->forEachRow(kTypeFiveSql, [&](const RawRow& r) { mvars << r.text(0).trimmed(); }) < 0) return false;
        for (const QString& m : mvars) {
            if (m.isEmpty()) continue;
            // Returning false refuses the whole save. A setting may match several rows, so at
            // least one is required here, whereas the account update below must hit exactly one.
            if (c->exec(S("UPDATE psetup SET AVALUE = %1 WHERE `TYPE` = 5 AND MVAR = %2").arg(idText(valueOf(m)), sqlq(m))) < 0 ||
                c->affectedRows() < 1)
                return false;
            written << m;
        }
        // An account chosen for both keeps the purchase mark.
        const std::pair<const char*, int> marks[] = {{"cshsls", 1}, {"cshpur", 2}};
        // The order of the two entries matters: if account 57 is chosen for both, it is set to 1
        // in the first pass and to 2 in the second.
        for (const auto& [mvar, mark] : marks) {
            const qint64 account = valueOf(QLatin1String(mvar));
            // With no account chosen there is no row in mas to mark, and that is not an error.
            if (account <= 0) continue;
            if (c->exec(S("UPDATE mas SET CASHSP = %1 WHERE id = %2").arg(QString::number(mark), idText(account))) < 0 ||
                c->affectedRows() != 1)
                return false;
        }
        return true;
    });
    if (!ok) {
        msg::error(S("Error In Update Parameters"));
        return false;
    }
    // The registry follows what was committed.
    for (const QString& m : written) setSetting(m, SettingValue::account(valueOf(m)));
    msg::info(S("Parameters Saved"), S("ZAV:Info"));
    return true;
}

void registerSoftparaScreen()
{
    registerScreen(S("forms\\util\\softpara"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<softpara>();
        // The constructor leaves the page empty, so the settings are loaded here; if that fails
        // the factory returns null instead of a dialog.
        if (!s->load()) return nullptr;
        return s;
    });
}
