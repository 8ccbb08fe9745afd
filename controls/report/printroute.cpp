/*
 * Picks a writer for each output of a print run, then sends or shows the text the run collected. A
 * Run is built once, output() is called for each output and finish() comes last. output() finds
 * its writer by name in one table shared by the whole program, so a writer has to be registered
 * before the first output that needs it. Text from kinds 1 and 3 gathers in the Run until finish()
 * delivers it in one go; kind 4 leaves finish() a report job to close, and kind 2 leaves it
 * nothing.
 */
#include "printroute.h"
#include "context.h"
#include "dmp.h"
#include "msg.h"
#include "printlayout.h"
#include "printtext.h"
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTextDocument>

namespace printroute {

namespace {

QHash<QString, Writer>& writers()
{
    // Built on first use, so registration works even while other static objects are still being
    // set up.
    static QHash<QString, Writer> w;
    return w;
}

const QString kTitle = QStringLiteral("Zav:ERROR");

// The text layout that serves kinds 1 and 3 when no writer is registered for them.
bool textWriter(const Values& v, QString* text)
{
    QString why;
    const std::optional<printtext::TextLayout> l = printtext::loadNamed(v.printFll, &why);
    if (!l) {
        msg::error(missingFileText(v), kTitle);
        return false;
    }
    *text += printtext::render(*l, v, v.html);
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // returns false after a failed write. The previous file therefore survives any failure here.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(bytes);
    return f.commit();
}

} // namespace

int effectiveKind(int kind) { return kind == 0 ? 1 : kind; }

QString missingFileText(const Values& v)
{
    const QString file = v.printFll.trimmed().isEmpty() ? QStringLiteral("(none)") : v.printFll.trimmed();
    QString t = QStringLiteral("Printing File does not exist\nFile: ") + file;
    if (!v.fileSetting.isEmpty()) t += QStringLiteral("\nSet in ") + v.fileSetting;
    return t;
}

// The memo flag outranks the subtype, and the subtype is compared trimmed and in capitals: kind 2
// with " sli " gives FeltMemBill for business type 6 and BILLPRINT for any other.
QString writerName(int kind, const QString& subtype, int busstype, bool memo)
{
    const QString sub = subtype.trimmed().toUpper();
    switch (effectiveKind(kind)) {
    case 2:
        if (memo) return QStringLiteral("memoWorkbook");
        if (sub == u"SSD" || sub == u"PSD") return QStringLiteral("SOUDAPRINT");
        if (sub == u"SDR") return QStringLiteral("drnoteprint");
        if (sub == u"PCR") return QStringLiteral("pcrprint");
        if (sub == u"PZR") return QStringLiteral("ordprint");
        if (sub == u"SLI" && busstype == 6) return QStringLiteral("FeltMemBill");
        return QStringLiteral("BILLPRINT");
    case 4:
        return memo ? QStringLiteral("memoReport") : QStringLiteral("rptBillPrint");
    default:
        return QStringLiteral("text");
    }
}

void registerWriter(const QString& name, Writer w) { writers().insert(name, std::move(w)); }
void clearWriters() { writers().clear(); }

QString billPrnPath() { return ctx().progFile(QStringLiteral("BILL.PRN")); }

// Works on UTF-16 units: those below 0x80 and from 0xA0 to 0xFF keep their value, the rest are
// looked up by position. U+2019 stands at index 18 and becomes 0x92; a character outside the basic
// plane is two units and gives two question marks.
QByteArray toWindows1252(const QString& s)
{
    // The characters of 0x80 to 0x9F; 0 marks the five bytes the code page leaves unused.
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(s.size());
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == u) b = char(0x80 + i);
        out += b;
    }
    return out;
}

Run::Run(int kind, bool html, bool preview, Encoding enc)
    : m_kind(effectiveKind(kind)), m_html(html), m_preview(preview), m_enc(enc)
{
}

bool Run::output(const Values& v)
{
    if (m_failed) return false;
    // The run's own kind and HTML flag override the caller's, so all outputs of a run agree with
    // what finish() will do.
    Values w = v;
    w.kind = m_kind;
    w.html = m_html;
    const QString name = writerName(m_kind, v.subtype, v.busstype, v.memo);
    // An unregistered name yields an empty function, which the test below relies on.
    const Writer found = writers().value(name);
    bool ok = false;
    if (found) ok = found(w, &m_text);
    else if (name == u"text") ok = textWriter(w, &m_text);
    else msg::error(QStringLiteral("This print output is not built yet (%1)").arg(name), kTitle);
    // A failure is final for the run: later outputs are refused and finish() delivers none of the
    // text gathered so far.
    if (ok) ++m_outputs;
    else m_failed = true;
    return ok;
}

bool Run::finish()
{
    if (m_kind == 4) {
        // A report job left open (its last voucher was skipped) prints what it holds.
        if (m_failed) printlayout::discardReportJob();
        return !m_failed && printlayout::endReportJob();
    }
    // A workbook writer has done its work by now, so only the run's success is left to report.
    if (m_failed || (m_kind != 1 && m_kind != 3)) return !m_failed;
    if (m_html) {
        const QString path = ctx().progFile(QStringLiteral("BILL.HTM"));
        if (!writeFile(path, m_text.toUtf8())) {
            msg::error(QStringLiteral("BILL.HTM cannot be written"), kTitle);
            return false;
        }
        if (m_preview) return msg::openInApplication(path);
        QTextDocument doc;
        doc.setHtml(m_text);
        return msg::printDocument(doc, QStringLiteral("BILL.HTM"), false);
    }
    const QByteArray bytes = m_enc == Encoding::Windows1252 ? toWindows1252(m_text) : m_text.toUtf8();
    // Kind 3 needs the file only for a preview; otherwise it prints from memory below.
    if (m_preview || m_kind == 1) {
        if (!writeFile(billPrnPath(), bytes)) {
            msg::error(QStringLiteral("BILL.PRN cannot be written"), kTitle);
            return false;
        }
    }
    if (m_preview) {
        msg::viewText(billPrnPath(), QStringLiteral("BILL.PRN"));
        return true;
    }
    if (m_kind == 1) {
        QString why;
        // A text in the printer's own code page goes as it is; a UTF-8 one by dmpPrintText.
        const bool sent = m_enc == Encoding::Windows1252 ? msg::printRaw(billPrnPath(), report::dmpPrinterQueue(), &why)
                                                         : report::dmpPrintText(billPrnPath(), report::dmpPrinterQueue(), &why);
        if (!sent) {
            msg::error(QStringLiteral("BILL.PRN was not printed: %1").arg(why), kTitle);
            return false;
        }
        return true;
    }
    // Kind 3: the default printer, 8 columns of margin, a fixed-pitch face.
    QString body;
    // Splitting at CR LF lets the margin go before every line, blank ones included.
    for (const QString& l : m_text.split(QStringLiteral("\r\n")))
        body += QString(8, u' ') + l + u'\n';
    QTextDocument doc;
    QFont f(QStringLiteral("Liberation Mono"), 11);
    doc.setDefaultFont(f);
    doc.setPlainText(body);
    return msg::printDocument(doc, QStringLiteral("BILL.PRN"), false);
}

} // namespace printroute
