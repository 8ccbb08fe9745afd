/*
 * Entry forms are built here from field tables, together with helpers for the item screens. The
 * FieldEntry constructor makes one control per table line and stores it at the same index as its
 * line; field(), clearFields() and fillFields() depend on that match. The helpers cover duplicate
 * product codes, choices stored by position, the water cess update and panels of labels. Database
 * work goes through the company connection or the master functions, and failures are reported to
 * the user at the point where they occur.
 */
#include "itemfields.h"
#include "catalogue.h"
#include "connection.h"
#include "context.h"
#include "dropdownlst.h"
#include "itemmasters.h"
#include "msg.h"
#include "resultset.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// masterDef() is dereferenced untested, so the name must belong to a known master definition.
ItemList::ItemList(const QString& list, QWidget* parent) : MasterListBase(*masterDef(list), parent)
{
    fitListToColumns();
}


// The entry name must be known to masterDef(). A table with a line of kind Own also needs the own
// function, which supplies the control for that column.
FieldEntry::FieldEntry(const QString& entry, const QVector<ItemField>& fields, const QString& title, bool withMode,
                       QWidget* parent, const OwnControl& own)
    : MasterEntryBase(*masterDef(entry), parent), m_defs(fields)
{
    setWindowTitle(title);
    // With withMode the title "Chart Master" becomes "Chart Master Addition" or "Chart Master
    // Modification", according to addmode at the time of construction.
    setHeading(withMode ? title + (addmode ? QStringLiteral(" Addition") : QStringLiteral(" Modification")) : title);
    for (const ItemField& f : m_defs) {
        const QString column = QString::fromLatin1(f.column).toLower();
        const QString caption = QString::fromLatin1(f.caption ? f.caption : "");
        QWidget* w = nullptr;
        switch (f.kind) {
        case ItemField::Text:
        case ItemField::Upper: {
            int len = f.len;
            // A length in the table wins over the catalogue; when neither gives one, textField()
            // receives 0.
            if (len == 0)
                if (const CatField* c = Catalogue::instance().field(def().table, column)) len = c->len;
            w = textField(column, len, f.kind == ItemField::Upper);
            break;
        }
        case ItemField::Number: w = numberField(column, f.len, f.dec); break;
        case ItemField::Check: w = checkField(column, caption); break;
        case ItemField::Choice: w = choiceField(column, QString::fromLatin1(f.choices).split(u','), f.first); break;
        case ItemField::Own: w = own(column); break;
        }
        // Stored for every line of the table, whatever its kind, so that indexes in m_widgets and
        // m_defs stay equal.
        m_widgets.push_back(w);
        // A tick carries its caption itself, so it gets no separate label, nor does a field
        // without a caption.
        if (f.kind == ItemField::Check || !f.caption) addField(w);
        else addRow(caption, w);
    }
}

QWidget* FieldEntry::field(const QString& column) const
{
    // Returns null for a column that is not in the table, so callers that use the result directly
    // depend on the column being there.
    for (int i = 0; i < m_defs.size(); ++i)
        if (column.compare(QLatin1String(m_defs[i].column), Qt::CaseInsensitive) == 0) return m_widgets[i];
    return nullptr;
}

void FieldEntry::clearFields()
{
    // The base class clears first; the start values are then laid over the result, and a null
    // start leaves the cleared state alone.
    MasterEntryBase::clearFields();
    for (int i = 0; i < m_defs.size(); ++i) {
        const ItemField& f = m_defs[i];
        const QString start = QString::fromLatin1(f.start ? f.start : "");
        switch (f.kind) {
        case ItemField::Text:
        case ItemField::Upper:
        case ItemField::Number:
            if (f.start) static_cast<QLineEdit*>(m_widgets[i])->setText(start);
            break;
        case ItemField::Check:
            if (f.start) static_cast<QCheckBox*>(m_widgets[i])->setChecked(start == u"1");
            break;
        case ItemField::Choice:
            // The start value is a stored number, not an index: "1" selects index 0 when the
            // choices count from 1 and index 1 when they count from 0. An empty text selects
            // nothing.
            if (f.start) static_cast<QComboBox*>(m_widgets[i])->setCurrentIndex(start.isEmpty() ? -1 : start.toInt() - f.first);
            break;
        case ItemField::Own: break;
        }
    }
}

void FieldEntry::fillFields(ResultSet* r)
{
    MasterEntryBase::fillFields(r);
    for (int i = 0; i < m_defs.size(); ++i) {
        const ItemField& f = m_defs[i];
        // Only choices with an empty, non-null start value go on, as those are the ones that may
        // stand on nothing.
        if (f.kind != ItemField::Choice || !f.start || *f.start) continue;
        auto* c = static_cast<QComboBox*>(m_widgets[i]);
        // With two choices counted from 1, a stored 0 gives -1 and clears the selection, while a
        // stored 2 gives index 1 and leaves what the base class selected.
        const long long at = r->num(QString::fromLatin1(f.column)).toLongLong() - f.first;
        if (at < 0 || at >= c->count()) c->setCurrentIndex(-1);
    }
}

bool productCodeFree(const MasterDef& def, QLineEdit* code, qint64 exceptId)
{
    const QString icode = code->text().trimmed();
    // A blank code counts as free, so several products may go without one.
    if (icode.isEmpty()) return true;
    // The general duplicate count is reused on a copy of the definition that points at icode and
    // compares with regard to case. The caller's definition is not changed, and exceptId keeps a
    // record from clashing with itself.
    MasterDef byCode = def;
    byCode.nameColumn = QStringLiteral("icode");
    byCode.dupCaseBlind = false;
    const int same = masterDuplicateCount(byCode, icode, exceptId);
    // A negative count means the query failed; the code is then reported as not free, so a failed
    // check does not pass for a unique code.
    if (same < 0) {
        msg::serverError(companyDb() ? companyDb()->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    if (same == 0) return true;
    msg::show({icode + master::kAlreadyExists, master::kDuplicateTitle, msg::Icon::Error, msg::Buttons::Ok});
    code->setFocus(Qt::OtherFocusReason);
    return false;
}

QString cellText(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().toString();
    return v.toString().trimmed();
}

Connection* companyDb() { return Connection::get(ctx().compcn); }

void titledWindow(QDialog* d, const QString& caption)
{
    // Setting window flags hides a window that is already visible, so this belongs before the
    // dialog is shown.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setWindowTitle(caption);
}

// ---- Lookups and positioned choices ------------------------------------------------------------

QComboBox* positionedChoice(QWidget* parent, const QString& name, const QString& commaList)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Each item carries its position as data, because the sorted order on screen need not match
    // the stored numbers. Read and set the choice through choicePosition() and
    // setChoicePosition(), not by index.
    for (const PositionedChoice& p : sortedChoices(commaList)) c->addItem(p.name, p.position);
    c->setCurrentIndex(-1);
    enterMovesOn(c);
    return c;
}

int choicePosition(const QComboBox* c)
{
    // 0 stands for nothing selected.
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void setChoicePosition(QComboBox* c, int position)
{
    // findData() gives -1 for a position that is not in the list, which clears the selection.
    c->setCurrentIndex(c->findData(position));
}

WaterCessPanel addWaterCessPanel(QWidget* parent, QVBoxLayout* side, const QString& buttonCaption, const std::function<void()>& run)
{
    WaterCessPanel p;
    p.tick = new QCheckBox(QStringLiteral("Bulk Update Water Cess Rate for Dyeing Charge Bill"), parent);
    p.tick->setObjectName(QStringLiteral("chkwcess"));
    p.box = new QGroupBox(QStringLiteral("Water Cess Rate Bulk update for Dyeing Charge Bill"), parent);
    p.box->setObjectName(QStringLiteral("grpwcess"));
    auto* form = new QFormLayout(p.box);
    p.perThan = new QLineEdit(p.box);
    p.perThan->setObjectName(QStringLiteral("txtwcthan"));
    p.perMeter = new QLineEdit(p.box);
    p.perMeter->setObjectName(QStringLiteral("txtwcmeter"));
    for (QLineEdit* b : {p.perThan, p.perMeter}) numberMask(b, 5, 2);
    form->addRow(QStringLiteral("W.Cess Rate Per Than"), p.perThan);
    form->addRow(QStringLiteral("W.Cess Rate Per Meter"), p.perMeter);
    auto* update = new QPushButton(buttonCaption, p.box);
    update->setObjectName(QStringLiteral("cmdwcess"));
    // With parent as the context object, the connection ends when parent is destroyed, so run is
    // not called after that.
    QObject::connect(update, &QPushButton::clicked, parent, run);
    form->addRow(update);
    // Starts hidden to match the unticked box; the toggled signal then keeps the two in step.
    p.box->hide();
    QObject::connect(p.tick, &QCheckBox::toggled, p.box, &QWidget::setVisible);
    side->addWidget(p.tick);
    side->addWidget(p.box);
    return p;
}

bool runWaterCess(const MasterDef& def, const QString& word, const WaterCessPanel& panel)
{
    // Both questions share these settings, and anything but Yes to either one returns false before
    // a rate is touched.
    const msg::Box ask{QString(), QStringLiteral("ZAV:Alert"), msg::Icon::Question, msg::Buttons::YesNo, 2};
    msg::Box first = ask;
    first.text = QStringLiteral("This Process Can't Undo");
    if (msg::show(first) != msg::Answer::Yes) return false;
    msg::Box second = ask;
    second.text = QStringLiteral("Rates will update as per value entered in price on in %1 Master, Continue ").arg(word);
    if (msg::show(second) != msg::Answer::Yes) return false;
    QString why;
    const bool ok = ::bulkWaterCess(def.table, def.menuid, Decimal::fromString(panel.perThan->text()),
                                    Decimal::fromString(panel.perMeter->text()), &why);
    // The start of the error text decides what is shown, so "no right" must stay the opening words
    // bulkWaterCess() uses for a refused right; otherwise the user gets a second message.
    if (ok) msg::show({word + QStringLiteral(" master updated"), master::kInfoTitle, msg::Icon::Information, msg::Buttons::Ok});
    else if (!why.startsWith(QLatin1String("no right"))) msg::serverError(why);   // getrights has said why
    return ok;
}

// Each row holds the end of the object name and the caption, so "x" gives a label named "lblpx".
// The count must not exceed the rows passed in, and the labels come back in row order for the
// caller to fill.
QVector<QLabel*> addLabelPanel(QWidget* parent, QVBoxLayout* side, const char* const (*rows)[2], int count)
{
    QVector<QLabel*> out;
    auto* panel = new QFormLayout;
    panel->setVerticalSpacing(1);
    for (int i = 0; i < count; ++i) {
        auto* value = new QLabel(parent);
        value->setObjectName(QStringLiteral("lblp") + QString::fromLatin1(rows[i][0]));
        value->setMinimumWidth(200);
        panel->addRow(QString::fromLatin1(rows[i][1]), value);
        out.push_back(value);
    }
    side->addLayout(panel);
    return out;
}

// Joins the texts in label order; an empty label still takes its place, so "A", "" and "B" give
// "A||B".
QString labelsText(const QVector<QLabel*>& labels)
{
    QStringList parts;
    for (const QLabel* l : labels) parts << l->text();
    return parts.join(u'|');
}
