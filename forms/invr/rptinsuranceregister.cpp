#include "rptinsuranceregister.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "daterange.h"
#include "dates.h"
#include "msg.h"
#include "resultset.h"
#include "txt.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kPolicies = QStringLiteral("insuregpol");

ReportScreen::Options registerOptions()
{
    ReportScreen::Options o;
    o.objectName = QStringLiteral("rptinsuranceregister");
    o.caption = QStringLiteral("INSURANCE REGISTER");
    o.printButton = false;
    o.emptyMessage = QStringLiteral("No Transaction !!");
    o.emptyTitle = QStringLiteral("ZAV");
    return o;
}

QString ddmmyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }
QVariant number(const Decimal& d) { return QVariant::fromValue(d); }

struct SheetColumn {
    enum Id { Serial, Transport, LrNo, LrDate, Station, Party, Bale, Bales, BillNo, Date, Amount, Policy } id;
    const char* heading;
    int width;
};

void startSheet(xmlobj& rep, const QVector<SheetColumn>& cols)
{
    rep.nocolums = int(cols.size());
    rep.colhdngrows = 1;
    rep.pgorient = QStringLiteral("Portrait");
    rep.pg_varclear();
    for (int i = 0; i < cols.size(); ++i) {
        rep.colidx.append({QString::number(i + 1), QString::number(cols[i].width)});
        rep.colhdng1[i] = QLatin1String(cols[i].heading);
    }
}

int columnOf(const QVector<SheetColumn>& cols, SheetColumn::Id id)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].id == id) return i;
    return -1;
}

// A document's cells in the sheet's columns; the party's city follows its name in the registers.
QVariantList docCells(const QVector<SheetColumn>& cols, const RegisterDoc& d, qint64 serial, bool partyCity)
{
    QVariantList cells;
    for (const SheetColumn& col : cols) {
        switch (col.id) {
        case SheetColumn::Serial: cells << number(Decimal(serial)); break;
        case SheetColumn::Transport: cells << d.transport; break;
        case SheetColumn::LrNo: cells << d.grno; break;
        case SheetColumn::LrDate: cells << ddmmyy(d.grdt); break;
        case SheetColumn::Station: cells << d.station; break;
        case SheetColumn::Party: cells << (partyCity ? d.party.trimmed() + QStringLiteral(", ") + d.city.trimmed() : d.party); break;
        case SheetColumn::Bales: cells << QString::number(d.nobales).rightJustified(4); break;
        case SheetColumn::BillNo: cells << d.bn; break;
        case SheetColumn::Date: cells << dtoc(d.date); break;
        case SheetColumn::Amount: cells << number(d.declared); break;
        case SheetColumn::Policy: cells << d.policyn; break;
        default: cells << QString(); break;
        }
    }
    return cells;
}

// The total row: "Total" under "Transport" and the given totals.
QVariantList totalCells(const QVector<SheetColumn>& cols, const QVector<QPair<SheetColumn::Id, Decimal>>& sums)
{
    QVariantList cells;
    for (int k = 0; k < cols.size(); ++k) cells << QVariant();
    cells[1] = QStringLiteral("Total");
    for (const auto& [id, sum] : sums) cells[columnOf(cols, id)] = number(sum);
    return cells;
}

} // namespace

rptinsuranceregister::rptinsuranceregister(QWidget* parent) : ReportScreen(registerOptions(), parent)
{
    m_policies = new clist(QStringLiteral("clist1"), this);
    m_policies->setTitle(QStringLiteral("SELECT POLICY"));
    m_policies->setColnos(5);
    m_policies->setColwdth(QStringLiteral("250,250,100,120,30"));
    m_policies->setColhdng(QStringLiteral("Policy,Company,Date,Amount,Active"));
    m_policies->setMinimumSize(780, 150);
    addRow(QString(), m_policies);
    Connection* c = Connection::get(ctx().compcn);
    if (!c || c->query(QStringLiteral("SELECT policyno AS policyno, company AS company, IFNULL(DATE_FORMAT(STR_TO_DATE(date, '%Y%m%d'), '%d/%m/%Y'), '') AS pdate, amt AS amt, "
                                      "IF(active = 1, 'Yes', 'No') AS actv, uid AS uid, active AS active FROM tinsur ORDER BY policyno, uid"),
                       kPolicies) < 0)
        msg::serverError(c ? c->lastError() : QString());
    m_policies->list1()->setRowSource(kPolicies, {QStringLiteral("policyno"), QStringLiteral("company"), QStringLiteral("pdate"),
                                                  QStringLiteral("amt"), QStringLiteral("actv")});
    m_policies->list1()->requery();
    if (ResultSet* p = rs(kPolicies)) {
        int row = 0;
        for (int rec = 1; rec <= p->rowCount(); ++rec)
            if (numOf(p->valueAt(rec, QStringLiteral("active"))) == Decimal(1)) {
                row = rec - 1;
                break;
            }
        if (p->rowCount() > 0) m_policies->list1()->setCurrentRow(row);
    }

    auto tick = [this](const char* name, const QString& caption, bool tabStop = true) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        if (!tabStop) b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    nonInsurance = tick("chknoninsu", QStringLiteral("Non Insurance Bills Only"));
    greyPurchase = tick("chkgrey", QStringLiteral("Grey Purchase Policy"), false);
    auto* kinds = new QWidget(this);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    kindRow->addWidget(nonInsurance);
    kindRow->addWidget(greyPurchase);
    kindRow->addStretch(1);
    addRow(QString(), kinds);
    partyName = tick("chkparty", QStringLiteral("Party Name Print"));
    addRow(QString(), partyName);
    dateWise = addOptions(QStringLiteral("optdatewise"), {QStringLiteral("Bill Date Wise"), QStringLiteral("L.R. Date Wise")}, 1);
    baleNos = tick("chkbaleno", QStringLiteral("Bale No Print"));
    taxable = tick("chktaxable", QStringLiteral("Taxable Amount in Declaration"));
    oldRevise = tick("chkoldrevise", QStringLiteral("&Old Revise for taxable Amount"), false);
    auto* taxes = new QWidget(this);
    auto* taxRow = new QHBoxLayout(taxes);
    taxRow->setContentsMargins(0, 0, 0, 0);
    taxRow->addWidget(baleNos);
    taxRow->addWidget(taxable);
    taxRow->addWidget(oldRevise);
    taxRow->addStretch(1);
    addRow(QString(), taxes);

    manual = tick("chkmanual", QStringLiteral("Manual Opening Balance "));
    auto* opening = new QWidget(this);
    openingBox = new txt(QStringLiteral("txtopbal"), opening, txt::Type::Number);
    serialBox = new txt(QStringLiteral("txtlastsno"), opening, txt::Type::Number);
    openingBox->setValue(0);
    serialBox->setDecimals(0);
    serialBox->setValue(0);
    openingBox->setFixedWidth(140);
    serialBox->setFixedWidth(80);
    auto* openRow = new QHBoxLayout(opening);
    openRow->setContentsMargins(0, 2, 0, 2);   // the Setup buttons stand a pixel above and below their boxes
    openRow->addWidget(manual);
    openRow->addSpacing(12);
    openRow->addWidget(new QLabel(QStringLiteral("Opening Balance"), opening));
    // Each box keeps room on its right for its Setup button.
    openRow->addWidget(openingBox);
    openRow->addSpacing(128);
    openRow->addWidget(new QLabel(QStringLiteral("Last Sr.No."), opening));
    openRow->addWidget(serialBox);
    openRow->addSpacing(64);
    openRow->addStretch(1);
    addRow(QString(), opening);
}

rptinsuranceregister::~rptinsuranceregister() { unUSE(kPolicies); }

bool rptinsuranceregister::choosePolicy(qint64 uid)
{
    ResultSet* p = rs(kPolicies);
    for (int rec = 1; p && rec <= p->rowCount(); ++rec)
        if (p->valueAt(rec, QStringLiteral("uid")).toLongLong() == uid) {
            m_policies->list1()->setCurrentRow(rec - 1);
            return true;
        }
    return false;
}

qint64 rptinsuranceregister::policyUid() const
{
    ResultSet* p = rs(kPolicies);
    const int row = m_policies->list1()->currentRow();
    return p && row >= 0 && row < p->rowCount() ? p->valueAt(row + 1, QStringLiteral("uid")).toLongLong() : 0;
}

ReportScreen::Outcome rptinsuranceregister::run(bool)
{
    bool found = false;
    const InsurancePolicy p = readPolicy(policyUid(), &found);
    if (!found || p.uid == 0) {
        msg::error(QStringLiteral("Select a policy first"), QStringLiteral("ZAV::Error"));
        return Outcome::Failed;
    }
    if (fromDate() < p.date) {
        msg::error(QStringLiteral("Starting Date is less than Insurance Policy Date, Please Check"), QStringLiteral("ZAV::Error"));
        dateRange()->focusFrom();
        return Outcome::Failed;
    }
    RegisterChoice c;
    c.kind = nonInsurance->isChecked() ? InsuKind::NonInsurance : greyPurchase->isChecked() ? InsuKind::GreyPurchase : InsuKind::Sales;
    c.from = fromDate();
    c.to = toDate();
    c.lrDateWise = option(dateWise) == 2;
    c.taxable = taxable->isChecked();
    c.oldRevise = oldRevise->isChecked();
    c.baleNos = baleNos->isChecked();
    c.manual.on = manual->isChecked();
    c.manual.balance = numOf(openingBox->value());
    c.manual.serial = numOf(serialBox->value()).toLongLong();
    InsuranceRegister r;
    QString why;
    if (!readInsuranceRegister(p, c, &r, &why)) {
        msg::serverError(why);
        return Outcome::Failed;
    }
    if (r.docs.empty()) return Outcome::Empty;
    if (c.kind == InsuKind::NonInsurance) writeNonInsurance(r);
    else writeRegister(p, r);
    return showReport(m_rep) ? Outcome::Done : Outcome::Failed;
}

void rptinsuranceregister::writeRegister(const InsurancePolicy& p, const InsuranceRegister& r)
{
    const bool party = partyName->isChecked();
    const bool bales = baleNos->isChecked();
    QVector<SheetColumn> cols = {{SheetColumn::Serial, "Sr No", 30}, {SheetColumn::Transport, "Transport", 100}, {SheetColumn::LrNo, "L.R. No", 80},
                            {SheetColumn::LrDate, "L.R. Dt", 55}, {SheetColumn::Station, "Station To", 80}};
    if (party) cols.append({SheetColumn::Party, "Party Name", 250});
    if (bales) cols.append({SheetColumn::Bale, "Bale No", 40});
    cols += {{SheetColumn::Bales, "Bales", 20}, {SheetColumn::BillNo, "Bill No", 45}, {SheetColumn::Date, "Date", 45}, {SheetColumn::Amount, "Amount", 58}};
    xmlobj& rep = m_rep;
    rep.autofitcols = bales;
    startSheet(rep, cols);
    rep.hdng = QStringLiteral("Insurance Sheet : Policy No. ") + p.policyno.trimmed() + QStringLiteral("  Dated :") + dtoc(p.date);
    rep.hdng1 = p.company.trimmed() + QStringLiteral(", ") + p.add.trimmed();
    rep.hdng2 = period(PeriodStyle::AsOnDateFromCaps);
    rep.pg_head();

    const int n = int(cols.size());
    const int baleCol = columnOf(cols, SheetColumn::Bale);
    qint64 serial = r.figures.serial;
    qint64 totalBales = 0;
    for (const RegisterDoc& d : r.docs) {
        QVariantList cells = docCells(cols, d, ++serial, true);
        totalBales += d.nobales;
        const QStringList rows = bales ? baleRows(d.bales) : QStringList();
        if (baleCol >= 0 && !rows.isEmpty()) cells[baleCol] = rows.first();
        rep.writeLine(cells);
        for (int i = 1; i < rows.size(); ++i) {
            QVariantList more;
            for (int k = 0; k < n; ++k) more << QVariant();
            more[baleCol] = rows[i];
            rep.writeLine(more);
        }
    }
    rep.writeLine(totalCells(cols, {{SheetColumn::Bales, Decimal(totalBales)}, {SheetColumn::Amount, r.figures.declared}}));
    rep.newline();
    auto balance = [&](const QString& label, const Decimal& amount) { rep.writeLine({QVariant(), label, number(amount)}); };
    balance(QStringLiteral("Prev. Balance "), r.figures.opening);
    if (!r.figures.renewals.isZero()) balance(QStringLiteral("Insu.Renewal (+) "), r.figures.renewals);
    balance(QStringLiteral("Decl. Balance (-) "), r.figures.declared);
    balance(QStringLiteral("Balance C/F "), r.figures.carried);
    rep.newline();
    rep.newline();
    rep.setvalue(rep.lastaddrow, 4, ctx().compname, QStringLiteral("Str_Ar-B-10"), 4);
    rep.newline();
}

void rptinsuranceregister::writeNonInsurance(const InsuranceRegister& r)
{
    const bool party = partyName->isChecked();
    QVector<SheetColumn> cols = {{SheetColumn::Serial, "Sr No", 30}, {SheetColumn::Transport, "Transport", 100}, {SheetColumn::LrNo, "L.R. No", 80},
                            {SheetColumn::Station, "Station To", 80}};
    if (party) cols.append({SheetColumn::Party, "Party Name", 250});
    cols += {{SheetColumn::Bales, "Bales", 20}, {SheetColumn::BillNo, "Bill No", 45}, {SheetColumn::Date, "Date", 45}, {SheetColumn::Amount, "Amount", 58},
             {SheetColumn::Policy, "Policy No", 58}};
    xmlobj& rep = m_rep;
    rep.autofitcols = false;
    startSheet(rep, cols);
    rep.hdng = QStringLiteral("Non Insurance Invoices List");
    rep.hdng1 = period(PeriodStyle::AsOnDateFromCaps);
    rep.hdng2 = QStringLiteral(".");
    rep.pg_head();
    qint64 serial = 0;
    for (const RegisterDoc& d : r.docs) {
        const QVariantList cells = docCells(cols, d, ++serial, false);
        rep.writeLine(cells);
    }
    rep.writeLine(totalCells(cols, {{SheetColumn::Amount, r.figures.declared}}));
}
