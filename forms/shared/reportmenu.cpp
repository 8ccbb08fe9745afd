/*
 * Builds a dialog of report buttons from a table of options and opens the screen behind the button
 * pressed. The constructor lays the buttons out, refreshShown() hides those whose terms fail, and
 * press() hands over the branch, applies the row's settings and runs its screen. Screens take
 * their settings from the shared context and hand-over, so press() holds a ReportScope that puts
 * part of that state back on every way out. Buttons and option rows share one index throughout.
 */
#include "reportmenu.h"
#include "branchselect.h"
#include "flc.h"
#include "context.h"
#include "handover.h"
#include "lbl.h"
#include "screenlook.h"
#include "screens.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The six values are copied before anything is cleared, so the destructor brings back the caller's
// state in either mode.
ReportScope::ReportScope(bool clear)
    : m_branchwise(ctx().rpt_branchwise), m_branchcode(ctx().rpt_branchcode), m_unitFilter(ctx().UnitFilter), m_branchname(ctx().rpt_branchname),
      m_fltrstr(handover().fltrstr), m_bksubtyp(handover().bksubtyp)
{
    if (!clear) return;
    ctx().rpt_branchwise = 0;
    ctx().rpt_branchcode = 0;
    ctx().rpt_branchname.clear();
    ctx().UnitFilter = 0;
    handover().fltrstr.clear();
    handover().bksubtyp.clear();
}

// Restores these six values unconditionally, also after an early return. Other hand-over fields a
// screen changes stay changed.
ReportScope::~ReportScope()
{
    ctx().rpt_branchwise = m_branchwise;
    ctx().rpt_branchcode = m_branchcode;
    ctx().rpt_branchname = m_branchname;
    ctx().UnitFilter = m_unitFilter;
    handover().fltrstr = m_fltrstr;
    handover().bksubtyp = m_bksubtyp;
}

bool reportTermHolds(const ReportTerm& t)
{
    // Case and surrounding blanks do not count: "s " matches "S". An empty list of values matches
    // nothing.
    auto among = [&t](const QString& v) {
        for (const QString& x : t.values)
            if (x.trimmed().compare(v.trimmed(), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    switch (t.test) {
    case ReportTerm::Test::HandOverIs:
    case ReportTerm::Test::HandOverIsNot: {
        const QVariantMap m = handover().toMap();
        QString value;
        // Walks the whole map because the field name is matched without regard to case, which a
        // lookup by key would not do. A field that is absent leaves the value empty, so HandOverIs
        // then holds only if a blank is among the values.
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            if (it.key().compare(t.name.trimmed(), Qt::CaseInsensitive) == 0) value = it.value().toString();
        // With the values S and P and a field holding "s", among() is true: HandOverIs gives true
        // and HandOverIsNot gives false.
        return among(value) == (t.test == ReportTerm::Test::HandOverIs);
    }
    // The number is compared as decimal text, so the term lists its types as strings such as "2".
    case ReportTerm::Test::BusType: return among(QString::number(ctx().busstype));
    }
    return false;
}

ReportMenu::ReportMenu(Options options, QWidget* parent) : QDialog(parent), m_options(std::move(options))
{
    setObjectName(m_options.objectName);
    setWindowTitle(m_options.caption);
    plainModalScreen(this);
    auto* top = headedBody(this, screenHeading(m_options.caption, this));
    if (!m_options.flashCaption.isEmpty()) {
        m_flash = new flc(QStringLiteral("flc"), this);
        m_flash->setCaption(m_options.flashCaption);
        m_flash->setMinimumHeight(28);
        top->addWidget(m_flash);
    }
    m_body = new QVBoxLayout;
    top->addLayout(m_body);
    if (m_options.branchPickerShown) {
        m_branch = new branchselect(QStringLiteral("branchselect"), this);
        top->addWidget(m_branch);
    } else if (m_options.branchPicker) {
        // Never seen nor reached: every hand-over is branch-wise for the working branch.
        m_branch = new branchselect(QStringLiteral("branchselect"), this);
        m_branch->setVisible(false);
        m_branch->setEnabled(false);
        m_branch->setFocusPolicy(Qt::NoFocus);
        // Each child has a focus policy of its own, which the parent's setting does not change.
        for (QWidget* w : m_branch->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    }

    if (m_options.pages.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(6);
        const int columns = std::max(1, m_options.columns);
        // Rounded up so that the buttons fit the columns: 7 buttons in 3 columns give (7 + 2) / 3
        // = 3 per column.
        const int perColumn = int((m_options.buttons.size() + columns - 1) / columns);
        for (int i = 0; i < m_options.buttons.size(); ++i) {
            auto* b = new btn(QStringLiteral("cmd%1").arg(i + 1), this, m_options.buttons[i].caption);
            b->setMinimumWidth(260);
            connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
            // Fills downwards first: with 3 per column, button 3 (counted from 0) lands in row 0
            // of column 1.
            grid->addWidget(b, i % std::max(1, perColumn), i / std::max(1, perColumn));
            m_buttons.append(b);
        }
        top->addLayout(grid);
    } else {
        // Each page lays its framed groups (or its loose buttons) down and across its columns.
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("pageframe"));
        QVector<QGridLayout*> grids;
        // The next free slot of each page. Slots run across before down: with 2 columns, slots 0
        // and 1 share the first row and slot 2 starts the second.
        QVector<int> placed;
        for (const QString& name : m_options.pages) {
            auto* page = new QWidget(m_pages);
            auto* g = new QGridLayout(page);
            g->setHorizontalSpacing(10);
            g->setVerticalSpacing(4);
            grids.append(g);
            placed.append(0);
            m_pages->addTab(page, name);
        }
        QHash<QString, QVBoxLayout*> groups;
        const int columns = std::max(1, m_options.columns);
        for (int i = 0; i < m_options.buttons.size(); ++i) {
            const ReportButton& row = m_options.buttons[i];
            // A row naming an unknown page gives -1 here and falls to the first page instead of
            // being lost.
            const int p = std::max(0, int(m_options.pages.indexOf(row.page)));
            QWidget* page = m_pages->widget(p);
            QVBoxLayout* into = nullptr;
            if (!row.group.isEmpty()) {
                // The page number is part of the key, so groups of the same name on two pages get
                // separate boxes.
                const QString key = QString::number(p) + u'|' + row.group;
                into = groups.value(key);
                if (!into) {
                    auto* box = new QGroupBox(row.group, page);
                    into = new QVBoxLayout(box);
                    into->setContentsMargins(6, 4, 6, 4);
                    into->setSpacing(3);
                    groups.insert(key, into);
                    // A group takes its slot where its first button appears; later buttons of the
                    // group join the box without using another, even if other rows lie between.
                    grids[p]->addWidget(box, placed[p] / columns, placed[p] % columns, Qt::AlignTop);
                    ++placed[p];
                }
            }
            // The number in the name is the row's place in the options, counted from 1 across all
            // pages, so reordering the rows renames the buttons.
            auto* b = new btn(QStringLiteral("cmd%1").arg(i + 1), page, row.caption);
            b->setMinimumWidth(260);
            connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
            if (into) {
                into->addWidget(b);
            } else {
                grids[p]->addWidget(b, placed[p] / columns, placed[p] % columns, Qt::AlignTop);
                ++placed[p];
            }
            m_buttons.append(b);
        }
        // The empty row after the last takes the spare height and keeps the content at the top of
        // the page.
        for (QGridLayout* g : grids) g->setRowStretch(g->rowCount(), 1);
        m_pages->setCurrentIndex(0);
        top->addWidget(m_pages);
    }
    m_exit = new btn(QStringLiteral("cmdexit"), this, m_options.exitCaption);
    m_exit->setMinimumWidth(120);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(m_exit);
    exitRow->addStretch(1);
    top->addLayout(exitRow);
    refreshShown();
}

ReportMenu::~ReportMenu() = default;

void ReportMenu::showEvent(QShowEvent* e)
{
    // The branch choice is applied again each time the dialog is shown, also for the hidden
    // picker.
    QDialog::showEvent(e);
    if (m_branch) {
        m_branch->setBranch(m_options.branchChoice);
        m_branch->refreshControl();
    }
    if (m_flash) m_flash->run();
}

// A button shows only if all its terms hold; one without terms always shows. The terms are read at
// the moment of the call, so a later change of the hand-over needs another call.
void ReportMenu::refreshShown()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        bool shown = true;
        for (const ReportTerm& t : m_options.buttons[i].shownWhen) shown = shown && reportTermHolds(t);
        m_buttons[i]->setVisible(shown);
    }
}

// Ignores the ampersands that mark shortcut keys. The first match wins, hidden buttons are found
// too, and null means no such caption.
btn* ReportMenu::buttonByCaption(const QString& caption) const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (QString(m_options.buttons[i].caption).remove(u'&') == QString(caption).remove(u'&')) return m_buttons[i];
    return nullptr;
}

// Returns false for an index out of range or when beforeOpen() refuses; otherwise the result is
// that of runScreen().
bool ReportMenu::press(int index)
{
    if (index < 0 || index >= m_options.buttons.size()) return false;
    const ReportButton& row = m_options.buttons[index];
    // The picker's hand-over stays for the rows after this one; what the screen changes does not.
    if (row.handsBranch && m_branch) {
        // A shown picker hands what the user chose there.
        if (!m_options.branchPickerShown) {
            // The user cannot set a hidden picker, so it is put back to the menu's own choice
            // before each hand-over.
            m_branch->setBranch(m_options.branchChoice);
            m_branch->refreshControl();
        }
        m_branch->copyToReport();
    }
    // Whatever the row and its screen change of the scope, the menu gets its own back.
    ReportScope keep;
    // Asked before the row's settings are applied, so a refusal leaves the hand-over without them.
    if (!beforeOpen(row)) return false;
    for (const auto& [field, value] : row.sets) handover().set(field, value);
    // The screen runs before keep is destroyed, so it sees the row's settings; the scope is put
    // back once runScreen() returns.
    return runScreen(moduleFor(row));
}
