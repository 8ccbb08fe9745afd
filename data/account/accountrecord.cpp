/*
 * Saves accounts to the table mas together with their GST data, pay row and city state, and reads
 * them back into cursors. A full save runs in two steps: derive() checks the entry and works out
 * dependent values without writing, then write() stores the lot inside one transaction.
 * updateColumns() takes a shorter way, with the same conversion of values but none of the derived
 * ones. Failures of both are put in the result and also shown through msg. The remaining functions
 * are small lookups and code rules that need no save.
 */
#include "accountrecord.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "sqltext.h"
#include "stmtprograms.h"
#include "valuebag.h"

namespace account {

namespace {

const QString kTable = QStringLiteral("mas");
const QString kBlankName = QStringLiteral("Blank Name Not Allowed");
const QString kNoSchedule = QStringLiteral("Sechdule not selected, please select a schedule");

// Looked up anew on each call from the current company, and may be null. save() and
// updateColumns() test it first, so write() and writeColumns() use it untested.
Connection* company() { return Connection::get(ctx().compcn); }

// A value as the catalogue type of its column holds it, or the reason it cannot be one.
std::optional<QVariant> asColumnKind(const CatField& f, const QVariant& v, QString* why)
{
    // A double is refused for text and number columns alike, so 12.5 has to arrive as a Decimal or
    // as text.
    const bool isText = v.metaType().id() == QMetaType::QString;
    if (f.type == u'C' || f.type == u'G') {
        if (isText) return v;
        if (v.metaType() == QMetaType::fromType<Decimal>()) return QVariant(v.value<Decimal>().toString());
        if (v.canConvert<qlonglong>() && v.metaType().id() != QMetaType::Double) return QVariant(v.toString());
    } else {
        // Blank text counts as 0 and a bool as 1 or 0. Text that does not parse leaves `n` empty
        // and ends in the message at the bottom.
        std::optional<Decimal> n;
        if (v.metaType() == QMetaType::fromType<Decimal>()) n = v.value<Decimal>();
        else if (isText) n = Decimal::parse(v.toString().trimmed().isEmpty() ? QStringLiteral("0") : v.toString().trimmed());
        else if (v.metaType().id() == QMetaType::Bool) n = Decimal(static_cast<long long>(v.toBool()));
        else if (v.metaType().id() != QMetaType::Double && v.canConvert<qlonglong>()) n = Decimal(static_cast<long long>(v.toLongLong()));
        if (n) {
            // An L column holds only 0 or 1: 5 is stored as 1.
            if (f.type == u'L') return QVariant::fromValue(Decimal(static_cast<long long>(!n->isZero())));
            if (f.type == u'U' && n->isNegative()) {
                *why = QStringLiteral("%1 can't be negative: %2").arg(f.name, v.toString());
                return std::nullopt;
            }
            return QVariant::fromValue(*n);
        }
    }
    *why = QStringLiteral("%1 can't hold the value \"%2\"").arg(f.name, v.toString());
    return std::nullopt;
}

// Expects a value that typed() has already made a Decimal; it does not parse text.
long long whole(const QVariant& v) { return v.value<Decimal>().toLongLong(); }

// Passed from derive() to write(), so that all checks are over before the first statement changes
// anything. 0 in stateForCity leaves the city alone.
struct Derived {
    QVariantMap values;          // lower-case column -> value of its catalogue kind
    qint64 stateForCity = 0;     // a state to give the chosen city, which has none yet
};

// Returns false in every case, so that a check can record the reason, show it and leave in one
// statement.
bool fail(AccountSaveResult& r, const QString& why)
{
    r.error = why;
    msg::error(why);
    return false;
}

// Carried columns' values in their columns' kinds, by lower-case column.
bool typed(const QVariantMap& values, QVariantMap& out, AccountSaveResult& r)
{
    const Catalogue& cat = Catalogue::instance();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString col = it.key().trimmed().toLower();
        // A column must be in carriedColumns() as well as in the catalogue. One that is not
        // refuses the whole set, so a wrong key is never dropped silently.
        const CatField* f = carriedColumns().contains(col) ? cat.field(kTable, col) : nullptr;
        if (!f) return fail(r, QStringLiteral("The account screen does not write the column %1").arg(it.key()));
        QString why;
        const std::optional<QVariant> v = asColumnKind(*f, it.value(), &why);
        if (!v) return fail(r, why);
        out.insert(col, *v);
    }
    return true;
}

// The values of the entry in their columns' kinds, with the derived values applied.
bool derive(const AccountEntry& e, Derived& d, AccountSaveResult& r)
{
    // Comes first because the helpers below look values up by lower-case name and expect Decimals
    // in number columns.
    if (!typed(e.values, d.values, r)) return false;
    QVariantMap& v = d.values;
    auto text = [&v](const char* c) { return v.value(QLatin1String(c)).toString().trimmed(); };
    // An absent column reads as 0, so wherever absent and 0 must differ the code below asks
    // contains() as well.
    auto number = [&v](const char* c) { return v.contains(QLatin1String(c)) ? whole(v.value(QLatin1String(c))) : 0LL; };
    auto setNumber = [&v](const char* c, long long n) { v.insert(QLatin1String(c), QVariant::fromValue(Decimal(n))); };

    const QString name = text("name");
    // A new account needs a name. An edit may leave the column out, which keeps the stored name,
    // but may not send it blank.
    if (name.isEmpty() && (e.id == 0 || v.contains(QStringLiteral("name")))) return fail(r, kBlankName);
    if (!name.isEmpty() && text("prntname").isEmpty()) v.insert(QStringLiteral("prntname"), name);

    // The schedule gives the account its role and its head.
    Connection* c = company();
    // An edit that does not send the schedule is judged by the stored one.
    qint64 sch = number("id_msch");
    if (!v.contains(QStringLiteral("id_msch")) && e.id > 0 && c)
        sch = c->scalar(QStringLiteral("SELECT id_msch FROM mas WHERE id = %1").arg(idText(e.id))).toLongLong();
    // Stays invalid without a schedule or a connection, and the next line then refuses the save.
    // Past that point `c` is known to be set.
    const QVariant head = sch > 0 && c ? c->scalar(QStringLiteral("SELECT type FROM msch WHERE id = %1").arg(idText(sch))) : QVariant();
    if (!head.isValid()) return fail(r, kNoSchedule);
    // id_asch repeats the schedule for a party and is 0 for the rest, which also lose id_magt and
    // id_mtpt, whatever the entry sent.
    const bool party = isPartySch(sch);
    setNumber("id_asch", party ? sch : 0);
    if (!party) {
        setNumber("id_magt", 0);
        setNumber("id_mtpt", 0);
    }
    const QString headType = head.toString().trimmed().toUpper();
    // Accounts under these two heads have no city, so a city sent along is blanked.
    if (headType == u"C" || headType == u"D") v.insert(QStringLiteral("city"), QString());

    if (v.contains(QStringLiteral("atype"))) setNumber("atype", taxAccountCode(int(number("atype"))));
    // With the matching setting on, outvw is forced to 1 over the value sent; otherwise the sent
    // value stands.
    if ((isDebtorSch(sch) && setting(QStringLiteral("FIFODBTRS")).toBool()) ||
        (isCreditorSch(sch) && setting(QStringLiteral("FIFOCRDTRS")).toBool()))
        setNumber("outvw", 1);
    if (v.contains(QStringLiteral("email"))) v.insert(QStringLiteral("email"), text("email").toLower());

    // State and out-of-state, from the GSTIN's state code or, for a party, from the city. Without
    // the company's own state nothing is out of it.
    const QString cmpstate = setting(QStringLiteral("cmpstate")).toText().trimmed();
    const QString gstin = text("gstin");
    const QString stateCursor = QStringLiteral("zavaccstate");
    // Only a GSTIN of full length decides the state. A shorter or empty one leaves it to the city,
    // and then for parties only.
    if (gstin.size() == 15) {
        const GstinState st = stateOfGstin(gstin);
        if (!st.ok) return fail(r, c ? c->lastError() : QStringLiteral("no company connection"));
        // An unknown state code is shown to the user but does not stop the save; outofstat stays
        // as sent.
        if (!st.found) {
            msg::error(kWrongStateCode);
        } else {
            // With the company in state 24, a GSTIN of state 24 gives 0 and one of state 27 gives
            // 1.
            if (!cmpstate.isEmpty()) setNumber("outofstat", st.code == cmpstate ? 0 : 1);
            // A city without a state is to get the one from the GSTIN. It is only noted here;
            // write() does the update inside the transaction.
            if (e.cityId > 0 &&
                c->scalar(QStringLiteral("SELECT id_mstates FROM marea WHERE id = %1").arg(idText(e.cityId))).toLongLong() == 0)
                d.stateForCity = st.id;
        }
    } else if (party) {
        // The join leaves out a city that has no state. No row then means an empty pstate and,
        // when the company's state is known, out of state.
        const QString sql = QStringLiteral("SELECT s.name, s.tincode FROM marea a JOIN mstates s ON s.id = a.id_mstates "
                                           "WHERE a.id = %1 AND a.id_mstates <> 0").arg(idText(e.cityId));
        if (c->query(sql, stateCursor) < 0) return fail(r, c->lastError());
        ResultSet* s = rs(stateCursor);
        const bool found = s->rowCount() > 0 && s->first();
        v.insert(QStringLiteral("pstate"), found ? s->text(QStringLiteral("name")).trimmed() : QString());
        if (!cmpstate.isEmpty() && (!found || s->text(QStringLiteral("tincode")).trimmed() != cmpstate)) setNumber("outofstat", 1);
        // Closed only now, since `s` is read up to the line above.
        unUSE(stateCursor);
    }
    return true;
}

// The typed values into account `id`, stamped with the editing user and time when `edited`.
bool writeColumns(Connection* c, qint64 id, const QVariantMap& values, bool edited, QString* why)
{
    // The time stamp of the context is preferred; the current time is used only when that is
    // blank.
    const QString now = ctx().timeStmp.trimmed().isEmpty() ? QString::number(TIMESTAMP()) : ctx().timeStmp.trimmed();
    // The statement's values are named by the column in capitals with a 1 after it: "name" becomes
    // NAME1 and "add1" becomes ADD11.
    ValueBag bag;
    for (auto it = values.cbegin(); it != values.cend(); ++it) bag.set(it.key().toUpper() + u'1', it.value());
    bag.set(QStringLiteral("ID1"), id);
    const StmtResult upd = qry_masaccins(bag, QStringLiteral("App"));
    if (!upd.ok()) {
        *why = upd.error.isEmpty() ? c->lastError() : upd.error;
        return false;
    }
    // A new account is not stamped here: its INSERT has already stored the user and time of
    // adding.
    if (edited && c->exec(QStringLiteral("UPDATE mas SET ID_UEDIT = %1, UEDITTIME = %2 WHERE id = %3")
                              .arg(sqlq(ctx().authusercode), sqlq(now), idText(id))) < 0) {
        *why = c->lastError();
        return false;
    }
    return true;
}

// The statements of one save, in its transaction; false on the first refusal.
bool write(const AccountEntry& e, const Derived& d, AccountSaveResult& r)
{
    Connection* c = company();
    const QString now = ctx().timeStmp.trimmed().isEmpty() ? QString::number(TIMESTAMP()) : ctx().timeStmp.trimmed();
    const QString user = sqlq(ctx().authusercode);
    // Keeps the reason without showing it. save() shows it after the transaction has ended, so no
    // message box can hold the transaction open.
    auto failed = [&r, c](const QString& why) {
        r.error = why.isEmpty() ? c->lastError() : why;
        return false;
    };

    qint64 id = e.id;
    // A new account starts as a nearly empty row, just to get its id; its columns then go through
    // the same writeColumns() as an edit. The schedule is sure to be there, as derive() refuses a
    // new account without one.
    if (id == 0) {
        id = c->insertGetId(QStringLiteral("INSERT INTO mas (ID_MSCH, ID_UADD, UADDTIME) VALUES (%1, %2, %3)")
                                .arg(tin(d.values.value(QStringLiteral("id_msch")).value<Decimal>()), user, sqlq(now)));
        if (id <= 0) return failed({});
    } else if (c->scalar(QStringLiteral("SELECT COUNT(*) FROM mas WHERE id = %1").arg(idText(id))).toLongLong() != 1) {
        // Checked beforehand because an UPDATE that matches no row is not an error in SQL.
        return failed(QStringLiteral("No account has the id %1").arg(idText(id)));
    }
    r.id = id;

    if (d.stateForCity > 0 &&
        c->exec(QStringLiteral("UPDATE marea SET id_mstates = %1 WHERE id = %2").arg(idText(d.stateForCity), idText(e.cityId))) < 0)
        return failed({});

    if (!writeColumns(c, id, d.values, e.id > 0, &r.error)) return false;

    // Without gstData the stored row is left as it is. The statement relies on id being a unique
    // key of masgst, by which an existing row is updated instead of added twice.
    if (e.gstData &&
        c->exec(QStringLiteral("INSERT INTO masgst (id, GSTDATA) VALUES (%1, %2) ON DUPLICATE KEY UPDATE GSTDATA = VALUES(GSTDATA)")
                    .arg(idText(id), sqlq(*e.gstData))) < 0)
        return failed({});

    // When is_salary was not sent, the pay rows stay. When it was, they are deleted first and one
    // is put back only for a value other than 0, so repeated saves do not pile up rows.
    const auto salary = d.values.constFind(QStringLiteral("is_salary"));
    if (salary != d.values.cend()) {
        if (c->exec(QStringLiteral("DELETE FROM maspay WHERE ID_MAS = %1").arg(idText(id))) < 0) return failed({});
        if (!salary->value<Decimal>().isZero()) {
            const AccountSalary& s = e.salary;
            ValueBag pay{{QStringLiteral("code21"), id}};
            pay.set(QStringLiteral("BASIC1"), s.basic).set(QStringLiteral("LEAVEPAY1"), s.leavepay).set(QStringLiteral("PfTax1"), s.pftax);
            pay.set(QStringLiteral("RESIGNED1"), s.resigned).set(QStringLiteral("SUNDAY1"), s.sunday);
            pay.set(QStringLiteral("IS_PF1"), s.isPf).set(QStringLiteral("IS_ESI1"), s.isEsi);
            const StmtResult ins = qry_maspayins(pay, QStringLiteral("App"));
            if (!ins.ok()) return failed(ins.error);
        }
    }
    return true;
}

} // namespace

// `ok` says that the query ran and `found` that a state has the code, so a caller can tell a
// failed lookup from a wrong code. Only the first two characters of the GSTIN are used; if several
// states share a code, the lowest id wins.
GstinState stateOfGstin(const QString& gstin)
{
    GstinState st;
    Connection* c = company();
    const QString code = gstin.trimmed().left(2);
    const QString cursor = QStringLiteral("zavgstinstate");
    if (!c || c->query(QStringLiteral("SELECT id, name, tincode FROM mstates WHERE TRIM(tincode) = %1 ORDER BY id LIMIT 1").arg(sqlq(code)),
                       cursor) < 0)
        return st;
    st.ok = true;
    if (ResultSet* s = rs(cursor); s->rowCount() > 0 && s->first()) {
        st.found = true;
        st.id = s->integer(QStringLiteral("id"));
        st.name = s->text(QStringLiteral("name")).trimmed();
        st.code = s->text(QStringLiteral("tincode")).trimmed();
    }
    unUSE(cursor);
    return st;
}

// The condition id_mstates = 0 keeps a state the city already has. True means the statement ran,
// even if it changed no row.
bool giveCityState(qint64 cityId, qint64 stateId)
{
    Connection* c = company();
    return c && c->exec(QStringLiteral("UPDATE marea SET id_mstates = %1 WHERE id = %2 AND id_mstates = 0")
                            .arg(idText(stateId), idText(cityId))) >= 0;
}

// The columns that typed() lets through; a new screen column has to be added here before it can be
// saved.
const QStringList& carriedColumns()
{
    // The pieces are joined before the split, so each but the last must end in a space, or two
    // column names would run together.
    static const QStringList cols = QStringLiteral(
        "name prntname id_msch id_asch atype inactive add1 add2 add3 city disct pin pstate kms station stdcode "
        "phone1 phone2 phone3 phone4 phone5 smsno smsno2 email con_prsn refphno refadd1 refadd2 othno sadd1 sadd2 "
        "sadd3 scity sdisct spin sphone1 sphone2 courier id_mcourier bank badd ifsc branch crday crlimit lmtvalid "
        "limitinday limitdays outvw intrate lock plock lockinc inc_pr_day tourn_pr gstin gstdate gstcomp gstreverse "
        "ecomm outofstat exptype invtype rstno cstno vatdealer pan aadhar ito tdsjob tdsjoblwr tdsjobdate id_magm "
        "id_magt id_mtpt agtcomm trdisc invdisc agtbill ignoretpt tptperc isseplr ispackdtl shipac iginins ig_sms "
        "ismillac feltac isfolding iglgrprn lfno folio_a costacs is_salary dayslmt referance").split(u' ');
    return cols;
}

// Codes 91 to 94 are kept and the rest become 1: 92 stays 92, 90 gives 1.
int taxAccountCode(int value) { return value >= 91 && value <= 94 ? value : 1; }

// The valid range depends on the cost centre setting: a stored 5 shows as 5 with it and as 3
// without; a stored 0 shows as 0 or 3.
int costHeadShown(int stored, bool costcenter)
{
    if (costcenter) return stored >= 1 && stored <= 8 ? stored : 0;
    return stored == 1 || stored == 2 ? stored : 3;
}

int invoiceTypeShown(int stored) { return stored >= 1 && stored <= 6 ? stored : 1; }

// Characters 3 to 12, after the two of the state code. A shorter text gives what there is of them.
QString panOfGstin(const QString& gstin) { return gstin.trimmed().mid(2, 10); }

// Returns 0 when no account matches but -1 when the search could not be made, so a caller must not
// take -1 for "free". BINARY makes upper and lower case differ; among several matches the lowest
// id is returned.
qint64 idOfNameAndCity(const QString& name, const QString& city)
{
    Connection* c = company();
    if (!c) return -1;
    qint64 id = 0;
    const int rc = c->forEachRow(QStringLiteral("SELECT id FROM mas WHERE BINARY TRIM(name) = BINARY %1 AND BINARY TRIM(city) = BINARY %2 "
                                                "ORDER BY id LIMIT 1").arg(sqlq(name.trimmed()), sqlq(city.trimmed())),
                                 [&id](const RawRow& r) { id = r.integer(0); });
    return rc < 0 ? -1 : id;
}

AccountSaveResult save(const AccountEntry& entry)
{
    AccountSaveResult r;
    Connection* c = company();
    if (!c) {
        fail(r, QStringLiteral("no company connection"));
        return r;
    }
    Derived d;
    // derive() has already shown its reason, so nothing more is reported here.
    if (!derive(entry, d, r)) return r;
    bool written = false;
    // `written` remembers whether write() itself succeeded. If it did and the transaction still
    // failed, the reason lies with the connection, not in `r`.
    r.ok = c->inTransaction([&] { return written = write(entry, d, r); });
    if (!r.ok) {
        if (written || r.error.isEmpty()) r.error = c->lastError();
        // write() sets the id early; after a failure it may belong to a row that was never kept.
        r.id = 0;
        msg::serverError(r.error);
    }
    return r;
}

// Stores just the given columns and stamps the edit. Nothing is derived: a new id_msch sent this
// way does not change id_asch, which the caller must send too.
AccountSaveResult updateColumns(qint64 id, const QVariantMap& values)
{
    AccountSaveResult r;
    Connection* c = company();
    if (!c) {
        fail(r, QStringLiteral("no company connection"));
        return r;
    }
    QVariantMap v;
    if (!typed(values, v, r)) return r;
    r.ok = c->inTransaction([&] { return writeColumns(c, id, v, true, &r.error); });
    if (r.ok) {
        r.id = id;
    } else {
        if (r.error.isEmpty()) r.error = c->lastError();
        msg::serverError(r.error);
    }
    return r;
}

// Fills three cursors: `alias` for the account, `alias`_gst and `alias`_pay for the other two
// tables. It stops at the first that fails, so after false the later ones may not have been
// filled.
bool read(qint64 id, const QString& alias)
{
    Connection* c = company();
    if (!c) return false;
    const QString key = idText(id);
    return c->query(QStringLiteral("SELECT * FROM mas WHERE id = %1").arg(key), alias) > 0 && rs(alias)->rowCount() == 1 &&
           c->query(QStringLiteral("SELECT * FROM masgst WHERE id = %1").arg(key), alias + QStringLiteral("_gst")) > 0 &&
           c->query(QStringLiteral("SELECT * FROM maspay WHERE ID_MAS = %1 ORDER BY id").arg(key), alias + QStringLiteral("_pay")) > 0;
}

} // namespace account
