// Report layouts of the print-layout engine: the bands laid out over a run's named values and its
// detail set into pages of resolved texts, and the print job that collects the pages of several
// runs into one print.
#include "printlayout.h"
#include "decimal.h"
#include "msg.h"
#include "resultset.h"
#include <QPagedPaintDevice>
#include <QPainter>

namespace printlayout {

QString ReportValues::text(const QString& name) const
{
    const QVariant v = value(name);
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (v.typeId() == QMetaType::QDate) return isBlankDate(v.toDate()) ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

const ReportBands* reportBands(const Layout& l) { return l.report.get(); }

namespace {

// The open print job: the pages of the runs added since the last end.
struct Job {
    QString title;
    QPageLayout page;
    QVector<ReportPage> pages;
};
Job& job()
{
    static Job j;
    return j;
}

double dotsOf(double mm, int dpi) { return mm * dpi / 25.4; }

} // namespace

std::optional<QVector<ReportPage>> layoutReport(const Layout& l, const ReportValues& values, QString* error)
{
    const ReportBands* b = reportBands(l);
    if (!b) {
        if (error) *error = QStringLiteral("the layout has no report bands");
        return std::nullopt;
    }
    ResultSet* d = rs(b->detailSet);
    if (!d) {
        if (error) *error = QStringLiteral("the rows %1 are not open").arg(b->detailSet);
        return std::nullopt;
    }
    const int keep = d->recno();
    QHash<QString, QString> sums;
    const auto value = [&](const QString& name) -> QString {
        bool known = false;
        if (name.startsWith(QLatin1String("sum:"), Qt::CaseInsensitive)) {
            const QString column = name.mid(4).trimmed(), key = column.toLower();
            if (!sums.contains(key)) {
                Decimal total;
                if (d->hasColumn(column))
                    for (int i = 1; i <= d->rowCount(); ++i) total += numOf(d->valueAt(i, column));
                sums.insert(key, total.toString());
            }
            return sums.value(key);
        }
        const qsizetype dot = name.indexOf(u'.');
        if (dot > 0) {
            ResultSet* other = rs(name.left(dot));
            return other && !other->eof() ? valueText(other, name.mid(dot + 1), &known) : QString();
        }
        if (values.has(name)) return values.text(name);
        return d->eof() ? QString() : valueText(d, name, &known);
    };

    const QRectF paper = l.page.fullRect(QPageLayout::Millimeter);
    const double bottom = paper.height() - b->bottom;
    QVector<ReportPage> pages;
    double y = 0;
    const auto place = [&](const Band& band) {
        for (const Field& f : band.fields) {
            const QStringList texts = fieldTexts(f, value);
            if (texts.isEmpty()) continue;
            Field at = f;
            at.y += y;
            pages.last().items.append({at, texts});
        }
        y += band.height;
    };
    const auto newPage = [&] {
        pages.append({l.page, {}});
        y = b->top;
        place(b->header);
    };
    newPage();
    const int rows = d->rowCount();
    for (int i = 1; i <= rows; ++i) {
        d->go(i);
        if (y + b->detail.height > bottom && y > b->top + b->header.height) newPage();
        place(b->detail);
    }
    // The summary reads the first row for any plain column it names, as the header does.
    if (rows > 0) d->go(1);
    if (y + b->summary.height > bottom && y > b->top + b->header.height) newPage();
    place(b->summary);
    if (keep >= 1 && keep <= rows) d->go(keep);
    return pages;
}

int paintReport(const QVector<ReportPage>& pages, QPagedPaintDevice* device)
{
    if (pages.isEmpty()) return 0;
    device->setPageLayout(pages.first().page);
    QPainter p;
    if (!p.begin(device)) return -1;
    const int dpi = device->logicalDpiX();
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device->setPageLayout(pages[i].page);
            device->newPage();
        }
        for (const Placed& item : pages[i].items) {
            const Field& f = item.field;
            drawField(p, f, QRectF(dotsOf(f.x, dpi), dotsOf(f.y, dpi), dotsOf(f.w, dpi), dotsOf(f.h, dpi)), item.texts);
        }
    }
    p.end();
    return int(pages.size());
}

bool runReport(const Layout& l, const QString& name, const ReportValues& values, bool preview, bool endJob)
{
    QString why;
    std::optional<QVector<ReportPage>> pages = layoutReport(l, values, &why);
    if (!pages) {
        msg::error(QStringLiteral("Cannot print %1: %2").arg(name, why));
        return false;
    }
    const QString title = l.title.isEmpty() ? name : l.title;
    if (preview)
        return msg::printPages(title, true, l.page, [&](QPagedPaintDevice* d) { return paintReport(*pages, d); });
    Job& j = job();
    if (j.pages.isEmpty()) {
        j.title = title;
        j.page = l.page;
    }
    j.pages += *pages;
    return endJob ? endReportJob() : true;
}

bool endReportJob()
{
    Job& j = job();
    if (j.pages.isEmpty()) return true;
    const Job printing = std::exchange(j, Job());
    return msg::printPages(printing.title, false, printing.page,
                           [&](QPagedPaintDevice* d) { return paintReport(printing.pages, d); });
}

void discardReportJob() { job() = Job(); }

int pendingReportPages() { return int(job().pages.size()); }

bool modifyLayout(const QString& path) { return msg::openInApplication(path); }

} // namespace printlayout
