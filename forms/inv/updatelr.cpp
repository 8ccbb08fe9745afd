#include "updatelr.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "sqltext.h"
#include "tboxgrid.h"
#include "tempfiles.h"
#include "txt.h"
#include "voucherfamily.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

const QString kHead = QStringLiteral("updlrhead");
const QString kTransporters = QStringLiteral("updlrtpt");
const QString kStations = QStringLiteral("updlrstation");
const QDate kEmptyDate(1990, 1, 1);

// The header tables that carry the L.R. fields.
const QStringList& lrTables()
{
    static const QStringList t{QStringLiteral("tslsh"), QStringLiteral("topenh"), QStringLiteral("tshih"), QStringLiteral("twslh"),
                               QStringLiteral("tpzrh"), QStringLiteral("tpurh"),  QStringLiteral("tprjh"), QStringLiteral("tsodh"),
                               QStringLiteral("tpoph"), QStringLiteral("tpuch"),  QStringLiteral("tgduh"), QStringLiteral("tgdih"),
                               QStringLiteral("tgdrh")};
    return t;
}

Connection* company() { return Connection::get(ctx().compcn); }

QString dateSql(const QDate& d) { return sqlq(gSD(d)); }

} // namespace

QString lrHeaderTable(const QString& subtype, qint64 bookId)
{
    const FamilyLoad f = loadVoucherFamily(subtype, bookId, FamilyScreen::List);
    const QString t = f.ok ? f.family.invflh.toLower() : QString();
    return lrTables().contains(t) ? t : QString();
}

updatelr::updatelr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("updatelr"));
    setWindowTitle(QStringLiteral("L.R.  Details"));
    plainModalScreen(this);
    const HandOver& h = handover();
    m_book = h.bkcode21.toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();
    m_uid = h.lrinvuid21;

    auto* g = new QGridLayout;
    pairGridSpacing(g);
    int row = 0;
    auto place = [&](QWidget* w, const char* name, const QString& caption, int pair = 0) {
        addPair(g, row, pair, caption.isEmpty() ? nullptr : new lbl(QStringLiteral("lbl") + QLatin1String(name).mid(3), this, caption), w);
        if (pair == 1) ++row;
    };
    auto box = [&](const char* name, const QString& caption, int pair = 0, txt::Type t = txt::Type::Text) {
        auto* b = new txt(QLatin1String(name), this, t);
        if (t == txt::Type::Date) b->datecheck = false;
        place(b, name, caption, pair);
        return b;
    };
    tptList = entryLookup(this, QStringLiteral("lsttpt"), kTransporters, QStringLiteral("select name, iginins, id from mtpt order by name"),
                          QStringLiteral("tpt"), 1, QStringLiteral("300"));
    place(tptList, "lsttpt", QStringLiteral("Through"));
    balesBox = box("txtnobales", QStringLiteral("No.Bales"), 1, txt::Type::Number);
    balesBox->setDecimals(1);
    grnoBox = box("txtgrno", QStringLiteral("L.R.No."));
    grdtBox = box("txtgrdt", QStringLiteral("Date"), 1, txt::Type::Date);
    vehnoBox = box("txtvehno", QStringLiteral("Veh.No"));
    stationBox = new tboxgrid(QStringLiteral("txtstation"), this);
    stationBox->aliasname = kStations;
    stationBox->srchfield = stationBox->returnfield = QStringLiteral("station");
    stationBox->colhdng = QStringLiteral("Station");
    enterMovesOn(stationBox);
    place(stationBox, "txtstation", QStringLiteral("Station"), 1);
    remarkBox = box("txtremark", QStringLiteral("Remark"));
    remarkbBox = box("txtremarkb", QString(), 1);
    ordnoBox = box("txtordno", QStringLiteral("Order No"));
    orddtBox = box("txtorddt", QStringLiteral("Order Date"), 1, txt::Type::Date);
    weightBox = box("txtweightpcs", QStringLiteral("Appx.Weight"), 0, txt::Type::Number);
    freightBox = box("txttptfret", QStringLiteral("Freight"), 1, txt::Type::Number);
    for (txt* t : {weightBox, freightBox}) t->setDecimals(2);
    policyBox = box("txtpolicyn", QStringLiteral("Policy"));
    ignoreTptBox = new QCheckBox(QStringLiteral("Ignore TPT Copy"), this);
    ignoreTptBox->setObjectName(QStringLiteral("chkignoretpt"));
    g->addWidget(ignoreTptBox, row, pairFieldColumn(1));
    ++row;
    confnoBox = box("txtconfno", QStringLiteral("Party Ref. No"));
    confdtBox = box("txtconfdt", QStringLiteral("Date"), 1, txt::Type::Date);
    ignoreCourierBox = new QCheckBox(QStringLiteral("Ignore Courier"), this);
    ignoreCourierBox->setObjectName(QStringLiteral("chkigcourier"));
    g->addWidget(ignoreCourierBox, row++, pairFieldColumn(0));
    for (QCheckBox* c : {ignoreTptBox, ignoreCourierBox}) {
        c->setFocusPolicy(Qt::ClickFocus);
        c->installEventFilter(this);
    }

    exportGroup = new QGroupBox(QStringLiteral("For Export Invoice"), this);
    exportGroup->setObjectName(QStringLiteral("grpexport"));
    auto* eg = new QGridLayout(exportGroup);
    pairGridSpacing(eg);
    portBox = new txt(QStringLiteral("txtportno"), exportGroup);
    shipbnBox = new txt(QStringLiteral("txtshipbn"), exportGroup);
    shipbndtBox = new txt(QStringLiteral("txtshipbndt"), exportGroup, txt::Type::Date);
    shipbndtBox->datecheck = false;
    addPair(eg, 0, 0, new lbl(QStringLiteral("lblportno"), exportGroup, QStringLiteral("Port Number")), portBox);
    addPair(eg, 0, 1, new lbl(QStringLiteral("lblshipbn"), exportGroup, QStringLiteral("Shiping Bill Number")), shipbnBox);
    addPair(eg, 1, 0, new lbl(QStringLiteral("lblshipbndt"), exportGroup, QStringLiteral("Shiping Bill Date")), shipbndtBox);

    for (txt* t : {grnoBox, vehnoBox, remarkBox, remarkbBox, ordnoBox, policyBox, confnoBox, portBox, shipbnBox}) t->setMaxLength(30);
    stationBox->setMaxLength(40);
    for (txt* t : {remarkBox, remarkbBox}) t->setMinimumWidth(260);
    policyBox->onGotevent = [this] { policyEntered(); };

    auto* saveBtn = new btn(QStringLiteral("cmdsave"), this, QStringLiteral("Save"));
    auto* exitBtn = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("Exit"));
    for (btn* b : {saveBtn, exitBtn}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveBtn);
    buttons->addWidget(exitBtn);
    buttons->addStretch(1);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(g);
    body->addWidget(exportGroup);
    body->addLayout(buttons);
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(exitBtn, &QPushButton::clicked, this, &QDialog::reject);
}

updatelr::~updatelr()
{
    for (const QString& n : {kHead, kStations}) local::unUSE(n);
}

bool updatelr::load()
{
    m_table = lrHeaderTable(m_subtype, m_book);
    Connection* c = company();
    if (m_table.isEmpty() || !c) {
        createlog(QStringLiteral("updatelr: no L.R. header table for book subtype ") + m_subtype);
        return false;
    }
    // Each box takes its column's digits or length; counts and freight take no sign.
    for (auto [b, col] : {std::pair{balesBox, "nobales"}, {freightBox, "tptfret"}, {weightBox, "weightpcs"}, {grnoBox, "grno"},
                          {vehnoBox, "vehno"}, {remarkBox, "remark"}, {remarkbBox, "remarkb"}, {ordnoBox, "ordno"},
                          {policyBox, "policyn"}, {confnoBox, "confno"}, {portBox, "portno"}, {shipbnBox, "shipbn"}})
        b->setColumnRule(m_table, QLatin1String(col));
    for (txt* b : {balesBox, freightBox}) b->setNumberRule(b->digits(), false);
    if (const CatField* f = Catalogue::instance().field(m_table, QStringLiteral("station")); f && f->len > 0) stationBox->setMaxLength(f->len);
    const bool sli = is("SLI"), sip = is("SIP"), ref = sli || sip || is("SHI");
    for (QWidget* w : std::initializer_list<QWidget*>{confnoBox, confdtBox, findChild<QWidget*>(QStringLiteral("lblconfno")),
                                                      findChild<QWidget*>(QStringLiteral("lblconfdt"))})
        w->setVisible(ref);
    ignoreTptBox->setVisible(sli || sip || is("PZR"));
    ignoreCourierBox->setVisible(sli);

    // The transporter list falls back as the lookup does; a reload goes back to the voucher's.
    const auto fill = tptList->onInitproc;
    tptList->onInitproc = [this, fill] {
        fill();
        tptList->setSeleval(m_tpt);
    };
    (void)c->query(QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_table, idText(m_uid)), kHead);
    ResultSet* h = rs(kHead);
    m_found = h && h->rowCount() > 0;
    auto v = [h, this](const char* col) { return m_found && h->hasColumn(QLatin1String(col)) ? h->value(QLatin1String(col)) : QVariant(); };
    auto t = [&v](const char* col) { return v(col).toString().trimmed(); };
    const QDate vdate = c8tod(t("date"));
    auto shown = [&](const char* col) {
        const QDate d = dateOf(v(col));
        return d == kEmptyDate ? vdate : d;
    };
    m_tpt = numOf(v("id_mtpt")).toLongLong();
    tptList->init();
    tptList->setSeleval(m_tpt);
    balesBox->setValue(QVariant::fromValue(numOf(v("nobales"))));
    grnoBox->setText(t("grno"));
    grdtBox->setValue(shown("grdt"));
    vehnoBox->setText(t("vehno"));
    remarkBox->setText(t("remark"));
    remarkbBox->setText(t("remarkb"));
    ordnoBox->setText(t("ordno"));
    orddtBox->setValue(shown("orddt"));
    weightBox->setValue(QVariant::fromValue(numOf(v("weightpcs"))));
    freightBox->setValue(QVariant::fromValue(numOf(v("tptfret"))));
    policyBox->setText(t("policyn"));
    if (ref) {
        confnoBox->setText(t("confno"));
        confdtBox->setValue(shown("confdt"));
    }
    ignoreTptBox->setChecked(numOf(v("ignoretpt")).toLongLong() == 1);
    ignoreCourierBox->setChecked(numOf(v("igcourier")).toLongLong() == 1);
    if (sli) {
        portBox->setText(t("portno"));
        shipbnBox->setText(t("shipbn"));
        shipbndtBox->setValue(c8tod(t("shipbndt")));
    }
    stationBox->onInitproc = [this, c] {
        (void)c->query(QStringLiteral("SELECT DISTINCT TRIM(station) AS station FROM %1 WHERE TRIM(IFNULL(station, '')) <> '' ORDER BY 1")
                           .arg(m_table),
                       kStations);
    };
    stationBox->init();
    stationBox->setGetsetvalue(t("station"));

    // The records of the policy rule, taken once.
    m_facts = PolicyFacts();
    auto one = [c](const QString& sql) { return numOf(c->scalar(sql)).toLongLong(); };
    const qint64 party = numOf(v("id_mas")).toLongLong();
    QString city;
    (void)c->forEachRow(QStringLiteral("SELECT IFNULL(iginins, 0), IFNULL(ignoretpt, 0), city FROM mas WHERE id = %1").arg(idText(party)),
                        [&](const RawRow& r) {
                            m_facts.partyIgnores = r.integer(0) == 1;
                            m_facts.partyNoTptCopy = r.integer(1) == 1;
                            city = QString::fromUtf8(r.bytes(2)).trimmed();
                        });
    if ((sli || sip) && setting(QStringLiteral("CONSIGNEEASK")).toBool())
        m_facts.consigneeNoTptCopy =
            one(QStringLiteral("SELECT IFNULL(ignoretpt, 0) FROM mas WHERE id = %1").arg(idText(numOf(v("id_masbuyer")).toLongLong()))) == 1;
    m_facts.citySecondary =
        one(QStringLiteral("SELECT is_secpolicy FROM marea WHERE TRIM(name) = %1 ORDER BY id LIMIT 1").arg(sqlq(city))) == 1;
    m_facts.bookIgnores = one(QStringLiteral("SELECT IFNULL(iginins, 0) FROM mbook WHERE id = %1").arg(idText(m_book))) == 1;
    if ((sli || sip) && !m_facts.bookIgnores)
        m_facts.activePolicy = c->scalar(QStringLiteral("SELECT policyno FROM tinsur WHERE active = 1 ORDER BY uid LIMIT 1")).toString().trimmed();
    return true;
}

PolicyFacts updatelr::facts() const
{
    PolicyFacts f = m_facts;
    f.transportIgnores = lookupValue(tptList, QStringLiteral("iginins")) == 1;
    f.ignoreTptTicked = !ignoreTptBox->isHidden() && ignoreTptBox->isChecked();
    return f;
}

void updatelr::policyEntered() { policyBox->setText(policyRule(PolicyUse::LrScreen, facts(), policyBox->text())); }

void updatelr::checkLeft(QCheckBox* box)
{
    if (!box->isChecked()) policyBox->clear();
    if (is("SLI") || is("SIP")) {
        policyBox->setFocus();
        policyEntered();
    }
}

bool updatelr::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == ignoreTptBox || watched == ignoreCourierBox))
        checkLeft(static_cast<QCheckBox*>(watched));
    return QDialog::eventFilter(watched, event);
}

void updatelr::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool updatelr::save()
{
    Connection* c = company();
    if (!c || m_table.isEmpty()) return false;
    auto text = [](txt* b) { return sqlq(b->text()); };
    auto date = [](txt* b) { return dateSql(b->value().toDate()); };
    QStringList set{
        QStringLiteral("id_mtpt = %1").arg(idText(lookupId(tptList))),
        QStringLiteral("nobales = %1").arg(tin(numOf(balesBox->value()).rounded(0))),
        QStringLiteral("grno = %1").arg(text(grnoBox)),
        QStringLiteral("vehno = %1").arg(text(vehnoBox)),
        QStringLiteral("grdt = %1").arg(date(grdtBox)),
        QStringLiteral("remark = %1").arg(text(remarkBox)),
        QStringLiteral("remarkb = %1").arg(text(remarkbBox)),
        QStringLiteral("ordno = %1").arg(text(ordnoBox)),
        QStringLiteral("orddt = %1").arg(date(orddtBox)),
        QStringLiteral("policyn = %1").arg(text(policyBox)),
        QStringLiteral("weightpcs = %1").arg(tn(numOf(weightBox->value()), 14, 2)),
        QStringLiteral("tptfret = %1").arg(tn(numOf(freightBox->value()), 14, 2)),
        QStringLiteral("station = %1").arg(sqlq(stationBox->getsetvalue())),
    };
    const bool sli = is("SLI"), sip = is("SIP");
    if (sli || sip || is("SHI")) set << QStringLiteral("confno = %1").arg(text(confnoBox)) << QStringLiteral("confdt = %1").arg(date(confdtBox));
    const QString ignore = QStringLiteral("ignoretpt = %1").arg(ignoreTptBox->isChecked() ? 1 : 0);
    if (sli || sip)
        set << QStringLiteral("id_uedit_lr = %1").arg(sqlq(ctx().authusercode)) << QStringLiteral("ulrtime = %1").arg(sqlq(QString::number(TIMESTAMP())))
            << ignore;
    if (is("PZR")) set << ignore;
    if (sli) {
        const QDate sb = shipbndtBox->value().toDate();
        set << QStringLiteral("igcourier = %1").arg(ignoreCourierBox->isChecked() ? 1 : 0) << QStringLiteral("portno = %1").arg(text(portBox))
            << QStringLiteral("shipbn = %1").arg(text(shipbnBox))
            << QStringLiteral("shipbndt = %1").arg(sb.isValid() ? sqlq(dtos(sb)) : QStringLiteral("'        '"));
    }
    // Last writer wins: the fields shown overwrite the row as it stands. A refusal keeps the
    // screen open with what was typed.
    if (c->exec(QStringLiteral("UPDATE %1 SET %2 WHERE uid = %3").arg(m_table, set.join(QStringLiteral(", ")), idText(m_uid))) < 0) {
        msg::serverError(c->lastError());
        return false;
    }
    if (c->affectedRows() < 1) {
        msg::error(QStringLiteral("The voucher is no longer stored"));
        return false;
    }
    accept();
    return true;
}

void registerUpdateLrScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\updatelr"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<updatelr>();
        if (!s->load()) return nullptr;
        return s;
    });
}
