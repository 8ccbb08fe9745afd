/*
 * Brings a company's psetup table up to a list of settings: missing names are inserted with
 * starting values, and present ones are left alone unless their entry asks for a new caption and
 * help. Each run reads psetup once into a snapshot, then walks the list in order, carrying current
 * values from entry to entry. Captions and help may hold a placeholder for the GST tool host, so
 * an override must be set before seeding starts. Failures are counted and the run goes on.
 */
#include "seed.h"
#include "installcfg.h"
#include <QUrl>
#include "connection.h"
#include "context.h"
#include "resultset.h"
#include "stmtprograms.h"
#include "valuebag.h"
#include <QSet>
#include <cstdio>
#include <optional>

namespace {

QString& hostOverride()
{
    static QString h;
    return h;
}

// The current values of one run: unset ones go into a row as the column's empty value.
struct Current {
    // Without a value the key stays out of the insert's bag, which differs from carrying an
    // explicit 0.
    std::optional<int> l;
    std::optional<Decimal> n;
    std::optional<QString> c;
    bool refresh = false;

    // Applies "L<n> N<n> C C=<text> R"; refresh is reported, not kept.
    void apply(const char* entry)
    {
        // Only the refresh flag starts anew with each entry; l, n and c keep what earlier entries
        // gave them.
        refresh = false;
        const QString s = QString::fromUtf8(entry);
        int i = 0;
        while (i < s.size()) {
            if (s[i] == u' ') { ++i; continue; }
            const QChar k = s[i];
            // Since the text may contain blanks, C= must come last: "L0 C=A B R" stores "A B R"
            // and asks for no refresh.
            if (k == u'C') {
                // C alone empties the text; C=<text> takes the rest of the entry.
                if (i + 1 < s.size() && s[i + 1] == u'=') { c = s.mid(i + 2); break; }
                c = QString();
                ++i;
                continue;
            }
            // A token runs to the next blank or the end, so "R N0.075" gives refresh first and
            // then n = 0.075.
            int j = s.indexOf(u' ', i);
            if (j < 0) j = int(s.size());
            const QString v = s.mid(i + 1, j - i - 1);
            if (k == u'L') l = v.toInt();
            else if (k == u'N') n = Decimal::fromString(v);
            else if (k == u'R') refresh = true;
            i = j;
        }
    }
};

QString expand(const char* text)
{
    QString t = QString::fromUtf8(text);
    t.replace(QStringLiteral("{gsthost}"), gstToolHost());
    return t;
}

void note(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// The override wins, then the host part of the configured address. A bare name without a scheme
// has no host part for QUrl and is returned as written; with nothing configured a fixed caption
// stands in.
QString gstToolHost()
{
    if (!hostOverride().isEmpty()) return hostOverride();
    // The host of the installation's GST tool service address ([gst] host).
    const QString address = installcfg::value(QStringLiteral("gst/host"));
    const QString host = QUrl(address).host();
    if (!host.isEmpty()) return host;
    return address.isEmpty() ? QStringLiteral("GST TOOL SERVICE") : address;
}

// A blank host clears the override, so the configured address applies again.
void setGstToolHost(const QString& host) { hostOverride() = host.trimmed(); }

SeedRun runSeedList(const seed::List& list)
{
    SeedRun run;
    const QString snapshot = QStringLiteral("tmppsetup");
    Connection* c = Connection::get(ctx().compcn);
    // Without the snapshot no entry can be judged present or missing: insert nothing.
    if (!c || c->query(QStringLiteral("SELECT * FROM psetup ORDER BY id"), snapshot) < 0) {
        note(QStringLiteral("%1: psetup could not be read, nothing seeded: %2")
                 .arg(QString::fromLatin1(list.name), c ? c->lastError() : QStringLiteral("no company connection")));
        unUSE(snapshot);
        return run;
    }
    run.snapshotRead = true;
    // Present names (trimmed, upper case) and the name as each row stores it.
    QHash<QString, QString> present;
    // Where stored names differ only in case or outer blanks, the row with the highest id wins, as
    // later inserts replace earlier ones.
    if (ResultSet* rs = local::find(snapshot)) {
        for (rs->first(); !rs->eof(); rs->skip()) {
            const QString stored = rs->text(QStringLiteral("MVAR"));
            present.insert(stored.trimmed().toUpper(), stored);
        }
    }
    unUSE(snapshot);

    Current cur;
    for (const seed::Entry& e : list.entries) {
        const QString name = QString::fromUtf8(e.name);
        const QString caption = expand(e.caption);
        const QString setup = QString::fromUtf8(e.group) + u':' + caption;
        const QString help = *e.help ? expand(e.help) : caption;
        // The hash is not extended during the run, so a name may occur only once in a list.
        auto found = present.constFind(name.toUpper());
        if (found == present.constEnd()) {
            cur.apply(e.sets);
            ValueBag bag;
            bag.set(QStringLiteral("mvar1"), name);
            bag.set(QStringLiteral("setup1"), setup);
            bag.set(QStringLiteral("desc1"), help);
            bag.set(QStringLiteral("type1"), int(e.type));
            if (cur.l) bag.set(QStringLiteral("lvalue1"), *cur.l);
            if (cur.c) bag.set(QStringLiteral("cvalue1"), *cur.c);
            if (cur.n) bag.set(QStringLiteral("nvalue1"), *cur.n);
            if (qry_psetupins(bag, QStringLiteral("App")).qryresult < 0) {
                ++run.failed;
                note(QStringLiteral("%1: %2 not inserted").arg(QString::fromLatin1(list.name), name));
            } else {
                ++run.inserted;
            }
        } else {
            // A separate probe reads the flag, so the values of a present entry do not leak into
            // cur and the rows inserted after it.
            Current probe;
            probe.apply(e.sets);
            if (probe.refresh) {
                ValueBag bag;
                // The name goes out as the row stores it, not as the list spells it; no setting
                // value is passed along.
                bag.set(QStringLiteral("mvar1"), found.value());
                bag.set(QStringLiteral("setup1"), setup);
                bag.set(QStringLiteral("desc1"), help);
                if (qry_psetupupd(bag, QStringLiteral("App")).qryresult < 0) ++run.failed;
                else ++run.refreshed;
            }
        }
        // Applied for present entries too, so later inserts start from the reset values either
        // way.
        if (*e.reset) cur.apply(e.reset);
    }
    return run;
}

SeedRun checksetup() { return runSeedList(seed::fullList()); }
SeedRun checksetup_trade() { return runSeedList(seed::tradeList()); }
SeedRun checksetup_common() { return runSeedList(seed::commonList()); }

SeedRun seedCompanySettings(int softmode)
{
    SeedRun a = softmode == 2 ? checksetup_trade() : checksetup();
    SeedRun b = checksetup_common();
    SeedRun out;
    // The common list runs even when the first could not read psetup; the total counts as read
    // only if both did.
    out.snapshotRead = a.snapshotRead && b.snapshotRead;
    out.inserted = a.inserted + b.inserted;
    out.refreshed = a.refreshed + b.refreshed;
    out.failed = a.failed + b.failed;
    return out;
}
