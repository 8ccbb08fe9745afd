/*
 * Asks the user for a working unit and opens the list screen that fits it. The units are read from
 * munit into one named result set, and the lookups of a unit's kind and name search that same set.
 * Moving in the list shows or hides the process types. Leaving it copies the chosen id into
 * m_unitCode, and Continue works from that copy, so the leave step has to run first. Continue then
 * picks a case from a table, fills the shared hand-over and runs the screen.
 */
#include "invunitslc.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "msg.h"
#include "numbers.h"
#include "registry.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

const QString kUnits = QStringLiteral("invunitslc");
const QString kProcBatch = QStringLiteral("procbatch");

// Brings an id or kind to one integer type, so that values from the list and from the result set
// can be compared with ==. Text that is not a number gives 0, which the callers take as no unit.
qint64 codeOf(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toLongLong() : v.toString().trimmed().toLongLong();
}

} // namespace

QString noUnitText()
{
    return QStringLiteral("No working unit is made yet. Make one first in Masters, Working Unit Master, then open this again.");
}

const QVector<UnitCase>& unitCases()
{
    using M = UnitCase::Mode;
    // The order counts, since the first row that fits is taken. The vector is static, so the
    // pointers given out by chooseUnitCase stay valid after the call.
    static const QVector<UnitCase> rows = {
        {"unitch", M::Any, {}, "forms\\inv\\invshowgrey"},
        {"procbatch", M::WithTrade, {2}, "forms\\inv\\cost_new\\invfershow_prd"},
        {"procbatch", M::WithoutTrade, {1}, "forms\\inv\\cost\\invjetshow"},
        {"procbatch", M::WithoutTrade, {2}, "forms\\inv\\cost\\invfershow"},
        {"procbatch", M::WithoutTrade, {3}, "forms\\inv\\cost\\invblchshow", true},
    };
    return rows;
}

// Example: "procbatch" without trade and kind 3 fails the first row on the menu, the second on the
// mode, the next two on the kind, and takes the last, which also asks for a process type.
// "procbatch" with trade and kind 1 fits no row and gives nullptr.
const UnitCase* chooseUnitCase(const QString& menu, bool withTrade, int utype)
{
    for (const UnitCase& c : unitCases()) {
        if (menu != QLatin1String(c.menu)) continue;
        if ((c.mode == UnitCase::Mode::WithTrade && !withTrade) || (c.mode == UnitCase::Mode::WithoutTrade && withTrade)) continue;
        if (!c.utypes.isEmpty() && !c.utypes.contains(utype)) continue;
        return &c;
    }
    return nullptr;
}

invunitslc::invunitslc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("invunitslc"));
    setWindowTitle(QStringLiteral("Unit Selection"));
    // A title bar without close box or minimise button; not moved by the user (no frame drag
    // is offered without a window manager's move, which the flags leave out).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    m_menuid = handover().menuid1.trimmed();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(new lbl(QStringLiteral("lblunit"), this, QStringLiteral("SELECT UNIT")), 0, 0);
    m_units = new dropdownlst(QStringLiteral("lstunit"), this);
    m_units->ialias = kUnits;
    m_units->codevalue = QStringLiteral("id");
    m_units->iorder = QStringLiteral("name");
    m_units->codesele = true;
    m_units->getwidth = 300;
    m_units->getheight = 160;
    m_units->lostwidth = 300;
    m_units->lostheight = 24;
    m_units->setMinimumSize(300, 24);
    m_units->onInitproc = [this] { listUnits(); };
    m_units->onInterchange = [this] { unitChanged(); };
    m_units->onLeave = [this] { unitLeft(); };
    m_units->onKeyLeave = [this] { unitLeft(); };
    grid->addWidget(m_units, 0, 1);

    m_autogen = new QCheckBox(QStringLiteral("Auto Generated Challans"), this);
    m_autogen->setObjectName(QStringLiteral("chkautogen"));
    m_autogen->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
    // Under procbatch the box is hidden, so the user cannot tick it and autogen21 is handed on as
    // 0 unless code sets the box.
    m_autogen->setVisible(m_menuid != kProcBatch);
    grid->addWidget(m_autogen, 1, 1);

    m_typeBox = new QGroupBox(this);
    m_typeBox->setObjectName(QStringLiteral("blchtype"));
    auto* tl = new QGridLayout(m_typeBox);
    m_types = new QButtonGroup(this);
    const char* captions[] = {"Desige Pading", "Desige Washing", "Casting Pading", "Care", "Casting Washing"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QLatin1String(captions[i]), m_typeBox);
        r->setObjectName(QStringLiteral("blchtype_%1").arg(i + 1));
        // The ids run from 1 to 5, because QButtonGroup answers -1 when nothing is checked and
        // cmdContinue refuses whatever is below 1. The grid holds three to a row: the fourth
        // button (i = 3) lands in row 1, column 0.
        m_types->addButton(r, i + 1);
        tl->addWidget(r, i / 3, i % 3);
    }
    m_typeBox->hide();
    m_typeBox->setEnabled(false);
    grid->addWidget(m_typeBox, 2, 0, 1, 2);
    m_noUnit = new QLabel(noUnitText(), this);
    m_noUnit->setObjectName(QStringLiteral("lblnounit"));
    m_noUnit->setWordWrap(true);
    m_noUnit->hide();
    grid->addWidget(m_noUnit, 3, 0, 1, 2);

    m_continue = new btn(QStringLiteral("cmdcontinue"), this, QStringLiteral("&Continure"));
    m_exit = new btn(QStringLiteral("cmdexit"), this, QStringLiteral("E&xit"));
    m_continue->setEnabled(false);
    connect(m_continue, &QPushButton::clicked, this, [this] { cmdContinue(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Leaving the list by the pointer counts as leaving it too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Focus passing between the inner parts of the list is not a leave. Focus going nowhere
        // (now is null, as when another application comes to the front) is one, and the unit is
        // stored then too.
        if (old && (old == m_units || m_units->isAncestorOf(old)) && !(now && m_units->isAncestorOf(now))) unitLeft();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_continue);
    buttons->addWidget(m_exit);
    buttons->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->addLayout(grid);
    outer->addSpacing(12);
    outer->addLayout(buttons);
    outer->addStretch(1);
    setFixedSize(560, 300);
}

invunitslc::~invunitslc()
{
    // The application object outlives this dialog. Cut the link first, or a focus change while the
    // child widgets are being destroyed could call unitLeft on a half-destroyed screen.
    disconnect(qApp, nullptr, this, nullptr);
    unUSE(kUnits);
}

void invunitslc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event at every showing, but the list is to be set up once. A direct
    // call of listUnits sets the flag as well.
    if (m_listed) return;
    m_listed = true;
    m_units->init();
}

void invunitslc::listUnits()
{
    m_listed = true;
    // A failed read ends here when no set of that name exists; a set that does exist is still
    // shown.
    if (sqlexec(ctx().compcn, QStringLiteral("SELECT name, id, utype FROM munit ORDER BY name"), kUnits) < 0 && !rs(kUnits)) return;
    m_units->source = kUnits;
    m_units->cols = 1;
    m_units->setSourcetype(2);
    // Nothing to choose: say what is missing and where it is made, rather than an empty list.
    ResultSet* r = rs(kUnits);
    m_noUnit->setVisible(r && r->rowCount() == 0);
}

qint64 invunitslc::chosenId()
{
    return codeOf(m_units->seleval());
}

// Gives 0 without a result set, for id 0 and for an id not in the set. Kind 0 then fits just the
// cases whose list of kinds is empty. Rows are numbered from 1.
int invunitslc::utypeOf(qint64 id) const
{
    ResultSet* r = rs(kUnits);
    if (!r || id == 0) return 0;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (codeOf(r->valueAt(i, QStringLiteral("id"))) == id) return int(codeOf(r->valueAt(i, QStringLiteral("utype"))));
    return 0;
}

QString invunitslc::nameOf(qint64 id) const
{
    ResultSet* r = rs(kUnits);
    if (!r || id == 0) return {};
    for (int i = 1; i <= r->rowCount(); ++i)
        if (codeOf(r->valueAt(i, QStringLiteral("id"))) == id) return r->valueAt(i, QStringLiteral("name")).toString().trimmed();
    return {};
}

void invunitslc::unitChanged()
{
    m_continue->setEnabled(true);
    ResultSet* r = rs(kUnits);
    // Kind 3 is the one whose case needs a process type. Hiding the group does not clear a type
    // checked earlier; cmdContinue reads it for that case alone.
    const bool mercerise = r && r->rowCount() > 0 && utypeOf(codeOf(m_units->storedCode())) == 3;
    m_typeBox->setVisible(mercerise);
    m_typeBox->setEnabled(mercerise);
}

void invunitslc::unitLeft()
{
    ResultSet* r = rs(kUnits);
    // With no units the code is set to 0 and Continue is still enabled, so pressing it brings the
    // message instead of a dead button.
    m_unitCode = r && r->rowCount() > 0 ? chosenId() : 0;
    m_continue->setEnabled(true);
}

QString invunitslc::cmdContinue()
{
    const qint64 unit = m_unitCode;
    if (unit == 0) {
        msg::error(QStringLiteral("No Unit defined or selected, please check"));
        return {};
    }
    const bool withTrade = setting(QStringLiteral("COSTWITHTRADE")).toBool();
    QString book;
    // A book is needed just for the menus other than procbatch in a company costing without trade.
    // No connection, no row and a null id all stop Continue here, before the hand-over is touched.
    if (!withTrade && m_menuid != kProcBatch) {
        Connection* c = Connection::get(ctx().compcn);
        const QVariant v = c ? c->scalar(QStringLiteral("SELECT id FROM mbook WHERE id_mas = %1 LIMIT 1").arg(idText(unit))) : QVariant();
        if (c && !v.isValid() && !c->lastError().isEmpty()) qWarning().noquote() << "unit selection: book read failed:" << c->lastError();
        if (!v.isValid() || v.isNull()) {
            msg::error(QStringLiteral("No book is defined for the unit ") + nameOf(unit).trimmed() +
                       QStringLiteral(": in the Book Master give a book this unit in its \"Book for Unit\" box"));
            return {};
        }
        book = v.toString().trimmed();
    }
    const int utype = utypeOf(unit);
    const UnitCase* chosen = chooseUnitCase(m_menuid, withTrade, utype);
    // Filled before the case is tested, so the unit and its name are handed on even when no screen
    // opens.
    HandOver& h = handover();
    h.unitcd21 = unit;
    h.unitname21 = nameOf(unit);
    h.bksub = QStringLiteral("PUC");
    h.autogen21 = m_autogen->isChecked() ? 1 : 0;
    h.menuid1 = m_menuid;
    // Under cost with trade no book is looked up: none is handed on, not one of an earlier unit.
    if (m_menuid != kProcBatch) h.bkcode21 = book;
    if (!chosen || !chosen->module[0]) return {};
    if (chosen->needsProcessType) {
        const int type = m_types->checkedId();
        if (type < 1) {
            msg::error(QStringLiteral("Please Select A Process type "));
            if (QAbstractButton* first = m_types->button(1)) first->setFocus();
            return {};
        }
        h.blchtype21 = type;
    }
    const QString module = QLatin1String(chosen->module);
    runScreen(module);
    // A screen opened from here may have changed the menu id.
    handover().menuid1 = m_menuid;
    return module;
}

void registerUnitSelection()
{
    // The key must match, backslashes included, the module text by which the screen is asked for.
    // The caller owns the dialog it gets.
    registerScreen(QStringLiteral("forms\\inv\\cost\\invunitslc"), [] { return std::unique_ptr<QDialog>(new invunitslc); });
}
