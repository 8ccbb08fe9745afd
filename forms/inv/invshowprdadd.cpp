#include "invshowprdadd.h"
#include "invshowpurprdadd.h"
#include "invshowprdadd_stamp.h"
#include "invshowffpprdadd.h"
#include "invshowprdadd3.h"
#include "invshowprdadd_out_inward_stock.h"
#include "invshowprdsipadd_stamp.h"
#include "invshowprdaddmeterreport.h"
#include "invmtrrptadd.h"
#include "invshowgdprdadd.h"
#include "invshowgdfifoprdadd.h"
#include "invshowgreypgu_prdadd.h"
#include "invmtr_lotissueadd_gd.h"
#include "invshowgreyprdadd.h"
#include "invshowprocprdadd.h"
#include "invshowgreypuradd.h"
#include "lbl.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "rowsource.h"
#include "screenlook.h"
#include "screens.h"
#include "txt.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

LineEntryConfig lineConfig(const char* name, LineVariant v, int bundles = 100)
{
    LineEntryConfig c;
    c.objectName = QLatin1String(name);
    c.variant = v;
    c.bundleRows = bundles;
    return c;
}

bool stampNew() { return setting(QStringLiteral("STAMPNEW")).toBool(); }

} // namespace

invshowprdadd::invshowprdadd(QWidget* parent) : LineEntryBase(lineConfig("invshowprdadd", LineVariant::Item), parent) {}

invshowprdadd::invshowprdadd(const LineEntryConfig& config, QWidget* parent) : LineEntryBase(config, parent) {}

void invshowprdadd::editColours()
{
    invshow_coloradd s(colourSet(), true, {}, 0, this);
    s.exec();
}

invshowprdadd2::invshowprdadd2(QWidget* parent) : LineEntryBase(lineConfig("invshowprdadd2", LineVariant::Earlier, 5), parent) {}

invshowprdadd_scr_desa::invshowprdadd_scr_desa(QWidget* parent)
    : LineEntryBase(lineConfig("invshowprdadd_scr_desa", LineVariant::AmountOnly), parent)
{
}

// ---- Colour rows ----------------------------------------------------------------------------

invshow_coloradd::invshow_coloradd(const QString& cursor, bool addRows, QList<bool> readOnly, int noSets, QWidget* parent)
    : QDialog(parent), m_cursor(cursor), m_addRows(addRows)
{
    setObjectName(QStringLiteral("invshow_coloradd"));
    setWindowTitle(QStringLiteral("Color Description (ESC to Exit)"));
    plainModalScreen(this);
    if (stampNew() && noSets != 0) m_noSets = noSets;
    while (readOnly.size() < 2) readOnly << false;

    m_grid = new mygrid(QStringLiteral("gridColorDesc"), this);
    m_tot = new txt(QStringLiteral("totPcs"), this, txt::Type::Number);
    m_tot->setDecimals(0);
    m_tot->setReadOnly(true);
    m_tot->setFocusPolicy(Qt::NoFocus);
    m_sets = new txt(QStringLiteral("nosets"), this, txt::Type::Number);
    m_sets->setDecimals(0);
    m_sets->setMaxLength(4);
    m_sets->setValue(QVariant::fromValue(Decimal(stampNew() ? m_noSets : 1)));
    m_sets->installEventFilter(this);
    m_notice = new QLabel(QStringLiteral("Press ENTER to Exit"), this);
    m_notice->setObjectName(QStringLiteral("lblexit"));
    m_notice->hide();
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("cmdexit"));
    exit->hide();
    exit->setEnabled(false);

    ResultSet* r = rs(cursor);
    if (r && r->rowCount() == 0) r->append();
    m_grid->setRowSource(cursor, {QStringLiteral("colornm"), QStringLiteral("pcs")});
    m_grid->cols = 2;
    m_grid->colsheading = QStringLiteral("Color,Pcs");
    m_grid->colswidth = QStringLiteral("160,80");
    m_grid->my_init();
    m_grid->setEditable(true);
    for (int c = 0; c < 2; ++c)
        if (readOnly[c]) m_grid->setColumnReadOnly(c);
    m_grid->setCurrentCell(0, readOnly[0] ? 1 : 0);
    connect(m_grid, &mygrid::cellMoved, this, [this] { recount(); });
    connect(m_grid, &mygrid::cellEdited, this, [this](int row, int col) {
        if (col == 0 && !checkColour(row)) QTimer::singleShot(0, this, [this, row] { m_grid->setCurrentCell(row, 0); });
    });
    connect(m_grid, &mygrid::lastColumnEntered, this, [this](int row) {
        ResultSet* r = rs(m_cursor);
        if (!m_addRows || !r || row != r->rowCount() - 1) return;
        if (r->valueAt(row + 1, QStringLiteral("colornm")).toString().trimmed().isEmpty()) return;
        if (decimalOf(r->valueAt(row + 1, QStringLiteral("pcs"))).isZero()) return;
        m_grid->rowModel()->appendRow();
    });

    auto* tots = new QHBoxLayout;
    tots->addWidget(new lbl(QStringLiteral("lblpcs"), this, QStringLiteral("PCS")));
    tots->addWidget(m_tot);
    tots->addWidget(new lbl(QStringLiteral("lblsets"), this, QStringLiteral("X   No Sets")));
    tots->addWidget(m_sets);
    tots->addStretch(1);
    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addWidget(m_grid, 1);
    body->addLayout(tots);
    body->addWidget(m_notice);
    resize(360, 360);
    recount();
}

Decimal invshow_coloradd::total() const
{
    Decimal sum;
    if (ResultSet* r = rs(m_cursor))
        for (int i = 1; i <= r->rowCount(); ++i) sum += decimalOf(r->valueAt(i, QStringLiteral("pcs")));
    return sum;
}

void invshow_coloradd::recount() { m_tot->setValue(QVariant::fromValue(total())); }

bool invshow_coloradd::checkColour(int row)
{
    ResultSet* r = rs(m_cursor);
    if (!r) return true;
    const QString typed = r->valueAt(row + 1, QStringLiteral("colornm")).toString().trimmed();
    if (typed.isEmpty()) return true;
    for (int i = 1; i <= r->rowCount(); ++i) {
        if (i == row + 1) continue;
        if (r->valueAt(i, QStringLiteral("colornm")).toString().trimmed().compare(typed, Qt::CaseInsensitive) != 0) continue;
        msg::error(QStringLiteral("this Colour '") + typed + QStringLiteral("' already entered"));
        r->go(row + 1);
        r->setValue(QStringLiteral("colornm"), QString());
        m_grid->requery();
        m_grid->setCurrentCell(row, 0);
        return false;
    }
    return true;
}

bool invshow_coloradd::escape()
{
    if (stampNew()) {
        m_sets->setFocus();
        return false;
    }
    accept();
    return true;
}

bool invshow_coloradd::closeFromSets()
{
    if (stampNew()) {
        m_noSets = int(m_sets->value().value<Decimal>().toLongLong());
        if (m_noSets == 0) {
            msg::Box b{QStringLiteral("No Sets is Zero"), msg::kError, msg::Icon::Question, msg::Buttons::YesNo, 2};
            if (msg::show(b) != msg::Answer::Yes) {
                m_sets->setFocus();
                return false;
            }
        }
    }
    accept();
    return true;
}

void invshow_coloradd::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool invshow_coloradd::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_sets) {
        if (e->type() == QEvent::FocusIn) {
            m_sets->selectAll();
            m_notice->show();
        } else if (e->type() == QEvent::FocusOut) {
            m_sets->deselect();
            m_notice->hide();
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
                closeFromSets();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- Registration ---------------------------------------------------------------------------

namespace {

template <typename T>
ScreenFactory lineFactory()
{
    return []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<T>();
        if (!s->Load()) return nullptr;
        return s;
    };
}

} // namespace

void registerLineScreens()
{
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd"), lineFactory<invshowprdadd>());
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd_stamp"), lineFactory<invshowprdadd_stamp>());
    registerInvshowprdaddmeterreport();
    registerInvmtrrptadd();
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd2"), lineFactory<invshowprdadd2>());
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd_scr_desa"), lineFactory<invshowprdadd_scr_desa>());
    registerScreen(QStringLiteral("forms\\inv\\invshowgreyprdadd"), lineFactory<invshowgreyprdadd>());
    registerScreen(QStringLiteral("forms\\inv\\invshowgreysalesprdadd"), lineFactory<invshowgreysalesprdadd>());
    registerInvshowprocprdadd();
    registerInvshowgdprdadd();
    registerInvshowgdfifoprdadd();
    registerInvshowgreypguPrdadd();
    registerInvmtrLotIssue();
    // Lines drawn from a source: order lines with stamps, inward stock, job receipts; felt lines.
    registerScreen(QStringLiteral("forms\\inv\\invshowprdsipadd_stamp"), lineFactory<invshowprdsipadd_stamp>());
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd_out_inward_stock"), lineFactory<invshowprdadd_out_inward_stock>());
    registerScreen(QStringLiteral("forms\\inv\\invshowprdadd3"), lineFactory<invshowprdadd3>());
    registerScreen(QStringLiteral("forms\\inv\\invshowffpprdadd"), lineFactory<invshowffpprdadd>());
    registerGreyLineForms();
    registerInvshowpurprdaddScreens();
}
