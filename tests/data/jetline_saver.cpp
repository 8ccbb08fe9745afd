// A desktop writing lines into dyeing batch (or recipe) `uid` for the tests of a header deleted
// meanwhile: "line" a jet line, "page" a jet line with its page's stamp, "card" the fill from
// master card 50, "recipe" a jet line of recipe `uid`; `count` writes one after another, `pause`
// milliseconds apart.
// Arguments: data source file, database, kind, uid, count, pause. Prints the writes saved, then
// the last refusal; exit 0 when every write was saved, 1 when one was refused.
#include "jetbatch.h"
#include "jetrecipe.h"
#include "otherdesktop.h"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openCompanyDesktop(a, 7, quiet, QStringLiteral("000002"))) return no;
    Connection* c = Connection::get(ctx().compcn);
    const QString kind = a[3];
    const qint64 uid = a[4].toLongLong();
    const int count = a[5].toInt();
    const unsigned long pause = a[6].toULong();
    JetBatchLine l;
    l.uid = uid;
    l.type = 1;
    l.date = l.pdate = QDate(2024, 4, 10);
    l.unit = 3;
    l.consumable = 5;
    l.qty = 2;
    l.rate = 35;
    l.amt = 70;
    JetPageStamp page;
    page.process = 4;
    page.contractor = 6;
    page.pdate = l.date;
    int saved = 0;
    QString refusal;
    for (int i = 0; i < count && refusal.isEmpty(); ++i) {
        if (i > 0) QThread::msleep(pause);
        bool ok = false;
        if (kind == u"recipe") {
            RecipeLine r;
            r.uid = uid;
            r.consumable = 5;
            r.qty = 2;
            const RecipeWrite w = saveRecipeLine(r);
            ok = w.ok;
            if (!ok) refusal = w.message;
        } else if (kind == u"card") {
            BatchTotals t;
            t.than = 6;
            const CardFill f = fillFromMasterCard(c, 50, false, t, l, page, JetPageStamp{2, 4, 6, l.date});
            ok = f.ok;
            if (!ok) refusal = f.message;
        } else {
            const JetWrite w = saveJetBatchLine(c, l, kind == u"page" ? &page : nullptr);
            ok = w.ok;
            if (!ok) refusal = w.message;
        }
        if (ok) ++saved;
    }
    Connection::closeAll();
    std::printf("%d\n%s\n", saved, qPrintable(refusal));
    return refusal.isEmpty() ? 0 : 1;
}
