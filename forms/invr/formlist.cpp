/*
 * Lists the form numbers of one kind and opens the screens that change them. The kind is read from
 * the handover once, at construction, and kept; before another screen opens it is written back,
 * since that screen reads it in its own constructor. MasterListBase drives the work through the
 * overrides here, and the list is queried again after a delete, a generated book or a new order.
 * The end of the code ties the form screens to the paths they are opened by.
 */
#include "formlist.h"
#include "clist.h"
#include "context.h"
#include "formbookadd.h"
#include "formbooks.h"
#include "forminv.h"
#include "forminvadd.h"
#include "formlistadd.h"
#include "msg.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kMenu = QStringLiteral("formmgmt");
const QString kErrorTitle = QStringLiteral("ZAV::Error");

} // namespace

// Also used by the entry screen, so both work on the same table and key. The three column settings
// belong together: seven headings, seven widths and colnos 7, matching the first seven columns of
// listQuery().
MasterDef formListDef(bool vat47)
{
    MasterDef d;
    d.list = QStringLiteral("formlist");
    d.entry = QStringLiteral("formlistadd");
    d.menuid = kMenu;
    d.table = QStringLiteral("mcform");
    d.caption = vat47 ? QStringLiteral("VAT 47 Form No. Listing") : QStringLiteral("C Form No. Listing");
    d.heading = d.caption;
    d.listTitle = QStringLiteral("C Forms");
    d.colnos = 7;
    d.colhdng = QStringLiteral("Rec. Date,Book No,Form No,Issued Date,To,City,Rec.");
    d.colwdth = QStringLiteral("80,90,90,80,200,110,40");
    d.dup = master::DupForm::None;
    d.handField = QStringLiteral("euid21");
    d.addCode = 0;
    d.keyColumn = QStringLiteral("euid");
    d.del = master::DeleteForm::Own;
    d.nameColumn = QStringLiteral("formno");
    return d;
}

formlist::formlist(QWidget* parent) : MasterListBase(formListDef(handover().isVat47), parent), m_vat47(handover().isVat47)
{
    fitListToColumns();
    button(QStringLiteral("cmddel"))->setText(QStringLiteral("&Delete (F4)"));
    addCommand(QStringLiteral("cmdgenerate"), QStringLiteral("&Generate Book"), [this] { generateBook(); });

    auto* box = new QGroupBox(QStringLiteral("Order By"), this);
    box->setObjectName(QStringLiteral("optorder"));
    auto* v = new QVBoxLayout(box);
    m_order = new QButtonGroup(this);
    const QString captions[] = {QStringLiteral("Form No"), QStringLiteral("Book No"), QStringLiteral("Rec Date")};
    // Button ids run from 1 to 3 and are the values of orderBy(); listQuery() turns them into an
    // index by taking off 1.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(captions[i], box);
        r->setObjectName(QStringLiteral("optorder%1").arg(i + 1));
        m_order->addButton(r, i + 1);
        v->addWidget(r);
    }
    m_order->button(1)->setChecked(true);
    connect(m_order, &QButtonGroup::idClicked, this, [this](int) { refreshList(); });
    side()->addWidget(box);
    side()->addStretch(1);
}

int formlist::orderBy() const { return m_order->checkedId(); }

void formlist::setOrderBy(int order)
{
    // An unknown order number finds no button and leaves the choice as it was. Checking a button
    // in code does not emit idClicked, hence the refresh called here.
    if (QAbstractButton* b = m_order->button(order)) b->setChecked(true);
    refreshList();
}

QString formlist::listQuery() const
{
    static const QString orders[] = {QStringLiteral("f.formno"), QStringLiteral("f.bookno, f.formno"),
                                     QStringLiteral("f.recdate, f.bookno, f.formno")};
    // Form number order applies until the option group has been made.
    const int o = m_order ? m_order->checkedId() : 1;
    // The LEFT JOIN keeps forms without a party in the list. `id` and `received` follow the seven
    // shown columns and serve currentId() and the edit and delete rules.
    return QStringLiteral("SELECT %1 AS recdt, TRIM(f.bookno) AS bookno, TRIM(f.formno) AS formno, %2 AS issdt, "
                          "IFNULL(m.name, '') AS pname, IFNULL(m.city, '') AS pcity, IF(f.received = 1, 'Yes', 'No') AS rec, "
                          "f.euid AS id, f.received AS received FROM mcform f LEFT JOIN mas m ON m.id = f.id_mas "
                          "WHERE f.isform47 = %3 ORDER BY %4")
        .arg(formbooks::shownDateSql(QStringLiteral("f.recdate")), formbooks::shownDateSql(QStringLiteral("f.issuedt")),
             m_vat47 ? QStringLiteral("1") : QStringLiteral("0"), orders[qBound(1, o, 3) - 1]);
}

// A received C form is closed to editing, while a VAT 47 form stays editable after receipt.
bool formlist::editable() const
{
    return rowCount() > 0 && (m_vat47 || currentNumber(QStringLiteral("received")).toLongLong() != 1);
}

// Unlike editing, deletion is barred for a received form of either kind.
bool formlist::deletable() const
{
    return rowCount() > 0 && currentNumber(QStringLiteral("received")).toLongLong() != 1;
}

void formlist::rowChanged()
{
    button(QStringLiteral("cmdedit"))->setEnabled(editable());
    button(QStringLiteral("cmddel"))->setEnabled(deletable());
}

// Asks the same rule as the button state, so the two cannot drift apart.
bool formlist::mayEdit() { return editable(); }
bool formlist::mayDelete() { return deletable(); }

void formlist::handOverMore(bool add)
{
    HandOver& h = handover();
    h.isVat47 = m_vat47;
    h.addmode21 = add;
    // Adding hands over 0, so the id of the current row does not reach the entry screen as the
    // form to edit.
    h.euid21 = add ? 0 : currentId();
    // Lets the entry screen refresh this list after each number it adds.
    h.formName1 = this;
}

void formlist::deleteOwn()
{
    const QString no = currentValue(QStringLiteral("formno")).toString().trimmed();
    if (msg::confirm(QStringLiteral("Are you Sure to delete Form No ") + no, QStringLiteral("Confirm"), true)) {
        const formbooks::Result r = formbooks::deleteForm(currentId());
        if (!r.ok) msg::error(r.error, kErrorTitle);
    }
    // Runs after a refusal or a failed delete too, so the list shows what the table holds now.
    refreshList();
    listBox()->list1()->setFocus(Qt::OtherFocusReason);
}

void formlist::generateBook()
{
    // The add right is checked before the handover is touched or the screen opened.
    if (!getrights(ctx().usercd, kMenu, rightslv::kAdd)) return;
    handover().isVat47 = m_vat47;
    runScreen(QStringLiteral("forms\\invr\\formbookadd"));
    refreshList();
    if (isVisible()) activateWindow();
    listBox()->list1()->setFocus(Qt::OtherFocusReason);
}

// Each factory builds its screen when called, not at registration, because the constructors read
// the handover of that moment.
void registerFormBookScreens()
{
    registerScreen(QStringLiteral("forms\\invr\\formlist"), [] { return std::unique_ptr<QDialog>(new formlist); });
    registerScreen(QStringLiteral("forms\\invr\\formlistadd"), [] { return std::unique_ptr<QDialog>(new formlistadd); });
    registerScreen(QStringLiteral("forms\\invr\\formbookadd"), [] { return std::unique_ptr<QDialog>(new formbookadd); });
    registerScreen(QStringLiteral("forms\\invr\\forminv"), [] { return std::unique_ptr<QDialog>(new forminv); });
    registerScreen(QStringLiteral("forms\\invr\\forminvadd"), [] { return std::unique_ptr<QDialog>(new forminvadd); });
}
