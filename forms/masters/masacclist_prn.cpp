#include "masacclist_prn.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "listreport.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using List = masacclist_prn::List;

const QString kListRows = QStringLiteral("tmpmaslist");

// The conditions of the lists' query and, for each list (basic account list, blank-folio list,
// bank-detail list, columnar address book, credit-limit list), whether it applies them:
// '-' the list ignores the choice, 'b' as the basic account list does, 'x' in the list's own way.
enum class Cond { IdNotZero, Lock, BlankAddress, PanType, City, Agent, Schedule, Group, Gstin, SalesInYear, BlankFolio };
struct CondRow {
    Cond cond;
    const char* use;
};
const CondRow kConditions[] = {
    {Cond::IdNotZero, "bb-bb"},    {Cond::Lock, "b-xbb"},  {Cond::BlankAddress, "bx-bb"}, {Cond::PanType, "bb-bb"},
    {Cond::City, "b-bbb"},         {Cond::Agent, "b-bbb"}, {Cond::Schedule, "b-bbb"},    {Cond::Group, "b-bbb"},
    {Cond::Gstin, "b--bb"},        {Cond::SalesInYear, "-x---"}, {Cond::BlankFolio, "-x---"},
};

const char* const kPanTypes[][2] = {{"Individual/Proprietor", "P"}, {"HUF", "H"}, {"Firm", "F"}, {"Company Private", "C"}};

bool addressBook(List l) { return l == List::AddressBook || l == List::CreditLimit; }

QString nl() { return ctx().excelnextline; }
QString trimmed(ResultSet* r, const char* col) { return r->text(QString::fromLatin1(col)).trimmed(); }
QVariant trimmedCell(ResultSet* r, const char* col) { return trimmed(r, col); }
// A whole number as its digits; empty for 0.
QVariant digits(ResultSet* r, const char* col)
{
    const Decimal n = r->num(QString::fromLatin1(col));
    return n.isZero() ? QString() : tin(n);
}
QString phones(ResultSet* r, const QString& separator)
{
    const QString second = trimmed(r, "phone2");
    return trimmed(r, "phone1") + (second.isEmpty() ? QString() : separator + second);
}
// A joined master's name, "--er--" when the account has no such row.
QVariant joinedName(ResultSet* r, const char* idCol, const char* nameCol)
{
    if (r->value(QString::fromLatin1(idCol)).isNull()) return QStringLiteral("--er--");
    return trimmed(r, nameCol);
}

ListColumn col(const char* heading, int width, std::function<QVariant(ResultSet*)> cell)
{
    return {QString::fromLatin1(heading), width, std::move(cell)};
}
ListColumn textCol(const char* heading, int width, const char* column)
{
    return col(heading, width, [column](ResultSet* r) { return trimmedCell(r, column); });
}

} // namespace

masacclist_prn::masacclist_prn(QWidget* parent) : ExitOnlyScreen(parent)
{
    setObjectName(QStringLiteral("masacclist_prn"));
    setWindowTitle(QStringLiteral("Master Print"));
    auto* top = new QVBoxLayout(this);

    auto* filters = new QGridLayout;
    auto lookup = [&](const char* name, const char* alias, const char* table) {
        return entryLookup(this, QString::fromLatin1(name), QString::fromLatin1(alias),
                           QStringLiteral("SELECT name, id FROM %1 ORDER BY name").arg(QLatin1String(table)));
    };
    auto tickBox = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_sch = lookup("lstsch", "prnmsch", "msch");
    m_agt = lookup("lstagt", "prnmagt", "magt");
    m_grp = lookup("lstgrp", "prnmagm", "magm");
    m_city = lookup("lstcity", "prnmarea", "marea");
    const std::pair<dropdownlst*, QCheckBox*> rows[] = {
        {m_sch, tickBox("chkschwise", "Schedule Wise")},
        {m_agt, tickBox("chkagtwise", "Agent Wise")},
        {m_grp, tickBox("chkgrpwise", "A/c Group Wise")},
        {m_city, tickBox("chkcitywise", "City Wise")},
    };
    int line = 0;
    for (const auto& [list, check] : rows) {
        filters->addWidget(check, line, 0);
        filters->addWidget(list, line++, 1);
    }
    top->addLayout(filters);

    auto optionGroup = [this](std::initializer_list<std::pair<const char*, const char*>> entries) {
        auto* box = new QGroupBox(this);
        auto* l = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        bool first = true;
        for (const auto& [name, caption] : entries) {
            auto* o = new QRadioButton(QString::fromLatin1(caption), box);
            o->setObjectName(QString::fromLatin1(name));
            o->setChecked(first);
            first = false;
            group->addButton(o);
            l->addWidget(o);
        }
        return box;
    };
    top->addWidget(optionGroup({{"optall", "All Accounts"}, {"optlocked", "Only Locked for Bills"}}));
    top->addWidget(optionGroup({{"optgstall", "All"}, {"optgstin", "With GSTIN Only"}, {"optnongstin", "Non GSTIN Only"}}));
    top->addWidget(optionGroup({{"optbyname", "Order By Name"}, {"optbygstin", "Order By GSTIN"}}));

    top->addWidget(tickBox("chkblankadd", "Blank Address Accounts"));
    auto* pan = new QHBoxLayout;
    pan->addWidget(tickBox("chkpantype", "PAN Type"));
    m_panType = new QComboBox(this);
    m_panType->setObjectName(QStringLiteral("cmbpantype"));
    for (const auto& t : kPanTypes) m_panType->addItem(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    pan->addWidget(m_panType);
    pan->addStretch();
    top->addLayout(pan);
    top->addWidget(tickBox("chklfno", "L.F.No Print"));
    top->addWidget(tickBox("chkpangst", "PAN,GSTIN no column print"));
    QCheckBox* blankFolio = tickBox("chkblanklf", "Blank L.F.No of Transaction account");
    top->addWidget(blankFolio);
    m_folioChoice = optionGroup({{"optfolio1", "Folio 1st"}, {"optfolio2", "Folio 2nd"}});
    m_folioChoice->hide();
    top->addWidget(m_folioChoice);
    connect(blankFolio, &QCheckBox::toggled, m_folioChoice, &QWidget::setVisible);
    top->addWidget(tickBox("chkbank", "List With Only Pary Name,Bank Detail"));

    auto* buttons = new QHBoxLayout;
    auto command = [&](const char* name, const char* caption, std::function<void()> fn) {
        auto* b = new btn(QString::fromLatin1(name), this, QString::fromLatin1(caption));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        buttons->addWidget(b);
    };
    command("cmdexcel", "&View in Excel", [this] { viewInExcel(); });
    command("cmdaddbook", "&Columner Address Book", [this] { makeList(List::AddressBook); });
    command("cmdcrlimit", "List with Credit &Limit and Days", [this] { makeList(List::CreditLimit); });
    command("cmdexit", "E&xit", [this] { exitScreen(); });
    top->addLayout(buttons);
}

masacclist_prn::~masacclist_prn() = default;

void masacclist_prn::showEvent(QShowEvent* e)
{
    // The lookups take their first rows once they stand where the layout put them.
    if (!m_shown) {
        m_shown = true;
        for (dropdownlst* d : {m_sch, m_agt, m_grp, m_city}) chooseFirst(d);
    }
    ExitOnlyScreen::showEvent(e);
}

QCheckBox* masacclist_prn::tick(const QString& name) const { return findChild<QCheckBox*>(name); }
QRadioButton* masacclist_prn::option(const QString& name) const { return findChild<QRadioButton*>(name); }

QString masacclist_prn::chosenName(dropdownlst* d) const { return lookupValue(d, QStringLiteral("name")).toString().trimmed(); }

masacclist_prn::List masacclist_prn::viewList() const
{
    if (tick(QStringLiteral("chkblanklf"))->isChecked()) return List::BlankFolio;
    if (tick(QStringLiteral("chkbank"))->isChecked()) return List::BankDetail;
    return List::Basic;
}

QString masacclist_prn::listQuery(List l) const
{
    auto ticked = [this](const char* name) { return tick(QString::fromLatin1(name))->isChecked(); };
    auto chosen = [this](const char* name) { return option(QString::fromLatin1(name))->isChecked(); };
    const bool locked = chosen("optlocked");
    const QString blankAddress = QStringLiteral(
        "CONCAT(TRIM(IFNULL(m.add1, '')), TRIM(IFNULL(m.add2, '')), TRIM(IFNULL(m.add3, ''))) = ''");

    QStringList where;
    for (const CondRow& row : kConditions) {
        const char use = row.use[int(l)];
        if (use == '-') continue;
        const bool own = use == 'x';
        switch (row.cond) {
        case Cond::IdNotZero: where << QStringLiteral("m.id <> 0"); break;
        case Cond::Lock:
            if (locked) where << QStringLiteral("m.`LOCK` = 1");
            else if (own) where << QStringLiteral("(m.`LOCK` IN (0, 1) OR m.`LOCK` IS NULL)");
            break;
        case Cond::BlankAddress:
            if (!ticked("chkblankadd")) break;
            where << (own ? blankAddress : blankAddress + QStringLiteral(" AND s.schtype IN (1, 2)"));
            break;
        case Cond::PanType:
            if (ticked("chkpantype"))
                where << QStringLiteral("SUBSTRING(IFNULL(m.pan, ''), 4, 1) = ") + sqlq(m_panType->currentData().toString());
            break;
        case Cond::City:
            if (ticked("chkcitywise")) where << QStringLiteral("TRIM(m.city) = ") + sqlq(chosenName(m_city));
            break;
        case Cond::Agent:
            if (ticked("chkagtwise")) where << QStringLiteral("m.id_magt = ") + tin(Decimal(lookupId(m_agt)));
            break;
        case Cond::Schedule:
            if (ticked("chkschwise")) where << QStringLiteral("m.id_msch = ") + tin(Decimal(lookupId(m_sch)));
            break;
        case Cond::Group:
            if (ticked("chkgrpwise")) where << QStringLiteral("m.id_magm = ") + tin(Decimal(lookupId(m_grp)));
            break;
        case Cond::Gstin:
            if (chosen("optgstin")) where << QStringLiteral("TRIM(IFNULL(m.gstin, '')) <> ''");
            else if (chosen("optnongstin")) where << QStringLiteral("TRIM(IFNULL(m.gstin, '')) = ''");
            break;
        case Cond::SalesInYear:
            // One EXISTS, so a party with many invoices in the year is listed once.
            where << QStringLiteral("EXISTS (SELECT 1 FROM tslsh t WHERE t.id_mas = m.id AND t.date BETWEEN %1 AND %2)")
                         .arg(sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr)));
            break;
        case Cond::BlankFolio:
            where << (chosen("optfolio2") ? QStringLiteral("TRIM(IFNULL(m.folio_a, '')) = ''")
                                          : QStringLiteral("TRIM(IFNULL(m.lfno, '')) = ''"));
            break;
        }
    }

    QString columns = QStringLiteral(
        "m.id, m.name, m.add1, m.add2, m.add3, m.city, m.phone1, m.phone2, m.phone3, m.phone4, m.phone5, m.smsno, "
        "m.smsno2, m.email, m.pan, m.gstin, m.rstno, m.lfno, m.folio_a, m.con_prsn, m.refphno, m.refadd1, m.refadd2, "
        "m.courier, m.bank, m.badd, m.branch, m.ifsc, m.crlimit, m.lmtvalid, m.limitinday, m.limitdays");
    QString joins;
    const bool schedules = addressBook(l) || (l == List::Basic && ticked("chkblankadd"));
    if (schedules) joins += QStringLiteral(" LEFT JOIN msch s ON s.id = m.id_msch");
    if (addressBook(l)) {
        columns += QStringLiteral(", s.id AS schid, s.name AS schname, g.id AS grpid, g.name AS grpname, "
                                  "p.id AS tptid, p.name AS tptname, c.id AS courierid, c.name AS couriername");
        joins += QStringLiteral(" LEFT JOIN magm g ON g.id = m.id_magm LEFT JOIN mtpt p ON p.id = m.id_mtpt"
                                " LEFT JOIN mcourier c ON c.id = m.id_mcourier");
    }
    QString order;
    if (chosen("optbygstin")) order = QStringLiteral("m.gstin, m.name");
    else if (l == List::BlankFolio || l == List::BankDetail) order = QStringLiteral("m.name");
    else order = QStringLiteral("m.name, m.city");
    return QStringLiteral("SELECT %1 FROM mas m%2%3 ORDER BY %4")
        .arg(columns, joins, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")), order);
}

QString masacclist_prn::secondTitle(List l) const
{
    if (l == List::BlankFolio) return QStringLiteral("LIST OF ") + chosenName(m_sch);
    QString t = QStringLiteral("List of ") + (option(QStringLiteral("optlocked"))->isChecked() ? QStringLiteral(" Blocked Accounts ")
                                                                                              : QStringLiteral(" all accounts "));
    if (tick(QStringLiteral("chkagtwise"))->isChecked()) t += QStringLiteral(", Agent :") + chosenName(m_agt);
    if (tick(QStringLiteral("chkschwise"))->isChecked()) t += QStringLiteral(", A/c Schedule :") + chosenName(m_sch);
    if (tick(QStringLiteral("chkgrpwise"))->isChecked()) t += QStringLiteral(", A/c Group :") + chosenName(m_grp);
    return t;
}

ListReport masacclist_prn::report(List l) const
{
    ListReport r;
    r.title = QStringLiteral("ACCOUNT LIST ");
    r.subtitle = secondTitle(l);
    const ListColumn party = textCol("PARTY", 60, "name");
    const ListColumn city = textCol("CITY", 60, "city");
    const ListColumn address = col("ADDRESS", 60, [](ResultSet* s) { return QVariant(trimmed(s, "add1") + u' ' + trimmed(s, "add2")); });
    const ListColumn sms = col("SMS NO", 60, [](ResultSet* s) { return digits(s, "smsno"); });
    const ListColumn folios[] = {textCol("LF.NO", 60, "lfno"), textCol("LF.NO2", 60, "folio_a")};
    const bool withFolios = tick(QStringLiteral("chklfno"))->isChecked();

    switch (l) {
    case List::Basic:
        r.fitCols = true;
        r.columns = {party, address, city,
                     col("PHONE NOS", 60, [](ResultSet* s) { return QVariant(phones(s, QStringLiteral(","))); }), sms};
        if (withFolios) r.columns << folios[0] << folios[1];
        if (tick(QStringLiteral("chkpangst"))->isChecked())
            r.columns << textCol("PAN", 60, "pan") << textCol("GSTIN", 60, "gstin") << textCol("TIN", 60, "rstno");
        break;
    case List::BlankFolio:
        r.fitCols = true;
        r.columns = {party, address, city};
        r.columns[1].width = 30;
        r.columns[2].width = 200;
        if (withFolios) {
            r.columns << folios[0] << folios[1];
            r.columns[3].width = r.columns[4].width = 70;
        }
        break;
    case List::BankDetail:
        r.landscape = true;
        r.fitRows = true;   // no fixed row height; the rows are not fitted when it opens
        r.columns = {textCol("PARTY", 250, "name"), col("BANK DETAIL", 250, [](ResultSet* s) {
                         QString t = trimmed(s, "bank");
                         for (const char* c : {"badd", "branch", "ifsc"})
                             if (const QString v = trimmed(s, c); !v.isEmpty()) t += nl() + v;
                         return QVariant(t);
                     }),
                     col("PHONE NOS", 100, [](ResultSet* s) { return QVariant(phones(s, nl())); }), sms};
        break;
    case List::AddressBook:
    case List::CreditLimit: {
        auto lines = [](const char* a, const char* b, const char* c) {
            return [a, b, c](ResultSet* s) { return QVariant(trimmed(s, a) + nl() + trimmed(s, b) + nl() + trimmed(s, c)); };
        };
        r.fitCols = r.fitRows = true;
        r.columns = {textCol("PARTY", 100, "name"), col("ADDRESS", 100, lines("add1", "add2", "add3")),
                     textCol("CITY", 100, "city"), textCol("CONTACT PERSON", 100, "con_prsn"),
                     textCol("PHONE 1", 100, "phone1"), textCol("PHONE 2", 100, "phone2"), textCol("PHONE 3", 100, "phone3"),
                     textCol("PHONE 4", 100, "phone4"), textCol("PHONE 5", 100, "phone5"),
                     col("SMS NO 1", 100, [](ResultSet* s) { return digits(s, "smsno"); }),
                     col("SMS NO 2", 100, [](ResultSet* s) { return digits(s, "smsno2"); }),
                     textCol("Email", 100, "email"), textCol("PAN", 100, "pan"), textCol("GSTIN", 100, "gstin")};
        if (l == List::AddressBook) {
            r.columns << col("REFRENCE", 100, lines("refphno", "refadd1", "refadd2"))
                      << col("SCHEDULE", 100, [](ResultSet* s) { return joinedName(s, "schid", "schname"); })
                      << col("GROUP", 100, [](ResultSet* s) { return joinedName(s, "grpid", "grpname"); })
                      << col("TRANSPORT", 100, [](ResultSet* s) { return joinedName(s, "tptid", "tptname"); })
                      << col("COURIER", 100, [](ResultSet* s) {
                             return QVariant(s->value(QStringLiteral("courierid")).isNull() ? s->text(QStringLiteral("courier"))
                                                                                          : s->text(QStringLiteral("couriername")));
                         });
        } else {
            auto yesNo = [](const char* c) {
                return [c](ResultSet* s) {
                    const QString name = QString::fromLatin1(c);
                    const int i = s->columnIndex(name);
                    const bool one = i >= 0 && s->columns()[i].kind == Kind::Logical ? s->logical(name) : s->num(name) == Decimal(1);
                    return QVariant(one ? QStringLiteral("YES") : QStringLiteral("NO"));
                };
            };
            auto number = [](const char* c) { return [c](ResultSet* s) { return QVariant::fromValue(s->num(QString::fromLatin1(c))); }; };
            r.columns << ListColumn{QStringLiteral("CR.LIMIT ") + nl() + QStringLiteral(" Y/N"), 100, yesNo("lmtvalid")}
                      << col("CR.LIMIT", 100, number("crlimit"))
                      << ListColumn{QStringLiteral("CR.DAY ") + nl() + QStringLiteral(" LIMIT Y/N"), 100, yesNo("limitinday")}
                      << ListColumn{QStringLiteral("CR.DAY ") + nl() + QStringLiteral(" LIMIT"), 100, number("limitdays")};
        }
        break;
    }
    }
    return r;
}

bool masacclist_prn::makeList(List l, QString* file)
{
    if (file) file->clear();
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(listQuery(l), kListRows) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    ResultSet* rows = rs(kListRows);
    if (!rows || rows->rowCount() == 0) {
        unUSE(kListRows);
        msg::error(QStringLiteral("No Transaction Found"));
        return false;
    }
    xmlobj rep;
    const bool built = buildListReport(report(l), kListRows, rep);
    unUSE(kListRows);
    if (l == List::BankDetail) rep.autofitrows = false;
    const bool done = built && rep.xmlshow();
    if (file && done) *file = rep.XMLNAME;
    return done;
}
