/*
 * Lays slips out as dot-matrix text. rukkaText() cuts the list into runs of neighbours with one
 * transporterId and passes each run to a single RukkaWriter, whose position on the page carries
 * over from one rukka to the next. Rows are written through line(), at m_base + m_row of one
 * continuous sheet, and newPage() moves the base. The slips must come grouped by transporter: one
 * who returns later in the list gets a second rukka.
 */
#include "rukka.h"
#include "docutil.h"
#include "textregister.h"

namespace {

constexpr int kWidth = 87;
constexpr int kSecondRukkaRow = 37;
constexpr int kLastSlipRow = 60;

class RukkaWriter {
public:
    RukkaWriter(const RukkaCompany& company, const QString& period) : m_company(company), m_period(period) {}

    // Takes the slips from `from` up to but not including `to`; the run must hold at least one, as
    // the first is read for the heading.
    void rukka(const QVector<RukkaSlip>& slips, int from, int to)
    {
        place();
        head(slips[from].transporter);
        for (int i = from; i < to; ++i) {
            // The heading of a follow-on page waits until another slip needs it. When the last
            // slip fills a page, only the total goes on the next.
            if (m_headDue) head(slips[i].transporter);
            slip(slips[i]);
        }
        line(0, m_rule);
        line(30, QStringLiteral("Total Bales :  ") + QString::number(to - from).rightJustified(5, u' '));
        line(0, m_rule);
    }
    QByteArray bytes() const { return m_sheet.bytes(); }

private:
    // A later rukka shares the page when the one before left rows 1 to 35 used; a page with
    // nothing on it yet takes the rukka from its top without a further form feed.
    void place()
    {
        if (!m_any || m_row == 0) {
            m_any = true;
            return;
        }
        // m_row is the next free row. With a four-line company block the heading takes 10 rows,
        // each slip 2 and the total 3: 11 slips end at 35 and leave room for a second rukka, 12
        // end at 37 and do not.
        if (m_row <= 35) {
            m_row = kSecondRukkaRow;
            return;
        }
        newPage();
    }
    void newPage()
    {
        // With m_row at 62 the page's last row is 61, and the next page's row 0 becomes sheet row
        // m_base + 62.
        m_sheet.endPage(m_base + m_row - 1);
        m_base += m_row;
        m_row = 0;
    }
    void line(int col, const QString& text)
    {
        // An empty text writes nothing but still takes its row.
        if (!text.isEmpty()) m_sheet.say(m_base + m_row, col, text.left(kWidth - col));
        ++m_row;
    }
    void centred(const QString& text) { line(centredColumn(text.left(kWidth)), text); }
    void head(const QString& transporter)
    {
        m_headDue = false;
        centred(m_company.name.trimmed());
        centred(m_company.add1.trimmed());
        if (!m_company.add2.trimmed().isEmpty()) centred(m_company.add2.trimmed());
        if (!m_company.city.trimmed().isEmpty()) centred(m_company.city.trimmed());
        line(0, QStringLiteral("Rukka for Transport : ") + transporter.trimmed());
        line(0, m_period);
        line(0, m_rule);
        static const struct {
            int col;
            const char* text;
        } headings[] = {{0, "BALE NO"}, {11, "STATION"}, {27, "PARTY NAME"}, {58, "LST/TIN"}, {82, "VALUE"}};
        QString h(kWidth, u' ');
        for (const auto& c : headings) {
            const QLatin1String text(c.text);
            h.replace(c.col, text.size(), text);
        }
        line(0, h);
        line(82, QStringLiteral("(Rs.)"));
        line(0, m_rule);
    }
    void slip(const RukkaSlip& s)
    {
        using report::textField;
        // The widths and single blanks start the texts at 0, 11, 27 and 58, the columns of the
        // headings above them.
        line(0, textField(s.psno.trimmed(), 10) + u' ' + textField(s.station, 15) + u' ' + textField(s.party, 30) + u' '
                    + textField(s.rstno, 15) + u' ' + report::numField(s.netamt, 12, 2));
        ++m_row;
        // Tested after a whole slip and its blank row, so a slip is never split; the three total
        // rows may run past this limit.
        if (m_row > kLastSlipRow) {
            newPage();
            m_headDue = true;
        }
    }

    const RukkaCompany& m_company;
    const QString m_period;
    const QString m_rule = QString(kWidth, u'-');
    DmpSheet m_sheet;
    int m_base = 0;         // the sheet's row of the current page's row 0
    int m_row = 0;          // the next free row of the current page
    bool m_any = false;
    bool m_headDue = false;
};

} // namespace

QByteArray rukkaText(const RukkaCompany& company, const QString& period, const QVector<RukkaSlip>& slips)
{
    RukkaWriter w(company, period);
    for (int from = 0; from < slips.size();) {
        int to = from + 1;
        while (to < slips.size() && slips[to].transporterId == slips[from].transporterId) ++to;
        w.rukka(slips, from, to);
        from = to;
    }
    return w.bytes();
}
