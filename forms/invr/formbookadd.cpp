/*
 * Asks for a book number, a receipt date, a first form number and a count, and has formbooks write
 * that many form numbers as one book. The constructor only lays out the screen; generate does the
 * work when the button is clicked. It checks the input, looks for numbers already there, asks for
 * confirmation and then writes. A refusal shows its message and returns false, and only success
 * accepts the dialog.
 */
#include "formbookadd.h"
#include "dates.h"
#include "formbooks.h"
#include "handover.h"
#include "lbl.h"
#include "masterbase.h"
#include "msg.h"
#include "screenlook.h"
#include "txt.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kErrorTitle = QStringLiteral("ZAV::Error");
}

// The kind is copied from the shared handover once, so it must be set before the screen is made.
// Later changes to the handover don't affect an open screen.
formbookadd::formbookadd(QWidget* parent) : QDialog(parent), m_vat47(handover().isVat47)
{
    setObjectName(QStringLiteral("formbookadd"));
    setWindowTitle(m_vat47 ? QStringLiteral("Add Book for Form VAT 47") : QStringLiteral("Add Book for Form C"));
    plainModalScreen(this);
    QLabel* heading = screenHeading(windowTitle(), this);
    // Caption and field pairs: the date box keeps room for its Setup button.
    auto* grid = new QGridLayout;
    pairGridSpacing(grid, 8);
    // The label's name comes from the field's by replacing its first three letters, so "txtbookno"
    // gives "lblbookno". The field needs its object name before it is passed in.
    auto row = [&](const QString& caption, QWidget* w) {
        addPair(grid, grid->rowCount(), 0, new lbl(QStringLiteral("lbl") + w->objectName().mid(3), this, caption), w);
    };
    m_bookno = new QLineEdit(this);
    m_bookno->setObjectName(QStringLiteral("txtbookno"));
    m_bookno->setMaxLength(15);
    row(QStringLiteral("Book No"), m_bookno);
    m_recdate = new txt(QStringLiteral("txtrecdate"), this, txt::Type::Date);
    m_recdate->datecheck = false;
    m_recdate->setValue(today());
    row(QStringLiteral("Rec. Date"), m_recdate);
    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("txtstartno"));
    m_start->setMaxLength(12);
    row(QStringLiteral("Starting Form No"), m_start);
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("txtnoforms"));
    m_count->setMaxLength(3);
    m_count->setAlignment(Qt::AlignRight);
    numberMask(m_count, 3, 0);
    m_count->setText(QStringLiteral("0"));
    row(QStringLiteral("No. of Forms"), m_count);
    for (QLineEdit* e : {m_bookno, m_start, m_count}) enterMovesOn(e);

    auto* gen = new btn(QStringLiteral("cmdgenerate"), this, QStringLiteral("&Generate"));
    auto* ex = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    for (btn* b : {gen, ex}) {
        // Without this QDialog could press a button on Enter, while in these fields Enter is meant
        // to move on.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
    }
    connect(gen, &QPushButton::clicked, this, [this] { generate(); });
    connect(ex, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(gen);
    buttons->addWidget(ex);
    QVBoxLayout* body = headedBody(this, heading);
    body->addLayout(grid);
    body->addSpacing(6);
    body->addLayout(buttons);
}

bool formbookadd::generate()
{
    const QString start = m_start->text();
    // An empty or unreadable count becomes 0 and is left to bookCheck to judge.
    const int n = m_count->text().trimmed().toInt();
    if (const QString why = formbooks::bookCheck(start, n); !why.isEmpty()) {
        msg::error(why, kErrorTitle);
        (why == formbooks::kInvalidCount ? m_count : m_start)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A negative result means the books couldn't be read and a positive one that numbers are
    // taken, so only zero may go on.
    const int taken = formbooks::formCount(m_vat47, start);
    if (taken != 0) {
        if (taken < 0) msg::serverError(QStringLiteral("the form books could not be read"));
        else msg::error(formbooks::kExistsGen, kErrorTitle);
        m_start->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!msg::confirm(QStringLiteral("Sure to genetrate Form no"), QStringLiteral("Confirm"), true)) return false;
    // Success still has to be tested after the checks above, because generateBook can refuse the
    // book itself.
    const formbooks::Result r = formbooks::generateBook(m_vat47, m_bookno->text().trimmed(), m_recdate->value().toDate(), start, n);
    if (!r.ok) {
        msg::error(r.error, kErrorTitle);
        // A clash inside the book ends the generation; the other refusals leave the screen open.
        if (r.duplicate && r.error != formbooks::kExistsGen) reject();
        else m_start->setFocus(Qt::OtherFocusReason);
        return false;
    }
    msg::info(QStringLiteral("Form Generated"), QStringLiteral("Info"));
    accept();
    return true;
}
