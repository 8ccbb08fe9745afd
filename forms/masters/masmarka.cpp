// Markas: the list with its quality filter, two orders, panel and bulk water cess, and the entry.
#include "masmarka.h"
#include "catalogue.h"
#include "connection.h"
#include "dropdownlst.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

using K = ItemField;

// The quality is the only Own column. The constructor of masmarkaadd supplies its lookup, and
// showRow() and collect() handle its value.
const QVector<ItemField> kMarkaFields = {
    {"name", "Name", K::Text, 40},
    {"id_mprd", "Product / Quality", K::Own},
    {"price", "Price", K::Number, 7, 2},
    {"priceon", "Price On", K::Upper, 1},
    {"acut", "Avg. Cut", K::Number, 3, 2},
    {"mweight", "Per Meter Weight", K::Number, 4, 3},
    {"wcessrt", "Water Cess", K::Number, 7, 2},
    {"wcessrton", "Water Cess Charge on", K::Upper, 1},
    {"grate", "Grey Rate", K::Number, 7, 2},
};

// Pairs of a list column and its label. rowChanged() reads the column at the index of the label,
// so the order here is the order in m_panel.
const char* const kMarkaPanel[][2] = {
    {"name", "Name"},       {"prdname", "Product/Quality"}, {"acut", "Avg.Cut"},
    {"price", "Price"},     {"priceon", "Price On"},        {"mweight", "Per Mtr. Weight"},
    {"wcessrt", "Water Cess"}, {"wcessrton", "Water Cess on"}, {"grate", "Grey Rate"}};

const QString kMarkaQualities = QStringLiteral("SELECT name, id FROM mprd ORDER BY name");

} // namespace

masmarka::masmarka(QWidget* parent) : ItemList(QStringLiteral("masmarka"), parent)
{
    auto* order = new QHBoxLayout;
    auto* orders = new QButtonGroup(this);
    m_byMarka = new QRadioButton(QStringLiteral("Marka Wise"), this);
    m_byMarka->setObjectName(QStringLiteral("optmarka"));
    m_byQuality = new QRadioButton(QStringLiteral("Quality/Marka Wise"), this);
    m_byQuality->setObjectName(QStringLiteral("optquality"));
    for (QRadioButton* b : {m_byMarka, m_byQuality}) {
        orders->addButton(b);
        order->addWidget(b);
    }
    // Set before the connection below, so building the screen doesn't start a change of order. It
    // agrees with the starting value false of m_qualityFirst.
    m_byMarka->setChecked(true);
    connect(m_byQuality, &QRadioButton::toggled, this, [this](bool on) { setQualityOrder(on); });
    side()->addLayout(order);

    m_useQuality = new QCheckBox(QStringLiteral("Product/Quality Wise Filter"), this);
    m_useQuality->setObjectName(QStringLiteral("chkqltfilter"));
    m_quality = entryLookup(this, QStringLiteral("lstqltfilter"), QStringLiteral("lkpmarkaqlt"), kMarkaQualities, QStringLiteral("prd"));
    auto* filter = new QFormLayout;
    filter->addRow(m_useQuality, m_quality);
    side()->addLayout(filter);

    m_panel = addLabelPanel(this, side(), kMarkaPanel, int(std::size(kMarkaPanel)));
    m_cess = addWaterCessPanel(this, side(), QStringLiteral("Update Marka Master"), [this] { bulkWaterCess(); });
    addCommand(QStringLiteral("cmdfilter"), QStringLiteral("Apply &Filter"), [this] { applyFilter(); });
}

// Keeps the quality as text for listQuery(); an empty text means no filter. Later changes of the
// tick box or lookup count only when this runs again.
void masmarka::applyFilter()
{
    m_qualityFilter = m_useQuality->isChecked() ? QString::number(lookupId(m_quality)) : QString();
    refreshList();
}

// Called by the radio button and by code. When code asks for true, setChecked() fires toggled, and
// the nested call stores the order and refreshes. Back in the outer call the order already matches
// and it returns, so the list is read once.
void masmarka::setQualityOrder(bool qualityFirst)
{
    if (qualityFirst != m_byQuality->isChecked()) (qualityFirst ? m_byQuality : m_byMarka)->setChecked(true);
    if (m_qualityFirst == qualityFirst) return;
    m_qualityFirst = qualityFirst;
    refreshList();
}

// Cuts the defined query at its first " ORDER BY " and adds the filter and one of two orders. That
// text must be present, with no WHERE before it, and the query must offer the alias m and the
// column prdname. The id comes last in both orders, so markas with equal names keep a fixed
// sequence.
QString masmarka::listQuery() const
{
    QString sql = def().listQuery;
    const qsizetype at = sql.indexOf(QStringLiteral(" ORDER BY "));
    sql.truncate(at);
    if (!m_qualityFilter.isEmpty()) sql += QStringLiteral(" WHERE m.id_mprd = %1").arg(tin(Decimal::fromString(m_qualityFilter)));
    return sql + (m_qualityFirst ? QStringLiteral(" ORDER BY prdname, m.name, m.id") : QStringLiteral(" ORDER BY m.name, prdname, m.id"));
}

void masmarka::rowChanged()
{
    const bool any = rowCount() > 0;
    for (int i = 0; i < m_panel.size(); ++i)
        m_panel[i]->setText(any ? cellText(currentValue(QString::fromLatin1(kMarkaPanel[i][0]))) : QString());
}

QString masmarka::panelText() const { return labelsText(m_panel); }

// The list is read again whatever the result, and the focus goes back to the lookup box if there
// is one. The result of the run is returned.
bool masmarka::bulkWaterCess()
{
    const bool ok = runWaterCess(def(), QStringLiteral("Marka"), m_cess);
    refreshList();
    if (lookupBox()) lookupBox()->setFocus(Qt::OtherFocusReason);
    return ok;
}

// ---- The entry --------------------------------------------------------------------------------

masmarkaadd::masmarkaadd(QWidget* parent)
    : FieldEntry(QStringLiteral("masmarkaadd"), kMarkaFields, QStringLiteral("Marka Master"), true, parent,
                 [this](const QString&) -> QWidget* {
                     return entryLookup(this, QStringLiteral("lstquality"), QStringLiteral("lkpmarkaprd"), kMarkaQualities,
                                        QStringLiteral("prd"));
                 })
{
    m_quality = findChild<dropdownlst*>(QStringLiteral("lstquality"));
    m_quality->optional = true;   // a marka may be kept without a quality
    int row = 0, col = 0, rs = 0, cs = 0;
    // Asks the grid for the row of "priceon", so the hint stays beside its box when fields are
    // added or moved. Only the row is used; the other three are outputs that the call requires.
    grid()->getItemPosition(grid()->indexOf(field(QStringLiteral("priceon"))), &row, &col, &rs, &cs);
    grid()->addWidget(new QLabel(QStringLiteral("P=Pcs, M=Meter"), this), row, 2);
    for (const char* basis : {"priceon", "wcessrton"}) {
        auto* b = static_cast<QLineEdit*>(field(QString::fromLatin1(basis)));
        connect(b, &QLineEdit::editingFinished, this, [this, b] { checkLetter(b); });
    }
}

// Serves both boxes: the price takes P or M, the water cess P, K, M or F. The box itself tells
// which set applies.
bool masmarkaadd::checkLetter(QLineEdit* b)
{
    const bool price = b == field(QStringLiteral("priceon"));
    const QString t = b->text().trimmed().toUpper();
    // The length test is needed because contains() looks for a piece of text: an empty box, or
    // "PM" typed whole, would otherwise pass.
    if (t.size() == 1 && QString::fromLatin1(price ? "PM" : "PKMF").contains(t)) return true;
    msg::error(price ? QStringLiteral("P=PCS,M=METER") : QStringLiteral("P=PCS, M=METER, K=KG., F=FOLD WISE"), master::kErrorTitle);
    // Waits until the focus change in progress is over, then returns to the box.
    QTimer::singleShot(0, b, [b] { b->setFocus(Qt::OtherFocusReason); });
    return false;
}

// Calls the base version by name, since the fillFields() of this class calls showRow() and would
// loop.
void masmarkaadd::showRow(ResultSet* r)
{
    FieldEntry::fillFields(r);
    m_quality->setSeleval(r->num(QStringLiteral("id_mprd")).toLongLong());
}

// Also undoes what fillFields() may have left from an edited marka: the quality is enabled again
// and the in-use flag is dropped. Only an add goes on to read the newest row.
void masmarkaadd::clearFields()
{
    FieldEntry::clearFields();
    m_quality->setSeleval(0);
    m_quality->setEnabled(true);
    m_inUse = false;
    if (!addmode) return;
    // A new marka starts as a copy of the newest one.
    Connection* c = companyDb();
    const QString alias = QStringLiteral("masmarkaadd_last");
    if (!c || c->query(QStringLiteral("SELECT * FROM mmarka ORDER BY id DESC LIMIT 1"), alias) < 0) return;
    // first() both moves to the row and tells whether there is one; with an empty table the fields
    // stay cleared.
    if (ResultSet* r = rs(alias); r && r->first()) showRow(r);
    unUSE(alias);
}

// Shows the row, then searches the tables of the catalogue for rows that carry this marka's id. A
// find disables the quality lookup, while the other fields stay open.
void masmarkaadd::fillFields(ResultSet* r)
{
    showRow(r);
    // A marka that any table names keeps its quality: one table with rows is enough.
    const QString id = tin(Decimal(static_cast<long long>(editedId())));
    Connection* c = companyDb();
    const Catalogue& cat = Catalogue::instance();
    for (const QString& table : cat.tables()) {
        const CatField* f = cat.field(table, QStringLiteral("id_mmarka"));
        // Skips tables that have no id_mmarka column or have it with another type.
        if (!c || !f || f->type != u'U') continue;
        const QVariant n =
            c->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(sqlIdent(table), sqlIdent(f->name.trimmed()), id));
        if (n.toLongLong() > 0) {
            m_inUse = true;
            break;
        }
    }
    m_quality->setEnabled(!m_inUse);
}

// The two letters are set after the base has collected, so the trimmed capital form is the one
// that stays: " p " goes out as "P". Each name gives both the key, PRICEON1, and in small letters
// the field, priceon.
void masmarkaadd::collect(ValueBag& bag) const
{
    FieldEntry::collect(bag);
    bag.set(QStringLiteral("ID_MPRD1"), lookupId(m_quality));
    for (const char* basis : {"PRICEON", "WCESSRTON"})
        bag.set(QLatin1String(basis) + QStringLiteral("1"),
                static_cast<QLineEdit*>(field(QString::fromLatin1(basis).toLower()))->text().trimmed().toUpper());
}

void masmarkaadd::afterAdd()
{
    // The next marka starts from the one just saved.
    load();
}
