/*
 * Builds the account entry screen, fills it from one account or leaves it blank for a new one,
 * checks what was typed and hands it to account::save(). The constructor builds the controls once;
 * load() then prepares the screen for an account, and runs again after each new account added in a
 * row. Leaving a city list or the GSTIN box copies what the city rows or the GST service know into
 * the boxes beside it. save() refuses or asks in a fixed order, gathers the values and either
 * loads the next blank account or closes. The details text of the GSTIN travels to its viewer, a
 * second small dialog at the end, through the shared handover().
 */
#include "masaccadd.h"
#include "accountrecord.h"
#include "cityrecord.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "gsttools.h"
#include "itemfields.h"
#include "lbl.h"
#include "mastpt.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "schedules.h"
#include "screens.h"
#include "sqltext.h"
#include "txt.h"
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Account Master");
const QString kBlankName = QStringLiteral("Blank Name Not Allowed");
const QString kNoSchedule = QStringLiteral("Sechdule not selected, please select a schedule");
const QString kNoGroup = QStringLiteral("A/c Group not selected, please select a A/c Group");
const QString kNoAgent = QStringLiteral("Agent not selected, please select a Agent");
const QString kNoTransport = QStringLiteral("Transport not selected, please select a Transport");
const QString kAllowText = QStringLiteral("Enter Yes/No, Yes=Allow Changes No=No Change and Exit");
const QString kNoCompanyGstin = QStringLiteral("The company's GSTIN is not set, so no party is marked out of state: set GSTIN OF COMPANY "
                                                "in Setup, Software Setup");
// The key that runScreen() is given to open the viewer of the GST details; see showGstDetail().
const QString kViewer = QStringLiteral("forms\\masters\\masacc_gstdata");

// The city lists' rows: name, district, PIN, id, state id, distance.
const QString kCitySql = QStringLiteral("SELECT name, disct, pin, id, id_mstates, kms FROM marea ORDER BY name");

// A text box whose leave a screen hears of, and may refuse: `check` gives the refusal text (the
// focus then comes back), empty accepts. A message or another window taking the focus for a
// while is no leave.
class LeaveBox : public QLineEdit {
public:
    LeaveBox(const QString& name, QWidget* parent) : QLineEdit(parent) { setObjectName(name); }
    // Asked first on a real leave. It may also start follow-up work, as the Yes/No box does, but
    // must not move the focus itself, because the focus change is still under way.
    std::function<QString()> check;
    // Runs only when check is unset or has accepted the text, and still inside the focus change.
    std::function<void()> onLeave;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        // The base class handles the event whatever follows, so the cursor and selection are put
        // right even when the leave is refused or ignored.
        QLineEdit::focusOutEvent(e);
        // Without this a message box opening over the screen would count as a leave, and the
        // refusal message below would set off the next refusal.
        if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
        const QString why = check ? check() : QString();
        if (why.isEmpty()) {
            if (onLeave) onLeave();
            return;
        }
        // The refusal waits for the event loop: a setFocus() made here would be overtaken by the
        // focus change in progress. The guarded pointer covers a box destroyed in the meantime.
        // The focus returns before the message opens, so that closing the message lands in this
        // box again.
        QPointer<LeaveBox> self(this);
        QTimer::singleShot(0, this, [self, why] {
            if (!self) return;
            self->setFocus(Qt::OtherFocusReason);
            msg::error(why);
        });
    }
};

// A date box: day/month/year, empty for no date.
QLineEdit* dateField(const QString& name, QWidget* parent)
{
    // The mask takes digits only and keeps the two slashes, so text() is not empty for an empty
    // box. Read the box through dateText(), which turns anything that is no valid date into an
    // empty string.
    auto* d = new QLineEdit(parent);
    d->setObjectName(name);
    d->setInputMask(QStringLiteral("99/99/9999"));
    typeFromFirstPosition(d);
    d->setMaximumWidth(90);
    return d;
}

// A server text that gives no valid date, an empty one included, clears the box.
void showDate(QLineEdit* box, const QString& serverText)
{
    const QDate d = c8tod(serverText.trimmed());
    box->setText(d.isValid() ? dtoc(d) : QString());
}

// Looked up at each call rather than kept, and may be null; callers test it before they query.
Connection* company() { return Connection::get(ctx().compcn); }

QString cmpstate() { return setting(QStringLiteral("cmpstate")).toText().trimmed(); }
bool costCentres() { return setting(QStringLiteral("costcenter")).toBool(); }

// One letter in either case, with blanks around it ignored: "y" passes, an empty box or "YES" does
// not.
bool isYesNo(const QString& a)
{
    const QString u = a.trimmed().toUpper();
    return u == QLatin1String("Y") || u == QLatin1String("N");
}

// The stored form of a date box, empty when the box holds no valid date; the counterpart of
// showDate().
QString dateText(const QLineEdit* box)
{
    const QDate d = ctod(box->text());
    return d.isValid() ? dtos(d) : QString();
}

} // namespace

// ---- RadioChoice --------------------------------------------------------------------------------

void RadioChoice::add(QRadioButton* b, int value)
{
    // The group is made with the first button and belongs to that button's parent, so it goes when
    // the parent goes. Until then value() gives 0 and set() does nothing.
    if (!m_group) m_group = new QButtonGroup(b->parent());
    m_group->addButton(b, value);
}

int RadioChoice::value() const
{
    // Qt answers -1 when no button is checked; callers see that as 0. A choice must therefore not
    // use 0 as the value of a button.
    const int id = m_group ? m_group->checkedId() : -1;
    return id < 0 ? 0 : id;
}

// Checks the button carrying v. A value without a button, such as 0, clears the whole choice,
// after which value() gives 0.
void RadioChoice::set(int v)
{
    if (!m_group) return;
    if (QAbstractButton* b = m_group->button(v)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while all are cleared and then restored.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) b->setChecked(false);
    m_group->setExclusive(true);
}

// ---- The screen ---------------------------------------------------------------------------------

masaccadd::masaccadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masaccadd")), parent)
{
    setWindowTitle(kTitle);
    setHeading(kTitle);
    // The largest entry screen: a narrow face keeps every panel on one screen.
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    build();
    // Narrow margins around the panels.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout()); main && main->count() > 1)
        if (QLayout* body = main->itemAt(1)->layout()) body->setContentsMargins(8, 4, 8, 4);
    // Lists as narrow as a short entry; the open list shows the long ones whole.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(14);
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
    }
    // The panels give way to the screen: the boxes shrink to their least widths before anything
    // is cut off.
    adjustSize();
    if (const QScreen* sc = screen()) {
        const QRect avail = sc->availableGeometry();
        // The width aims at 1280, or more if the contents are already wider, but stays within the
        // display unless the least width of the panels exceeds it. On a display 1366 wide with
        // contents of 1100 it is 1280; on one 1024 wide it is 1024, or the least width if that is
        // larger.
        const int w = std::max(minimumSizeHint().width(), std::min(avail.width(), std::max(width(), 1280)));
        // The panels' whole height; what the display cannot hold scrolls (fitted when shown).
        const int h = hasHeightForWidth() ? heightForWidth(w) : sizeHint().height();
        resize(w, std::min(std::max(h, height()), avail.height()));
    }
}

// Makes a text box bound to a column of the account through textField(). A width of 0 or less
// picks 200 for texts longer than 20 characters and 110 for the others.
QLineEdit* masaccadd::text(const QString& column, int len, bool upper, int width)
{
    QLineEdit* b = textField(column, len, upper);
    // Enter moves on, as Tab does: leaving "Account" fills the print name on the way.
    enterMovesOn(b);
    // A short code keeps its whole width; a long text gives up a quarter when the screen is narrow.
    const int w = width > 0 ? width : (len > 20 ? 200 : 110);
    // Only the least width is set, so the layout may widen the box. A 50-character text with width
    // 170 may shrink to 127, while a 15-character one with width 88 stays at 88 or more.
    b->setMinimumWidth(len > 20 ? w * 3 / 4 : w);
    return b;
}

// Makes a number box bound to a column. Unlike a text box it also has a greatest width, 30 above
// the least, so spare room in a panel does not stretch it.
QLineEdit* masaccadd::number(const QString& column, int digits, int decimals, int width)
{
    QLineEdit* b = numberField(column, digits, decimals);
    enterMovesOn(b);
    b->setMinimumWidth(width);
    b->setMaximumWidth(width + 30);
    return b;
}

// Makes a list fed by its own query under its own alias. The alias matters: rs(d->ialias) reads
// the rows back in cityNamed() and gstinLeft(), so two lists must not share one, even with the
// same SQL.
dropdownlst* masaccadd::lookup(const QString& name, const QString& alias, const QString& sql, const QString& kind, int width)
{
    dropdownlst* d = entryLookup(m_fields, name, alias, sql, kind);
    d->lostwidth = d->getwidth = width;
    d->setMinimumSize(width, 24);
    return d;
}


namespace {

// One panel of the field grid: its first grid column and the row its next control takes.
struct Section {
    // The columns of the panels must not overlap: the account takes 0 to 2, contact 3 to 6, credit
    // 7 to 10 and GST 11 to 14. Widening one means moving those to its right.
    int col;
    int cols;
    int row = 0;
};

} // namespace

// Creates the controls once, from the constructor, without any account data. The order of the
// put() calls is the order of the rows, since each panel counts its own rows. Controls made here
// directly, not through text(), number(), checkField() or choiceField(), have to be handled by
// name in clearFields(), fillFields() and in collectValues() or save().
void masaccadd::build()
{
    auto* allow = new LeaveBox(QStringLiteral("txtallow"), this);
    m_allow = allow;
    m_allow->setMaxLength(1);
    m_allow->setMaximumWidth(40);
    // The check doubles as the trigger. A valid answer is passed on only after the focus change
    // has ended, because allowChanges() hides this very box, moves the focus or closes the screen.
    // The answer is captured as it stood at the leave.
    allow->check = [this]() -> QString {
        const QString a = m_allow->text();
        if (!isYesNo(a)) return kAllowText;
        QTimer::singleShot(0, this, [this, a] { allowChanges(a); });
        return {};
    };
    addRow(QStringLiteral("Allow Changes Yes/No"), m_allow, QStringLiteral("lblallow"));
    m_allowCaption = findChild<QLabel*>(QStringLiteral("lblallow"));

    // One grid for every control, so that an opened list is never clipped by a panel; each
    // panel is a band of columns headed by its title.
    m_fields = new QWidget(this);
    m_fields->setObjectName(QStringLiteral("fields"));
    auto* grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    addRow(QString(), m_fields);

    // Puts a widget across the full width of a panel and moves the panel on by one row. It takes
    // any widget, which lets the "Salary A/c" tick serve as a heading of its own.
    auto title = [this, grid](Section& s, QWidget* w) {
        w->setParent(m_fields);
        w->setAutoFillBackground(true);
        w->setStyleSheet(QStringLiteral("background: #d6e4f0; font-weight: bold; padding: 1px 4px;"));
        grid->addWidget(w, s.row++, s.col, 1, s.cols);
    };
    auto heading = [this, &title](Section& s, const QString& text, const QString& name) {
        auto* l = new QLabel(text, m_fields);
        l->setObjectName(name);
        title(s, l);
    };
    // A caption and its control at `at` (0: the left pair, 2: the right pair, on the row of the
    // control before); an empty caption leaves the caption cell empty.
    auto put = [this, grid](Section& s, const QString& caption, QWidget* w, int at = 0, int span = 1) {
        // A left pair opens a new row, a right pair goes back to the row just used. "Phone 1"
        // takes row 1 of the contact panel and moves the counter to 2; "2", with at = 2, then
        // lands on row 2 - 1 = 1. A right pair thus needs a left one before it.
        const int row = at == 0 ? s.row++ : s.row - 1;
        if (!caption.isEmpty()) {
            // A long caption wraps rather than widen its panel past the screen.
            auto* l = new lbl(QStringLiteral("lbl") + w->objectName(), m_fields, caption);
            l->setWordWrap(true);
            grid->addWidget(l, row, s.col + at);
        }
        w->setParent(m_fields);
        grid->addWidget(w, row, s.col + at + 1, 1, span);
    };
    // Builds a block of radio buttons, perRow to a line, and enters each under its value in the
    // choice. The object names join the name and the value, as in optatype91.
    auto radios = [this](RadioChoice& choice, const QString& name, const QList<QPair<QString, int>>& items, int perRow = 9) {
        auto* w = new QWidget(m_fields);
        w->setObjectName(name);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(0);
        int i = 0;
        for (const auto& [caption, value] : items) {
            auto* r = new QRadioButton(caption, w);
            r->setObjectName(name + QString::number(value));
            choice.add(r, value);
            g->addWidget(r, i / perRow, i % perRow);
            ++i;
        }
        return w;
    };
    // "Activate" and its Yes and No, as one control.
    auto yesNo = [this](RadioChoice& c, const QString& name) {
        auto* w = new QWidget(m_fields);
        w->setObjectName(name);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(3);
        h->addWidget(new lbl(QStringLiteral("lbl") + name, w, QStringLiteral("Activate")));
        for (const auto& [caption, value] : {std::pair{"Yes", 1}, std::pair{"No", 2}}) {
            auto* r = new QRadioButton(QString::fromLatin1(caption), w);
            r->setObjectName(name + QString::number(value));
            c.add(r, value);
            h->addWidget(r);
        }
        h->addStretch(1);
        return w;
    };

    // Account and address.
    Section acc{0, 3};
    heading(acc, QStringLiteral("Account"), QStringLiteral("pnlaccount"));
    m_name = text(QStringLiteral("name"), 50, true, 170);
    put(acc, QStringLiteral("Account"), m_name, 0, 2);
    m_prntname = text(QStringLiteral("prntname"), 50, true, 170);
    auto* printCaption = new lbl(QStringLiteral("lbltxtprntname"), m_fields, QStringLiteral("Print Name for Invoice,Transport Copy,etc."));
    printCaption->setWordWrap(true);
    printCaption->setMaximumWidth(120);
    // This caption is placed by hand on the row that the next put() will take, as it needs a width
    // limit of its own; put() then gets an empty caption and leaves the cell alone.
    grid->addWidget(printCaption, acc.row, 0);
    put(acc, QString(), m_prntname, 0, 2);
    m_sch = lookup(QStringLiteral("lstsch"), QStringLiteral("lkpaccsch"),
                   QStringLiteral("SELECT name, id, type, schtype FROM msch ORDER BY name"), QStringLiteral("sch"), 150);
    put(acc, QStringLiteral("Schedule"), m_sch, 0, 2);
    m_agm = lookup(QStringLiteral("lstagm"), QStringLiteral("lkpaccagm"), QStringLiteral("SELECT name, id FROM magm ORDER BY name"),
                   QStringLiteral("agm"), 150);
    put(acc, QStringLiteral("A/c Group"), m_agm, 0, 2);
    m_agt = lookup(QStringLiteral("lstagt"), QStringLiteral("lkpaccagt"), QStringLiteral("SELECT name, id FROM magt ORDER BY name"),
                   QStringLiteral("agt"), 150);
    put(acc, QStringLiteral("Agent"), m_agt, 0, 2);
    m_tpt = lookup(QStringLiteral("lsttpt"), QStringLiteral("lkpacctpt"), QStringLiteral("SELECT name, id FROM mtpt ORDER BY name"),
                   QStringLiteral("tpt"), 150);
    put(acc, QStringLiteral("Transport"), m_tpt, 0, 2);
    m_add1 = text(QStringLiteral("add1"), 40, true, 170);
    put(acc, QStringLiteral("Address"), m_add1, 0, 2);
    put(acc, QString(), text(QStringLiteral("add2"), 40, true, 170), 0, 2);
    put(acc, QString(), text(QStringLiteral("add3"), 40, false, 170), 0, 2);
    m_cityText = text(QStringLiteral("city"), 30, true, 80);
    // Tab passes over the city text and goes to the list beside it, which fills the text when
    // left. A click still lets the clerk type here.
    m_cityText->setFocusPolicy(Qt::ClickFocus);
    put(acc, QStringLiteral("City"), m_cityText);
    m_city = lookup(QStringLiteral("lstcity"), QStringLiteral("lkpacccity"), kCitySql, QStringLiteral("city"), 100);
    // put() has already moved the counter on, so acc.row - 1 is the row of the city text. The
    // other controls added straight to the grid beside a caption pair use the same step back.
    grid->addWidget(m_city, acc.row - 1, 2);
    m_disct = text(QStringLiteral("disct"), 30, true, 150);
    put(acc, QStringLiteral("District"), m_disct, 0, 2);
    m_pin = text(QStringLiteral("pin"), 10, true, 90);
    put(acc, QStringLiteral("PIN"), m_pin);
    m_state = text(QStringLiteral("pstate"), 15, false, 130);
    put(acc, QStringLiteral("State"), m_state, 0, 2);
    m_kms = number(QStringLiteral("kms"), 5, 0);
    m_kms->setFocusPolicy(Qt::ClickFocus);
    put(acc, QStringLiteral("KMS"), m_kms);
    m_stationText = text(QStringLiteral("station"), 40, true, 80);
    put(acc, QStringLiteral("Station"), m_stationText);
    m_station = lookup(QStringLiteral("lststation"), QStringLiteral("lkpaccstation"), kCitySql, QStringLiteral("city"), 100);
    grid->addWidget(m_station, acc.row - 1, 2);
    QLineEdit* std = text(QStringLiteral("stdcode"), 5, false, 60);
    // Lets through up to five digits and also an empty box, since the code is optional.
    std->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), std));
    put(acc, QStringLiteral("STD"), std);

    // Contact and the second address.
    Section contact{3, 4};
    heading(contact, QStringLiteral("Contact"), QStringLiteral("pnlcontact"));
    put(contact, QStringLiteral("Phone 1"), text(QStringLiteral("phone1"), 15, true, 88));
    put(contact, QStringLiteral("2"), text(QStringLiteral("phone2"), 15, true, 88), 2);
    put(contact, QStringLiteral("3"), text(QStringLiteral("phone3"), 13, true, 88));
    put(contact, QStringLiteral("4"), text(QStringLiteral("phone4"), 13, true, 88), 2);
    put(contact, QStringLiteral("5"), text(QStringLiteral("phone5"), 13, true, 88));
    put(contact, QStringLiteral("SMS No."), number(QStringLiteral("smsno"), 10, 0, 80));
    put(contact, QStringLiteral("SMS No.2"), number(QStringLiteral("smsno2"), 10, 0, 80), 2);
    put(contact, QStringLiteral("e-mail"), text(QStringLiteral("email"), 100, false, 150), 0, 3);
    put(contact, QStringLiteral("Con Persn"), text(QStringLiteral("con_prsn"), 50, false, 150), 0, 3);
    put(contact, QStringLiteral("Reference"), text(QStringLiteral("refphno"), 50, false, 150), 0, 3);
    put(contact, QString(), text(QStringLiteral("refadd1"), 50, false, 150), 0, 3);
    put(contact, QString(), text(QStringLiteral("refadd2"), 50, false, 150), 0, 3);
    put(contact, QStringLiteral("Other No"), text(QStringLiteral("othno"), 30, false, 150), 0, 3);
    heading(contact, QStringLiteral("Address (2)"), QStringLiteral("pnladdress2"));
    put(contact, QStringLiteral("Address (2)"), text(QStringLiteral("sadd1"), 40, true, 150), 0, 3);
    put(contact, QString(), text(QStringLiteral("sadd2"), 40, true, 150), 0, 3);
    put(contact, QString(), text(QStringLiteral("sadd3"), 40, false, 150), 0, 3);
    m_scityText = text(QStringLiteral("scity"), 30, true, 95);
    put(contact, QStringLiteral("City"), m_scityText);
    m_scity = lookup(QStringLiteral("lstscity"), QStringLiteral("lkpaccscity"), kCitySql, QStringLiteral("city"), 110);
    grid->addWidget(m_scity, contact.row - 1, contact.col + 2, 1, 2);
    m_sdisct = text(QStringLiteral("sdisct"), 30, true, 95);
    put(contact, QStringLiteral("District"), m_sdisct);
    m_spin = text(QStringLiteral("spin"), 10, true, 70);
    put(contact, QStringLiteral("PIN"), m_spin, 2);
    put(contact, QStringLiteral("Phone 1"), text(QStringLiteral("sphone1"), 15, true, 88));
    put(contact, QStringLiteral("2"), text(QStringLiteral("sphone2"), 15, true, 88), 2);

    // Courier, bank, credit and outstanding; the expense heads or groups below.
    Section credit{7, 4};
    heading(credit, QStringLiteral("Credit"), QStringLiteral("pnlcredit"));
    put(credit, QStringLiteral("Courier"), text(QStringLiteral("courier"), 100, false, 150), 0, 3);
    m_courier = new QComboBox(m_fields);
    m_courier->setObjectName(QStringLiteral("cmbid_mcourier"));
    enterMovesOn(m_courier);
    put(credit, QString(), m_courier, 0, 3);
    put(credit, QStringLiteral("Bank"), text(QStringLiteral("bank"), 35, false, 150), 0, 3);
    put(credit, QStringLiteral("A/c No"), text(QStringLiteral("badd"), 40, false, 150), 0, 3);
    put(credit, QStringLiteral("IFSC"), text(QStringLiteral("ifsc"), 15, false, 88));
    put(credit, QStringLiteral("Branch"), text(QStringLiteral("branch"), 15, false, 70), 2);
    put(credit, QStringLiteral("Cr. Days"), number(QStringLiteral("crday"), 3, 0, 50));
    put(credit, QStringLiteral("Cr Limit"), number(QStringLiteral("crlimit"), 7, 2, 80));
    grid->addWidget(yesNo(m_lmtvalid, QStringLiteral("optlmtvalid")), credit.row - 1, credit.col + 2, 1, 2);
    put(credit, QStringLiteral("Cr Days Limit"), number(QStringLiteral("limitdays"), 3, 0, 50));
    grid->addWidget(yesNo(m_limitinday, QStringLiteral("optlimitinday")), credit.row - 1, credit.col + 2, 1, 2);
    put(credit, QStringLiteral("Outstanding Method"),
        radios(m_outvw, QStringLiteral("optoutvw"), {{QStringLiteral("Bill-To-Bill"), 1}, {QStringLiteral("Fifo"), 2}}), 0, 3);
    put(credit, QStringLiteral("Rate of Int."), number(QStringLiteral("intrate"), 2, 2, 50));
    put(credit, QStringLiteral("Agt Comm."), number(QStringLiteral("agtcomm"), 2, 2, 50), 2);
    put(credit, QStringLiteral("Disc % (comm)"), number(QStringLiteral("trdisc"), 2, 2, 50));
    put(credit, QStringLiteral("Disc.In.Bill"), number(QStringLiteral("invdisc"), 2, 2, 50), 2);
    put(credit, QStringLiteral("Incentive Cr Days"), number(QStringLiteral("inc_pr_day"), 2, 2, 50));
    put(credit, QStringLiteral("Turn Over Inc. %"), number(QStringLiteral("tourn_pr"), 2, 2, 50), 2);
    // This column has a field but no place in the grid. It is hidden because a child outside the
    // layout would show in the corner of the panel widget.
    QLineEdit* tptperc = number(QStringLiteral("tptperc"), 3, 2, 50);
    tptperc->setParent(m_fields);
    tptperc->hide();
    // A copy of the counter, and so is the one for the groups below: both blocks start on the same
    // row in the same place, and load() shows only one of them. Anything added to the credit panel
    // must come before these copies.
    Section heads = credit;
    m_headBox = new QLabel(QStringLiteral("Expense Heads"), m_fields);
    m_headBox->setObjectName(QStringLiteral("pnlheads"));
    title(heads, m_headBox);
    m_heads.set(0);
    m_headList = radios(m_heads, QStringLiteral("optheads"),
                        {{QStringLiteral("Fuel A/c"), 1}, {QStringLiteral("Water A/c"), 2}, {QStringLiteral("Elec. A/c"), 3},
                         {QStringLiteral("Wages A/c"), 4}, {QStringLiteral("Mfg Exp. A/c"), 5}, {QStringLiteral("Admin Exp. A/c"), 6},
                         {QStringLiteral("Colour & Chemical"), 7}, {QStringLiteral("None of Above"), 8}},
                        2);
    // Four rows, since the eight heads stand two to a line. The starting row of the ticks below
    // counts on the same four, so another line of heads means changing both numbers.
    grid->addWidget(m_headList, heads.row, credit.col, 4, credit.cols);
    Section groups = credit;
    m_groupBox = new QLabel(QStringLiteral("Expense Groups"), m_fields);
    m_groupBox->setObjectName(QStringLiteral("pnlgroups"));
    title(groups, m_groupBox);
    m_groupList = radios(m_groups, QStringLiteral("optgroups"),
                         {{QStringLiteral("Mfg. Exp. Group 1"), 1}, {QStringLiteral("Mfg. Exp. Group 2"), 2}, {QStringLiteral("None"), 3}}, 1);
    grid->addWidget(m_groupList, groups.row, credit.col, 3, credit.cols);

    // GST, VAT, income tax and the account's kind; the salary terms below.
    Section gst{11, 4};
    heading(gst, QStringLiteral("GST / Tax"), QStringLiteral("pnlgst"));
    auto* gstinBox = new LeaveBox(QStringLiteral("txtgstin"), m_fields);
    m_gstin = gstinBox;
    m_gstin->setMaxLength(15);
    m_gstin->setMinimumWidth(128);
    // Tab does not enter this box. Leaving it validates the number and may call the GST service,
    // which so happens only after the clerk has clicked into it.
    m_gstin->setFocusPolicy(Qt::ClickFocus);
    // Uses onLeave and not check, because gstinLeft() shows its own message and fetches the focus
    // back itself.
    gstinBox->onLeave = [this] { gstinLeft(); };
    put(gst, QStringLiteral("GSTIN"), m_gstin);
    auto* detail = new btn(QStringLiteral("cmdgstdetail"), m_fields, QStringLiteral("&GST Detail"));
    // Push buttons in a dialog are auto-default in Qt, so Enter in some box could otherwise press
    // this one and open the viewer.
    detail->setAutoDefault(false);
    detail->setMaximumWidth(80);
    connect(detail, &QPushButton::clicked, this, [this] { showGstDetail(); });
    grid->addWidget(detail, gst.row - 1, gst.col + 2, 1, 2);
    m_gstdate = dateField(QStringLiteral("txtgstdate"), m_fields);
    m_gstdate->setFocusPolicy(Qt::ClickFocus);
    put(gst, QStringLiteral("GSTIN Eff. Date"), m_gstdate);
    m_pan = text(QStringLiteral("pan"), 10, false, 95);
    put(gst, QStringLiteral("P.A.N."), m_pan);
    put(gst, QStringLiteral("AADHAR"), text(QStringLiteral("aadhar"), 20, false, 106), 2);
    put(gst, QStringLiteral("I.T.O."), text(QStringLiteral("ito"), 30, false, 95));
    put(gst, QStringLiteral("TIN"), text(QStringLiteral("rstno"), 30, false, 95), 2);
    put(gst, QStringLiteral("CST"), text(QStringLiteral("cstno"), 30, false, 95));
    grid->addWidget(checkField(QStringLiteral("vatdealer"), QStringLiteral("Vat Dlr")), gst.row - 1, gst.col + 2, 1, 2);
    heading(gst, QStringLiteral("For Job Worker Business"), QStringLiteral("lbljobworker"));
    put(gst, QStringLiteral("TDS Rate"), number(QStringLiteral("tdsjob"), 3, 2, 60));
    put(gst, QStringLiteral("TDS Lower Rate"), number(QStringLiteral("tdsjoblwr"), 3, 2, 60), 2);
    m_tdsdate = dateField(QStringLiteral("txttdsjobdate"), m_fields);
    put(gst, QStringLiteral("TDS Lwr Rate Date"), m_tdsdate);
    m_exptype = new QComboBox(m_fields);
    m_exptype->setObjectName(QStringLiteral("cmbexptype"));
    // The position in this list is what gets stored, counted from 1. Reordering ctx().exptypes
    // would change the meaning of accounts already saved.
    m_exptype->addItems(ctx().exptypes);
    enterMovesOn(m_exptype);
    put(gst, QStringLiteral("Expenses Type"), m_exptype, 0, 3);
    put(gst, QStringLiteral("Party Invoice Types"), choiceField(QStringLiteral("invtype"), ctx().invtypes), 0, 3);
    put(gst, QStringLiteral("For Tax A/c Only"),
        radios(m_atype, QStringLiteral("optatype"),
               {{QStringLiteral("Other"), 1}, {QStringLiteral("SGST A/c"), 91}, {QStringLiteral("CGST A/c"), 92},
                {QStringLiteral("IGST A/c"), 93}, {QStringLiteral("CESS A/c"), 94}},
               3),
        0, 3);
    put(gst, QStringLiteral("Lgr Folio's"), text(QStringLiteral("lfno"), 10, false, 70));
    grid->addWidget(text(QStringLiteral("folio_a"), 10, false, 70), gst.row - 1, gst.col + 2, 1, 2);

    m_salary = checkField(QStringLiteral("is_salary"), QStringLiteral("Salary A/c"));
    // The signal comes only when the tick changes, so load() calls salaryTicked() once more
    // itself.
    connect(m_salary, &QCheckBox::toggled, this, [this](bool on) { salaryTicked(on); });
    title(gst, m_salary);
    // The pay boxes belong to the maspay table, not to the account row. They are therefore plain
    // boxes outside the column fields, read by fillFields() and handed over in the salary part of
    // the entry by save().
    auto payNumber = [this](const char* name, int digits) {
        auto* b = new QLineEdit(m_fields);
        b->setObjectName(QString::fromLatin1(name));
        b->setAlignment(Qt::AlignRight);
        b->setMaximumWidth(90);
        numberMask(b, digits, 2);
        return b;
    };
    auto payTick = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), m_fields);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    m_basic = payNumber("txtbasic", 7);
    put(gst, QStringLiteral("Monthly Salary"), m_basic);
    m_leave = payNumber("txtleavepay", 2);
    put(gst, QStringLiteral("Leave With Pay"), m_leave, 2);
    m_sunday = payTick("chksunday", "Sunday Holiday");
    put(gst, QString(), m_sunday);
    m_resigned = payTick("chkresigned", "Resigned");
    grid->addWidget(m_resigned, gst.row - 1, gst.col + 2, 1, 2);
    m_pf = payTick("chkis_pf", "P.F. Applicable");
    put(gst, QString(), m_pf);
    m_esi = payTick("chkis_esi", "E.S.I. Applicable");
    grid->addWidget(m_esi, gst.row - 1, gst.col + 2, 1, 2);
    m_pftax = payNumber("txtpftax", 7);
    put(gst, QStringLiteral("Professional tax"), m_pftax);

    // The ticks, across the panels but the last.
    Section ticks{0, 11, std::max({acc.row, contact.row, heads.row + 4})};
    // The band spans columns 0 to 10 and starts below the longest of the three panels above it.
    // The GST panel, from column 11 on, runs down beside it.
    heading(ticks, QString(), QStringLiteral("pnlticks"));
    // Column name and caption of each tick. The names are matched again in the loop below, so
    // renaming one there needs the same change here.
    const QList<QPair<const char*, const char*>> boxes = {
        {"lock", "&Lock For Sales Bills"}, {"plock", "&Lock For Purchase"}, {"lockinc", "&Incentive Lock"},
        {"outofstat", "Out Of State"}, {"gstcomp", "Registerd Under Composition"},
        {"gstreverse", "Purchase Under Reverse Charge"}, {"ecomm", "E-Commerce A/c"}, {"inactive", "In Active A/c"},
        {"shipac", "Shipipng &Consignee A/c"}, {"ismillac", "&Yarn Mill  A/c"}, {"isfolding", "Is Folding Unit A/c"},
        {"agtbill", "Bill Dispatch to Agent"}, {"ignoretpt", "Don't Print Transport Copy"},
        {"iginins", "Ignore In Insurance Sheet"}, {"iglgrprn", "IGNORE LEDGER A/C PRINTING"},
        {"ig_sms", "Dont's Send SMS to This Party"}, {"isseplr", "Seprate L.R. for Each Bale"},
        {"ispackdtl", "Print Packing Slip Details in Bill"}, {"feltac", "Is Felt A/c"}};
    auto* tickBox = new QWidget(m_fields);
    tickBox->setObjectName(QStringLiteral("ticks"));
    auto* tickLay = new QGridLayout(tickBox);
    tickLay->setContentsMargins(0, 0, 0, 0);
    tickLay->setVerticalSpacing(0);
    int n = 0;
    for (const auto& [column, caption] : boxes) {
        QCheckBox* c = checkField(QString::fromLatin1(column), QString::fromLatin1(caption));
        c->setParent(tickBox);
        tickLay->addWidget(c, n / 4, n % 4);
        ++n;
        const QString col = QString::fromLatin1(column);
        // These two are shown but cannot be changed. Enabling m_fields later does not undo this,
        // as Qt keeps a child disabled that was disabled on its own.
        if (col == QLatin1String("isseplr") || col == QLatin1String("ispackdtl")) c->setEnabled(false);
        if (col == QLatin1String("outofstat")) m_outofstat = c;
        if (col == QLatin1String("feltac")) m_felt = c;
    }
    grid->addWidget(tickBox, ticks.row, 0, 5, 11);
    // The row below the ticks takes up spare height, so the rows of controls stay close together.
    grid->setRowStretch(ticks.row + 5, 1);

    m_city->onLeave = [this] { cityLeft(); };
    m_scity->onLeave = [this] { secondCityLeft(); };
    m_station->onLeave = [this] { stationLeft(); };
    // Only an empty print name is filled. One typed by the clerk survives a later change of the
    // account name.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (m_prntname->text().trimmed().isEmpty()) m_prntname->setText(m_name->text());
    });
}

// ---- Loading ------------------------------------------------------------------------------------

void masaccadd::clearFields()
{
    MasterEntryBase::clearFields();
    // 0 means that the account stores no such row; load() passes these ids to the four lists when
    // an account is edited.
    m_rowSch = m_rowAgm = m_rowAgt = m_rowTpt = 0;
    m_gstin->clear();
    m_gstdate->clear();
    m_tdsdate->clear();
    m_exptype->setCurrentIndex(-1);
    m_atype.set(1);
    m_lmtvalid.set(0);
    m_limitinday.set(0);
    // A new account starts with Fifo and, two lines below, with the expense group "None".
    m_outvw.set(2);
    m_heads.set(0);
    m_groups.set(3);
    for (QLineEdit* b : {m_basic, m_leave, m_pftax}) b->setText(Decimal().toString(2));
    for (QCheckBox* c : {m_sunday, m_resigned, m_pf, m_esi}) c->setChecked(false);
    // The couriers, read afresh: an empty first entry for none.
    m_courier->clear();
    m_courier->addItem(QString(), 0);
    const QString alias = QStringLiteral("lkpacccourier");
    // Without a connection, or when the query fails, the list keeps just its empty entry and the
    // account can still be entered. A negative result is a failure; rows of a result set count
    // from 1.
    if (Connection* c = company(); c && c->query(QStringLiteral("SELECT name, id FROM mcourier ORDER BY name"), alias) >= 0) {
        ResultSet* r = rs(alias);
        for (int i = 1; i <= r->rowCount(); ++i)
            m_courier->addItem(r->valueAt(i, QStringLiteral("name")).toString().trimmed(), r->valueAt(i, QStringLiteral("id")).toLongLong());
    }
    unUSE(alias);
    m_courier->setCurrentIndex(0);
}

// Shows the stored account in the controls that the base does not fill, then reads the GST details
// and the pay terms from their own tables. The four main lists are not set here; their ids are
// kept for load().
void masaccadd::fillFields(ResultSet* r)
{
    MasterEntryBase::fillFields(r);
    auto whole = [r](const char* c) { return int(r->num(QLatin1String(c)).toLongLong()); };
    // An account stored without a print name shows its own name there, and a save then stores it.
    if (m_prntname->text().trimmed().isEmpty()) m_prntname->setText(m_name->text());
    m_gstin->setText(r->text(QStringLiteral("gstin")).trimmed());
    showDate(m_gstdate, r->text(QStringLiteral("gstdate")));
    showDate(m_tdsdate, r->text(QStringLiteral("tdsjobdate")));
    const int exp = whole("exptype");
    // Stored numbers count from 1 and the list from 0: a stored 3 selects index 2. A 0 or a number
    // past the end selects nothing, which collectValues() turns back into 0.
    m_exptype->setCurrentIndex(exp >= 1 && exp <= m_exptype->count() ? exp - 1 : -1);
    m_atype.set(account::taxAccountCode(whole("atype")));
    m_lmtvalid.set(whole("lmtvalid") == 1 ? 1 : 0);
    m_limitinday.set(whole("limitinday") == 1 ? 1 : 0);
    // Any stored value but 1 shows as Fifo, whose button is 2. collectValues() writes Fifo as 0,
    // so the stored value and the button's value differ here.
    m_outvw.set(whole("outvw") == 1 ? 1 : 2);
    // One column, costacs, feeds both blocks. Which of them is written back depends on
    // costCentres() at the save.
    m_heads.set(account::costHeadShown(whole("costacs"), true));
    m_groups.set(account::costHeadShown(whole("costacs"), false));
    const int courier = m_courier->findData(r->num(QStringLiteral("id_mcourier")).toLongLong());
    // A courier deleted since falls back to the empty first entry, and the next save then stores 0
    // for it.
    m_courier->setCurrentIndex(courier < 0 ? 0 : courier);
    m_rowSch = r->integer(QStringLiteral("id_msch"));
    m_rowAgm = r->integer(QStringLiteral("id_magm"));
    m_rowAgt = r->integer(QStringLiteral("id_magt"));
    m_rowTpt = r->integer(QStringLiteral("id_mtpt"));

    const qint64 id = r->integer(QStringLiteral("id"));
    Connection* c = company();
    if (!c) return;
    // Kept for the "GST Detail" button. m_fetched stays false, so a save does not write this text
    // back.
    m_gstData = c->scalar(QStringLiteral("SELECT gstdata FROM masgst WHERE id = %1").arg(QString::number(id))).toString();
    const QString pay = QStringLiteral("accpay");
    // Pay terms are read for salary accounts only. If there is no row, the boxes keep the zeros
    // from clearFields().
    if (r->logical(QStringLiteral("is_salary")) &&
        c->query(QStringLiteral("SELECT * FROM maspay WHERE id_mas = %1 ORDER BY id LIMIT 1").arg(QString::number(id)), pay) >= 0)
        if (ResultSet* p = rs(pay); p->rowCount() > 0 && p->first()) {
            m_basic->setText(p->num(QStringLiteral("basic")).toString(2));
            m_leave->setText(p->num(QStringLiteral("leavepay")).toString(2));
            m_pftax->setText(p->num(QStringLiteral("pftax")).toString(2));
            m_sunday->setChecked(p->logical(QStringLiteral("sunday")));
            m_resigned->setChecked(p->logical(QStringLiteral("resigned")));
            m_pf->setChecked(p->logical(QStringLiteral("is_pf")));
            m_esi->setChecked(p->logical(QStringLiteral("is_esi")));
        }
    unUSE(pay);
}

// Looks for a city by name in the rows of the given list, ignoring case and outer blanks, so "pune
// " finds "PUNE". Of several cities with one name the first row counts. An empty name, no match or
// a list without rows gives an invalid QVariant.
QVariant masaccadd::cityNamed(dropdownlst* d, const QString& name) const
{
    ResultSet* r = rs(d->ialias);
    const QString want = name.trimmed().toUpper();
    for (int i = 1; r && !want.isEmpty() && i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("name")).toString().trimmed().toUpper() == want) return r->valueAt(i, QStringLiteral("id"));
    return {};
}

// Selects the city of that name, or none by id 0. The result is false for an empty name too, so a
// caller that reports a missing city must test for that first, as load() does for the station.
bool masaccadd::selectCityNamed(dropdownlst* d, const QString& name) const
{
    const QVariant id = cityNamed(d, name);
    d->setSeleval(id.isValid() ? id : QVariant(0));
    return id.isValid();
}

// Prepares the screen for one account, new or edited, after the base has loaded it. save() calls
// it again for the next account of a row, so whatever must not carry over has to be reset on this
// path.
void masaccadd::load()
{
    // Both are emptied before the base loads, since fillFields() puts the stored details of an
    // edited account into m_gstData.
    m_fetched = false;
    m_gstData.clear();
    MasterEntryBase::load();
    // save() refuses a new account whose schedule list was not entered since this point, and
    // likewise the other three for a party. Even a choice kept from the last account must thus be
    // visited again.
    for (dropdownlst* d : {m_sch, m_agm, m_agt, m_tpt}) d->focusgained = false;
    // A felt finisher marks its felt accounts here: the felt screens list only those.
    m_felt->setVisible(ctx().busstype == 4);
    m_felt->setEnabled(ctx().busstype == 4);
    // With "Y" already there, one Enter or Tab opens an edited account for changes. A new account
    // is not asked and its fields are open at once.
    m_allow->setText(QStringLiteral("Y"));
    m_allow->setVisible(!addmode);
    if (m_allowCaption) m_allowCaption->setVisible(!addmode);
    m_fields->setEnabled(addmode);
    const bool centres = costCentres();
    for (QWidget* w : {static_cast<QWidget*>(m_headBox), m_headList}) w->setVisible(centres);
    for (QWidget* w : {static_cast<QWidget*>(m_groupBox), m_groupList}) w->setVisible(!centres);

    // The first new account's lists show nothing until a row is chosen (not a row the list
    // remembers from elsewhere); the next one in a row keeps what was chosen for the last.
    for (const auto& [list, stored] : {std::pair{m_sch, m_rowSch}, std::pair{m_agm, m_rowAgm}, std::pair{m_agt, m_rowAgt},
                                       std::pair{m_tpt, m_rowTpt}}) {
        // An edit shows what the account stores: none when it stores none or a row gone since.
        if (!addmode) chooseIdOrNone(list, stored);
        else if (!m_addedInRow) list->chooseNone();
    }
    // The city lists are matched by the name in the text boxes, so this must follow the filling of
    // those boxes.
    selectCityNamed(m_city, m_cityText->text());
    selectCityNamed(m_scity, m_scityText->text());
    const QString station = m_stationText->text().trimmed();
    if (!selectCityNamed(m_station, station) && !station.isEmpty())
        msg::error(QStringLiteral("Station:") + station + QStringLiteral(" Not Found in City Master"));
    // Called in any case: when the tick stayed as it was, no signal came and the pay boxes could
    // keep the lock of the account before.
    salaryTicked(m_salary->isChecked());
    if (addmode) m_name->setFocus(Qt::OtherFocusReason);
    else m_allow->setFocus(Qt::OtherFocusReason);
}

// Acts on the answer to "Allow Changes": N closes the screen, Y opens the fields. Only another
// answer gives false, and the question then stays with the focus in its box.
bool masaccadd::allowChanges(const QString& answer)
{
    const QString a = answer.trimmed().toUpper();
    if (a == QLatin1String("N")) {
        QDialog::reject();   // "No Change and Exit": the clerk said so, nothing to ask
        return true;
    }
    if (a != QLatin1String("Y")) {
        msg::error(kAllowText);
        m_allow->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_allow->hide();
    if (m_allowCaption) m_allowCaption->hide();
    // The fields are enabled before the name gets the focus, because a disabled widget cannot take
    // it.
    m_fields->setEnabled(true);
    m_name->setFocus(Qt::OtherFocusReason);
    return true;
}

// Opens or locks the pay terms that only a salary account has. Unticking also sets them to zero at
// once, and ticking again does not bring the old figures back.
void masaccadd::salaryTicked(bool on)
{
    if (!on) {
        m_basic->setText(Decimal().toString(2));
        m_leave->setText(Decimal().toString(2));
        m_sunday->setChecked(false);
        m_resigned->setChecked(false);
    }
    m_basic->setReadOnly(!on);
    m_leave->setReadOnly(!on);
    m_sunday->setEnabled(on);
    m_resigned->setEnabled(on);
}

// ---- Cities and the GSTIN -----------------------------------------------------------------------

void masaccadd::cityLeft()
{
    const CityFill f = cityFill(lookupId(m_city));
    // With no city found for the chosen id the boxes stay as they are, so a list left empty does
    // not wipe a typed address.
    if (!f.found) return;
    m_cityText->setText(f.name);
    m_disct->setText(f.disct);
    m_pin->setText(f.pin);
    m_kms->setText(QString::number(f.kms));
    // A new account's station follows the city each time. On an edit only an empty station is
    // filled, so a station that differs from the city is kept.
    if (m_stationText->text().trimmed().isEmpty() || addmode) {
        m_stationText->setText(f.name);
        m_station->setSeleval(f.id);
    }
    m_state->setText(f.stateName);
    // The city's state never unticks "Out Of State".
    if (f.outOfState) m_outofstat->setChecked(true);
}

// The second address takes name, district and PIN only; state, distance and station belong to the
// first.
void masaccadd::secondCityLeft()
{
    const CityFill f = cityFill(lookupId(m_scity));
    if (!f.found) return;
    m_scityText->setText(f.name);
    m_sdisct->setText(f.disct);
    m_spin->setText(f.pin);
}

void masaccadd::stationLeft()
{
    const CityFill f = cityFill(lookupId(m_station));
    if (f.found) m_stationText->setText(f.name);
}

// Checks the GSTIN just left, asks the GST service about it and spreads the answer. On an edit the
// state comes from the number itself; on a new account the city is looked up by the PIN the
// service gave. Each way out must reset m_inGstin, or later leaves would be ignored.
void masaccadd::gstinLeft()
{
    // The service's wait serves events; a focus moving through the box meanwhile starts no
    // second leave.
    if (m_inGstin) return;
    m_inGstin = true;
    // Details fetched for an earlier number no longer count, so a failed search here cannot make
    // save() store them under this one.
    m_fetched = false;
    QString gstin = m_gstin->text().trimmed();
    QString pin;
    if (!gstin.isEmpty() && !ValidateGstin(gstin).startsWith(QLatin1String("OK:"))) {
        // A refused number keeps the box (once the focus change is over) and gives no PAN.
        msg::error(kGstinError, master::kErrorTitle);
        QTimer::singleShot(0, m_gstin, [box = m_gstin] { box->setFocus(Qt::OtherFocusReason); });
        m_gstin->setFocus(Qt::OtherFocusReason);
        m_inGstin = false;
        return;
    }
    // Only an empty number can still fail at this point, as a typed one has returned above. The
    // focus is not called back for it, and the code runs on to the PAN below.
    if (!ValidateGstin(gstin).startsWith(QLatin1String("OK:"))) {
        msg::error(kGstinError, master::kErrorTitle);
    } else {
        const GstReply reply = SearchGSTIN(gstin);
        const GstTaxpayer t = reply.ok ? parseTaxpayer(reply.text) : GstTaxpayer();
        // A reply about another GSTIN is no answer to this one.
        if (t.ok && t.gstin.trimmed().compare(gstin, Qt::CaseInsensitive) == 0) {
            m_gstData = t.detailsText();
            // Set only for a matching reply. It decides three things: whether the viewer opens
            // below, whether a new account looks for its city, and whether save() hands the
            // details on.
            m_fetched = true;
            gstin = t.gstin.trimmed();
            m_gstin->setText(gstin);
            pin = t.pin.trimmed();
        }
    }
    if (!addmode) {
        if (gstin.size() == 15) {
            const account::GstinState st = account::stateOfGstin(gstin);
            // Two separate outcomes: ok without found means that the lookup worked but knows no
            // such state, which is reported. When ok is false nothing is said or changed here.
            if (st.ok && !st.found) {
                msg::error(kWrongStateCode);
            } else if (st.found) {
                // Unlike the city, the GSTIN sets the tick both ways: with company state 24, a
                // number of state 27 ticks "Out Of State" and one of state 24 unticks it. Without
                // a company state there is nothing to compare with, and the tick stays.
                if (!cmpstate().isEmpty()) m_outofstat->setChecked(st.code != cmpstate());
                if (const qint64 city = lookupId(m_city); city > 0) account::giveCityState(city, st.id);
                m_state->setText(st.name);
            }
        }
    } else if (m_fetched && !pin.isEmpty()) {
        // The first city of the list with this PIN is taken, though several may share it.
        // cityLeft() is then called directly, so that the name, district, state and station follow
        // the selection.
        ResultSet* r = rs(m_city->ialias);
        for (int i = 1; r && i <= r->rowCount(); ++i)
            if (r->valueAt(i, QStringLiteral("pin")).toString().trimmed() == pin) {
                m_city->setSeleval(r->valueAt(i, QStringLiteral("id")));
                cityLeft();
                break;
            }
    }
    // The PAN box is replaced after each leave that was not refused, including a PAN typed by
    // hand.
    m_pan->setText(account::panOfGstin(gstin));
    // The viewer opens while m_inGstin is still set, so the focus changes it causes cannot start
    // this method again.
    if (m_fetched) showGstDetail();
    m_inGstin = false;
}

// Used by the button and by gstinLeft(). The text must be in handover() before the screen is run,
// because the viewer reads it in its constructor.
void masaccadd::showGstDetail()
{
    handover().Gstdata1 = m_gstData;
    runScreen(kViewer);
    focusFirstAddressLine();
}

void masaccadd::focusFirstAddressLine()
{
    if (m_add1->isEnabled()) m_add1->setFocus(Qt::OtherFocusReason);
}

// ---- Save ---------------------------------------------------------------------------------------

void masaccadd::stop(const QString& message, QWidget* focus)
{
    msg::error(message, master::kErrorTitle);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
}

// Adds to the base's column values those that the base does not hold or that are stored
// differently from how they are shown. Lists without a choice give the id 0, dates that are not
// valid an empty text.
QVariantMap masaccadd::collectValues() const
{
    QVariantMap v = fieldValues();
    v.insert(QStringLiteral("id_msch"), lookupId(m_sch));
    v.insert(QStringLiteral("id_magm"), lookupId(m_agm));
    v.insert(QStringLiteral("id_magt"), lookupId(m_agt));
    v.insert(QStringLiteral("id_mtpt"), lookupId(m_tpt));
    v.insert(QStringLiteral("gstin"), m_gstin->text().trimmed());
    v.insert(QStringLiteral("gstdate"), dateText(m_gstdate));
    v.insert(QStringLiteral("tdsjobdate"), dateText(m_tdsdate));
    v.insert(QStringLiteral("atype"), m_atype.value());
    // "No" (2) and no button at all (0) are both stored as 0. When the account is read again, a 0
    // shows neither button checked.
    v.insert(QStringLiteral("lmtvalid"), m_lmtvalid.value() == 1 ? 1 : 0);
    v.insert(QStringLiteral("limitinday"), m_limitinday.value() == 1 ? 1 : 0);
    v.insert(QStringLiteral("outvw"), m_outvw.value() == 1 ? 1 : 0);
    // Only the block the clerk could see is stored; the value of the hidden one is dropped.
    v.insert(QStringLiteral("costacs"), costCentres() ? m_heads.value() : m_groups.value());
    // No selection is index -1 and so becomes 0, which fillFields() shows as no selection again.
    v.insert(QStringLiteral("exptype"), m_exptype->currentIndex() + 1);
    v.insert(QStringLiteral("id_mcourier"), m_courier->currentData().toLongLong());
    return v;
}

// Checks first, questions next, writing last, so that nothing is stored until every refusal has
// had its chance. False leaves the screen open with the entries untouched.
bool masaccadd::save()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        stop(kBlankName, m_name);
        return false;
    }
    // For a new account a schedule must have been picked on purpose: the list was entered and has
    // an id. An edit skips this test.
    if (addmode && (!m_sch->focusgained || lookupId(m_sch) == 0)) {
        stop(kNoSchedule, m_sch);
        return false;
    }
    const qint64 sch = lookupId(m_sch);
    const bool party = isPartySch(sch);
    // For a party the group, agent and transport lists must have been entered on a new account,
    // but may be left empty. A text in one of them must match a row; otherwise the save stops at
    // that list. Other accounts skip these checks.
    if (party) {
        // A typed name that matches no row of the list is no choice, however the list was filled.
        for (const auto& [list, message] : {std::pair{m_agm, kNoGroup}, std::pair{m_agt, kNoAgent}, std::pair{m_tpt, kNoTransport}})
            if ((addmode && !list->focusgained)
                || (!list->text1()->text().trimmed().isEmpty() && (list->currentRecord() == 0 || lookupId(list) == 0))) {
                stop(message, list);
                return false;
            }
    }
    const QString gstin = m_gstin->text().trimmed();
    // The form of the number is tested again for a party, because the save can be reached without
    // leaving the box in the usual way. An empty GSTIN is allowed.
    if (party && !gstin.isEmpty() && !ValidateGstin(gstin).startsWith(QLatin1String("OK:"))) {
        stop(kGstinError, m_gstin);
        return false;
    }
    // A city typed that the list does not hold would be stored as no city at all.
    if (const QString typedCity = m_city->text1()->text().trimmed();
        !typedCity.isEmpty() && rs(m_city->ialias) && !cityNamed(m_city, typedCity).isValid()) {
        stop(QStringLiteral("City ") + typedCity + QStringLiteral(" is not in the City Master: choose one of the list, or add it by F2"), m_city);
        return false;
    }
    // A warning only: the save goes on.
    if (party && cmpstate().isEmpty()) msg::warning(kNoCompanyGstin, master::kErrorTitle);

    Connection* c = company();
    if (!c) {
        msg::serverError(QStringLiteral("no company connection"));
        return false;
    }
    // A new account has no id yet and uses 0, which also serves the GSTIN query below.
    const qint64 id = addmode ? 0 : editedId();
    // The duplicate questions compare the values as they will be stored.
    const QString head = c->scalar(QStringLiteral("SELECT type FROM msch WHERE id = %1").arg(QString::number(sch))).toString().trimmed().toUpper();
    // For schedules of type C or D the name is compared with an empty city, for the others with
    // the text of the city box.
    const QString city = head == u"C" || head == u"D" ? QString() : m_cityText->text().trimmed();
    auto ask = [](const QString& text) { return msg::confirm(text, master::kDuplicateTitle, true); };
    if (addmode) {
        // Below 0 the query failed, 0 means no such account, and above 0 it is the id of an
        // account with the same name and city. The clerk may add the duplicate all the same;
        // answering no returns to the name.
        const qint64 same = account::idOfNameAndCity(name, city);
        if (same < 0) {
            msg::serverError(c->lastError());
            return false;
        }
        if (same > 0 && !ask(name + u' ' + city + master::kAlreadyExists)) {
            m_name->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Asked on new accounts and on edits. The id <> condition keeps an edited account from being
    // reported as its own duplicate. Of several matches only the first by name is shown.
    if (!gstin.isEmpty()) {
        const QString alias = QStringLiteral("accgstindup");
        if (c->query(QStringLiteral("SELECT name, city FROM mas WHERE TRIM(gstin) = %1 AND id <> %2 ORDER BY name LIMIT 1")
                         .arg(sqlq(gstin), QString::number(id)),
                     alias) < 0) {
            msg::serverError(c->lastError());
            return false;
        }
        ResultSet* r = rs(alias);
        const bool found = r->rowCount() > 0 && r->first();
        // The name and city are copied out before unUSE() releases the rows they come from.
        const QString other = found ? r->text(QStringLiteral("name")).trimmed() + u' ' + r->text(QStringLiteral("city")).trimmed() : QString();
        unUSE(alias);
        if (found && !ask(QStringLiteral("GSTIN:") + gstin + QStringLiteral(" already exists with a/c ") + other)) return false;
    }

    AccountEntry e;
    e.id = id;
    e.values = collectValues();
    // The id comes from the list, while the stored name comes from the city text box; the two are
    // passed on separately.
    e.cityId = lookupId(m_city);
    // Details that were merely read from the table are not passed, so an edit without a new search
    // hands over no details text.
    if (m_fetched) e.gstData = m_gstData;
    // The pay terms go along for any account, ticked as salary or not; salaryTicked() has already
    // zeroed the figures that do not apply.
    e.salary.basic = Decimal::fromString(m_basic->text().trimmed());
    e.salary.leavepay = Decimal::fromString(m_leave->text().trimmed());
    e.salary.pftax = Decimal::fromString(m_pftax->text().trimmed());
    e.salary.sunday = m_sunday->isChecked();
    e.salary.resigned = m_resigned->isChecked();
    e.salary.isPf = m_pf->isChecked();
    e.salary.isEsi = m_esi->isChecked();
    const AccountSaveResult r = account::save(e);
    if (!r.ok) return false;

    // Leaves the id of the saved account where the screen that opened this one can pick it up.
    handover().code21 = r.id;
    m_fetched = false;
    // New accounts entered from the master follow one another without closing. m_addedInRow has to
    // be set before load(), which reads it to keep the schedule, group, agent and transport of the
    // last account. In the other cases the screen closes.
    if (frmmaster && addmode) {
        m_addedInRow = true;
        load();
    } else {
        accept();
    }
    return true;
}

// ---- The viewer ---------------------------------------------------------------------------------

masacc_gstdata::masacc_gstdata(QWidget* parent) : QDialog(parent), m_text(handover().Gstdata1)
{
    setObjectName(QStringLiteral("masacc_gstdata"));
}

// Replaces the dialog's own loop: this window itself is not shown, the text viewer takes its
// place. The result is Accepted however the viewer was closed.
int masacc_gstdata::exec()
{
    msg::viewTextOf(m_text, kGstDetailTitle);
    return QDialog::Accepted;
}
