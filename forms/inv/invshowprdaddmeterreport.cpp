/*
 * Lets the user mark the meter reports that belong to an invoice line and totals the marked ones.
 * The caller's set rptAvailable holds the marks; the constructor sorts its row numbers into
 * m_order, and the list shows a second set, mtrrptshown, which is rebuilt from it after each
 * toggle. As the marks go straight into the caller's set, closing the dialog neither confirms nor
 * undoes them.
 */
#include "invshowprdaddmeterreport.h"

#include "clist.h"
#include "dates.h"
#include "handover.h"
#include "lbl.h"
#include "lineentry.h"
#include "resultset.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kReports = QStringLiteral("rptAvailable");
const QString kShown = QStringLiteral("mtrrptshown");

QString S(const char* s) { return QString::fromLatin1(s); }

txt* totalBox(const char* name, QWidget* parent)
{
    auto* b = new txt(S(name), parent, txt::Type::Number);
    b->setDecimals(2);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(110);
    return b;
}

} // namespace

invshowprdaddmeterreport::invshowprdaddmeterreport(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("invshowprdaddmeterreport"));
    setWindowTitle(S("Meter Report View"));
    plainModalScreen(this);
    // This value is the mark itself, so it has to be nonzero: 0 in uid_invuid reads as unmarked.
    m_invuid = handover().uid21;

    m_list = new clist(S("lstreports"), this);
    m_list->setTitle(S("Reports"));
    m_list->setColnos(6);
    m_list->setColwdth(S("80,70,70,90,80,40"));
    m_list->setColhdng(S("Date,Rpt.No,Pcs,Meter,Net Rate,Sel."));
    m_list->setMinimumSize(460, 260);
    m_list->list1()->installEventFilter(this);
    m_pcsBox = totalBox("txttotpcs", this);
    m_meterBox = totalBox("txttotmtr", this);
    auto* exit = new btn(S("cmdexit"), this, S("E&xit"));
    // Otherwise Enter in the dialog could press Exit.
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* tots = new QHBoxLayout;
    tots->addStretch(1);
    tots->addWidget(new lbl(S("lbltotpcs"), this, S("Pcs")));
    // Each box leaves room for its Setup button.
    tots->addWidget(m_pcsBox);
    tots->addSpacing(txtbtn::room(m_pcsBox->font()));
    tots->addWidget(new lbl(S("lbltotmtr"), this, S("Meter")));
    tots->addWidget(m_meterBox);
    tots->addSpacing(txtbtn::room(m_meterBox->font()));
    tots->addSpacing(20);
    tots->addWidget(exit);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addWidget(m_list, 1);
    body->addLayout(tots);

    // By date and report number, whatever order the caller read them in.
    if (ResultSet* r = rs(kReports)) {
        for (int i = 1; i <= r->rowCount(); ++i) m_order << i;
        // Dates compare as text and report numbers as numbers, so 9 comes before 10. Equal pairs
        // keep the caller's order.
        std::stable_sort(m_order.begin(), m_order.end(), [r](int a, int b) {
            const QString da = r->valueAt(a, S("date")).toString().trimmed(), db = r->valueAt(b, S("date")).toString().trimmed();
            if (da != db) return da < db;
            return decimalOf(r->valueAt(a, S("rptno"))) < decimalOf(r->valueAt(b, S("rptno")));
        });
    }
    rebuild();
}

// Just the display set is released; rptAvailable is the caller's and stays open with the marks in
// it.
invshowprdaddmeterreport::~invshowprdaddmeterreport() { unUSE(kShown); }

void invshowprdaddmeterreport::rebuild()
{
    // Taken before the list is filled again, so that the cursor can return to the same row after a
    // toggle.
    const int keep = m_list->list1()->currentRow();
    ResultSet* shown = local::create(kShown, {{S("date"), Kind::Text, 8}, {S("rptno"), Kind::Number, 10, 0},
                                              {S("pcs"), Kind::Number, 12, 2}, {S("meter"), Kind::Number, 14, 2},
                                              {S("rate"), Kind::Number, 12, 3}, {S("sel"), Kind::Text, 1}});
    m_pcs = m_meter = Decimal();
    ResultSet* r = rs(kReports);
    // Without rptAvailable m_order is empty, so the loop never touches the null `r`.
    for (int i : std::as_const(m_order)) {
        // Two marked reports of 10 pcs, 100 meter and 5 pcs, 52.5 meter total 15 and 152.5;
        // unmarked ones are listed but not added.
        const bool marked = decimalOf(r->valueAt(i, S("uid_invuid"))) != Decimal();
        const Decimal pcs = decimalOf(r->valueAt(i, S("pcs"))), meter = decimalOf(r->valueAt(i, S("meter")));
        if (marked) {
            m_pcs += pcs;
            m_meter += meter;
        }
        shown->append({{S("date"), c8toc8(r->valueAt(i, S("date")).toString())},
                       {S("rptno"), QVariant::fromValue(decimalOf(r->valueAt(i, S("rptno"))))},
                       {S("pcs"), QVariant::fromValue(pcs)},
                       {S("meter"), QVariant::fromValue(meter)},
                       {S("rate"), QVariant::fromValue(decimalOf(r->valueAt(i, S("rate"))))},
                       {S("sel"), marked ? S("#") : QString()}});
    }
    m_list->list1()->setRowSource(kShown, {S("date"), S("rptno"), S("pcs"), S("meter"), S("rate"), S("sel")});
    m_list->list1()->requery();
    if (keep >= 0 && keep < m_order.size()) m_list->list1()->setCurrentRow(keep);
    else if (!m_order.isEmpty()) m_list->list1()->setCurrentRow(0);
    m_pcsBox->setValue(QVariant::fromValue(m_pcs));
    m_meterBox->setValue(QVariant::fromValue(m_meter));
}

void invshowprdaddmeterreport::toggle(int row)
{
    ResultSet* r = rs(kReports);
    if (!r || row < 0 || row >= m_order.size()) return;
    // The list row is 0-based, the set's rows start at 1: with m_order 3, 1, 2, row 0 marks row 3
    // of the set. Marking does not sort again, so the report keeps its place.
    const int i = m_order[row];
    const bool marked = decimalOf(r->valueAt(i, S("uid_invuid"))) != Decimal();
    r->go(i);
    r->setValue(S("uid_invuid"), marked ? 0 : m_invuid);
    rebuild();
}

bool invshowprdaddmeterreport::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_list->list1() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        toggle(m_list->list1()->currentRow());
        // Space is consumed here, so the list does not act on it as well; without a current row,
        // toggle refuses the negative index.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void registerInvshowprdaddmeterreport()
{
    registerScreen(S("forms\\inv\\invshowprdaddmeterreport"),
                   []() -> std::unique_ptr<QDialog> { return std::make_unique<invshowprdaddmeterreport>(); });
}
