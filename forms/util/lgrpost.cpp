/*
 * Runs the ledger re-posting screen: the user picks a date range and modules, and start() works
 * through the ticked ones in turn. Before any work it checks the selection, the delete right, the
 * connection and a per-database lock, in that order. Each module goes to runRepostKind with
 * callbacks that move the progress bars and write the missing-sales report during the run. Results
 * are kept per module and added up for the closing message. The check boxes come from the same
 * repostKinds() table that start() reads, and m_boxes links the two by kind.
 */
#include "lgrpost.h"
#include "connection.h"
#include "context.h"
#include "farepl.h"
#include "lbl.h"
#include "msg.h"
#include "postrows.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "serverlock.h"
#include "txt.h"
#include "xmlobj.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("ZAV::Error");
const QString kCompleted = QStringLiteral("Completed .....");
const QString kMenu = QStringLiteral("reclgr");

// An empty or invalid date becomes an empty string, which start() passes on as the range limit.
QString text8(const txt* box)
{
    const QDate d = box->value().toDate();
    return d.isValid() ? date8(d) : QString();
}

// Turns 20240401 into 01/04/2024; text that is no valid date in that form gives an empty string.
QString dmy(const QString& d8)
{
    const QDate d = QDate::fromString(d8, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

lgrpost::lgrpost(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("lgrpost"));
    setWindowTitle(QStringLiteral("Ledger Posting"));
    // No close box: Exit is the only way out.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);
    auto* top = new QVBoxLayout(this);

    auto* dates = new QHBoxLayout;
    m_from = new txt(QStringLiteral("dateFrom"), this, txt::Type::Date);
    m_upto = new txt(QStringLiteral("dateUpto"), this, txt::Type::Date);
    m_from->setValue(ctx().dtbegfyr);
    m_upto->setValue(ctx().dtendfyr);
    const std::pair<const char*, txt*> boxes[] = {{"Date From", m_from}, {"Date Upto", m_upto}};
    for (const auto& [caption, box] : boxes) {
        box->datecheck = false;
        dates->addWidget(new lbl(box->objectName() + QStringLiteral("Label"), this, QLatin1String(caption)));
        dates->addWidget(box);
        dates->addSpacing(txtbtn::room(box->font()));   // the box's Setup button
    }
    dates->addStretch(1);
    top->addLayout(dates);

    auto* frame = new QGroupBox(QStringLiteral("Posting Modules"), this);
    frame->setObjectName(QStringLiteral("framePosting"));
    auto* grid = new QGridLayout(frame);
    int i = 0;
    for (const RepostKindRow& k : repostKinds()) {
        auto* b = new QCheckBox(QString::fromLatin1(k.label), frame);
        b->setObjectName(QString::fromLatin1(k.box));
        b->setEnabled(k.enabled);
        // Fills three boxes to a row: the fifth, with i = 4, lands in row 1, column 1.
        grid->addWidget(b, i / 3, i % 3);
        m_boxes.insert(int(k.kind), b);
        ++i;
    }
    m_all = new QCheckBox(QStringLiteral("All"), frame);
    m_all->setObjectName(QStringLiteral("Check_All"));
    // Rounds up to the first free row. With 7 modules in rows 0 to 2 this is row 3; with 6 it is
    // row 2.
    grid->addWidget(m_all, (i + 2) / 3, 0);
    m_fresh = new QCheckBox(QStringLiteral("Fresh Post Entries"), frame);
    m_fresh->setObjectName(QStringLiteral("freshpost"));
    m_fresh->setFocusPolicy(Qt::ClickFocus);
    grid->addWidget(m_fresh, (i + 2) / 3, 1);
    top->addWidget(frame);
    // Works one way: All sets or clears the enabled boxes marked inAll, but changing a single box
    // does not alter All. start() reads only the module boxes, so a module outside inAll must be
    // ticked by itself.
    connect(m_all, &QCheckBox::toggled, this, [this](bool on) {
        for (const RepostKindRow& k : repostKinds())
            if (k.inAll && k.enabled) m_boxes.value(int(k.kind))->setChecked(on);
    });

    m_lblOverall = new lbl(QStringLiteral("lblOverAll"), this, QStringLiteral("Over All Progress..."));
    m_overall = new QProgressBar(this);
    m_overall->setObjectName(QStringLiteral("o_progressOverAll"));
    m_lblPost = new lbl(QStringLiteral("lblPost"), this, QStringLiteral("."));
    m_current = new QProgressBar(this);
    m_current->setObjectName(QStringLiteral("o_progressCurrent"));
    for (QProgressBar* p : {m_overall, m_current}) {
        p->setRange(0, 100);
        p->setValue(0);
    }
    top->addWidget(m_lblOverall);
    top->addWidget(m_overall);
    top->addWidget(m_lblPost);
    top->addWidget(m_current);

    auto* row = new QHBoxLayout;
    m_start = new btn(QStringLiteral("cmdStart"), this, QStringLiteral("Start"));
    m_missRpt = new btn(QStringLiteral("cmdSalesMissRpt"), this, QStringLiteral("View"));
    m_missRpt->setEnabled(false);
    m_missRpt->setVisible(false);
    m_exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("Exit"));
    row->addStretch(1);
    row->addWidget(m_start);
    row->addWidget(m_missRpt);
    row->addWidget(m_exit);
    top->addLayout(row);
    connect(m_start, &QPushButton::clicked, this, [this] { start(); });
    connect(m_missRpt, &QPushButton::clicked, this, [this] { writeMissingReport(); });
    // The flag must be set before accept(), since closeEvent refuses to close without it.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        m_leaving = true;
        accept();
    });
    resize(640, 420);

    // The tax categories stay loaded for the whole run.
    m_ownStc = !rs(PostingInput().stc) && loadPostingCategories(PostingInput().stc) >= 0;
}

lgrpost::~lgrpost()
{
    if (m_ownStc) unUSE(PostingInput().stc);
}

// QDialog would otherwise turn Escape into reject(), which does not depend on m_leaving.
void lgrpost::keyPressEvent(QKeyEvent* e)
{
    // Esc is no way out either.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void lgrpost::closeEvent(QCloseEvent* e)
{
    // Only Exit closes the screen.
    if (m_leaving) QDialog::closeEvent(e);
    else e->ignore();
}

// Clicks and keys made meanwhile are held back, not lost, so an Exit click during a run takes
// effect once it has finished.
void lgrpost::repaintNow()
{
    // The run takes no input; it only lets the bars and captions repaint.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// False means that no module was run. True means the run reached its end, even if some vouchers
// failed; the closing message and m_results tell the difference.
bool lgrpost::start()
{
    const QString from8 = text8(m_from), upto8 = text8(m_upto);
    QVector<const RepostKindRow*> ticked;
    // Modules run in table order, whatever order they were ticked in. The list holds pointers into
    // the table, so the table must outlive the run.
    for (const RepostKindRow& k : repostKinds()) {
        const QCheckBox* b = m_boxes.value(int(k.kind));
        if (k.enabled && b && b->isChecked()) ticked << &k;
    }
    if (ticked.isEmpty()) {
        msg::show({QStringLiteral("Please Select Module(s) to Post"), kTitle, msg::Icon::Warning});
        return false;
    }
    // Re-posting deletes ledger rows: it needs the delete right.
    if (!getrights(ctx().usercd, kMenu, rightslv::kDelete)) return false;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    // One run per database: a second desktop is refused before anything is touched.
    ServerLock lock(c, QStringLiteral("zav_%1_reclgr").arg(c->database()), 0);
    if (!lock.held()) {
        msg::show({QStringLiteral("Ledger Posting is already running on another desktop"), kTitle, msg::Icon::Error});
        return false;
    }
    // Comes after all the refusals above, so a refused start can be corrected and tried again.
    m_start->setEnabled(false);
    m_results.clear();
    m_missing.clear();
    // Each module has an equal share of the overall bar, whatever its size. With three modules the
    // bar shows 33, 67 and 100, the 0.5 added below giving the rounding.
    const double step = 100.0 / double(ticked.size());
    double overall = 0;
    for (const RepostKindRow* k : ticked) {
        overall += step;
        m_lblPost->setText(QString::fromLatin1(k->start));
        // The TDS challan routine gets no progress callback, so the lower bar is left as it stands
        // instead of being reset.
        if (k->routine != RepostRoutine::TdsChallans) m_current->setValue(0);
        repaintNow();
        RepostOptions o;
        o.from8 = from8;
        o.upto8 = upto8;
        // The Fresh Post box affects the sales module only; the others run with it off even when
        // it is ticked.
        o.fresh = k->kind == RepostKind::Sales && m_fresh->isChecked();
        if (k->routine != RepostRoutine::TdsChallans) {
            // The caption counts vouchers done while the bar follows those posted: with 50 of 200
            // done and 40 posted, the text reads 50/200 and the bar 20. A count of 0 gives 0 and
            // avoids the division.
            o.progress = [this](const QString& caption, int done, int count, int posted) {
                m_lblPost->setText(caption + QString::number(done).rightJustified(10, u' ') + u'/' + QString::number(count));
                m_current->setValue(count > 0 ? int(100.0 * posted / count) : 0);
                repaintNow();
            };
        }
        // Called from inside runRepostKind, so the report is written while the run is still going
        // on. A later call replaces the earlier rows.
        o.missingFound = [this](const QVector<MissingSale>& rows) {
            m_missing = rows;
            writeMissingReport();
        };
        m_results.insert(int(k->kind), runRepostKind(*k, o));
        m_overall->setValue(int(overall + 0.5));
        repaintNow();
    }
    m_overall->setValue(100);
    m_current->setValue(100);
    m_lblOverall->setText(kCompleted);
    m_lblPost->setText(kCompleted);
    // The run's end in words, with what it could not post.
    int posted = 0, failed = 0;
    bool stopped = false;
    for (const RepostResult& r : std::as_const(m_results)) {
        posted += r.posted;
        failed += r.failed;
        // A module that returned not ok counts as stopped. The run is then reported as an error
        // even with 0 vouchers failed.
        stopped = stopped || r.stopped || !r.ok;
    }
    if (failed == 0 && !stopped)
        msg::info(QStringLiteral("Ledger Posting Completed (%1 vouchers posted)").arg(posted));
    else
        msg::error(QStringLiteral("Ledger Posting Completed with errors: %1 vouchers posted, %2 not posted").arg(QString::number(posted),
                                                                                                           QString::number(failed)),
                   kTitle);
    return true;
}

// With no missing sales it returns false and leaves m_report as it was.
bool lgrpost::writeMissingReport()
{
    if (m_missing.isEmpty()) return false;
    xmlobj rep;
    rep.nocolums = 6;
    rep.pagelmt = 52;
    rep.pg_varclear();
    const char* heads[] = {"Bill No.", "Date", "Party", "City", "Amount", "Bill Wise"};
    const int widths[] = {60, 80, 90, 120, 80, 80};
    // Column numbers start at 1 but the arrays at 0. Headings, widths and the cells filled below
    // must keep the same order, and nocolums must equal their number.
    for (int col = 1; col <= 6; ++col) {
        rep.colidx.append({QString::number(col), QString::number(widths[col - 1])});
        rep.colhdng1[col - 1] = QString::fromLatin1(heads[col - 1]);
    }
    rep.hdng = QStringLiteral("Missing Sales Invoices from ") + dmy(text8(m_from)) + QStringLiteral(" To ") + dmy(text8(m_upto));
    rep.pg_head();
    rep.nolnprint = 1;
    for (const MissingSale& m : m_missing) {
        // Emptied for every invoice so that no cell carries over from the line before.
        rep.clearList(rep.xmlrow1);
        rep.xmlrow1[0] = m.bn;
        rep.xmlrow1[1] = dmy(m.date8);
        rep.xmlrow1[2] = m.partyName;
        rep.xmlrow1[3] = m.city;
        rep.xmlrow1[4] = QVariant::fromValue(m.netamt);
        rep.xmlrow1[5] = m.billWise ? QStringLiteral("Yes") : QStringLiteral("No");
        rep.pg_line();
    }
    // Cleared again so that the footer line does not repeat the last invoice.
    rep.clearList(rep.xmlrow1);
    rep.pg_ftline();
    const bool ok = rep.xmlshow();
    m_report = rep.XMLNAME;
    return ok;
}

// Only a factory is registered; the dialog is built when that is called, and the caller then owns
// it. The constructor's work, including loading the tax categories, waits until then.
void registerLgrPostScreen()
{
    registerScreen(QStringLiteral("forms\\util\\lgrPost"), []() -> std::unique_ptr<QDialog> { return std::make_unique<lgrpost>(); });
}
