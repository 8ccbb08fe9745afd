/*
 * Turns the rows of a bank statement into slips of one book. readSlips loads the register's slips
 * once, check judges a statement row against them and the slip lock, and store writes an accepted
 * row in two steps, insert then update. readSlips must run before check, because the duplicate
 * tests look only at what it loaded. store cuts its texts to the lengths check compares, so a slip
 * written in one run is known again in the next.
 */
#include "bankslipimport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "postrows.h"
#include "sqltext.h"
#include "valuebag.h"
#include <cstdio>

namespace {

// tbslip.chqref keeps 20 characters: a longer reference is known again by its head.
constexpr int kReferenceWidth = 20;

} // namespace

BankSlipImport::BankSlipImport(const bslip::SlipBook& book, qint64 account, bool hdfc) : m_book(book), m_account(account), m_hdfc(hdfc) {}

bool BankSlipImport::readSlips(QString* error)
{
    // The zero count starts again with each reading, so one object can serve several runs.
    m_zeros = 0;
    return m_slips.read(QStringLiteral("SELECT s.date, s.vn, s.amt, s.%1, m.name, m.add1, m.city FROM tbslip s "
                                       "JOIN mas m ON m.id=s.id_mas WHERE s.id_mbook=%2 ORDER BY s.date, s.vn, s.amt")
                            .arg(m_hdfc ? QStringLiteral("chqref") : QStringLiteral("desa"), tin(m_book.id)),
                        error);
}

BankImport::Check BankSlipImport::check(const BankStatementRow& r)
{
    BankImport::Check c;
    if (r.amount.isZero()) {
        // The first five zero rows of a run give ZeroAmount, the sixth and later ones
        // TooManyZeros; the message is the same.
        c.kind = ++m_zeros > 5 ? BankImport::Check::TooManyZeros : BankImport::Check::ZeroAmount;
        c.message = QStringLiteral("Amount found zero");
        return c;
    }
    if (bslip::slipLocked(m_book, r.date)) {
        c.kind = BankImport::Check::Refused;
        c.message = bslip::lockMessage(m_book);
        return c;
    }
    // A cheque is known by its number on or after the row's date (in the HDFC statement only a
    // receipt's); any other row by its reference (HDFC) or narration's head on the same date.
    const qint64 chq = statementChequeNumber(r.reference);
    const bool byNumber = chq != 0 && (!m_hdfc || r.amount > Decimal());
    const KnownEntries::Entry* e = byNumber ? m_slips.byNumber(chq, r.amount, r.date)
                                            : m_slips.byText(m_hdfc ? r.reference.left(kReferenceWidth) : r.narration.left(30), r.amount, r.date);
    if (e) {
        c.kind = BankImport::Check::Refused;
        c.message = (byNumber || !m_hdfc ? QStringLiteral("Entry already entered ") : QStringLiteral("Entry already imported ")) + e->said();
    }
    return c;
}

QString BankSlipImport::hdfcNarration(const QString& narration)
{
    // The test takes any four characters found in the list, so "FT -" matches as well as "NEFT".
    // "NEFT-123-ABC-XYZ" gives "ABC XYZ "; a match with fewer than three parts gives an empty
    // text.
    if (!QStringLiteral("CHQ ,NEFT, FT - ").contains(narration.left(4))) return narration;
    const QStringList parts = narration.split(u'-');
    QString out;
    for (qsizetype i = 2; i < parts.size(); ++i) out += parts[i] + u' ';
    return out;
}

bool BankSlipImport::store(const BankStatementRow& r, qint64* uid, QString* failure)
{
    Connection* c = Connection::get(ctx().compcn);
    QString why;
    auto fail = [&] {
        *failure = QStringLiteral("Error Inserting Records");
        std::fprintf(stderr, "bank slip import: %s\n", qPrintable(why));
        return false;
    };
    if (!c) return fail();
    const QString day = date8(r.date);
    // The row exists from here on, so a failure further down relies on the caller's transaction to
    // take it back.
    const qint64 id = bslip::insertSlipRow(c, day, m_book.id, &why);
    if (id <= 0) return fail();
    // Characters of the narration past the sixtieth are not stored: DESA1 takes the first 30 and
    // DESB1 the next 30.
    const QString narration = m_hdfc ? hdfcNarration(r.narration) : r.narration;
    ValueBag bag;
    bag.set(QStringLiteral("DATE1"), day)
        .set(QStringLiteral("ID_MAS1"), m_account)
        .set(QStringLiteral("ID_MAGT1"), qint64(0))
        .set(QStringLiteral("BANK1"), r.amount.isNegative() ? m_book.shrtnm : QString())
        .set(QStringLiteral("VN1"), statementChequeNumber(r.reference))
        .set(QStringLiteral("VNDT1"), QString())
        .set(QStringLiteral("AMT1"), r.amount)
        .set(QStringLiteral("CHQREF1"), r.reference.left(kReferenceWidth))
        .set(QStringLiteral("DESA1"), narration.left(30))
        .set(QStringLiteral("DESB1"), narration.mid(30, 30))
        .set(QStringLiteral("SLIPNO1"), qint64(0))
        .set(QStringLiteral("ID_MBRNCH1"), ctx().branchcode.trimmed().toLongLong())
        .set(QStringLiteral("UID_PARENT1"), id)
        .set(QStringLiteral("TRANSFER1"), qint64(m_hdfc ? 1 : 0));
    if (!bslip::updateSlipRow(c, id, bag, &why)) return fail();
    *uid = id;
    return true;
}
