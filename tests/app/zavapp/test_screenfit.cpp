// Every registered screen opened on a display of 1366 x 768: its frame fits the display with a
// task bar, every visible button lies inside it, and no text box's Setup button covers another
// control. The suite runs on an offscreen display of that size (CMakeLists.txt).
#include "catalogue.h"
#include "billdue.h"
#include "clist.h"
#include "csetup.h"
#include "dropdownlst.h"
#include "handlers.h"
#include "handover.h"
#include "modal.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "screenfit.h"
#include "screens.h"
#include "screenlook.h"
#include "storedfunctions.h"
#include "testdb.h"
#include "txt.h"
#include "voucherentry.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

QString Q(const char* s) { return QString::fromLatin1(s); }

const QSize kDisplay(1366, 768);

// Screens the sweep cannot open, and why.
const std::pair<const char*, const char*> kNotOpened[] = {
    {"forms\\util\\softpara_tcs", "not part of this system: opening it only says so"},
    {"forms\\inv\\invgrey_meter_rpt_mode", "hands on at once to the grey report list, which the sweep opens itself"},
    {"forms\\inv\\invbkslc_job_report", "hands on at once to the lot-wise grey report list"},
};

QString nameOf(const QWidget* w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        n += QStringLiteral(" \"") + b->text() + u'"';
    return n;
}

QRect inWindow(const QWidget* w, const QRect& r)
{
    return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

// The part of a label that its text covers.
QRect drawnRect(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty()) return {};
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        return inWindow(l, l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text()));
    }
    return inWindow(w, w->rect());
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QLabel*>(w);
}

// A control inside another one (a list's header, a combo's edit) is part of it.
bool insideControl(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (isControl(p)) return true;
    return false;
}

// Whether `a` is drawn above `b`: of the two branches under their nearest common container,
// the later child is on top.
bool drawnAbove(const QWidget* a, const QWidget* b)
{
    for (const QWidget* ca = a; ca; ca = ca->parentWidget())
        for (const QWidget* cb = b; cb; cb = cb->parentWidget())
            if (ca->parentWidget() && ca->parentWidget() == cb->parentWidget()) {
                const QObjectList& order = ca->parentWidget()->children();
                return order.indexOf(ca) > order.indexOf(cb);
            }
    return false;
}

// An open lookup lies over the controls below it while it has the focus: it is part of one.
bool openLookupOver(const QWidget* w, const QWidget* setup)
{
    // The open rows stand on the window, over everything around them.
    if (qobject_cast<const dropdownparts::List*>(w) && !qobject_cast<const dropdownlst*>(w->parentWidget())) return true;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (const auto* d = qobject_cast<const dropdownlst*>(p)) return d->isOpen() && drawnAbove(d, setup);
    return false;
}

QString sizeText(const QSize& s) { return QString::number(s.width()) + QStringLiteral(" x ") + QString::number(s.height()); }

// What lies outside the display or under a Setup button, in words; empty when all is well.
QStringList faultsOf(QWidget* screen)
{
    QStringList out;
    // A maximised window is the window manager's to fit into the display's work area.
    const QRect room = screen->windowState() & Qt::WindowMaximized ? screen->screen()->availableGeometry() : screenRoom(screen);
    const QRect frame = screen->frameGeometry().marginsAdded(frameAllowance(screen));
    if (frame.width() > room.width() || frame.height() > room.height())
        out << QStringLiteral("frame ") + sizeText(frame.size()) + QStringLiteral(" larger than ") + sizeText(room.size());
    else if (!QRect(QPoint(0, 0), kDisplay).contains(frame))
        out << QStringLiteral("frame off the display");
    const QList<QWidget*> all = screen->findChildren<QWidget*>();
    for (QWidget* w : all) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        if (!b || !b->isVisible()) continue;
        // A button of scrolling content must lie inside the content; any other inside every
        // widget around it, up to the window.
        QRect r = b->rect();
        bool inside = true;
        for (QWidget* c = b; c != screen; c = c->parentWidget()) {
            QWidget* p = c->parentWidget();
            r.translate(c->pos());
            if (qobject_cast<QScrollArea*>(p ? p->parentWidget() : nullptr)) break;   // the content of a scroll area
            if (!QRect(QPoint(0, 0), p->size()).contains(r)) {
                inside = false;
                break;
            }
        }
        if (!inside) out << QStringLiteral("button ") + nameOf(b) + QStringLiteral(" outside");
    }
    for (txt* box : screen->findChildren<txt*>()) {
        txtbtn* s = box->setupButton();
        if (!s || !s->isVisible()) continue;
        if (s->parentWidget() != box->parentWidget() || s->geometry().left() != box->geometry().right() + 1)
            out << QStringLiteral("Setup of ") + nameOf(box) + QStringLiteral(" not beside its box");
        const QRect sr = inWindow(s, s->rect());
        for (QWidget* w : all) {
            if (w == s || !w->isVisible() || !isControl(w) || insideControl(w, screen) || w->isAncestorOf(s)) continue;
            if (!drawnRect(w).intersects(sr) || openLookupOver(w, s)) continue;
            out << QStringLiteral("Setup of ") + nameOf(box) + QStringLiteral(" and ") + nameOf(w) + QStringLiteral(" overlap");
        }
    }
    return out;
}

// A label's text or a text box that its parent cuts off: the part drawn must lie inside every
// widget around it, up to the window (scrolling content only inside its content).
QStringList cutOff(QWidget* screen)
{
    QStringList out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const bool label = qobject_cast<QLabel*>(w) != nullptr, box = qobject_cast<QLineEdit*>(w) != nullptr;
        if ((!label && !box) || !w->isVisible() || insideControl(w, screen)) continue;
        // A list's column headings scroll with its columns.
        bool inList = false;
        for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget()) inList = inList || qobject_cast<clist*>(p);
        if (inList) continue;
        if (label && static_cast<QLabel*>(w)->text().trimmed().isEmpty()) continue;
        QRect r = label ? drawnRect(w).translated(-w->mapTo(screen, QPoint(0, 0))) : w->rect();
        for (QWidget* c = w; c != screen; c = c->parentWidget()) {
            QWidget* p = c->parentWidget();
            r.translate(c->pos());
            if (qobject_cast<QScrollArea*>(p ? p->parentWidget() : nullptr)) break;
            if (!QRect(QPoint(0, 0), p->size()).contains(r)) {
                out << (label ? QStringLiteral("label ") : QStringLiteral("text box ")) + nameOf(w) + QStringLiteral(" cut by ") + nameOf(p);
                break;
            }
        }
    }
    return out;
}

bool takesInput(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// The first text box of the screen's focus chain that takes typing, outside lookups.
QLineEdit* firstTextBox(QWidget* screen)
{
    QWidget* start = screen->nextInFocusChain();
    for (QWidget* w = start; w && w != screen; w = w->nextInFocusChain()) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e || !takesInput(e) || e->isReadOnly() || !(e->focusPolicy() & Qt::TabFocus)) continue;
        bool inLookup = false;
        for (QWidget* p = e->parentWidget(); p && p != screen; p = p->parentWidget())
            if (qobject_cast<dropdownlst*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) inLookup = true;
        if (!inLookup && e->window() == screen) return e;
    }
    return nullptr;
}

// The keyboard on open: the focus is on a control that takes input (keys typed at once are not
// lost), and Enter in the first text box moves the focus on or refuses the box with a message.
QStringList keyFaults(QDialog* d, const msg::Responder& responder)
{
    QStringList out;
    if (!d->isVisible() || (QApplication::activeWindow() != d && QApplication::activeModalWidget() != d)) return out;
    // A shell that only hands on (a viewer opened from exec) has nothing to focus.
    bool anyInput = false;
    for (QWidget* w : d->findChildren<QWidget*>()) anyInput = anyInput || (takesInput(w) && (w->focusPolicy() & Qt::TabFocus));
    if (!anyInput) return out;
    QWidget* f = QApplication::focusWidget();
    if (!f || f->window() != d || !takesInput(f))
        out << QStringLiteral("no focused input on open (") + (f ? nameOf(f) : QStringLiteral("none")) + u')';
    QLineEdit* first = firstTextBox(d);
    if (!first) return out;
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!first->hasFocus()) return out;
    const qsizetype shown = responder.shown().size();
    QPointer<QLineEdit> guard(first);
    const QString name = nameOf(first);
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();
    if (responder.shown().size() != shown) return out;
    if (!d->isVisible()) out << QStringLiteral("Enter in ") + name + QStringLiteral(" closed the screen");
    else if (guard && guard->hasFocus()) out << QStringLiteral("Enter keeps the focus in ") + name;
    return out;
}

// A grid or list keeps Enter for its rows; a tab bar or a scrolling frame is no box.
bool ownsEnter(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTabBar*>(w) || qobject_cast<const QScrollArea*>(w);
}

// The first box of the screen's focus chain that takes typing or a choice.
QWidget* firstBox(QWidget* screen)
{
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (w->window() == screen && takesInput(w) && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractButton*>(w) && !ownsEnter(w))
            return w;
    return nullptr;
}

// The controls of the screen that the focus can reach by the keys, as it stands now.
int focusableCount(QDialog* d)
{
    int n = 0;
    for (QWidget* w : d->findChildren<QWidget*>()) n += w->window() == d && takesInput(w) && (w->focusPolicy() & Qt::TabFocus);
    return n;
}

// An entry screen, typed through by Enter alone from where its focus stands on open: each Enter
// moves on, or a box that must be filled says why it keeps the focus, until Save has it. Enter
// that keeps the focus in silence, reaches another button first, closes the screen or goes round
// without reaching Save is a fault. Screens without a Save button are not entry screens. A path
// visits each control once at most, so a long screen takes as many steps as it has controls.
QStringList enterFaults(QDialog* d, const msg::Responder& responder)
{
    QPushButton* save = nullptr;
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->window() == d && b->isVisible() && b->isEnabled() && b->text().remove(u'&').trimmed().compare(QStringLiteral("Save"), Qt::CaseInsensitive) == 0)
            save = b;
    if (!save || !d->isVisible() || (QApplication::activeWindow() != d && QApplication::activeModalWidget() != d)) return {};
    QStringList path;
    QSet<QWidget*> seen;
    for (int step = 0; step <= focusableCount(d); ++step) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != d) return {};
        if (f == save) return {};
        // The rows of a grid are the clerk's to go through.
        if (ownsEnter(f)) return {};
        const QString name = nameOf(f);
        // A toggle, a check box or an option is passed by Enter; a command button is not.
        if (auto* b = qobject_cast<QAbstractButton*>(f); b && !b->isCheckable())
            return {QStringLiteral("Enter reaches ") + name + QStringLiteral(" before Save (") + path.join(u',') + u')'};
        if (seen.contains(f)) return {QStringLiteral("Enter goes round without reaching Save (") + path.join(u',') + u')'};
        seen.insert(f);
        path << name;
        const qsizetype shown = responder.shown().size();
        QPointer<QWidget> guard(f);
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        if (!d->isVisible()) return {QStringLiteral("Enter in ") + name + QStringLiteral(" closed the screen")};
        // A refusal or a question: the box must be filled first.
        if (responder.shown().size() != shown) return {};
        if (guard && guard->hasFocus()) return {QStringLiteral("Enter keeps the focus in ") + name + QStringLiteral(" (") + path.join(u',') + u')'};
    }
    return {QStringLiteral("Enter never reaches Save (") + path.join(u',') + u')'};
}

// One-line lookups that stand on a master though the screen was opened fresh (no code accepted on
// this desktop before); a lookup whose screen names its default is let be.
const QSet<QString> kNamedDefaults{
    // The report steps through its parties from the first one.
    Q("forms\\accr\\duelist_billrecdtl:filtermas"),
    // A new cloth stock entry proposes the stage after the book's own.
    Q("forms\\inv\\invshowgrey_cse_add:lststage"),
    // A new memo takes the party of the book's last memo, else the list's last choice or its first row.
    Q("forms\\inv\\drshowadd:lstmas"),
    // The invoice's party, when the clerk picks none, is the first in name order.
    Q("forms\\inv\\felt_invgen:masintlst"),
    // The report's party starts on the one last chosen here, else on the first.
    Q("forms\\inv\\feltmem_rptgenadd:pnmlst"),
    // The book selections stand on a book: the highlighted one is what Continue opens.
    Q("forms\\inv\\invbkslc:lstbook"),
    Q("forms\\inv\\invbkslc_cse_job:lstbook"),
    // A new voucher proposes the party last chosen here, else the first by name.
    Q("forms\\inv\\invshowadd:lstparty"),
    // A new job-work line stands on the first account until one is chosen.
    Q("forms\\inv\\invshowprocprdadd:invRECmas"),
    // The import's book is the one picked, or else the first by name.
    Q("forms\\inv\\yarn\\ag_sale_xls_import:ImpBookList"),
    // The bank statement and bank slip imports open on the first account by name.
    Q("forms\\acc\\acc_bnkexcellimport:acmaslst"),
    Q("forms\\acc\\acc_bslipexcellimport:acmaslst"),
    // A party's TDS settings open on the first account.
    Q("forms\\masters\\mastdsmasadd:lstmas"),
    // The grey and job-work stock reports put their lists on the first entry.
    Q("forms\\invr\\stkgreylgr:masList"),
    Q("forms\\invr\\stkgreysummary:masList"),
    Q("forms\\invr\\stkjoblgr:masList"),
    Q("forms\\invr\\stkjobsummary:masList"),
    // The cloth stage reports open on the first party.
    Q("forms\\invr\\stkstage_mas_sum:masList"),
    Q("forms\\invr\\stkstagelgr:masList"),
};

// Lookups that still open on the list's first row or a row their screen picks, each to be gone
// through against its screen's own default. Kept short on purpose; the sweep reports one that
// leaves it.
const QSet<QString> kFirstRowKnown{};

// The one-line lookups of `screen` that stand on a master, as module:box, with what each shows.
QMap<QString, QString> mastersShown(const QString& module, QWidget* screen)
{
    QMap<QString, QString> out;
    for (dropdownlst* d : screen->findChildren<dropdownlst*>()) {
        if (!d->isVisible() || !d->codesele || d->multisele || d->lostheight >= 25) continue;
        const QString name = module + u':' + d->objectName();
        if (kNamedDefaults.contains(name) || d->text1()->text().trimmed().isEmpty()) continue;
        out.insert(name, d->text1()->text().trimmed());
    }
    return out;
}

// Entry screens whose Enter order is still to be repaired screen by screen: Enter keeps the focus
// in their last box or reaches a command button of theirs before Save. Kept short on purpose;
// the sweep reports a screen that leaves it.
const QSet<QString> kEnterFaultsKnown{};

class Display1366x768 : public DbTest {
protected:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (ctx().compcn > 0) func();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(objfilegen(dir.filePath(Q("CSETUP.DBF"))));
        registerZavappHandlers();
        Context& c = ctx();
        c.branchcode = Q("1");
        c.dtbegfyr = QDate(2024, 4, 1);
        c.dtendfyr = QDate(2025, 3, 31);
        c.busstype = 1;
        c.cmpsoftmode = 1;
        c.utypesup = 1;
        c.usercd = c.authusercode = Q("000001");
        c.debsch = u',' + scheduleKey(1);
        c.crdsch = u',' + scheduleKey(2);
        c.progdir = dir.path();
        handover() = HandOver();
        setSetting(Q("GSTDATE"), SettingValue::date(QDate(2017, 7, 1)));
        // The least data the voucher screens need: sales, challan and bank books (two of each
        // kind, so that no book selection goes on by itself) and a party.
        ok("INSERT INTO mbook (id, book, name, type, bktype, id_mas) VALUES (3, 'SLI', 'SALES', 'S', 1, 0), "
           "(4, 'SLI', 'SALES MUMBAI', 'S', 1, 0), (6, 'SIP', 'CHALLANS', 'S', 1, 0), (7, 'SIP', 'CHALLANS MUMBAI', 'S', 1, 0), "
           "(1, '', 'HDFC BANK', 'B', 0, 101), (2, '', 'SBI BANK', 'B', 0, 102)");
        ok("INSERT INTO mas (id, name, add1, city, id_msch, id_mbook) VALUES (10, 'AMBIKA TEX', 'RING ROAD', 'SURAT', 1, 0), "
           "(101, 'HDFC BANK', '', '', 0, 1), (102, 'SBI BANK', '', '', 0, 2)");
    }
    void TearDown() override
    {
        csetupClose();
        handover() = HandOver();
        DbTest::TearDown();
    }

    // Shows the screen as its opener would and records what is wrong with it under `module`.
    void check(const QString& module, QDialog* d)
    {
        ASSERT_NE(d, nullptr) << qPrintable(module) << " did not open: " << qPrintable(responder.texts().join(u'|'));
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        QTest::qWait(10);
        // Opened the first time: what its lookups stand on is the screen's own choice.
        if (!opened.contains(module)) {
            const QMap<QString, QString> shown = mastersShown(module, d);
            for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
                if (kFirstRowKnown.contains(it.key())) firstRowKnown << it.key();
                else ADD_FAILURE() << qPrintable(it.key()) << " opens on " << qPrintable(it.value());
            }
        }
        opened.insert(module);
        for (const QString& f : faultsOf(d)) ADD_FAILURE() << qPrintable(module) << ": " << qPrintable(f);
        for (const QString& f : cutOff(d)) ADD_FAILURE() << qPrintable(module) << ": " << qPrintable(f);
        for (const QString& f : keyFaults(d, responder)) ADD_FAILURE() << qPrintable(module) << ": " << qPrintable(f);
        // Last: it types into the screen, from its first box.
        if (QWidget* first = firstBox(d)) first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (const QString& f : enterFaults(d, responder)) {
            if (kEnterFaultsKnown.contains(module)) enterFaultsKnown << module;
            else ADD_FAILURE() << qPrintable(module) << ": " << qPrintable(f);
        }
        ++checked;
    }
    void open(const QString& module)
    {
        std::unique_ptr<QDialog> d = makeScreen(module);
        // A screen that opens another one by itself on show: the other one is closed at once.
        QTimer guard;
        guard.setInterval(50);
        QObject::connect(&guard, &QTimer::timeout, [&d] {
            auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (other && other != d.get() && d && d->isVisible()) {
                std::fprintf(stderr, "sweep: closed %s\n", qPrintable(other->objectName()));
                other->done(QDialog::Rejected);
            }
        });
        guard.start();
        check(module, d.get());
    }
    // The sales entry on a new voucher of `book`, ready to host its line screens.
    std::unique_ptr<QDialog> salesEntry(const char* sub, qint64 book) { return salesEntryAs(Q("forms\\inv\\invshowadd"), sub, book); }
    std::unique_ptr<QDialog> salesEntryAs(const QString& module, const char* sub, qint64 book)
    {
        HandOver& h = handover();
        h = HandOver();
        h.bksub = Q(sub);
        h.bkcode21 = QString::number(book);
        h.menuid1 = Q("salinv");
        h.uid21 = -99;
        h.addmode21 = true;
        return makeScreen(module);
    }
    // A line screen of the sales entry, opened on a new line.
    void lineScreen(const QString& module, const char* sub, qint64 book)
    {
        std::unique_ptr<QDialog> entry = salesEntry(sub, book);
        ASSERT_NE(entry, nullptr);
        HandOver& h = handover();
        h.uid21 = -99;
        h.euid21 = -9;
        h.bkcode21 = QString::number(book);
        h.bktype21 = 1;
        h.addmode21 = true;
        h.bksubtype21 = Q(sub);
        h.callFromForm1 = entry.get();
        open(module);
    }

    QTemporaryDir dir;
    int checked = 0;
    QSet<QString> enterFaultsKnown;   // the known screens the Enter check still found at fault
    QSet<QString> opened;             // the screens checked so far
    QSet<QString> firstRowKnown;      // the known lookups the check still found on a master
};

// The sweep's own checks on small screens that show each fault, and a txt screen that has none.
TEST(SweepChecks, FindAScreenWithoutFocusAnEnterThatStaysAndACutLabel)
{
    msg::Responder responder;
    msg::setResponder(&responder);
    auto screenWith = [](bool txtBoxes) {
        auto d = std::make_unique<QDialog>();
        d->resize(300, 200);
        auto* first = txtBoxes ? new txt(Q("txtfirst"), d.get()) : new QLineEdit(d.get());
        first->setObjectName(Q("txtfirst"));
        first->setGeometry(10, 10, 120, 24);
        auto* second = txtBoxes ? new txt(Q("txtsecond"), d.get()) : new QLineEdit(d.get());
        second->setObjectName(Q("txtsecond"));
        second->setGeometry(10, 50, 120, 24);
        return d;
    };
    auto show = [](QDialog* d) {
        d->show();
        d->activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    };
    {
        // Enter in a plain text box does not move on.
        auto d = screenWith(false);
        show(d.get());
        d->findChild<QLineEdit*>(Q("txtfirst"))->setFocus();
        EXPECT_EQ(keyFaults(d.get(), responder), QStringList{Q("Enter keeps the focus in txtfirst")});
    }
    {
        // Text boxes of the program move on with Enter; with the focus taken off every control
        // the screen has none on open.
        auto d = screenWith(true);
        show(d.get());
        d->findChild<QLineEdit*>(Q("txtfirst"))->setFocus();
        EXPECT_TRUE(keyFaults(d.get(), responder).isEmpty()) << qPrintable(keyFaults(d.get(), responder).join(u'|'));
        EXPECT_TRUE(d->findChild<QLineEdit*>(Q("txtsecond"))->hasFocus());
        QApplication::focusWidget()->clearFocus();
        const QStringList faults = keyFaults(d.get(), responder);
        ASSERT_FALSE(faults.isEmpty());
        EXPECT_TRUE(faults[0].startsWith(Q("no focused input on open"))) << qPrintable(faults[0]);
    }
    {
        // A long screen: a hundred boxes, a side command and Save. Enter takes as many steps as
        // the boxes and stops at the side command, until the side command is passed by.
        QDialog d;
        d.resize(1200, 700);
        QLineEdit* first = nullptr;
        for (int i = 0; i < 100; ++i) {
            auto* b = new txt(Q("txtbox") + QString::number(i), &d);
            b->setGeometry(10 + (i % 10) * 115, 10 + (i / 10) * 30, 110, 24);
            if (!first) first = b;
        }
        auto* add = new QPushButton(Q("&Add"), &d);
        add->setObjectName(Q("cmdAdd"));
        add->setGeometry(10, 620, 80, 30);
        auto* save = new QPushButton(Q("&Save"), &d);
        save->setObjectName(Q("cmdSave"));
        save->setGeometry(100, 620, 80, 30);
        show(&d);
        first->setFocus(Qt::TabFocusReason);
        const QStringList atAdd = enterFaults(&d, responder);
        ASSERT_EQ(atAdd.size(), 1);
        EXPECT_TRUE(atAdd[0].startsWith(Q("Enter reaches cmdAdd \"&Add\" before Save (txtbox0,"))) << qPrintable(atAdd[0]);
        EXPECT_TRUE(atAdd[0].endsWith(Q(",txtbox99)"))) << qPrintable(atAdd[0]);
        sideCommandsByClick(&d, {Q("cmdSave")});
        first->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(enterFaults(&d, responder), QStringList{});
        EXPECT_TRUE(save->hasFocus());
    }
    {
        // A label whose text runs past its frame, and a text box past the edge of its group.
        QDialog d;
        d.resize(300, 200);
        auto* frame = new QWidget(&d);
        frame->setObjectName(Q("frame"));
        frame->setGeometry(0, 0, 100, 60);
        auto* l = new QLabel(Q("A CAPTION FAR TOO LONG FOR ITS FRAME"), frame);
        l->setObjectName(Q("lblcut"));
        l->setGeometry(0, 0, 400, 20);
        auto* e = new QLineEdit(frame);
        e->setObjectName(Q("txtcut"));
        e->setGeometry(50, 30, 120, 24);
        auto* fits = new QLabel(Q("FITS"), &d);
        fits->setGeometry(0, 100, 200, 20);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(cutOff(&d), (QStringList{Q("label lblcut cut by frame"), Q("text box txtcut cut by frame")}));
    }
    msg::setResponder(nullptr);
}

TEST_F(Display1366x768, EveryScreenFitsWithItsButtons)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kDisplay) << "the suite runs on a display of 1366 x 768";
    QMap<QString, std::function<void(const QString&)>> openers;
    // The cash voucher entry of a bank book: a receipt (bank, branch and slip boxes) and a
    // payment (GST boxes).
    openers.insert(Q("forms\\acc\\accshowadd"), [this](const QString& m) {
        for (bool receipt : {true, false}) {
            HandOver& h = handover();
            h = HandOver();
            h.bk21 = 1;
            h.addmode21 = true;
            h.payrec21 = receipt;
            open(m);
        }
    });
    openers.insert(Q("forms\\acc\\jrnlshowaddln"), [this](const QString& m) {
        std::unique_ptr<QDialog> entry = makeScreen(Q("forms\\acc\\jrnlshowadd"));
        ASSERT_NE(entry, nullptr);
        handover().addmode21 = true;
        handover().callFromForm1 = entry.get();
        open(m);
    });
    openers.insert(Q("forms\\acc\\accbilldue"), [this](const QString& m) {
        BillDueRequest r;
        r.idf1 = Q("SWEEPADJ");
        r.mas21 = 10;
        r.amt21 = Decimal::fromString(Q("1000"));
        r.date21 = r.refdt21 = Q("20240510");
        r.bkCode21 = 1;
        r.bkSub21 = Q("B");
        bool seen = false;
        zavtest::whenModal<QDialog>([&](QDialog* d) {
            seen = true;
            check(m, d);
            d->done(QDialog::Rejected);
        });
        runBillDue(r);
        EXPECT_TRUE(seen) << qPrintable(m);
    });
    openers.insert(Q("forms\\inv\\invshowadd"), [this](const QString& m) {
        std::unique_ptr<QDialog> d = salesEntry("SLI", 3);
        check(m, d.get());
    });
    // The agency entry of a yarn agency on a new invoice.
    openers.insert(Q("forms\\inv\\yarn\\ag_invshowadd"), [this](const QString& m) {
        const int keep = ctx().busstype;
        ctx().busstype = 5;
        std::unique_ptr<QDialog> d = salesEntryAs(Q("forms\\inv\\yarn\\ag_invshowadd"), "SLI", 3);
        check(m, d.get());
        ctx().busstype = keep;
    });
    // The agency line against order dues on a new invoice line.
    openers.insert(Q("forms\\inv\\yarn\\ag_invshowprdsipadd"), [this](const QString& m) {
        const int keep = ctx().busstype;
        ctx().busstype = 5;
        std::unique_ptr<QDialog> entry = salesEntryAs(Q("forms\\inv\\yarn\\ag_invshowadd"), "SLI", 3);
        ASSERT_NE(entry, nullptr);
        HandOver& h = handover();
        h.uid21 = -99;
        h.euid21 = -9;
        h.bkcode21 = Q("3");
        h.addmode21 = true;
        h.bksubtype21 = Q("SLI");
        h.callFromForm1 = entry.get();
        open(m);
        ctx().busstype = keep;
    });
    // The agency line entry on a new invoice line and, in its order form, on a new order line.
    openers.insert(Q("forms\\inv\\yarn\\ag_invshowprdadd"), [this](const QString& m) {
        const int keep = ctx().busstype;
        ctx().busstype = 5;
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (48, 'PZR', 'ORDER REGISTER', 'O', 1)");
        for (const auto& [sub, book] : {std::pair{"SLI", 3}, std::pair{"PZR", 48}}) {
            std::unique_ptr<QDialog> entry = salesEntryAs(Q("forms\\inv\\yarn\\ag_invshowadd"), sub, book);
            ASSERT_NE(entry, nullptr);
            HandOver& h = handover();
            h.uid21 = -99;
            h.euid21 = -9;
            h.bkcode21 = QString::number(book);
            h.addmode21 = true;
            h.bksubtype21 = Q(sub);
            h.callFromForm1 = entry.get();
            open(m);
        }
        ctx().busstype = keep;
    });
    // The grey voucher entry on a new grey purchase.
    openers.insert(Q("forms\\inv\\invshowgreyadd"), [this](const QString& m) {
        ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (8, 'PUR', 'GREY PURCHASE', 'P', 1)");
        HandOver& h = handover();
        h = HandOver();
        h.bksub = Q("PUR");
        h.bkcode21 = Q("8");
        h.menuid1 = Q("purgrey");
        h.uid21 = -99;
        h.addmode21 = true;
        std::unique_ptr<QDialog> d = makeScreen(m);
        check(m, d.get());
    });
    // The consumables entry on a new godown receipt (any book serves that subtype).
    openers.insert(Q("forms\\inv\\invshowpuradd"), [this](const QString& m) {
        HandOver& h = handover();
        h = HandOver();
        h.bksub = Q("PTR");
        h.bkcode21 = Q("3");
        h.menuid1 = Q("gwdrec");
        h.uid21 = -99;
        h.addmode21 = true;
        std::unique_ptr<QDialog> d = makeScreen(m);
        check(m, d.get());
    });
    // The consumables list on a purchase book of kind 3.
    openers.insert(Q("forms\\inv\\invshowpur"), [this](const QString& m) {
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (41, 'PUR', 'CONS PURCHASE', 'P', 3)");
        HandOver& h = handover();
        h = HandOver();
        h.bksub = Q("PUR");
        h.bkcode21 = Q("41");
        h.menuid1 = Q("incombill");
        open(m);
    });
    // The bale summary as the packing-slip reports menu opens it, with the challans' tables.
    openers.insert(Q("forms\\invr\\rpttptbaletot"), [this](const QString& m) {
        handover().invflh = Q("topenh");
        handover().invfll = Q("topenl");
        open(m);
    });
    for (const char* line : {"forms\\inv\\invshowprdadd", "forms\\inv\\invshowprdadd2", "forms\\inv\\invshowprdadd_scr_desa",
                             "forms\\inv\\invshowprdadd_stamp"})
        openers.insert(Q(line), [this](const QString& m) { lineScreen(m, "SLI", 3); });
    for (const char* line : {"forms\\inv\\invshowprdsipadd", "forms\\inv\\invshowprdsipadd_stamp", "forms\\inv\\invshowprdadd_out_inward_stock",
                             "forms\\inv\\invshowprdadd3", "forms\\inv\\invshowffpprdadd"})
        openers.insert(Q(line), [this](const QString& m) { lineScreen(m, "SIP", 6); });
    // The grey line screens fit on a sales entry's new line as on the grey entry's.
    for (const char* line : {"forms\\inv\\invshowgreyprdadd", "forms\\inv\\invshowgreysalesprdadd", "forms\\inv\\invshowprocprdadd"})
        openers.insert(Q(line), [this](const QString& m) { lineScreen(m, "SLI", 3); });
    // The despatch line as a goods despatch's grey entry opens it for a new line.
    openers.insert(Q("forms\\inv\\invshowgdprdadd"), [this](const QString& m) {
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (21, 'PGD', 'GOODS DESPATCH', 'S', 1)");
        HandOver& h = handover();
        h.uid21 = -99;
        h.euid21 = -99;
        h.bkcode21 = Q("21");
        h.addmode21 = true;
        h.bksubtype21 = Q("PGD");
        h.callFromForm1 = nullptr;
        open(m);
    });
    // The lot-wise despatch line as the unit despatch entry opens it for a new line, and its
    // issue grid over a new line's 200 blank piece rows.
    openers.insert(Q("forms\\inv\\invshowgreypgu_prdadd"), [this](const QString& m) {
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (9, 'PGU', 'UNIT DESPATCH', 'S', 1)");
        HandOver& h = handover();
        h.uid21 = -99;
        h.euid21 = -99;
        h.bkcode21 = Q("9");
        h.addmode21 = true;
        h.bksubtype21 = Q("PGU");
        h.invItemLimit21 = 0;
        h.callFromForm1 = nullptr;
        open(m);
    });
    // The unit challan's lot line on a new line of a unit challan book.
    openers.insert(Q("forms\\cost\\invshowpuc_prd_lot"), [this](const QString& m) {
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (20, 'PUC', 'UNIT CHALLANS', 'S', 2)");
        HandOver& h = handover();
        h.uid21 = -99;
        h.euid21 = -99;
        h.bkcode21 = Q("20");
        h.addmode21 = true;
        h.bksubtype21 = Q("PUC");
        h.invItemLimit21 = 0;
        h.callFromForm1 = nullptr;
        open(m);
    });
    // The lot issue grids of the despatch and the unit challan over 200 blank piece rows.
    for (const auto& [grid, lines] : {std::pair{"forms\\inv\\invmtr_lotissueadd_gd", "tgdull"},
                                      std::pair{"forms\\inv\\invmtr_lotissueadd_puc", "tpucll"}})
        openers.insert(Q(grid), [this, lines](const QString& m) {
            ASSERT_TRUE(creatCursor(Q("TmpPurllData"), Q(lines)));
            ResultSet* t = rs(Q("TmpPurllData"));
            for (int i = 0; i < 200; ++i) t->append({{Q("eruid"), -99}, {Q("lotno"), Q("11")}});
            handover().addmode21 = true;
            open(m);
            EXPECT_TRUE(unUSE(Q("TmpPurllData")));
        });
    // A new TDS challan and a new line of it.
    openers.insert(Q("forms\\inv\\tdsshowadd"), [this](const QString& m) {
        HandOver& h = handover();
        h.uid21 = 0;
        h.addmode21 = true;
        open(m);
    });
    openers.insert(Q("forms\\inv\\tdsshowlnadd"), [this](const QString& m) {
        HandOver& h = handover();
        h.uid21 = 0;
        h.euid21 = 0;
        h.addmode = true;
        h.crDt21.clear();
        h.callFromForm1 = nullptr;
        open(m);
    });
    openers.insert(Q("forms\\inv\\drshowadd"), [this](const QString& m) {
        HandOver& h = handover();
        h.menuid1 = Q("drnotedeal");
        h.bkcode21 = Q("3");
        h.bksub = Q("SDR");
        h.uid21 = -99;
        h.addmode21 = true;
        open(m);
    });
    // The print screens as the sales list opens them on its book: invoices and a memo book.
    for (const char* print : {"forms\\inv\\invprint", "forms\\inv\\invprint_gst", "forms\\inv\\invprint_mode", "forms\\inv\\invprint_sip",
                              "forms\\inv\\invprint_gst_trade", "forms\\inv\\invdrprint"})
        openers.insert(Q(print), [this](const QString& m) {
            HandOver& h = handover();
            h.bkcode21 = Q("3");
            h.bkSub21 = m.endsWith(QLatin1String("invdrprint")) ? Q("SDR") : m.endsWith(QLatin1String("_sip")) ? Q("SIP") : Q("SLI");
            if (m.endsWith(QLatin1String("_sip"))) h.bkcode21 = Q("6");
            h.uid21 = -99;
            open(m);
        });
    // The felt finish party report entry on a new report.
    openers.insert(Q("forms\\inv\\invfeltrptadd"), [this](const QString& m) {
        HandOver& h = handover();
        h.menuid1 = Q("feltrpt");
        h.bkcode21 = Q("3");
        h.uid21 = -99;
        h.addmode21 = true;
        open(m);
    });
    // The felt memo report entry, as the memo report list opens it.
    openers.insert(Q("forms\\inv\\feltmem_rptgenadd"), [this](const QString& m) {
        HandOver& h = handover();
        h.bkcode21 = Q("3");
        h.uid21 = -90;
        h.addmode21 = true;
        h.showrun = true;
        open(m);
    });
    // The L.R. details of a sales invoice, as the voucher list opens it.
    openers.insert(Q("forms\\inv\\updatelr"), [this](const QString& m) {
        HandOver& h = handover();
        h.bkcode21 = Q("3");
        h.bksub = Q("SLI");
        h.lrinvuid21 = 1;
        open(m);
    });

    // Order management on a challan book, as the list's Cancel/Sett. opens it.
    openers.insert(Q("forms\\inv\\invordermgmt"), [this](const QString& m) {
        HandOver& h = handover();
        h.bkcode21 = Q("6");
        h.bksub = Q("SIP");
        h.uid21 = 1;
        open(m);
    });

    // The grey and consumables line screens of the newer forms, on a sales entry's new line as
    // the grey line screens above.
    for (const char* line : {"forms\\inv\\invshowgreyprdadd_popl", "forms\\inv\\invshowgreypuradd2", "forms\\inv\\invshowgreypuradd3",
                             "forms\\inv\\invshowgrey_puc_list_prdadd", "forms\\inv\\invshow_newgrey_prdadd_scr_desa",
                             "forms\\inv\\invshowgreyprdadd_pgu_fifo", "forms\\inv\\invshowgdprdadd_fifo", "forms\\inv\\invshowpurprdadd",
                             "forms\\inv\\invshowpurprdadd_general_gst", "forms\\inv\\invshowpurprdadd_gst",
                             "forms\\inv\\invshowpurprdadd_miscsale_gst"})
        openers.insert(Q(line), [this](const QString& m) { lineScreen(m, "SLI", 3); });
    // The FIFO and the lot-wise despatch to a process unit on a new voucher of its book.
    for (const char* entry : {"forms\\inv\\invshowgreyadd_pgu_fifo", "forms\\inv\\invshowgreypgu_add"})
        openers.insert(Q(entry), [this](const QString& m) {
            ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (9, 'PGU', 'UNIT DESPATCH', 'S', 1)");
            HandOver& h = handover();
            h = HandOver();
            h.menuid1 = Q("unitgd");
            h.bksub = Q("PGU");
            h.bkcode21 = Q("9");
            h.uid21 = -99;
            h.addmode21 = true;
            open(m);
        });
    // The cloth stock entry of a stage on a new entry, and its line screens on that entry.
    const auto clothStockEntry = [this] {
        ok("INSERT IGNORE INTO mstkstag (id, name, stage, stname, inward, isbatchwise) VALUES (1, 'GREY IN', 1, 'MILL', 1, 0), "
           "(2, 'TO PROCESS', 1, 'DYEING', 2, 0)");
        HandOver& h = handover();
        h = HandOver();
        h.menuid1 = Q("tjcsent");
        h.bkcode21 = Q("3");
        h.bksub = Q("CSE");
        h.uid21 = -99;
        h.addmode21 = true;
        h.showrun = true;
        h.StageId1 = 1;
    };
    openers.insert(Q("forms\\inv\\invshowgrey_cse_add"), [this, clothStockEntry](const QString& m) {
        clothStockEntry();
        open(m);
    });
    for (const char* line : {"forms\\inv\\invshowgrey_cse_prd_add", "forms\\inv\\invshowgrey_cse_prd_add_cost",
                             "forms\\inv\\invshowgrey_cse_prd_add_cost_batch"})
        openers.insert(Q(line), [this, clothStockEntry](const QString& m) {
            clothStockEntry();
            std::unique_ptr<QDialog> entry = makeScreen(Q("forms\\inv\\invshowgrey_cse_add"));
            ASSERT_NE(entry, nullptr);
            HandOver& h = handover();
            h.uid21 = -99;
            h.euid21 = -99;
            h.bkcode21 = Q("3");
            h.addmode21 = true;
            h.callFromForm1 = entry.get();
            open(m);
        });
    // The meter-report adjustment of a job-work invoice, with a credit-note book to propose from.
    openers.insert(Q("forms\\inv\\invmtrrptadd"), [this](const QString& m) {
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype, notpost) VALUES (5, 'SCR', 'CREDIT NOTES', 'S', 0, 0)");
        handover().uid21 = 1;
        open(m);
    });

    // G.D. generation from a received grey voucher, with a goods-despatch book to number in.
    openers.insert(Q("forms\\inv\\gdgenerate"), [this](const QString& m) {
        ok("INSERT IGNORE INTO mbook (id, book, name, type, bktype) VALUES (21, 'PGD', 'GOODS DESPATCH', 'S', 1)");
        HandOver& h = handover();
        h.uid21 = 1;
        h.bksub = Q("PUR");
        h.bkcode21 = Q("3");
        open(m);
    });

    QSet<QString> skipped;
    for (const auto& [m, why] : kNotOpened) skipped.insert(Q(m));
    const QStringList screens = registeredScreens();
    ASSERT_GT(screens.size(), 100);
    for (const QString& m : screens) {
        if (skipped.contains(m)) continue;
        SCOPED_TRACE(qPrintable(m));
        responder.clear();
        handover() = HandOver();
        if (auto it = openers.constFind(m); it != openers.constEnd()) (*it)(m);
        else open(m);
        QApplication::processEvents();
    }
    EXPECT_GE(checked, screens.size() - int(skipped.size()));
    // A screen repaired since is taken off the list of known Enter faults.
    QStringList known = kEnterFaultsKnown.values(), found = enterFaultsKnown.values();
    known.sort();
    found.sort();
    EXPECT_EQ(found.join(u' ').toStdString(), known.join(u' ').toStdString());
    // A lookup repaired since is taken off the list of known first rows.
    QStringList rowsKnown = kFirstRowKnown.values(), rowsFound = firstRowKnown.values();
    rowsKnown.sort();
    rowsFound.sort();
    EXPECT_EQ(rowsFound.join(u' ').toStdString(), rowsKnown.join(u' ').toStdString());
}

// Esc that a voucher entry's key table leaves to the window, here from a lookup: the open rows
// close first; then typed, unsaved work asks before it is dropped (No keeps the entry and the
// typing), and an entry with nothing typed closes at once. The felt report's Exit (Alt+X) asks
// the same.
TEST_F(Display1366x768, EscOnAVoucherEntryAsksBeforeTypedWorkIsDroppedAndClosesOtherwise)
{
    // The working year holds today, the date a new entry proposes.
    const QDate today = QDate::currentDate();
    ctx().dtbegfyr = QDate(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
    ctx().dtendfyr = ctx().dtbegfyr.addYears(1).addDays(-1);
    ok("UPDATE mas SET feltac = 1 WHERE id = 10");
    ok("INSERT INTO magt (id, name) VALUES (5, 'RAMESH')");
    ok("INSERT INTO mbook (id, book, name, type, bktype) VALUES (48, 'PZR', 'ORDER REGISTER', 'O', 1)");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        const char* box;      // typed into
        const char* lookup;   // Esc pressed in
    };
    const Case cases[] = {
        {"bank receipt",
         [] {
             HandOver& h = handover();
             h = HandOver();
             h.bk21 = 1;
             h.addmode21 = true;
             h.payrec21 = true;
             return makeScreen(Q("forms\\acc\\accshowadd"));
         },
         "desa", "acmaslst"},
        {"sales invoice", [this] { return salesEntry("SLI", 3); }, "txtslno", "lstparty"},
        {"order", [this] { return salesEntry("PZR", 48); }, "txtrefno", "lstagent"},
        {"felt report",
         [] {
             HandOver& h = handover();
             h = HandOver();
             h.menuid1 = Q("feltrpt");
             h.bkcode21 = Q("3");
             h.uid21 = -99;
             h.addmode21 = true;
             return makeScreen(Q("forms\\inv\\invfeltrptadd"));
         },
         "txtrptno", "lstmas"},
    };
    enum class Leave { Esc, AltX };
    for (const Case& c : cases) {
        for (const bool typed : {false, true}) {
            for (const Leave how : {Leave::Esc, Leave::AltX}) {
                if (how == Leave::AltX && QLatin1String(c.name) != "felt report") continue;
                const std::string what = std::string(c.name) + (typed ? ", typed" : ", nothing typed") + (how == Leave::AltX ? ", Alt+X" : ", Esc");
                SCOPED_TRACE(what);
                std::unique_ptr<QDialog> d = c.open();
                auto* e = qobject_cast<VoucherEntry*>(d.get());
                ASSERT_NE(e, nullptr) << qPrintable(responder.texts().join(u'|'));
                e->show();
                QApplication::setActiveWindow(e);
                ASSERT_TRUE(QTest::qWaitForWindowActive(e));
                auto* box = e->findChild<QLineEdit*>(Q(c.box));
                auto* lookup = e->findChild<dropdownlst*>(Q(c.lookup));
                ASSERT_TRUE(box && lookup);
                const QString book = e->bookLabel->text().trimmed();
                ASSERT_FALSE(book.isEmpty());
                if (typed) {
                    box->setFocus();
                    QApplication::processEvents();
                    QTest::keyClicks(box, Q("7"));
                }
                const QString kept = box->text();
                lookup->setFocus();
                QApplication::processEvents();
                ASSERT_TRUE(lookup->isOpen());
                auto leave = [&] {
                    if (how == Leave::AltX) {
                        // The access key goes through the shortcut map, answered from the event loop.
                        const qsizetype shown = responder.shown().size();
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
                        (void)QTest::qWaitFor([&] { return !e->isVisible() || responder.shown().size() > shown; }, 2000);
                        return;
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    QApplication::processEvents();
                };
                responder.clear();
                if (how == Leave::Esc) {
                    // The open rows close first; the entry stays as it is.
                    leave();
                    EXPECT_TRUE(e->isVisible());
                    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
                    EXPECT_TRUE(lookup->isAncestorOf(QApplication::focusWidget()));
                }
                if (!typed) {
                    leave();
                    EXPECT_FALSE(e->isVisible());
                    EXPECT_TRUE(responder.shown().isEmpty()) << qPrintable(responder.texts().join(u'|'));
                    continue;
                }
                responder.push(msg::Answer::No);
                leave();
                ASSERT_EQ(responder.texts(), QStringList{Q("Leave without saving ") + book + Q(" ?")});
                EXPECT_TRUE(e->isVisible());
                EXPECT_EQ(box->text(), kept);
                EXPECT_TRUE(kept.contains(u'7')) << qPrintable(kept);
                responder.clear();
                responder.push(msg::Answer::Yes);
                leave();
                EXPECT_EQ(responder.texts(), QStringList{Q("Leave without saving ") + book + Q(" ?")});
                EXPECT_FALSE(e->isVisible());
            }
        }
    }
}

} // namespace
