// Process units: the entry with its unit type (a fixed list shown sorted, stored by place),
// print style, print layout file and card print style.
#include "context.h"
#include "itemscreens.h"
#include "msg.h"
#include "resultset.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using K = ItemField;

// The K::Own columns (utype, filename, cardprnstyle) get their widgets from the function passed in
// the constructor, and their values are cleared, filled and collected by hand in the methods
// below. Another Own column needs a place in each of these.
const QVector<ItemField> kUnit = {
    {"name", "Unit Name", K::Upper},
    {"utype", "Unit Type", K::Own},
    {"unitch", "Despatch to Unit", K::Check, 0, 0, "1"},
    {"prntype", "Print Style", K::Choice, 0, 0, nullptr, "Dos Printing,Excel Printing"},
    {"filename", "Print File Name", K::Own},
    {"isunitreg", "Print In Unit Multiple Chalaln Register", K::Check, 0, 0, "1"},
    {"cardprnstyle", "Card Print Style", K::Own},
};

} // namespace

// The function is called with a column name and returns the widget for it. The two named columns
// are tested first; what falls through gets the file name row, which suits filename as the one Own
// column left.
masunitadd::masunitadd(QWidget* parent)
    : FieldEntry(QStringLiteral("masunitadd"), kUnit, QStringLiteral("Unit Master"), true, parent, [this](const QString& column) -> QWidget* {
          if (column == QLatin1String("utype")) return positionedChoice(this, QStringLiteral("cmbutype"), ctx().unitlist);
          if (column == QLatin1String("cardprnstyle")) {
              auto* card = new QSpinBox(this);
              card->setObjectName(QStringLiteral("spncardprnstyle"));
              card->setRange(1, 2);
              return card;
          }
          // The file name and its "File Load" button.
          auto* row = new QWidget(this);
          auto* box = new QLineEdit(row);
          box->setObjectName(QStringLiteral("txtfilename"));
          box->setMaxLength(200);
          box->setMinimumWidth(320);
          upperCaseBox(box);
          auto* load = new QPushButton(QStringLiteral("File Load"), row);
          load->setObjectName(QStringLiteral("cmdfileload"));
          load->setAutoDefault(false);
          connect(load, &QPushButton::clicked, this, [this] { loadFile(); });
          auto* h = new QHBoxLayout(row);
          h->setContentsMargins(0, 0, 0, 0);
          h->addWidget(box, 1);
          h->addWidget(load);
          return row;
      })
{
    // The widgets were made while the base class was being constructed, so they are fetched by
    // object name afterwards; the names here must match those given in the function above.
    m_type = findChild<QComboBox*>(QStringLiteral("cmbutype"));
    m_card = findChild<QSpinBox*>(QStringLiteral("spncardprnstyle"));
}

void masunitadd::loadFile()
{
    auto* box = findChild<QLineEdit*>(QStringLiteral("txtfilename"));
    // Index 0 is "Dos Printing", the first entry of the prntype choice list, so the order of that
    // list decides the file filter. Any other index asks for an Excel file.
    const bool dos = static_cast<QComboBox*>(field(QStringLiteral("prntype")))->currentIndex() == 0;
    const std::optional<QString> path = dos
        ? msg::chooseOpenFile(QStringLiteral("Program File"), QStringLiteral("Load"), QStringLiteral("Program File (*.prg)"))
        : msg::chooseOpenFile(QStringLiteral("Pre Designed Excel File"), QStringLiteral("Load"), QStringLiteral("Excel File (*.xls)"));
    // A cancelled dialog gives no path and leaves the box as it was.
    if (path) box->setText(path->toUpper());
}

void masunitadd::clearFields()
{
    FieldEntry::clearFields();
    // No type is preselected, so ownChecks() makes the user pick one instead of accepting a
    // default.
    m_type->setCurrentIndex(-1);
    findChild<QLineEdit*>(QStringLiteral("txtfilename"))->clear();
    m_card->setValue(1);
}

void masunitadd::fillFields(ResultSet* r)
{
    FieldEntry::fillFields(r);
    setChoicePosition(m_type, int(r->num(QStringLiteral("utype")).toLongLong()));
    findChild<QLineEdit*>(QStringLiteral("txtfilename"))->setText(r->text(QStringLiteral("filename")).trimmed());
    // The spin box holds its value within 1 to 2, so a stored 0 is shown as 1 and collected as 1.
    m_card->setValue(int(r->num(QStringLiteral("cardprnstyle")).toLongLong()));
}

void masunitadd::collect(ValueBag& bag) const
{
    FieldEntry::collect(bag);
    // The place in the fixed list is stored, not the row in the box: the box is sorted, so its
    // currentIndex() would name a different type.
    bag.set(QStringLiteral("UTYPE1"), choicePosition(m_type));
    bag.set(QStringLiteral("FILENAME1"), findChild<QLineEdit*>(QStringLiteral("txtfilename"))->text());
    bag.set(QStringLiteral("CARDPRNSTYLE1"), m_card->value());
}

bool masunitadd::ownChecks()
{
    if (choicePosition(m_type) > 0) return true;
    msg::error(QStringLiteral("Please Select A Unit Type"), master::kErrorTitle);
    m_type->setFocus(Qt::OtherFocusReason);
    return false;
}
