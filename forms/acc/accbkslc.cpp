/*
 * Supplies the account side of the shared book selection: which books are listed and which screen
 * serves the chosen one. The constructor keeps the menu entry's kind, subtype and menu id; bookSql
 * filters the books by them, and continueWith writes them back to the hand-over before the rules
 * pick a screen.
 */
#include "accbkslc.h"
#include "context.h"
#include "handover.h"
#include "sqltext.h"

namespace {

BookSelectScreen::Options accOptions()
{
    BookSelectScreen::Options o;
    o.objectName = QStringLiteral("accbkslc");
    o.bookCursor = QStringLiteral("accbklst");
    o.kindCaption = QString();
    o.continueAtOnce = false;
    return o;
}

} // namespace

const QVector<BookRule>& accBookRules()
{
    using namespace bookrule;
    // Order decides. The BULK rule must stand before the plain one for business types 5 and 7,
    // which would otherwise take its books. Those types also come before bankrecon, so type 5 with
    // that menu id opens agt_accshow. The rule without conditions fits whatever is left and must
    // stay last.
    static const QVector<BookRule> rules = {
        rule({sub({"ADJ"})}, "forms\\acc\\acc_billadj"),
        rule({kind({"J"})}, "forms\\acc\\jrnlshow"),
        rule({menu({"bslip"})}, "forms\\acc\\accbslip"),
        rule({menu({"jcbbuk"})}, "forms\\accr\\jcbbuk", {{QStringLiteral("lsch1"), QStringLiteral("A")}, {QStringLiteral("rsch1"), QStringLiteral("B")}}),
        rule({bus({5, 7}), nameHas("BULK")}, "forms\\acc\\agt_accshow_vch"),
        rule({bus({5, 7})}, "forms\\acc\\agt_accshow"),
        rule({menu({"bankrecon"})}, "forms\\acc\\acc_bank_recon"),
        rule({}, "forms\\acc\\accshow"),
    };
    return rules;
}

accbkslc::accbkslc(QWidget* parent) : BookSelectScreen(accOptions(), parent)
{
    HandOver& h = handover();
    m_kind = h.bk1.trimmed();
    m_subtype = h.bksub.trimmed();
    m_menuid = h.menuid1.trimmed();
    // bookSql reads the kind from fltrstr, so this must be set before the books are queried.
    h.fltrstr = m_kind;
    h.bksubtyp = m_subtype;
}

QString accbkslc::bookSql(bool inactive) const
{
    // Adjustment books are found by their code, others by the first letter of their type.
    const QString which = m_subtype == u"ADJ" ? QStringLiteral("book = 'ADJ'")
                                              : QStringLiteral("LEFT(TRIM(type), 1) = %1").arg(sqlq(handover().fltrstr.left(1)));
    return QStringLiteral("SELECT name, id FROM mbook WHERE %1 AND inactive = %2 ORDER BY name")
        .arg(which, inactive ? QStringLiteral("1") : QStringLiteral("0"));
}

void accbkslc::continueWith(qint64 book)
{
    HandOver& h = handover();
    const QString name = chosenColumn(QStringLiteral("name")).toString().trimmed();
    h.bk21 = book;
    h.bkname = name;
    // The journal list takes its book by bkcode21.
    h.bkcode21 = QString::number(book);
    // The hand-over is shared with the opened screens, so it is filled from the kept members each
    // time; the next Continue then starts from the same menu entry whatever a screen left there.
    h.menuid1 = m_menuid;
    h.bksub = m_subtype;
    h.fltrstr = m_kind;
    h.bksubtyp = m_subtype;
    h.LedgerEditMode = false;
    BookFacts f;
    f.busstype = ctx().busstype;
    f.menuid = m_menuid;
    f.subtype = m_subtype;
    f.kind = m_kind;
    f.bookName = name;
    m_lastOpened = runBookRule(accBookRules(), f);
}
