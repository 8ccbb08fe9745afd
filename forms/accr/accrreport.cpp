#include "accrreport.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "numbers.h"
#include "reportscreen.h"
#include "resultset.h"
#include "txt.h"
#include <QLineEdit>

namespace accr {

ReportScreen::Options workbookScreen(const char* objectName, const char* caption, const char* emptyTitle)
{
    ReportScreen::Options o;
    o.objectName = QString::fromLatin1(objectName);
    o.caption = QString::fromLatin1(caption);
    o.printButton = false;      // the View button, captioned "Print", writes the workbook
    o.emptyMessage = QStringLiteral("No Transaction Found");
    o.emptyTitle = QString::fromLatin1(emptyTitle);
    return o;
}

txt* lastPageBox(QWidget* parent)
{
    auto* b = new txt(QStringLiteral("txtlastpage"), parent, txt::Type::Number);
    b->setDecimals(0);
    b->setValue(QVariant::fromValue(Decimal()));
    b->setFixedWidth(100);      // its Setup button sits just right of it
    return b;
}

int lastPage(const txt* box) { return int(numOf(box->value()).toLongLong()); }

QLineEdit* rowCountBox(QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QStringLiteral("txtcount"));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMaximumWidth(120);
    return b;
}

QString fromTo(const ReportScreen& s) { return QStringLiteral("From: %1 To: %2").arg(dtoc(s.fromDate()), dtoc(s.toDate())); }

bool bookFacts(qint64 book, QChar* letter, QString* name)
{
    Connection* c = Connection::get(ctx().compcn);
    bool found = false;
    if (!c || c->forEachRow(QStringLiteral("SELECT type, name FROM mbook WHERE id=%1").arg(tin(book)), [&](const RawRow& r) {
            const QString type = QString::fromUtf8(r.bytes(0)).trimmed().toUpper();
            if (letter) *letter = type.isEmpty() ? QChar() : type.at(0);
            if (name) *name = QString::fromUtf8(r.bytes(1)).trimmed();
            found = true;
        }) < 0)
        return false;
    return found;
}

} // namespace accr
