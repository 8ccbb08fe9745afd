/*
 * Lists and edits tax categories and entry taxes. Two tables drive the category screens: one gives
 * the tax types with the inputs each opens, the other the account columns, from which the list's
 * panel, the entry's lookups and the stored values are built in loops. On the entry screen a
 * record comes in through clearFields or fillFields, applyType then opens or locks inputs to suit
 * the type, ownChecks may refuse, and collect puts the values into the bag. Each of those
 * overrides that extends a base version calls it first and then handles what the screen adds.
 */
#include "mastax.h"
#include "dropdownlst.h"
#include "itemfields.h"
#include "lbl.h"
#include "lookups.h"
#include "msg.h"
#include "resultset.h"
#include "txt.h"
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

// The position in this table is also the position in the type list, so currentIndex() can index it
// directly. Rows store the code, not the position. With T both the rates and the VAT account are
// open, with C only the rates, with F and P only the VAT account, with A and B neither.
const QVector<TaxType>& taxTypes()
{
    static const QVector<TaxType> t = {
        {QStringLiteral("VAT TAXABLE"), QStringLiteral("T"), true, true},
        {QStringLiteral("VAT TAX FREE"), QStringLiteral("F"), false, true},
        {QStringLiteral("VAT TAX PAID"), QStringLiteral("P"), false, true},
        {QStringLiteral("GST EXEMPTED"), QStringLiteral("A"), false, false},
        {QStringLiteral("GST COMPOSITION"), QStringLiteral("B"), false, false},
        {QStringLiteral("GST TAXABLE"), QStringLiteral("C"), true, false},
    };
    return t;
}

// Trims the stored code first and then compares with case: "C " gives 5, "c" gives -1. Callers
// must handle -1 before indexing taxTypes().
int taxTypeIndex(const QString& code)
{
    const QString c = code.trimmed();
    for (int i = 0; i < taxTypes().size(); ++i)
        if (taxTypes()[i].code == c) return i;
    return -1;
}

namespace {

// Fills the box straight from taxTypes() without sorting, which keeps box index and table index
// equal. Both the list's panel and the entry screen use it.
QComboBox* typeList(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("cmbftype"));
    for (const TaxType& t : taxTypes()) c->addItem(t.caption);
    return c;
}

// The account columns of a category: column, caption of the entry screen, caption of the list's
// panel, account types offered (empty: every account).
struct AccountColumn {
    const char* column;
    const char* caption;
    const char* panel;
    QList<int> atypes;
};
// The table's order is the order of the rows on both screens. Names are derived by cutting the
// first three characters: "id_masp" gives "masp", hence the boxes "txtmasp" and "lstmasp". A new
// column must therefore keep the "id_" prefix. applyType looks up "id_mast" by name and uses the
// result unchecked, so that entry has to stay.
const QVector<AccountColumn>& accountColumns()
{
    // "VAT a/c" offers "Other" accounts too: the account screen stores "Other" as 1.
    static const QVector<AccountColumn> a = {
        {"id_masp", "Purchase A/c", "Purchase A/c", {}},
        {"id_mass", "Sales A/c", "Sales A/c", {}},
        {"id_maspr", "Purchase  Return A/c", "Purchase Return A/c", {}},
        {"id_masr", "Sales Return A/c", "Sales Return A/c", {}},
        {"id_mast", "VAT a/c", "Tax A/c", {0, 1}},
        {"id_massgst", "SGST a/c", "SGST A/C", {91}},
        {"id_mascgst", "CSGT A/c", "CGST A/C", {92}},
        {"id_masigst", "IGST A/c", "IGST A/C", {93}},
    };
    return a;
}

// The purchase-or-sales mark: leaving it with anything but P or S is refused and the focus stays.
class MarkBox : public txt {
public:
    using txt::txt;
protected:
    bool valid() override
    {
        const QString m = text().trimmed();
        if (m == QLatin1String("P") || m == QLatin1String("S")) return true;
        reclaimFocus(kMarkRefusal);
        return false;
    }
};

} // namespace

// ---- The list --------------------------------------------------------------------------------

mastax::mastax(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("mastax")), parent)
{
    addDetail(QStringLiteral("Tax Description"), QStringLiteral("txtname"));
    addDetail(QStringLiteral("Short Name"), QStringLiteral("txtshrtname"));
    addDetail(QStringLiteral("Tax Rate"), QStringLiteral("txtstrate"));
    addDetail(QStringLiteral("CESS Rate"), QStringLiteral("txtscst"));
    addDetail(QStringLiteral("CST Rate"), QStringLiteral("txtcst"));
    addDetail(QStringLiteral("For Pur/Sale"), QStringLiteral("txtpursal"));
    m_type = typeList(this);
    // The panel only displays the type; rowChanged sets it.
    m_type->setEnabled(false);
    addDetailRow(QStringLiteral("Tax Type"), m_type);
    for (const AccountColumn& a : accountColumns())
        addDetail(QString::fromLatin1(a.panel), QStringLiteral("txt") + QString::fromLatin1(a.column).mid(3));
}

// Refills the panel from the highlighted row. With an empty list the texts go blank and the type
// box gets -1, so nothing of an earlier row stays on show.
void mastax::rowChanged()
{
    const bool any = rowCount() > 0;
    auto text = [&](const char* col) { return any ? cellText(currentValue(QString::fromLatin1(col))) : QString(); };
    auto number = [&](const char* col) { return any ? currentNumber(QString::fromLatin1(col)).toString(2) : QString(); };
    detail(QStringLiteral("txtname"))->setText(text("name"));
    detail(QStringLiteral("txtshrtname"))->setText(text("shrtname"));
    detail(QStringLiteral("txtstrate"))->setText(number("strate"));
    detail(QStringLiteral("txtscst"))->setText(number("scst"));
    detail(QStringLiteral("txtcst"))->setText(number("cst"));
    detail(QStringLiteral("txtpursal"))->setText(text("pursal"));
    m_type->setCurrentIndex(any ? taxTypeIndex(text("ftype")) : -1);
    for (const AccountColumn& a : accountColumns()) {
        // The list is read by the short column name, "masp" where the entry screen reads
        // "id_masp", because the panel shows text and not the id.
        const QString col = QString::fromLatin1(a.column).mid(3);
        detail(QStringLiteral("txt") + col)->setText(any ? cellText(currentValue(col)) : QString());
    }
}

// ---- The entry screen ------------------------------------------------------------------------

mastaxadd::mastaxadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("mastaxadd")), parent)
{
    setWindowTitle(QStringLiteral("Tax Master"));
    setHeading(QStringLiteral("Tax Master"));
    // The type comes first: leaving it sends the focus to the description.
    m_type = typeList(this);
    enterMovesOn(m_type);
    m_type->installEventFilter(this);
    addRow(QStringLiteral("Tax Type"), m_type);
    addRow(QStringLiteral("Tax Description"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Short Name"), textField(QStringLiteral("shrtname"), 20));
    m_rate = numberField(QStringLiteral("strate"), 2, 2);
    m_cess = numberField(QStringLiteral("scst"), 2, 2);
    addRow(QStringLiteral("Tax Rate"), m_rate);
    addRow(QStringLiteral("CESS Rate"), m_cess);
    auto* markRow = new QWidget(this);
    markRow->setObjectName(QStringLiteral("wmark"));
    // The box's "Setup" button sits beside it, in its container.
    m_mark = new MarkBox(QStringLiteral("txtpursal"), markRow);
    m_mark->setMaxLength(1);
    m_mark->setMaximumWidth(40);
    upperCaseBox(m_mark);
    // One letter fills the box: a P or S typed moves on, so the next keys go to the next box.
    connect(m_mark, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString m = t.trimmed().toUpper();
        if (m == QLatin1String("P") || m == QLatin1String("S")) focusNextPrevChild(true);
    });
    auto* h = new QHBoxLayout(markRow);
    h->setContentsMargins(0, 1, 0, 1);   // the Setup button stands a pixel above and below the box
    h->addWidget(m_mark);
    h->addSpacing(56);
    h->addWidget(new lbl(QStringLiteral("lblpsnote"), markRow, QStringLiteral("(P=Purchase, S=Sales)")));
    h->addStretch(1);
    addRow(QStringLiteral("For Pur/Sale"), markRow, QStringLiteral("lblpursal"));
    for (const AccountColumn& a : accountColumns()) {
        const QString col = QString::fromLatin1(a.column);
        // A category posts through the accounts of its side and type only: each may stay empty.
        dropdownlst* d = optionalMaster(accountLookup(this, QStringLiteral("lst") + col.mid(3), QStringLiteral("lkptax") + col.mid(3), a.atypes));
        m_accounts.append({col, d});
        addRow(QString::fromLatin1(a.caption), d, QStringLiteral("lbl") + col.mid(3));
    }
    // Connected last, because applyType needs the rate boxes and the account lookups to exist.
    // currentIndexChanged also fires when code changes the type, while activated fires only for
    // the user's choice, even of the same entry, so only that one moves the focus.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { applyType(); });
    connect(m_type, &QComboBox::activated, this, [this] {
        if (QWidget* n = nameBox()) n->setFocus(Qt::OtherFocusReason);
    });
}

mastaxadd::~mastaxadd() = default;

// Ignores case in the column name and returns null for a column that is not in accountColumns().
dropdownlst* mastaxadd::account(const QString& column) const
{
    for (const auto& [col, d] : m_accounts)
        if (col.compare(column, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

// Locks the rates and sets them to zero for a type without rates; going back to a type with rates
// opens the boxes but does not bring the old figures back. The VAT account is only locked and
// keeps its choice, which collect deals with. With no type chosen everything stays as it was.
void mastaxadd::applyType()
{
    const int i = m_type->currentIndex();
    if (i < 0) return;
    const TaxType& t = taxTypes()[i];
    for (QLineEdit* r : {m_rate, m_cess}) {
        r->setEnabled(t.rates);
        if (!t.rates) r->setText(Decimal().toString(2));
    }
    account(QStringLiteral("id_mast"))->setEnabled(t.vat);
}

void mastaxadd::chooseType(int index)
{
    m_type->setCurrentIndex(index);
    // setCurrentIndex sends no signal when the index is already current, so the type is applied
    // here in any case.
    applyType();
    if (QWidget* n = nameBox()) n->setFocus(Qt::OtherFocusReason);
}

// The Save's check of the mark: a wrong or empty mark is never stored.
bool mastaxadd::checkMark()
{
    // The box's own check belongs to leaving it, and a mark loaded from a row may never have been
    // entered or left.
    const QString m = m_mark->text().trimmed();
    if (m == QLatin1String("P") || m == QLatin1String("S")) return true;
    msg::error(kMarkRefusal, master::kErrorTitle);
    m_mark->setFocus(Qt::OtherFocusReason);
    return false;
}

bool mastaxadd::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // A message box or a pop-up taking the focus is no leaving.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (o == m_type) {
                applyType();
                QPointer<mastaxadd> self(this);
                // The focus is moved once the current focus change is over; setting it inside the
                // FocusOut event would be undone by the widget now receiving it. By then the
                // screen may be closed or gone, hence the guarded pointer and the visibility test.
                QTimer::singleShot(0, this, [self] {
                    if (self && self->isVisible())
                        if (QWidget* n = self->nameBox()) n->setFocus(Qt::OtherFocusReason);
                });
            }
        }
    }
    return MasterEntryBase::eventFilter(o, e);
}

// A new category starts as a purchase with type C: rates open, VAT account locked, no accounts
// chosen. The type box is enabled again because fillFields may have locked it for an earlier
// record.
void mastaxadd::clearFields()
{
    MasterEntryBase::clearFields();
    m_mark->setText(QStringLiteral("P"));
    m_type->setEnabled(true);
    m_type->setCurrentIndex(taxTypeIndex(QStringLiteral("C")));
    applyType();
    for (const auto& [col, d] : m_accounts) {
        d->init();
        d->setSeleval(0);
    }
}

void mastaxadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    m_mark->setText(row->text(QStringLiteral("pursal")).trimmed());
    const int t = taxTypeIndex(row->text(QStringLiteral("ftype")));
    // A stored code that is not in the table shows as the first type, since applyType and collect
    // work from the box's index.
    m_type->setCurrentIndex(t < 0 ? 0 : t);
    // A category's type cannot be changed.
    m_type->setEnabled(false);
    // Runs after the base has filled its fields, so the zero rates of a type without rates replace
    // what was loaded.
    applyType();
    for (const auto& [col, d] : m_accounts) chooseIdOrNone(d, row->num(col).toLongLong());
}

bool mastaxadd::ownChecks()
{
    return checkMark();
}

void mastaxadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    const int t = m_type->currentIndex();
    const QString code = t < 0 ? QString() : taxTypes()[t].code;
    bag.set(QStringLiteral("FTYPE1"), code);
    bag.set(QStringLiteral("PURSAL1"), m_mark->text().trimmed());
    for (const auto& [col, d] : m_accounts) {
        // A locked lookup still holds its choice. If account 12 was picked under T and the type
        // then changed to C, lookupId still gives 12, and the test below turns it into 0.
        qint64 id = lookupId(d);
        // The VAT account belongs to VAT taxable categories only.
        if (col == QLatin1String("id_mast") && code != QLatin1String("T")) id = 0;
        // The value's name is the column in capitals with a 1 added: "id_masp" goes in as
        // ID_MASP1.
        bag.set(col.toUpper() + u'1', id);
    }
    // These four values are the same for each category saved here; the entry screen has no input
    // for them.
    bag.set(QStringLiteral("CST1"), Decimal());
    bag.set(QStringLiteral("CSTLST1"), QStringLiteral("L"));
    bag.set(QStringLiteral("ID_MASO1"), 0);
    bag.set(QStringLiteral("ID_MASC1"), 0);
}

// ---- Entry taxes -----------------------------------------------------------------------------

masetax::masetax(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masetax")), parent) {}

masetaxadd::masetaxadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masetaxadd")), parent)
{
    titledWindow(this, QStringLiteral("Add/Edit Entry Tax Master"));
    setHeading(QStringLiteral("Entry Tax Master"));
    addRow(QStringLiteral("Tax Name"), textField(QStringLiteral("name"), 100));
    addRow(QStringLiteral("Tax Rate %"), numberField(QStringLiteral("rate"), 2, 2));
    m_account = accountLookup(this, QStringLiteral("lstmas"), QStringLiteral("lkpetaxmas"));
    m_account->firstRowDefault = false;   // the account last accepted here, or none
    addRow(QStringLiteral("Tax A/c"), m_account);
}

// Starts with no account chosen, so ownChecks refuses the save until one is picked.
void masetaxadd::clearFields()
{
    MasterEntryBase::clearFields();
    m_account->init();
    m_account->setSeleval(0);
}

void masetaxadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    chooseIdOrNone(m_account, row->num(QStringLiteral("id_mas")).toLongLong());
}

// Unlike the accounts of a tax category, this one is required: an id of 0 means none is chosen,
// and the save is refused with the focus put on the lookup.
bool masetaxadd::ownChecks()
{
    // The purchases post the entry tax to this account, and the list shows only taxes that have one.
    if (lookupId(m_account) != 0) return true;
    msg::error(QStringLiteral("Select Tax A/c"), def().blankTitle);
    m_account->setFocus(Qt::OtherFocusReason);
    return false;
}

void masetaxadd::collect(ValueBag& bag) const
{
    MasterEntryBase::collect(bag);
    bag.set(QStringLiteral("ID_MAS1"), lookupId(m_account));
}
