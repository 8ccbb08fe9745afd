#include "rptfifoageing.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSchList = QStringLiteral("schlist");

QVariant cellAmount(const Decimal& d) { return d.isZero() ? QVariant() : QVariant::fromValue(d); }

int whole(const txt* b) { return int(b->value().value<Decimal>().toLongLong()); }

} // namespace

const FifoAgeingKind& creditorsFifoAgeing()
{
    static const FifoAgeingKind k = {"forms\\invr\\rptpurcrdfifo", "Creditors Outstanding FIFO Wise", false, "Bill As On", true, false,
                                     "Payable List Ageing wise (FIFO) :", false, 30};
    return k;
}

const FifoAgeingKind& debtorsFifoAgeing()
{
    static const FifoAgeingKind k = {"forms\\invr\\rptmasfifolgr_os", "Outstanding FIFO Wise (A/c Ledger Base)", true, "As On", false, true,
                                     "Debtors Outstanding List Ageing wise :", true, 20};
    return k;
}

rptfifoageing::rptfifoageing(const FifoAgeingKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    const QString module = QString::fromLatin1(kind.module);
    setObjectName(module.mid(module.lastIndexOf(u'\\') + 1));
    setWindowTitle(QString::fromLatin1(kind.caption));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    m_list = new dropdownlst(QStringLiteral("schlist"), this);
    m_list->ialias = kSchList;
    m_list->codevalue = QStringLiteral("id");
    m_list->iorder = QStringLiteral("name");
    m_list->codesele = true;
    m_list->lostwidth = 300;
    m_list->lostheight = 24;
    m_list->getwidth = 380;
    m_list->getheight = 260;
    m_list->setMinimumSize(300, 24);
    m_list->onInitproc = [this] { loadSchedules(); };

    const auto dateBox = [this](const char* name) {
        auto* d = new txt(QString::fromLatin1(name), this, txt::Type::Date);
        d->datecheck = false;
        d->setValue(today());
        d->setMaximumWidth(120);
        return d;
    };
    const auto numberBox = [this](const char* name, int value) {
        auto* b = new txt(QString::fromLatin1(name), this, txt::Type::Number);
        b->setDecimals(0);
        b->setNumberRule(3, false);
        b->setValue(QVariant::fromValue(Decimal(value)));
        b->setMaximumWidth(70);
        return b;
    };
    m_date = dateBox("date");
    if (kind.paymentDate) m_paydate = dateBox("paydate");
    m_ag1 = numberBox("ag1", 30);
    m_ag2 = numberBox("ag2", 60);
    m_ag3 = numberBox("ag3", 90);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Select Schedule"), this), row, 0);
    grid->addWidget(m_list, row++, 1, 1, 4);
    grid->addWidget(new QLabel(QString::fromLatin1(kind.asOnLabel), this), row, 0);
    grid->addWidget(m_date, row++, 1);
    if (m_paydate) {
        grid->addWidget(new QLabel(QStringLiteral("Payment Upto"), this), row, 0);
        grid->addWidget(m_paydate, row++, 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Set Ageing"), this), row, 0);
    auto* ageing = new QHBoxLayout;
    for (txt* b : {m_ag1, m_ag2, m_ag3}) {
        ageing->addWidget(b);
        ageing->addSpacing(txtbtn::room(b->font()));
    }
    ageing->addStretch(1);
    grid->addLayout(ageing, row++, 1, 1, 4);
    grid->setColumnStretch(4, 1);

    auto* box = new QGroupBox(this);
    auto* choices = new QVBoxLayout(box);
    m_excess = new QButtonGroup(this);
    QStringList captions = {QStringLiteral("Only Payable"), QStringLiteral("Payable && Excess Deposite")};
    if (kind.advanceOption) captions << QStringLiteral("Advance Payment Only");
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], box);
        r->setObjectName(QStringLiteral("excess%1").arg(i + 1));
        m_excess->addButton(r, i + 1);
        choices->addWidget(r);
    }
    m_excess->button(1)->setChecked(true);
    m_sumonly = new QCheckBox(QStringLiteral("Summary Only"), this);
    m_sumonly->setObjectName(QStringLiteral("sumonly"));

    auto* view = new btn(QStringLiteral("cmd12"), this, QString());
    view->setText(QStringLiteral("&View"));
    view->setMinimumHeight(36);
    auto* exit = new btn(QStringLiteral("cmdexit"), this, QString());
    exit->setText(QStringLiteral("E&xit"));
    exit->setMinimumHeight(36);
    connect(view, &QPushButton::clicked, this, [this] { cmd12(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(view);
    commands->addWidget(exit);

    auto* body = new QVBoxLayout(this);
    body->addLayout(grid);
    body->addWidget(box);
    body->addWidget(m_sumonly);
    body->addStretch(1);
    body->addLayout(commands);
    resize(560, 360);
    m_list->init();
}

rptfifoageing::~rptfifoageing()
{
    if (!m_closed) unUSE(kSchList);
}

void rptfifoageing::done(int r)
{
    if (!m_closed) unUSE(kSchList);
    m_closed = true;
    QDialog::done(r);
}

void rptfifoageing::loadSchedules()
{
    // The schedules of the side: ids listed in debsch or crdsch, each 10 wide after a comma.
    const QString sql = QStringLiteral("SELECT name, id FROM msch WHERE LOCATE(CONCAT(',', LPAD(id, 10, ' ')), %1) > 0 ORDER BY name")
                            .arg(sqlq(m_kind.rcvbl ? ctx().debsch : ctx().crdsch));
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(sql, kSchList) < 0)
        local::create(kSchList, {{QStringLiteral("name"), Kind::Text, 100, 0}, {QStringLiteral("id"), Kind::Integer, 0, 0}});
    ResultSet* r = rs(kSchList);
    m_list->source = kSchList;
    m_list->cols = 2;
    m_list->colwidth = QStringLiteral("250,80");
    m_list->setSourcetype(2);
    if (r && r->rowCount() > 0) m_list->setSeleval(r->valueAt(1, QStringLiteral("id")));
}

qint64 rptfifoageing::schedule() const
{
    ResultSet* r = rs(kSchList);
    const int at = m_list->currentRecord();
    return r && at >= 1 && at <= r->rowCount() ? r->valueAt(at, QStringLiteral("id")).toLongLong() : 0;
}

QString rptfifoageing::scheduleName() const
{
    ResultSet* r = rs(kSchList);
    const int at = m_list->currentRecord();
    return r && at >= 1 && at <= r->rowCount() ? r->valueAt(at, QStringLiteral("name")).toString().trimmed() : QString();
}

txt* rptfifoageing::box(const QString& name) const { return findChild<txt*>(name); }

AgeingRun rptfifoageing::runOptions() const
{
    AgeingRun run;
    run.rcvbl = m_kind.rcvbl;
    run.asOn = m_date->value().toDate();
    run.payUpto = m_paydate ? m_paydate->value().toDate() : run.asOn;
    run.l1 = whole(m_ag1);
    run.l2 = whole(m_ag2);
    run.l3 = whole(m_ag3);
    run.cityWidth = m_kind.cityWidth;
    return run;
}

AgeingOption rptfifoageing::option() const
{
    switch (m_excess->checkedId()) {
    case 2: return AgeingOption::PayableAndExcess;
    case 3: return AgeingOption::AdvanceOnly;
    default: return AgeingOption::OnlyPayable;
    }
}

bool rptfifoageing::cmd12()
{
    const AgeingRun run = runOptions();
    QVector<AgeItem> items;
    QString error;
    if (!gatherFifoAgeing(Connection::get(ctx().compcn), schedule(), run, &items, &error)) {
        msg::error(error);
        return false;
    }
    return write(ageingListing(items, option()), run, m_sumonly->isChecked());
}

bool rptfifoageing::write(const AgeListing& l, const AgeingRun& run, bool summary)
{
    const bool seven = summary && m_kind.sevenColumnSummary;
    const QString d = QStringLiteral(" DAYS");
    const QStringList ageingHeads = {QString::number(run.l1) + d, QString::number(run.l2) + d, QString::number(run.l3) + d,
                                     QStringLiteral("> ") + QString::number(run.l3) + d};
    const QStringList heads = seven ? QStringList{QStringLiteral("PARTY"), QStringLiteral("CITY"), QStringLiteral("AMOUNT")} + ageingHeads
                                    : QStringList{QStringLiteral("PARTY"), QStringLiteral("CITY"), QStringLiteral("B.N."),
                                                  QStringLiteral("DATE"), QStringLiteral("AMOUNT"), QStringLiteral("DAYS")} + ageingHeads;
    xmlobj rep;
    rep.pgorient = QStringLiteral("Portrait");
    rep.nocolums = int(heads.size());
    rep.colhdngrows = 1;
    rep.pg_varclear();
    rep.autofitcols = true;
    for (int c = 0; c < heads.size(); ++c) {
        rep.colidx.append({QString::number(c + 1), QString::number(c == 0 ? 150 : 90)});
        rep.colhdng1[c] = heads[c];
    }
    rep.hdng = QString::fromLatin1(m_kind.title) + scheduleName();
    rep.hdng1 = QStringLiteral("As on ") + c8toc(dtos(run.asOn));
    rep.pg_head();

    const auto ageing = [](const Decimal* ag) {
        return QVariantList{cellAmount(ag[0]), cellAmount(ag[1]), cellAmount(ag[2]), cellAmount(ag[3])};
    };
    const auto total = [&](const QVariantList& cells) {
        rep.clearList(rep.xmlrow1);
        rep.clearList(rep.colhdngs1);
        for (int i = 0; i < cells.size(); ++i)
            if (cells[i].isValid()) rep.xmlrow1[i] = cells[i];
        rep.nolnprint = 1;
        rep.pg_ftline();
    };
    for (const AgeListed& a : l.accounts) {
        if (seven) {
            rep.writeLine(QVariantList{a.name, a.city, cellAmount(a.amt)} + ageing(a.ag));
            continue;
        }
        if (summary) {
            rep.writeLine(QVariantList{a.name, a.city, QString(), QString(), cellAmount(a.amt), QString()} + ageing(a.ag));
            continue;
        }
        for (const AgeItem& x : a.items)
            rep.writeLine(QVariantList{x.masname, x.area, x.bn, c8toc(x.date), cellAmount(x.amt), x.oday == 0 ? QVariant() : QVariant(x.oday)} +
                          ageing(x.ag));
        total(QVariantList{QString(), QStringLiteral("PARTY TOTAL"), QString(), QString(), cellAmount(a.amt), QString()} + ageing(a.ag));
        rep.newline();
    }
    if (seven) total(QVariantList{QStringLiteral("GRAND TOTAL"), QString(), cellAmount(l.amt)} + ageing(l.ag));
    else total(QVariantList{QStringLiteral("GRAND TOTAL"), QString(), QString(), QString(), cellAmount(l.amt), QString()} + ageing(l.ag));
    return rep.xmlshow();
}

void registerFifoAgeingScreens()
{
    for (const FifoAgeingKind* k : {&creditorsFifoAgeing(), &debtorsFifoAgeing()})
        registerScreen(QString::fromLatin1(k->module), [k]() -> std::unique_ptr<QDialog> { return std::make_unique<rptfifoageing>(*k); });
}
