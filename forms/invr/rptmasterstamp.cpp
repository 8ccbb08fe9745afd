#include "rptmasterstamp.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kPicks = QStringLiteral("masstamppick");     // the party pick list with its ticks
const QString kAgents = QStringLiteral("masstampagt");
const QString kStampRows = QStringLiteral("masstamprows");

ReportScreen::Options stampOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rptmasterstamp");
    o.caption = QStringLiteral("Stamp Master List");
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

// The stamp columns every layout reads, with the product and pack names.
const char* const kStampColumns =
    "s.stamp AS stamp, s.frmno AS frmno, s.mno AS mno, s.remark AS remark, s.cut AS cut, "
    "p.name AS prdname, k.name AS packname";

// A text alone at the next row in column `col`, spanning `merge` further columns.
void spanned(xmlobj& rep, int col, const QString& text, const QString& style, int merge)
{
    rep.setvalue(rep.lastaddrow, col, text, style, merge);
    rep.newline();
}

QString quality(ResultSet* s) { return rptmasterstamp::qualityText(s->text(QStringLiteral("prdname")), s->num(QStringLiteral("cut"))); }

QVariant textOf(ResultSet* s, const char* col) { return s->text(QString::fromLatin1(col)); }

} // namespace

QString rptmasterstamp::qualityText(const QString& product, const Decimal& cut)
{
    return product.trimmed() + u' ' + (cut.isZero() ? QString() : cut.toString(2).trimmed());
}

rptmasterstamp::rptmasterstamp(QWidget* parent) : ReportScreen(stampOptions(), parent)
{
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("regType"));
    m_type->addItems({QStringLiteral("Party/Quality Wise Stamp List"), QStringLiteral("Agent/City Wise Stamp List"),
                      QStringLiteral("Stamp Wise")});
    addRow(QStringLiteral("Report Type"), m_type);

    Connection* c = Connection::get(ctx().compcn);
    // Every account, by name, none ticked; the list lives until Exit.
    if (c && c->query(QStringLiteral("SELECT name, ' ' AS tik, city, add1, id FROM mas ORDER BY name"), kPicks) < 0)
        msg::serverError(c->lastError());
    m_parties = new dropdownlst(QStringLiteral("masList"), this);
    m_parties->ialias = QStringLiteral("masstamplkp");
    m_parties->codevalue = QStringLiteral("id");
    m_parties->iorder = QStringLiteral("name");
    m_parties->codesele = true;
    m_parties->multisele = true;
    m_parties->tikfile = kPicks;
    m_parties->lostheight = 160;
    m_parties->setMinimumSize(420, 160);
    m_parties->onInitproc = [this] {
        m_parties->source = QStringLiteral("SELECT name AS name, tik AS tik, city AS city, id AS id FROM %1 ORDER BY name").arg(kPicks);
        m_parties->cols = 3;
        m_parties->colwidth = QStringLiteral("260,20,120");
        m_parties->setSourcetype(3);
    };
    addRow(QStringLiteral("Select Party"), m_parties);

    if (c && c->query(QStringLiteral("SELECT name, ' ' AS tik, city, id FROM magt ORDER BY name"), kAgents) < 0)
        msg::serverError(c->lastError());
    m_agents = new dropdownlst(QStringLiteral("AgtList"), this);
    m_agents->codevalue = QStringLiteral("id");
    m_agents->iorder = QStringLiteral("name");
    m_agents->codesele = true;
    m_agents->setMinimumSize(420, 24);
    m_agents->source = kAgents;
    m_agents->cols = 3;
    m_agents->colwidth = QStringLiteral("260,20,120");
    m_agents->setSourcetype(2);
    addRow(QStringLiteral("Select Agent"), m_agents);

    m_stampRow = new QWidget(this);
    auto* h = new QHBoxLayout(m_stampRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Stamp"), m_stampRow));
    m_stamp = new txt(QStringLiteral("stamp"), m_stampRow);
    m_stamp->setMaxLength(15);
    h->addWidget(m_stamp, 1);
    addRow(QString(), m_stampRow);
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { showLayout(); });
    showLayout();
}

rptmasterstamp::~rptmasterstamp()
{
    for (const QString& s : {kPicks, kAgents, kStampRows, QStringLiteral("masstamplkp")}) unUSE(s);
}

void rptmasterstamp::setLayout(Layout l) { m_type->setCurrentIndex(int(l) - 1); }

void rptmasterstamp::showLayout() { m_stampRow->setVisible(m_type->currentIndex() + 1 == StampWise); }

bool rptmasterstamp::select(const QString& sql)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, kStampRows) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    return true;
}

ReportScreen::Outcome rptmasterstamp::run(bool)
{
    Outcome out = Outcome::Failed;
    switch (m_type->currentIndex() + 1) {
    case PartyQuality: out = partyQuality(); break;
    case AgentCity: out = agentCity(); break;
    default: out = stampWise(); break;
    }
    unUSE(kStampRows);
    return out;
}

ReportScreen::Outcome rptmasterstamp::partyQuality()
{
    QStringList ids;
    if (ResultSet* p = rs(kPicks))
        for (int rec = 1; rec <= p->rowCount(); ++rec)
            if (p->valueAt(rec, QStringLiteral("tik")).toString().trimmed() == QLatin1String("#"))
                ids << QString::number(p->valueAt(rec, QStringLiteral("id")).toLongLong());
    if (ids.isEmpty()) {
        msg::show({QStringLiteral("No Party Selected "), QStringLiteral("ZAV::Error"), msg::Icon::Error});
        m_parties->text1()->setFocus(Qt::OtherFocusReason);
        return Outcome::Failed;
    }
    if (!select(QStringLiteral("SELECT %1, m.id AS masid, m.name AS masname, m.city AS city FROM mstamp s "
                               "JOIN mas m ON m.id = s.id_mas JOIN mprd p ON p.id = s.id_mprd JOIN mpack k ON k.id = s.id_mpack "
                               "WHERE s.id_mas IN (%2) ORDER BY m.name, m.id, p.name, p.id, k.name, k.id, s.id")
                    .arg(QLatin1String(kStampColumns), ids.join(u','))))
        return Outcome::Failed;
    if (rs(kStampRows)->rowCount() == 0) return Outcome::Empty;
    ListReport r;
    r.title = QStringLiteral("Party-Quality Stamp Master List");
    r.subtitle = period(PeriodStyle::AsOnDate);
    r.fitCols = true;
    r.columns = {{QStringLiteral("Quality"), 200, {}}, {QStringLiteral("Packing"), 60, {}}, {QStringLiteral("Stamp"), 70, {}},
                 {QStringLiteral("Farma No."), 80, {}}, {QStringLiteral("Remark"), 70, {}}};
    qint64 party = -1;
    r.lines = [&party](ResultSet* s, xmlobj& rep) {
        if (s->integer(QStringLiteral("masid")) != party) {
            if (party != -1) rep.newline();
            party = s->integer(QStringLiteral("masid"));
            const QString city = s->text(QStringLiteral("city")).trimmed();
            spanned(rep, 1, QStringLiteral("PARTY: ") + s->text(QStringLiteral("masname")).trimmed() + (city.isEmpty() ? QString() : QStringLiteral(", ") + city),
                    QStringLiteral("Str_Ar-B-10"), 3);
        }
        rep.writeLine({quality(s), textOf(s, "packname"), textOf(s, "stamp"), textOf(s, "frmno"), textOf(s, "remark")});
    };
    if (!buildListReport(r, kStampRows, m_rep)) return Outcome::Failed;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome rptmasterstamp::agentCity()
{
    const qint64 agent = m_agents->seleval().toLongLong();
    // By agent, then each party's rows together, the parties by city and name.
    if (!select(QStringLiteral("SELECT %1, m.id AS masid, m.name AS masname, m.city AS city FROM mstamp s "
                               "JOIN mas m ON m.id = s.id_mas JOIN magt g ON g.id = m.id_magt JOIN mprd p ON p.id = s.id_mprd "
                               "JOIN mpack k ON k.id = s.id_mpack WHERE m.id_magt = %2 "
                               "ORDER BY g.name, m.city, m.name, m.id, p.name, p.id, k.name, k.id, s.id")
                    .arg(QLatin1String(kStampColumns), QString::number(agent))))
        return Outcome::Failed;
    ResultSet* rows = rs(kStampRows);
    if (rows->rowCount() == 0) return Outcome::Empty;
    ListReport r;
    r.title = QStringLiteral("City/Party-Quality Stamp Master List");
    r.subtitle = period(PeriodStyle::AsOnDate);
    r.fitCols = true;
    r.columns = {{QStringLiteral("Party"), 200, {}}, {QStringLiteral("City"), 100, {}},    {QStringLiteral("Quality"), 200, {}},
                 {QStringLiteral("Packing"), 80, {}}, {QStringLiteral("Stamp"), 70, {}}, {QStringLiteral("Farma No."), 70, {}}};
    r.lines = [rows](ResultSet* s, xmlobj& rep) {
        const int rec = s->recno();
        const qint64 party = s->integer(QStringLiteral("masid"));
        const bool first = rec == 1 || rows->valueAt(rec - 1, QStringLiteral("masid")).toLongLong() != party;
        const bool last = rec == rows->rowCount() || rows->valueAt(rec + 1, QStringLiteral("masid")).toLongLong() != party;
        rep.writeLine({first ? QVariant(s->text(QStringLiteral("masname")).trimmed()) : QVariant(),
                   first ? QVariant(s->text(QStringLiteral("city")).trimmed()) : QVariant(), quality(s), textOf(s, "packname"),
                   textOf(s, "stamp"), textOf(s, "frmno")});
        if (!s->text(QStringLiteral("remark")).trimmed().isEmpty())
            spanned(rep, 3, s->text(QStringLiteral("remark")), QStringLiteral("Str_Cell1"), 3);
        if (last) rep.newline();
    };
    if (!buildListReport(r, kStampRows, m_rep)) return Outcome::Failed;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

ReportScreen::Outcome rptmasterstamp::stampWise()
{
    // A stamp is found when it stands within the typed text; the text is bound as a value, so a
    // stamp holding "%" or "_" is compared as it is.
    const QString typed = m_stamp->text().trimmed();
    if (!select(QStringLiteral("SELECT %1 FROM mstamp s JOIN mprd p ON p.id = s.id_mprd JOIN mpack k ON k.id = s.id_mpack "
                               "WHERE LOCATE(TRIM(s.stamp), %2) > 0 ORDER BY p.name, p.id, k.name, k.id, s.id")
                    .arg(QLatin1String(kStampColumns), sqlq(typed))))
        return Outcome::Failed;
    if (rs(kStampRows)->rowCount() == 0) return Outcome::Empty;
    ListReport r;
    r.title = QStringLiteral("Stamp Wise Quality List");
    r.subtitle = period(PeriodStyle::AsOnDate);
    r.fitCols = true;
    r.columns = {{QStringLiteral("Quality"), 100, {}}, {QStringLiteral("Packing"), 100, {}}, {QStringLiteral("Stamp"), 100, {}},
                 {QStringLiteral("Farma No."), 100, {}}, {QStringLiteral("Mill No."), 100, {}}};
    r.lines = [](ResultSet* s, xmlobj& rep) {
        rep.writeLine({quality(s), textOf(s, "packname"), textOf(s, "stamp"), textOf(s, "frmno"), textOf(s, "mno")});
        if (!s->text(QStringLiteral("remark")).trimmed().isEmpty())
            spanned(rep, 1, s->text(QStringLiteral("remark")), QStringLiteral("Str_Cell1"), 3);
    };
    if (!buildListReport(r, kStampRows, m_rep)) return Outcome::Failed;
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}
