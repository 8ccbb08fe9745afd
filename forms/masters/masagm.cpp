/*
 * Shows the credit limits of party groups beside their list and offers the form that enters them.
 * In the list, each change of row copies the limits of the current group into read-only labels,
 * and the whole panel appears only if the group has its limit switched on. The entry form declares
 * its fields by column name and leaves the rest to its base class, apart from the defaults of a
 * new group. Both share the Yes/No texts, whose order matters.
 */
#include "masagm.h"
#include "lbl.h"
#include "resultset.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const QStringList kYesNo = {QStringLiteral("Yes"), QStringLiteral("No")};
// Only 1 reads as Yes; 2, 0 or any other number reads as No.
QString yesNo(const Decimal& v) { return v.toLongLong() == 1 ? kYesNo[0] : kYesNo[1]; }
} // namespace

// ---- Party groups -----------------------------------------------------------------------------

masagm::masagm(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masagm")), parent)
{
    m_limit = new QCheckBox(QStringLiteral("Limit Activate"), this);
    m_limit->setObjectName(QStringLiteral("chkislimit"));
    // Disabled, because it only mirrors the group's setting and is not a way to change it.
    m_limit->setEnabled(false);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("limitpanel"));
    auto* g = new QGridLayout(m_panel);
    g->setContentsMargins(0, 0, 0, 0);
    auto value = [this](const char* name) {
        auto* l = new QLabel(m_panel);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        return l;
    };
    m_crlimit = value("lblcrlimit");
    m_lmtvalid = value("lbllmtvalid");
    m_days = value("lbllimitdays");
    m_limitinday = value("lbllimitinday");
    g->addWidget(new lbl(QStringLiteral("lblcap1"), m_panel, QStringLiteral("Cr Limit")), 0, 0);
    g->addWidget(m_crlimit, 0, 1);
    g->addWidget(new lbl(QStringLiteral("lblcap2"), m_panel, QStringLiteral("Activate")), 0, 2);
    g->addWidget(m_lmtvalid, 0, 3);
    g->addWidget(new lbl(QStringLiteral("lblcap3"), m_panel, QStringLiteral("Cr Days Limit")), 1, 0);
    g->addWidget(m_days, 1, 1);
    g->addWidget(new lbl(QStringLiteral("lblcap4"), m_panel, QStringLiteral("Activate")), 1, 2);
    g->addWidget(m_limitinday, 1, 3);
    side()->addWidget(m_limit);
    side()->addWidget(m_panel);
    // Stays hidden until rowChanged finds a group whose limit is on.
    m_panel->hide();
}

void masagm::rowChanged()
{
    // Must be set before the last line of this method, which takes the panel's visibility from
    // this box.
    m_limit->setChecked(currentNumber(QStringLiteral("islimit")).toLongLong() == 1);
    // Two decimals for the amount, so 5000 shows as 5000.00; the days below show none, so 30 stays
    // 30.
    m_crlimit->setText(currentNumber(QStringLiteral("crlimit")).toString(2));
    m_lmtvalid->setText(yesNo(currentNumber(QStringLiteral("lmtvalid"))));
    m_days->setText(currentNumber(QStringLiteral("limitdays")).toString(0));
    m_limitinday->setText(yesNo(currentNumber(QStringLiteral("limitinday"))));
    m_panel->setVisible(m_limit->isChecked());
}

masagmadd::masagmadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masagmadd")), parent)
{
    setWindowTitle(QStringLiteral("A/c Group Master"));
    setHeading(QStringLiteral("A/c Group Master"));
    addRow(QStringLiteral("A/c Group Name"), textField(QStringLiteral("name"), 30));
    addField(checkField(QStringLiteral("islimit"), QStringLiteral("Limit Activate")));
    addRow(QStringLiteral("Cr Limit"), numberField(QStringLiteral("crlimit"), 7, 2));
    // Two rows carry the caption "Activate", so each is given a label name of its own.
    addRow(QStringLiteral("Activate"), choiceField(QStringLiteral("lmtvalid"), kYesNo), QStringLiteral("lblactivate1"));
    addRow(QStringLiteral("Cr Days Limit"), numberField(QStringLiteral("limitdays"), 3, 0));
    addRow(QStringLiteral("Activate"), choiceField(QStringLiteral("limitinday"), kYesNo), QStringLiteral("lblactivate2"));
}

// Index 1 is the "No" of kYesNo. The names looked up must match those of the two choice fields, as
// the result of findChild is used without a check.
void masagmadd::clearFields()
{
    MasterEntryBase::clearFields();
    // A new group: both limits switched off ("No", stored as 2).
    for (const char* name : {"cmblmtvalid", "cmblimitinday"}) findChild<QComboBox*>(QString::fromLatin1(name))->setCurrentIndex(1);
}
