// The product list: group and quality filters, the read-only panel, the bulk water cess, the
// product list workbook, the HTML price list and the two-up price list workbook.
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "itemmasters.h"
#include "masprd.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "sqltext.h"
#include "tempfiles.h"
#include "xmlobj.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace {

// The position in this table ties everything together: the constructor creates one label per entry
// in this order, and rowChanged finds the column for label i at entry i. The column name also
// becomes part of the label's object name.
const char* const kPrdPanel[][2] = {
    {"name", "Name"}, {"cmpname", "Make"}, {"grpname", "Group"}, {"icode", "Product Code"}, {"pack", "Design / Caption"},
    {"strppk", "Unit Factor"}, {"mrp", "MRP for Bar Code"}, {"cut", "Cut"}, {"price", "Price"}, {"priceon", "Price On"},
    {"ignorecut", "Ignore Cut"}, {"fressec", "Fress/Second"}, {"isfall", "Saree Fall"}, {"pcsdoz", "Pcs In Panna(width)"},
    {"fallcut", "Fall Cut ( Length)"}, {"issaree", "Saree"}, {"islessmtr", "Less Fold % Y/N"}, {"lessmtr", "Less Fold %"},
    {"contname", "Folding Cont."}, {"dozmeter", "Dozen Meter"}, {"ewbuqc", "UQC for E-way Bill"}, {"gyqlt", "Quality"},
    {"stcname", "Tax Type"}, {"wcessrt", "Water Cess"}, {"wcessrton", "Water Cess Charge on"}, {"location", "Location"},
    {"stkon", "Trading Stock On"}, {"comm", "Trading Sales Comm"}, {"acut", "Average Cut"}, {"mweight", "Per Meter Weight"}};

// Entry i stands for kind i + 1, the button ids used by the filter.
const char* const kPrdKinds[] = {"Fabric Sales Quality", "Grey (for Grey Manufacturer)", "Yarn"};
// Both price lists read into this one alias, so each must release it when it is done.
const QString kPriceAlias = QStringLiteral("MasPrdPriceList");
const QString kNoRows = QStringLiteral("No transaction to print");

QString kindText(long long k)
{
    // Anything other than 2 or 3 reads as fabric, including 0, in line with the filter, which
    // counts 0 as kind 1.
    return k == 2 ? QStringLiteral("GREY") : k == 3 ? QStringLiteral("YARN") : QStringLiteral("FABRIC QUALITY");
}

// The workbook settings of this screen's two workbooks, and their column headings and widths.
void startWorkbook(xmlobj& rep, const QStringList& headings, const QList<int>& widths)
{
    // The headings decide the number of columns, and widths must hold at least as many entries
    // because both are read with the same index.
    rep.nocolums = int(headings.size());
    rep.colhdngrows = 1;
    rep.pagelmt = 52;
    rep.sh = 6;
    rep.ar = 6;
    rep.pml = Decimal::fromString(u"0.25");
    rep.pgorient = QStringLiteral("Portrait");
    rep.autofitcols = true;
    rep.pg_varclear();
    rep.hdng = QStringLiteral("Product List");
    for (int i = 0; i < headings.size(); ++i) {
        // Column numbers are written from 1 here, while the heading list on the next line counts
        // from 0.
        rep.colidx.append({QString::number(i + 1), QString::number(widths[i])});
        rep.colhdng1[i] = headings[i];
    }
    // Comes last because it starts the page from the settings and headings above.
    rep.pg_head();
}

bool finish(xmlobj& rep, QString* file)
{
    const bool ok = rep.xmlshow();
    // The caller's name is emptied on failure, so an old path cannot pass for a new workbook; a
    // null pointer means the caller does not want the name.
    if (file) *file = ok ? rep.XMLNAME : QString();
    return ok;
}

// The parts of the HTML price list: a plain style block, the company and "Price List", and the
// items under their groups.
QString loadstyle()
{
    return QStringLiteral(
        "<style>\rbody { font-family: Arial, sans-serif; font-size: 10pt; }\r"
        "h1 { font-size: 14pt; margin: 0; } h2 { font-size: 12pt; margin: 0 0 8px 0; }\r"
        "h3 { font-size: 11pt; margin: 12px 0 2px 0; border-bottom: 1px solid #444; }\r"
        "table { border-collapse: collapse; } td { padding: 1px 8px; } td.n { text-align: right; }\r</style>\r");
}

QString headbp()
{
    // Escaping makes characters such as < or & in the company name appear as text and not act as
    // markup.
    return QStringLiteral("<h1>%1</h1>\r<h2>Price List</h2>\r").arg(ctx().compname.trimmed().toHtmlEscaped());
}

// Expects rows sorted by group, because a new heading and table start whenever the group differs
// from the row before. Rows of groups A, A, B give two tables; unsorted rows A, B, A would give
// three.
QString itemHtml(ResultSet* set)
{
    QString out;
    QString group;
    bool open = false;
    for (set->first(); !set->eof(); set->skip()) {
        const QString g = set->text(QStringLiteral("grpname")).trimmed();
        // The open flag covers the first row: a blank group name equals the initial empty string
        // and would otherwise get no table.
        if (!open || g != group) {
            if (open) out += QStringLiteral("</table>\r");
            out += QStringLiteral("<h3>%1</h3>\r<table>\r").arg(g.toHtmlEscaped());
            group = g;
            open = true;
        }
        // All three values go into one arg call, which fills the places in a single pass. With
        // chained calls, a product name containing "%2" would itself be taken for a place to fill.
        out += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td></tr>\r")
                   .arg(set->text(QStringLiteral("name")).trimmed().toHtmlEscaped(), set->num(QStringLiteral("cut")).toString(2),
                        set->num(QStringLiteral("price")).toString(2));
    }
    // Closes the last group's table; an empty set never opened one and returns an empty string.
    if (open) out += QStringLiteral("</table>\r");
    return out;
}

} // namespace

masprd::masprd(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masprd")), parent)
{
    m_useGroup = new QCheckBox(QStringLiteral("Group Filter"), this);
    m_useGroup->setObjectName(QStringLiteral("chkgrpfilter"));
    m_group = entryLookup(this, QStringLiteral("lstgrpfilter"), QStringLiteral("lkpprdgrpfilter"),
                          QStringLiteral("SELECT name, id FROM mgrp ORDER BY name"), QStringLiteral("grp"));
    m_useKind = new QCheckBox(QStringLiteral("Quality Type Wise Filter"), this);
    m_useKind->setObjectName(QStringLiteral("chkqltfilter"));
    auto* kinds = new QHBoxLayout;
    m_kind = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(kPrdKinds[i]), this);
        b->setObjectName(QStringLiteral("optqlt%1").arg(i + 1));
        m_kind->addButton(b, i + 1);
        kinds->addWidget(b);
    }
    // One button is checked from the start, so the kind filter has a value as soon as its tick is
    // set.
    m_kind->button(1)->setChecked(true);
    auto* filters = new QFormLayout;
    filters->addRow(m_useGroup, m_group);
    filters->addRow(m_useKind, kinds);
    side()->addLayout(filters);

    // Two columns of fields, so that the screen fits on a 800-pixel-high display.
    auto* panel = new QGridLayout;
    panel->setVerticalSpacing(1);
    for (const auto& [column, caption] : kPrdPanel) {
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("lblp") + QString::fromLatin1(column));
        value->setMinimumWidth(140);
        // The label count so far gives the place, two fields to a row with a caption and a value
        // each. Field 5 lands in row 2, with its caption in column 2 and its value in column 3.
        const int at = int(m_panel.size());
        panel->addWidget(new QLabel(QString::fromLatin1(caption), this), at / 2, (at % 2) * 2);
        panel->addWidget(value, at / 2, (at % 2) * 2 + 1);
        m_panel.push_back(value);
    }
    side()->addLayout(panel);

    m_cess = addWaterCessPanel(this, side(), QStringLiteral("Update Product Master"), [this] { bulkWaterCess(); });

    addCommand(QStringLiteral("cmdfilter"), QStringLiteral("&Filter"), [this] { applyFilter(); });
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("Print Product List"), [this] { printList(); });
    addCommand(QStringLiteral("cmdpricelist"), QStringLiteral("Price List"), [this] { priceListHtml(); });
    addCommand(QStringLiteral("cmdpricexl"), QStringLiteral("Price List Excel"), [this] { priceListExcel(); });
}

QRadioButton* masprd::kindButton(int kind) const
{
    // Null for a kind other than 1 to 3.
    return static_cast<QRadioButton*>(m_kind->button(kind));
}

// Ticks and choices take effect only here, where they are copied into the two filter members.
// Later refreshes, such as the one after the bulk water cess, keep using the last applied filter
// even if the controls have changed since.
void masprd::applyFilter()
{
    // Empty means no group filter, while "0" would be a real filter for products without a group.
    // For kinds, 0 means no filter.
    m_groupFilter = m_useGroup->isChecked() ? QString::number(lookupId(m_group)) : QString();
    m_kindFilter = m_useKind->isChecked() ? std::max(1, m_kind->checkedId()) : 0;
    refreshList();
}

QString masprd::listQuery() const
{
    QStringList where;
    if (!m_groupFilter.isEmpty()) where << QStringLiteral("p.id_mgrp = %1").arg(tin(Decimal::fromString(m_groupFilter)));
    // Products stored with kind 0 count as fabric, so they are listed together with kind 1.
    if (m_kindFilter == 1) where << QStringLiteral("p.gyqlt IN (0, 1)");
    else if (m_kindFilter > 1) where << QStringLiteral("p.gyqlt = %1").arg(m_kindFilter);
    QString sql = def().listQuery;
    // The conditions are put in front of the ORDER BY. This relies on the definition's query
    // having that clause exactly once, with single spaces around it, having no WHERE of its own,
    // and calling the product table p. If the clause were missing, the filters would silently have
    // no effect.
    if (!where.isEmpty()) sql.replace(QStringLiteral(" ORDER BY "), QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY "));
    return sql;
}

void masprd::rowChanged()
{
    // With an empty list the labels are blanked, so the panel does not keep showing the last
    // product.
    const bool any = rowCount() > 0;
    for (int i = 0; i < m_panel.size(); ++i) {
        const QString column = QString::fromLatin1(kPrdPanel[i][0]);
        QString text;
        if (any) {
            const QVariant v = currentValue(column);
            // Two columns hold codes and are shown as words: the kind through kindText, and the
            // stock basis, where 2 is Meter and any other value reads as Pcs.
            if (column == QLatin1String("gyqlt")) text = kindText(currentNumber(column).toLongLong());
            else if (column == QLatin1String("stkon")) text = currentNumber(column).toLongLong() == 2 ? QStringLiteral("Meter") : QStringLiteral("Pcs");
            else text = cellText(v);
        }
        m_panel[i]->setText(text);
    }
}

QString masprd::panelText() const { return labelsText(m_panel); }

bool masprd::mayDelete()
{
    if (rowCount() == 0) return false;
    // The id is left in the hand-over before the deletion is allowed; an empty list returns
    // earlier and leaves the old entry alone.
    handover().set(QStringLiteral("id_mprd21"), currentId());
    return true;
}

void masprd::handOverMore(bool)
{
    // The entry form reads this flag in its constructor. Clearing it here keeps a form opened from
    // the list from starting in copy mode because of an earlier copy.
    handover().copyolddata = false;
}

bool masprd::bulkWaterCess()
{
    const bool ok = runWaterCess(def(), QStringLiteral("Product"), m_cess);
    // The list is read again whatever the outcome, so it shows what the database now holds.
    refreshList();
    if (lookupBox()) lookupBox()->setFocus(Qt::OtherFocusReason);
    return ok;
}

bool masprd::printList(QString* file)
{
    xmlobj rep;
    // The workbook is finished only when cells were made; on an empty list nothing is written and
    // file stays untouched.
    return listCells(rep) && finish(rep, file);
}

bool masprd::listCells(xmlobj& rep)
{
    // Works on the rows the list holds now, so an applied filter also limits the printed list.
    ResultSet* set = rows();
    if (!set || rowCount() == 0) {
        msg::error(kNoRows, master::kErrorTitle);
        return false;
    }
    startWorkbook(rep, {QStringLiteral("NAME"), QStringLiteral("GROUP"), QStringLiteral("PRICE ON"), QStringLiteral("PRICE")},
                  {250, 80, 200, 100});
    // This order fixes the positions used below: 0 name, 1 cut, 2 group, 3 price on, 4 price.
    // Moving a column here means changing the indexes in the line builder too.
    const QVector<int> cols{set->columnIndex(QStringLiteral("name")), set->columnIndex(QStringLiteral("cut")),
                            set->columnIndex(QStringLiteral("grpname")), set->columnIndex(QStringLiteral("priceon")),
                            set->columnIndex(QStringLiteral("price"))};
    // The rows read once; their lines are then made on a few threads at once, each reading
    // only its own row.
    std::vector<QVariantList> read;
    read.reserve(size_t(set->rowCount()));
    (void)set->forEachRow(cols, [&read](const QVariantList& v) { read.push_back(v); });
    // The builder refers to the local rows without copying them, so the vector must neither change
    // nor go away while the lines are being made.
    rep.pg_lines(read.size(), [&read](size_t i, QVariantList& line) {
        const QVariantList& v = read[i];
        const Decimal cut = numOf(v[1]);
        QString name = v[0].toString().trimmed();
        // A cut other than zero is added to the name with two decimals, since this workbook has no
        // column for it.
        if (cut != Decimal()) name += u' ' + cut.toString(2);
        line[0] = name;
        line[1] = v[2].toString().trimmed();
        line[2] = v[3].toString().trimmed();
        line[3] = QVariant::fromValue(numOf(v[4]));
    });
    return true;
}

// On true the rows stay open under the alias and the caller must release them; on false the user
// has been told why. The query reads the whole product table, so the screen's filters do not
// apply. Products with a zero price are left out, and so are those whose group id matches no
// group, because of the inner join.
bool masprd::readPriceList(const QString& alias)
{
    Connection* c = companyDb();
    // Groups named "X ..." are kept out of the price lists; LIKE does not pad, so a group named
    // "X" alone stays in.
    if (!c || c->query(QStringLiteral(
                           "SELECT p.name, p.cut, p.price, g.name AS grpname, p.id, p.id_mgrp, p.priceon FROM mprd p "
                           "JOIN mgrp g ON g.id = p.id_mgrp WHERE p.price <> 0 AND g.name NOT LIKE BINARY 'X %' "
                           "ORDER BY g.name, p.name, p.cut"),
                       alias) < 0) {
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    ResultSet* set = rs(alias);
    if (!set || set->rowCount() == 0) {
        unUSE(alias);
        msg::error(kNoRows, master::kErrorTitle);
        return false;
    }
    return true;
}

bool masprd::priceListHtml(QString* file)
{
    if (!readPriceList(kPriceAlias)) return false;
    ResultSet* set = rs(kPriceAlias);
    const QString head = QStringLiteral("<head>\r") + loadstyle() + QStringLiteral("</head>\r");
    const QString body = QStringLiteral("<body>\r") + headbp() + itemHtml(set) + QStringLiteral("</body>\r");
    const QString page = QStringLiteral("<!DOCTYPE html>\r<html xmlns=\"http://www.w3.org/1999/xhtml\">\r") + head + body
        + QStringLiteral("</html>\r");
    // The page text is complete by now, and the set must not be used after this.
    unUSE(kPriceAlias);
    const QString htmlnm = tmphtml();
    QFile f(htmlnm);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(page.toUtf8()) < 0) {
        msg::error(QStringLiteral("The price list could not be written to ") + htmlnm, master::kErrorTitle);
        return false;
    }
    // Closing writes out what is still buffered, so the application opened next finds the whole
    // page.
    f.close();
    if (file) *file = htmlnm;
    msg::openInApplication(htmlnm);
    return true;
}

bool masprd::priceListExcel(QString* file)
{
    if (!readPriceList(kPriceAlias)) return false;
    ResultSet* set = rs(kPriceAlias);
    xmlobj rep;
    startWorkbook(rep,
                  {QStringLiteral("NAME"), QStringLiteral("CUT"), QStringLiteral("PRICE"), QStringLiteral("P.PER"), QStringLiteral("NAME"),
                   QStringLiteral("CUT"), QStringLiteral("PRICE"), QStringLiteral("P.PER")},
                  {250, 80, 200, 100, 250, 250, 250, 250});
    const QStringList styles = {QStringLiteral("Lgr-Str_Cell4"), QStringLiteral("Lgr-No_Cell4"), QStringLiteral("Lgr-No_Cell4"),
                                QStringLiteral("Lgr-Str_Cell4")};
    QString heading;
    bool headed = false;
    const int n = set->rowCount();
    for (int i = 0; i < n; i += 2) {
        set->go(i + 1);
        const QString group = set->text(QStringLiteral("grpname")).trimmed();
        if (!headed || group != heading) {
            rep.clearList(rep.xmlrow1);
            rep.clearList(rep.xmlrows1);
            rep.xmlrow1[0] = group;
            rep.xmlrows1[0] = QStringLiteral("Lgr-Str_Head1,7");
            rep.nolnprint = 1;
            rep.pg_line();
            heading = group;
            headed = true;
        }
        // Clears what the previous line or heading left in the cells; otherwise a last line with
        // only one product would repeat an old product in its right half.
        rep.clearList(rep.xmlrow1);
        for (int half = 0; half < 2; ++half) {
            if (i + half >= n) break;
            set->go(i + half + 1);
            // The left product fills cells 0 to 3, the right one cells 4 to 7.
            const int at = half * 4;
            rep.xmlrow1[at] = set->text(QStringLiteral("name")).trimmed();
            rep.xmlrow1[at + 1] = QVariant::fromValue(set->num(QStringLiteral("cut")));
            rep.xmlrow1[at + 2] = QVariant::fromValue(set->num(QStringLiteral("price")));
            rep.xmlrow1[at + 3] = set->text(QStringLiteral("priceon")).trimmed();
        }
        // The four styles repeat for both halves, so cells 0 and 4 share the name style. They are
        // set again for each line because a group heading changes the first one.
        for (int k = 0; k < 8; ++k) rep.xmlrows1[k] = styles[k % 4];
        rep.nolnprint = 1;
        rep.pg_line();
    }
    unUSE(kPriceAlias);
    return finish(rep, file);
}
