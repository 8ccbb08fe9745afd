#include "masacc.h"
#include "masterbase.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "gsttools.h"
#include "handover.h"
#include "lbl.h"
#include "listreport.h"
#include "lookups.h"
#include "masters.h"
#include "mastpt.h"
#include "msg.h"
#include "numbers.h"
#include "printlayout.h"
#include "querybuilder.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "sticker.h"
#include "tempfiles.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Connection* accountsDb() { return Connection::get(ctx().compcn); }

void serverRefused()
{
    Connection* c = accountsDb();
    const QString why = c ? c->lastError() : QStringLiteral("no company connection");
    createlog(why);
    msg::serverError(why);
}

const QString kMenu = QStringLiteral("amas");
const QString kDetailSet = QStringLiteral("masaccdet");
const QString kGstViewer = QStringLiteral("forms\\masters\\masacc_gstdata");
// The names of the account's masters beside its row (an account without one still shows).
const QString kJoins = QStringLiteral(
    " FROM mas m LEFT JOIN magt a ON a.id = m.id_magt LEFT JOIN magm g ON g.id = m.id_magm "
    "LEFT JOIN mtpt t ON t.id = m.id_mtpt LEFT JOIN msch s ON s.id = m.id_msch "
    "LEFT JOIN mcourier c ON c.id = m.id_mcourier WHERE m.id = ");
const QString kNames = QStringLiteral(
    "IFNULL(a.name, '') AS agtname, IFNULL(g.name, '') AS agmname, IFNULL(t.name, '') AS tptname, "
    "IFNULL(s.name, '') AS schname, IFNULL(c.name, '') AS couriername");

// The panel: the column (or derived value) each box shows, under its caption; one line of
// three pairs. An empty caption continues the value above.
struct PanelField {
    const char* column;
    const char* caption;
};
const PanelField kAccountPanel[] = {
    {"name", "Account"}, {"prntname", "Print Name"}, {"schname", "Schedule"}, {"agmname", "A/c Group"},
    {"agtname", "Agent"}, {"tptname", "Transport"}, {"couriername", "Courier Mas"}, {"add1", "Address"},
    {"add2", ""}, {"add3", ""}, {"city", "City"}, {"disct", "District"}, {"pin", "PIN"}, {"pstate", "State"},
    {"station", "Station"}, {"kms", "KMS"}, {"stdcode", "Phone"}, {"phone1", ""}, {"phone2", ""}, {"phone3", ""},
    {"phone4", ""}, {"phone5", ""}, {"email", "e-mail"}, {"smsno", "SMS NO."}, {"smsno2", "SMS NO."},
    {"con_prsn", "Reference"}, {"refphno", ""}, {"refadd1", ""}, {"refadd2", ""}, {"lfno", "Folio Num."},
    {"folio_a", ""}, {"crday", "Cr. Days"},
    {"crlimit", "Credit Limit"}, {"lmtvalid", "Activate Limit"}, {"outvw", "Outstanding Method"},
    {"intrate", "Rate of Int."}, {"agtcomm", "Agent.Comm."}, {"trdisc", "Tr.Disc (Comm)"},
    {"invdisc", "Disc.In.Bill"}, {"inc_pr_day", "Incentive Cr.Days"}, {"tourn_pr", "Turn Over Inc %"},
    {"tptperc", "% for Tpt Copy"}, {"courier", "Courier"}, {"gstin", "GSTIN"}, {"gstdate", "GSTIN Eff.Date"},
    {"atype", "GST A/c Type"}, {"exptype", "Expenses Type"}, {"rstno", "TIN"}, {"cstno", "CST"},
    {"pan", "P.A.N."}, {"aadhar", "AADHAR"}, {"ito", "I.T.O."}, {"tdsjob", "TDS Rate"},
    {"tdsjoblwr", "TDS Lower Rate"}, {"tdsjobdate", "TDS Lower Rate Date"}, {"bank", "Bank"}, {"badd", "A/c No"},
    {"ifsc", "IFSC"}, {"branch", "Branch"}, {"costacs", "Expense Head"}, {"basic", "Monthly Salary"},
    {"leavepay", "Leave With Pay"}, {"pftax", "Professional tax"}};
const PanelField kTicks[] = {
    {"outofstat", "Out Of State"}, {"vatdealer", "Vat Dealer"}, {"gstcomp", "Registerd Under Composition"},
    {"gstreverse", "Purchase Under Reverse Charge"}, {"lock", "Lock For Bills"}, {"iginins", "Ignore In Insurance Sht"},
    {"isfolding", "Is Folding Unit A/c"}, {"agtbill", "Bill Dispatch to Agent"}, {"iglgrprn", "Ignore Ledger A/c print"},
    {"ig_sms", "Don't Send Sms to This Party"}, {"ignoretpt", "Don't Print Tpt Copy"}, {"ismillac", "Yarn Mill"},
    {"lockinc", "Incentive Lock"}, {"shipac", "Shipipng / Consignee"}, {"is_salary", "Salary A/c"},
    {"sunday", "Sunday Holiday"}, {"resigned", "Resigned"}, {"is_pf", "P.F. Applicable"}, {"is_esi", "E.S.I. Applicable"}};
// Shown with two decimals.
const char* const kAmounts[] = {"crlimit", "intrate", "agtcomm", "trdisc", "invdisc", "inc_pr_day", "tourn_pr",
                                "tptperc", "tdsjob", "tdsjoblwr"};
const char* const kWhole[] = {"kms", "crday", "smsno", "smsno2"};
const char* const kCentreHeads[] = {"Fuel A/c", "Water A/c", "Elec. A/c", "Wages A/c", "Mfg Exp. A/c", "Admin Exp. A/c",
                                    "Colour & Chemical", "None of Above"};
const char* const kGroupHeads[] = {"Mfg. Exp. Group 1", "Mfg. Exp. Group 2", "None"};

QString dateOf(const QString& serverText)
{
    const QDate d = c8tod(serverText.trimmed());
    return d.isValid() ? dtoc(d) : QString();
}

QString atypeText(long long a)
{
    return a == 91 ? QStringLiteral("SGST A/c") : a == 92 ? QStringLiteral("CGST A/c") : a == 93 ? QStringLiteral("IGST A/c")
                                                                                      : QStringLiteral("Other");
}

// The panel's texts of the account row `r`.
QHash<QString, QString> panelValues(ResultSet* r)
{
    QHash<QString, QString> v;
    for (const QString& c : r->columnNames()) v.insert(c.toLower(), r->text(c).trimmed());
    for (const char* c : kAmounts) v[QLatin1String(c)] = r->num(QLatin1String(c)).toString(2);
    for (const char* c : kWhole) v[QLatin1String(c)] = r->num(QLatin1String(c)).toString(0);
    v[QStringLiteral("gstdate")] = dateOf(r->text(QStringLiteral("gstdate")));
    v[QStringLiteral("tdsjobdate")] = dateOf(r->text(QStringLiteral("tdsjobdate")));
    v[QStringLiteral("lmtvalid")] = r->num(QStringLiteral("lmtvalid")).toLongLong() == 1 ? QStringLiteral("Yes") : QString();
    v[QStringLiteral("outvw")] = r->num(QStringLiteral("outvw")).toLongLong() == 1 ? QStringLiteral("Bill-To-Bill") : QStringLiteral("Fifo");
    v[QStringLiteral("atype")] = atypeText(r->num(QStringLiteral("atype")).toLongLong());
    const long long exp = r->num(QStringLiteral("exptype")).toLongLong();
    v[QStringLiteral("exptype")] = exp == 0 ? QStringLiteral("Other") : ctx().exptypes.value(int(exp) - 1);
    const long long head = r->num(QStringLiteral("costacs")).toLongLong();
    const bool centres = setting(QStringLiteral("costcenter")).toBool();
    const int heads = centres ? int(std::size(kCentreHeads)) : int(std::size(kGroupHeads));
    v[QStringLiteral("costacs")] = head >= 1 && head <= heads
        ? QString::fromLatin1(centres ? kCentreHeads[head - 1] : kGroupHeads[head - 1]) : QString();
    return v;
}

} // namespace

// ---- Filter settings and the list query -----------------------------------------------------------

QStringList AccountFilter::conditions() const
{
    QStringList w;
    if (is_schwise) w << QStringLiteral("id_msch = ") + tin(Decimal(static_cast<long long>(schid)));
    if (is_agtwise) w << QStringLiteral("id_magt = ") + tin(Decimal(static_cast<long long>(agtid)));
    if (is_agmwise) w << QStringLiteral("id_magm = ") + tin(Decimal(static_cast<long long>(agmid)));
    if (is_citywise) w << QStringLiteral("city = ") + sqlq(cityid.trimmed());
    if (is_state) w << QStringLiteral("pstate = ") + sqlq(stateid.trimmed());
    if (is_taxtype && taxtype >= 2 && taxtype <= 4) w << QStringLiteral("atype = %1").arg(89 + taxtype);
    // LOCATE, not LIKE: a typed "_" or "%" is the character itself.
    if (is_gstno) w << QStringLiteral("LOCATE(%1, gstin) > 0").arg(sqlq(gstno.trimmed()));
    if (is_mobno && !mobno.trimmed().isEmpty())
        w << QStringLiteral("LOCATE(%1, CONCAT_WS('', phone1, phone2, phone3, phone4, phone5, smsno, smsno2)) > 0")
                 .arg(sqlq(mobno.trimmed()));
    if (is_slock) w << QStringLiteral("`lock` = 1");
    if (is_plock) w << QStringLiteral("plock = 1");
    if (is_salary) w << QStringLiteral("is_salary = 1");
    if (is_blankgst)
        w << QStringLiteral("CHAR_LENGTH(TRIM(IFNULL(gstin, ''))) <= 14 AND id_msch IN (SELECT id FROM msch WHERE schtype IN (1, 2))");
    return w;
}

QString accountListQuery(const AccountFilter& f, bool inactive, bool nullSchedule)
{
    QStringList w{QStringLiteral("id <> 0"), inactive ? QStringLiteral("inactive = 1") : QStringLiteral("inactive = 0")};
    if (nullSchedule) w << QStringLiteral("NOT EXISTS (SELECT 1 FROM msch WHERE msch.id = mas.id_msch)");
    w << f.conditions();
    QString sql = masterDef(QStringLiteral("masacc"))->listQuery;
    sql.replace(QStringLiteral(" ORDER BY "), QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY "));
    return sql;
}

QString duplicateAccountQuery()
{
    // One account of each group gives the address; the server's collation ignores letter case
    // and trailing blanks.
    return QStringLiteral(
        "SELECT m.name, m.add1, m.add2, m.city, d.dups FROM (SELECT MIN(id) AS id, COUNT(*) AS dups FROM mas "
        "GROUP BY name, city HAVING COUNT(*) > 1) d JOIN mas m ON m.id = d.id ORDER BY m.name, m.city");
}

// ---- The list screen ------------------------------------------------------------------------------

masacc::masacc(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masacc")), parent)
{
    rememberRow = false;    // every reading makes the first account the current one
    if (dropdownlst* l = lookupBox()) {
        l->setMinimumSize(240, 560);
        l->getheight = l->lostheight = 560;
        l->onUserkeycode = [this](int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F5) refreshList();
        };
    }
    m_inactive = new QCheckBox(QStringLiteral("In Active Account List"), this);
    m_inactive->setObjectName(QStringLiteral("chkinactive"));
    m_null = new QCheckBox(QStringLiteral("Null A/c Filter"), this);
    m_null->setObjectName(QStringLiteral("chknullac"));
    for (QCheckBox* b : {m_inactive, m_null}) connect(b, &QCheckBox::toggled, this, [this] { refreshList(); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtsearchgstin"));
    enterMovesOn(m_search);
    m_search->setMaxLength(15);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& t) { searchGstin(t); });
    auto* top = new QHBoxLayout;
    top->addWidget(m_inactive);
    top->addWidget(m_null);
    top->addSpacing(20);
    top->addWidget(new lbl(QStringLiteral("lblsearchgstin"), this, QStringLiteral("SEARCH GSTIN")));
    top->addWidget(m_search);
    top->addStretch(1);
    side()->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    const int rows = (int(std::size(kAccountPanel)) + 3) / 4;
    for (int i = 0; i < int(std::size(kAccountPanel)); ++i)
        field(grid, i % rows, i / rows, QString::fromLatin1(kAccountPanel[i].caption), QString::fromLatin1(kAccountPanel[i].column));
    // The one long caption gets a line of its own.
    field(grid, rows, 0, QStringLiteral("Other No. eg.Nepal E.C. No, Export No, etc."), QStringLiteral("othno"), 3, 3);
    side()->addLayout(grid);
    auto* ticks = new QGridLayout;
    ticks->setVerticalSpacing(0);
    for (int i = 0; i < int(std::size(kTicks)); ++i)
        ticks->addWidget(tick(QString::fromLatin1(kTicks[i].caption), QString::fromLatin1(kTicks[i].column)), i / 4, i % 4);
    side()->addLayout(ticks);
    m_ecomm = new QLabel(QStringLiteral("E-COMMERCE A/C"), this);
    m_ecomm->setObjectName(QStringLiteral("lblecomm"));
    m_ecomm->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    m_ecomm->hide();
    side()->addWidget(m_ecomm);

    addCommand(QStringLiteral("cmdcopy"), QStringLiteral("Copy"), [this] { copyAccount(); });
    addCommand(QStringLiteral("cmddup"), QStringLiteral("Duplicate A/c List"), [this] { duplicateList(); });
    addCommand(QStringLiteral("cmdfilter"), QStringLiteral("&Filter Account List"), [this] { filterList(); });
    addCommand(QStringLiteral("cmdreset"), QStringLiteral("Rese&t Filter"), [this] { resetFilter(); });
    addCommand(QStringLiteral("cmdmaslist"), QStringLiteral("Master List"),
               [] { runScreen(masterModule(QStringLiteral("masacclist_prn"))); });
    addCommand(QStringLiteral("cmdstickers"), QStringLiteral("Sticker Printing"),
               [] { runScreen(masterModule(QStringLiteral("masacc_sticker"))); });
    addCommand(QStringLiteral("cmdsticker"), QStringLiteral("&Print Sticker"), [this] { printSticker(); });
    addCommand(QStringLiteral("cmdenvelop"), QStringLiteral("Print Envelop"), [this] { printEnvelope(); });
    addCommand(QStringLiteral("cmdgst"), QStringLiteral("&GST Detail"), [this] { gstDetail(); });
    addCommand(QStringLiteral("cmdsecadd"), QStringLiteral("Second Add"), [this] { secondAddress(); });
    addCommand(QStringLiteral("cmdremarks"), QStringLiteral("&Remarks"), [this] { remarks(); });
    addCommand(QStringLiteral("cmdchat"), QStringLiteral("&Chat History"), [this] { chatHistory(); });
    commandsInRows(6);
}

QLineEdit* masacc::field(QGridLayout* g, int row, int col, const QString& caption, const QString& column, int labelSpan,
                         int span)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txt") + column);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(128);
    box->setMaximumHeight(21);
    if (!caption.isEmpty()) {
        auto* l = new lbl(QStringLiteral("lbl") + column, this, caption);
        g->addWidget(l, row, col * 2, 1, labelSpan);
    }
    g->addWidget(box, row, col * 2 + labelSpan, 1, span);
    m_fields << box;
    return box;
}

QCheckBox* masacc::tick(const QString& caption, const QString& column)
{
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(QStringLiteral("chk") + column);
    // Shows, never changes: the panel is read-only.
    b->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setFocusPolicy(Qt::NoFocus);
    m_ticks << b;
    return b;
}

QString masacc::shown(const QString& name) const
{
    const auto* b = findChild<QLineEdit*>(name);
    return b ? b->text() : QString();
}

bool masacc::ticked(const QString& name) const
{
    const auto* b = findChild<QCheckBox*>(name);
    return b && b->isChecked();
}

QString masacc::listQuery() const
{
    return accountListQuery(m_filter, m_inactive && m_inactive->isChecked(), m_null && m_null->isChecked());
}

void masacc::keyPressEvent(QKeyEvent* e)
{
    // Only Exit closes the screen.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    MasterListBase::keyPressEvent(e);
}

void masacc::clearPanel()
{
    for (QLineEdit* b : m_fields) b->clear();
    for (QCheckBox* b : m_ticks) b->setChecked(false);
    m_ecomm->hide();
}

bool masacc::readRow(const QString& alias, const QString& columns)
{
    Connection* c = accountsDb();
    if (!c || c->query(QStringLiteral("SELECT ") + columns + kJoins + idText(currentId()), alias) < 0) {
        serverRefused();
        return false;
    }
    ResultSet* r = rs(alias);
    if (!r || r->rowCount() == 0) {
        unUSE(alias);
        return false;
    }
    r->first();
    return true;
}

void masacc::rowChanged()
{
    if (!m_ecomm) return;   // still being built
    clearPanel();
    if (rowCount() == 0 || !readRow(kDetailSet, QStringLiteral("m.*, ") + kNames)) return;
    ResultSet* r = rs(kDetailSet);
    const QHash<QString, QString> v = panelValues(r);
    for (QLineEdit* b : m_fields) {
        b->setText(v.value(b->objectName().mid(3)));
        b->setCursorPosition(0);    // the start of a text longer than its box
    }
    for (QCheckBox* b : m_ticks) b->setChecked(r->hasColumn(b->objectName().mid(3)) && r->num(b->objectName().mid(3)).toLongLong() == 1);
    m_ecomm->setVisible(r->num(QStringLiteral("ecomm")).toLongLong() == 1);
    const bool salary = r->num(QStringLiteral("is_salary")).toLongLong() == 1;
    const qint64 id = currentId();
    unUSE(kDetailSet);
    for (const char* c : {"basic", "leavepay", "pftax"})
        findChild<QLineEdit*>(QStringLiteral("txt") + QLatin1String(c))->setText(Decimal().toString(2));
    if (!salary) return;
    const QString pay = QStringLiteral("masaccpay");
    Connection* c = accountsDb();
    if (!c || c->query(QStringLiteral("SELECT basic, leavepay, pftax, sunday, resigned, is_pf, is_esi FROM maspay WHERE id_mas = %1 "
                                      "ORDER BY id LIMIT 1").arg(idText(id)), pay) < 0) {
        serverRefused();
        return;
    }
    if (ResultSet* p = rs(pay); p && p->first()) {
        for (const char* col : {"basic", "leavepay", "pftax"})
            findChild<QLineEdit*>(QStringLiteral("txt") + QLatin1String(col))->setText(p->num(QLatin1String(col)).toString(2));
        for (const char* col : {"sunday", "resigned", "is_pf", "is_esi"})
            findChild<QCheckBox*>(QStringLiteral("chk") + QLatin1String(col))->setChecked(p->num(QLatin1String(col)).toLongLong() == 1);
    }
    unUSE(pay);
}

bool masacc::refusedBook()
{
    if (currentNumber(QStringLiteral("id_mbook")).toLongLong() == 0) return false;
    msg::error(kBookAccount, master::kErrorTitle);
    return true;
}

bool masacc::mayEdit()
{
    return rowCount() > 0 && !refusedBook();
}

bool masacc::mayDelete()
{
    // Id columns of other tables hold 0 where they name no account.
    return rowCount() > 0 && currentId() != 0;
}

void masacc::copyAccount()
{
    if (!getrights(ctx().usercd, kMenu, rightslv::kAdd)) return;
    if (rowCount() == 0 || refusedBook()) return;
    if (!msg::confirm(kCopyQuestion, kAlertTitle, true)) {
        refreshList();
        lookupBox()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString alias = QStringLiteral("masacccopy");
    Connection* c = accountsDb();
    if (!c || c->query(QStringLiteral("SELECT * FROM mas WHERE id = ") + idText(currentId()), alias) < 0) {
        serverRefused();
    } else if (ResultSet* r = rs(alias); r && r->first()) {
        int width = 100;
        for (const CatField& f : Catalogue::instance().fields(QStringLiteral("mas")))
            if (f.name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) width = f.len;
        r->setValue(QStringLiteral("name"), (r->text(QStringLiteral("name")).trimmed() + QStringLiteral("_Copy")).left(width));
        // The copy is a new account of the copier's: no balances, and none of the source's
        // postings or orders.
        for (const char* col : {"opbal", "clbal", "cashsp"}) r->setValue(QLatin1String(col), 0);
        for (const char* col : {"ordno", "orddt", "id_uedit", "uedittime"}) r->setValue(QLatin1String(col), QString());
        r->setValue(QStringLiteral("id_uadd"), ctx().authusercode);
        r->setValue(QStringLiteral("uaddtime"), QString::number(TIMESTAMP()));
        if (CursorToMysql(alias, QStringLiteral("mas")) < 0) serverRefused();
    }
    unUSE(alias);
    refreshList();
    lookupBox()->setFocus(Qt::OtherFocusReason);
}

bool masacc::duplicateList(QString* file)
{
    const QString alias = QStringLiteral("masaccdup");
    Connection* c = accountsDb();
    if (!c || c->query(duplicateAccountQuery(), alias) < 0) {
        serverRefused();
        return false;
    }
    ResultSet* r = rs(alias);
    if (!r || r->rowCount() == 0) {
        unUSE(alias);
        msg::error(kNoDuplicate, master::kErrorTitle);
        return false;
    }
    ListReport rep;
    rep.title = QStringLiteral("Duplicate Account List on NAME+CITY");
    rep.fitCols = true;
    auto text = [](const char* col) { return [col](ResultSet* s) { return QVariant(s->text(QLatin1String(col)).trimmed()); }; };
    rep.columns = {
        {QStringLiteral("PARTY"), 70, text("name")},
        {QStringLiteral("ADDRESS"), 70,
         [](ResultSet* s) { return QVariant(s->text(QStringLiteral("add1")).trimmed() + u' ' + s->text(QStringLiteral("add2")).trimmed()); }},
        {QStringLiteral("CITY"), 70, text("city")},
        {QStringLiteral("DUP.A/Cs"), 70, [](ResultSet* s) { return QVariant::fromValue(s->num(QStringLiteral("dups"))); }}};
    const bool ok = writeListReport(rep, alias, file);
    unUSE(alias);
    return ok;
}

void masacc::filterList()
{
    m_filter.reset();
    handover().callFromForm1 = this;
    runScreen(masterModule(QStringLiteral("masacc_filter")));
    refreshList();
    lookupBox()->setFocus(Qt::OtherFocusReason);
}

void masacc::resetFilter()
{
    m_filter.reset();
    refreshList();
    lookupBox()->setFocus(Qt::OtherFocusReason);
}

void masacc::searchGstin(const QString& text)
{
    if (m_searching) return;
    const QString part = text.trimmed();
    ResultSet* r = rows();
    for (int i = 1; r && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("gstin")).toString().contains(part, Qt::CaseInsensitive)) {
            m_searching = true;
            chooseRow(i - 1);
            m_searching = false;
            return;
        }
    msg::error(kGstinNotFound, master::kErrorTitle);
}

bool masacc::printSticker()
{
    if (rowCount() == 0) return false;
    const QString alias = QStringLiteral("masaccstk");
    if (!readRow(alias, QStringLiteral(
                            "m.name, m.add1, m.add2, m.add3, m.city, m.disct, m.pin, IF(c.id IS NULL, m.courier, c.name) AS courier, "
                            "IFNULL(a.name, '') AS agtname, IFNULL(g.name, '') AS agmname, IFNULL(t.name, '') AS tptname, "
                            "IFNULL(s.name, '') AS schname")))
        return false;
    selealia(alias);
    const bool ok = sticker();
    unUSE(alias);
    return ok;
}

bool masacc::printEnvelope()
{
    if (rowCount() == 0) return false;
    const QString alias = QStringLiteral("masaccenv");
    if (!readRow(alias, QStringLiteral("m.*, ") + kNames)) return false;
    ResultSet* r = rs(alias);
    if (const QString courier = r->text(QStringLiteral("couriername")).trimmed(); !courier.isEmpty())
        r->setValue(QStringLiteral("courier"), courier);
    const bool view = msg::show({kEnvelopeQuestion, kAlertTitle, msg::Icon::Question, msg::Buttons::YesNo, 1}) == msg::Answer::Yes;
    const bool ok = printlayout::printLayout(QStringLiteral("masenv"), alias, view);
    unUSE(alias);
    return ok;
}

void masacc::gstDetail()
{
    if (rowCount() == 0) return;
    const qint64 id = currentId();
    Connection* c = accountsDb();
    const QString kept = QStringLiteral("masaccgst");
    if (!c || c->query(QStringLiteral("SELECT gstdata FROM masgst WHERE id = ") + idText(id), kept) < 0) {
        serverRefused();
        return;
    }
    QString text;
    ResultSet* k = rs(kept);
    const bool found = k && k->first();
    if (found) text = k->text(QStringLiteral("gstdata"));
    unUSE(kept);
    if (!found) {
        const QString gstin = shown(QStringLiteral("txtgstin")).trimmed();
        if (!ValidateGstin(gstin).startsWith(QLatin1String("OK:"))) {
            msg::error(kGstinError, master::kErrorTitle);
            lookupBox()->setFocus(Qt::OtherFocusReason);
            return;
        }
        const GstReply reply = SearchGSTIN(gstin);
        const GstTaxpayer t = reply.ok ? parseTaxpayer(reply.text) : GstTaxpayer();
        // As on the account entry: a reply about another GSTIN is no answer to this one.
        if (t.ok && t.gstin.trimmed().compare(gstin, Qt::CaseInsensitive) == 0) text = t.detailsText();
        // Keeping it writes to the account master: the edit right decides, and a refusal only
        // means it is fetched again next time.
        if (!text.isEmpty() && getrights(ctx().usercd, kMenu, rightslv::kEdit)
            && c->exec(QStringLiteral("INSERT INTO masgst (id, gstdata) VALUES (%1, %2)").arg(idText(id), sqlq(text))) < 0)
            serverRefused();
    }
    handover().code21 = id;
    handover().Gstdata1 = text;
    runScreen(kGstViewer);
    lookupBox()->setFocus(Qt::OtherFocusReason);
}

void masacc::openForAccount(const QString& module)
{
    handover().id_mas21 = currentId();
    runScreen(module);
}

void masacc::secondAddress() { openForAccount(masterModule(QStringLiteral("masacc_secaddview"))); }
void masacc::remarks() { openForAccount(QStringLiteral("forms\\inv\\inv_order_msg")); }
void masacc::chatHistory() { openForAccount(masterModule(QStringLiteral("masacc_histadl"))); }

// ---- The filter screen ----------------------------------------------------------------------------

masacc_filter::masacc_filter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("masacc_filter"));
    setWindowTitle(QStringLiteral("Account Filter"));
    plainModalScreen(this);
    m_form = new QFormLayout;
    m_form->setVerticalSpacing(6);
    auto look = [this](const char* name, const char* alias, const QString& sql) {
        return entryLookup(this, QString::fromLatin1(name), QString::fromLatin1(alias), sql);
    };
    addRow(QStringLiteral("chkschwise"), QStringLiteral("Schedule"),
           look("lstsch", "accfltsch", QStringLiteral("SELECT name, id FROM msch ORDER BY name")));
    addRow(QStringLiteral("chkagtwise"), QStringLiteral("Agent"),
           look("lstagt", "accfltagt", QStringLiteral("SELECT name, id FROM magt ORDER BY name")));
    addRow(QStringLiteral("chkagmwise"), QStringLiteral("A/c Group"),
           look("lstagm", "accfltagm", QStringLiteral("SELECT name, id FROM magm ORDER BY name")));
    addRow(QStringLiteral("chkcitywise"), QStringLiteral("City"),
           look("lstcity", "accfltcity", QStringLiteral("SELECT name, id FROM marea ORDER BY name")));
    addRow(QStringLiteral("chkstate"), QStringLiteral("State"),
           look("lststate", "accfltstate", QStringLiteral("SELECT name, id FROM mstates ORDER BY name")));
    m_tax = new QComboBox(this);
    m_tax->setObjectName(QStringLiteral("cmbtaxtype"));
    m_tax->addItems({QStringLiteral("Other"), QStringLiteral("SGST A/c"), QStringLiteral("CGST A/c"), QStringLiteral("IGST A/c")});
    addRow(QStringLiteral("chktaxtype"), QStringLiteral("GST A/c Type"), m_tax);
    m_gst = new QLineEdit(this);
    m_gst->setObjectName(QStringLiteral("txtgstno"));
    enterMovesOn(m_gst);
    m_gst->setMaxLength(15);
    upperCaseBox(m_gst);
    addRow(QStringLiteral("chkgstno"), QStringLiteral("GSTIN Contains"), m_gst);
    m_phone = new QLineEdit(this);
    m_phone->setObjectName(QStringLiteral("txtmobno"));
    m_phone->setMaxLength(30);
    addRow(QStringLiteral("chkmobno"), QStringLiteral("Phone/Mobile Contains"), m_phone);
    for (const auto& [name, caption] : {std::pair{"chkslock", "Locked For Bills"}, std::pair{"chkplock", "Locked For Purchase"},
                                        std::pair{"chksalary", "Salary A/c"},
                                        std::pair{"chkblankgst", "Debtors/Creditors Without GSTIN"}})
        addRow(QString::fromLatin1(name), QString::fromLatin1(caption), nullptr);

    auto* ok = new btn(QStringLiteral("cmdok"), this, QStringLiteral("&OK"));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { apply(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    QVBoxLayout* body = headedBody(this, screenHeading(QStringLiteral("Filter Account List"), this));
    body->addLayout(m_form);
    body->addSpacing(10);
    body->addLayout(buttons);
}

QCheckBox* masacc_filter::addRow(const QString& name, const QString& caption, QWidget* field)
{
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(name);
    // Tab goes from each tick to its choice, row by row.
    if (m_lastInOrder) setTabOrder(m_lastInOrder, b);
    m_lastInOrder = b;
    if (field) {
        auto* d = qobject_cast<dropdownlst*>(field);
        QWidget* target = d ? static_cast<QWidget*>(d->text1()) : field;
        setTabOrder(b, target);
        m_lastInOrder = target;
        field->setMinimumWidth(260);
        m_form->addRow(b, field);
        // Choosing a value ticks its row.
        if (auto* e = qobject_cast<QLineEdit*>(field)) connect(e, &QLineEdit::textEdited, b, [b] { b->setChecked(true); });
        if (auto* cb = qobject_cast<QComboBox*>(field)) connect(cb, &QComboBox::activated, b, [b] { b->setChecked(true); });
    } else {
        m_form->addRow(b);
    }
    return b;
}

QCheckBox* masacc_filter::row(const QString& name) const { return findChild<QCheckBox*>(name); }
dropdownlst* masacc_filter::lookup(const QString& name) const { return findChild<dropdownlst*>(name); }

void masacc_filter::apply()
{
    auto* list = qobject_cast<masacc*>(handover().callFromForm1.data());
    if (list) {
        AccountFilter& f = list->filter();
        auto on = [this](const char* name) { return row(QString::fromLatin1(name))->isChecked(); };
        auto id = [this](const char* name) { return lookupId(lookup(QString::fromLatin1(name))); };
        auto nameOf = [this](const char* name) { return lookupValue(lookup(QString::fromLatin1(name)), QStringLiteral("name")).toString(); };
        if ((f.is_schwise = on("chkschwise"))) f.schid = id("lstsch");
        if ((f.is_agtwise = on("chkagtwise"))) f.agtid = id("lstagt");
        if ((f.is_agmwise = on("chkagmwise"))) f.agmid = id("lstagm");
        if ((f.is_citywise = on("chkcitywise"))) f.cityid = nameOf("lstcity");
        if ((f.is_state = on("chkstate"))) f.stateid = nameOf("lststate");
        if ((f.is_taxtype = on("chktaxtype"))) f.taxtype = m_tax->currentIndex() + 1;
        if ((f.is_gstno = on("chkgstno"))) f.gstno = m_gst->text();
        if ((f.is_mobno = on("chkmobno"))) f.mobno = m_phone->text();
        f.is_slock = on("chkslock");
        f.is_plock = on("chkplock");
        f.is_salary = on("chksalary");
        f.is_blankgst = on("chkblankgst");
    }
    accept();
}

// ---- The second address ---------------------------------------------------------------------------

masacc_secaddview::masacc_secaddview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("masacc_secaddview"));
    plainModalScreen(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("lbladdress"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setMinimumWidth(360);
    const QString alias = QStringLiteral("masaccsecadd");
    Connection* c = accountsDb();
    const QString id = idText(handover().id_mas21.toLongLong());
    QStringList lines;
    if (c && c->query(QStringLiteral("SELECT name, sadd1, sadd2, sadd3, scity, sdisct, spin, sphone1, sphone2 FROM mas WHERE id = ") + id,
                      alias) >= 0) {
        if (ResultSet* r = rs(alias); r && r->first()) {
            auto t = [r](const char* col) { return r->text(QLatin1String(col)).trimmed(); };
            lines << t("name") << t("sadd1") << t("sadd2") << t("sadd3");
            const QString city = t("scity"), pin = t("spin");
            lines << (pin.isEmpty() ? city : city + QStringLiteral(" - ") + pin) << t("sdisct");
            lines << QStringList{t("sphone1"), t("sphone2")}.join(u' ').trimmed();
        }
    } else {
        serverRefused();
    }
    unUSE(alias);
    lines.removeAll(QString());
    m_text->setText(lines.join(u'\n'));
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    QVBoxLayout* body = headedBody(this, screenHeading(QStringLiteral("Second Address"), this));
    body->addWidget(m_text);
    body->addSpacing(10);
    body->addWidget(exit, 0, Qt::AlignRight);
}

QString masacc_secaddview::text() const { return m_text->text(); }
