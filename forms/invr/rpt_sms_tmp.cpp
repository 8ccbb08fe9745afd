#include "rpt_sms_tmp.h"
#include "analysisframe.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "firmlist.h"
#include "msg.h"
#include "runwriter.h"
#include "screens.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QMap>
#include <algorithm>

namespace {

QVariant amount(const Decimal& d) { return QVariant::fromValue(d); }

// A stored number shown as the digits it holds; none for 0.
QString phone(const QString& stored)
{
    const QString t = stored.trimmed();
    const Decimal d = Decimal::fromString(t);
    return d.isZero() ? QString() : d.toString(0);
}

} // namespace

QString smsListSql(const SmsListRun& run, const Firm* f, int place)
{
    const auto t = [f](const char* name) { return f ? FirmList::table(*f, QString::fromLatin1(name)) : QString::fromLatin1(name); };
    const QString link = run.byAgent ? QStringLiteral("h.id_magt") : QStringLiteral("h.id_mas");
    return QStringLiteral("SELECT TRIM(m.name), TRIM(m.city), m.smsno, m.smsno2, COUNT(*), SUM(h.nobales), SUM(h.netamt), %1, m.id "
                          "FROM %2 h JOIN %3 m ON m.id = %4 WHERE h.date BETWEEN %5 AND %6 GROUP BY m.id, m.name, m.city, m.smsno, m.smsno2")
        .arg(QString::number(place), t("tslsh"), t(run.byAgent ? "magt" : "mas"), link, sqlq(dtos(run.from)),
             sqlq(dtos(run.to)));
}

bool smsListRows(const SmsListRun& run, QVector<SmsListRow>* rows, QString* why)
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) {
        *why = QStringLiteral("no company connection");
        return false;
    }
    struct Read {
        SmsListRow row;
        int place;
        qint64 id;
    };
    QVector<Read> read;
    const auto take = [&read](const RawRow& r) {
        read.append({{r.text(0).trimmed(), r.text(1).trimmed(), phone(r.text(2)), phone(r.text(3)), r.text(4).toLongLong(), r.decimal(5),
                      r.decimal(6)},
                     int(r.text(7).toInt()),
                     r.text(8).toLongLong()});
    };
    if (!run.firms) {
        if (c->forEachRow(smsListSql(run, nullptr, 0), take) < 0) {
            *why = c->lastError();
            return false;
        }
    } else {
        FirmList firms;
        if (!firms.check(c, run.firms->firms(), why)) return false;
        QMap<QString, int> places;
        for (int i = 0; i < firms.firms().size(); ++i) places.insert(firms.firms()[i].compdb, i);
        if (!firms.forEachRow(c, [&](const Firm& f) { return smsListSql(run, &f, places.value(f.compdb)); }, take, why)) return false;
    }
    // Over firms the rows of one name and city merge; the numbers are the first firm's (and
    // within a firm the lowest id's).
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) { return a.place != b.place ? a.place < b.place : a.id < b.id; });
    QMap<QString, int> at;
    rows->clear();
    for (const Read& r : read) {
        const QString key = run.firms ? FirmList::partyKey(r.row.name, r.row.city) : QString::number(r.id);
        auto it = at.find(key);
        if (it == at.end()) {
            at.insert(key, int(rows->size()));
            rows->append(r.row);
            continue;
        }
        SmsListRow& into = (*rows)[*it];
        into.bills += r.row.bills;
        into.bales += r.row.bales;
        into.amount += r.row.amount;
    }
    std::stable_sort(rows->begin(), rows->end(), [](const SmsListRow& a, const SmsListRow& b) {
        const int n = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        if (n) return n < 0;
        return QString::compare(a.city, b.city, Qt::CaseInsensitive) < 0;
    });
    return true;
}

rpt_sms_tmp::rpt_sms_tmp(QWidget* parent)
    : ReportScreen(
          [] {
              ReportScreen::Options o = analysis::screenOptions(QStringLiteral("rpt_sms_tmp"), QStringLiteral("SMS List"));
              o.printButton = false;
              return o;
          }(),
          parent)
{
    m_rep.pgorient = QStringLiteral("Portrait");
    m_rep.pagelmt = 51;
    m_rep.autofitcols = true;
    m_wise = addOptions(QStringLiteral("optWise"), {QStringLiteral("Party Wise"), QStringLiteral("Agent Wise")}, 1);
    addMixFirm(QStringLiteral("IsMixFirm"), QStringLiteral("Mix Firm"), true);
}

ReportScreen::Outcome rpt_sms_tmp::run(bool)
{
    SmsListRun run;
    run.from = fromDate();
    run.to = toDate();
    run.byAgent = option(m_wise) == 2;
    if (mixFirmChecked()) {
        if (!mixFirmUsable()) return Outcome::Failed;
        run.firms = &mixFirmList();
    }
    QVector<SmsListRow> rows;
    QString why;
    if (!smsListRows(run, &rows, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (rows.isEmpty()) return Outcome::Empty;

    QVector<RunRow> out;
    for (const SmsListRow& r : rows) {
        RunRow row;
        row.keys = {QString()};
        row.cells = {QString::number(out.size() + 1), r.name, r.city, r.smsno, r.smsno2, amount(Decimal::fromString(QString::number(r.bills))),
                     amount(r.bales), amount(r.amount)};
        row.amounts = {Decimal::fromString(QString::number(r.bills)), r.bales, r.amount};
        out.append(std::move(row));
    }
    struct Column {
        const char* heading;
        int width;
    };
    const Column cols[] = {{"Sno", 35},     {"Name", 200},  {"City", 90},  {"SMS No.", 90},
                           {"SMS No.2", 90}, {"Bills", 50}, {"Bales", 50}, {"Amount", 90}};
    m_rep.nocolums = int(std::size(cols));
    m_rep.colhdngrows = 1;
    m_rep.pg_varclear();
    for (int i = 0; i < int(std::size(cols)); ++i) {
        m_rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        m_rep.colhdng1[i] = QString::fromLatin1(cols[i].heading);
    }
    m_rep.hdng = run.byAgent ? QStringLiteral("Agent Wise SMS List") : QStringLiteral("Party Wise SMS List");
    m_rep.hdng1 = period(PeriodStyle::FromUpto);
    m_rep.pg_head();
    RunReport def;
    RunLevel all;
    all.total = RunLevel::Total::Never;
    def.levels = {all};
    def.grandTotal = [](const RunTotals& t) {
        return QVariantList{QString(), QStringLiteral("Total"), QString(), QString(), QString(), amount(t.sums.value(0)), amount(t.sums.value(1)),
                            amount(t.sums.value(2))};
    };
    writeRuns(m_rep, def, out);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void registerSmsList()
{
    registerScreen(QStringLiteral("forms\\invr\\rpt_sms_tmp"), [] { return std::unique_ptr<QDialog>(new rpt_sms_tmp); });
}
