/*
 * Shows the handed-over list in a multi-select picker, through a lookup result set of its own. The
 * constructor copies the hand-over values into members, and the picker's init callback uses them
 * to build its query. Marking works on the original list, named in tikfile, so that list must be
 * open under its name while the window is up.
 */
#include "frmselemultimas.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "resultset.h"
#include <QVBoxLayout>

namespace {
// Local column names as local SQL takes them.
QString localColumn(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }
}

frmselemultimas::frmselemultimas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmselemultimas"));
    const HandOver& h = handover();
    m_list = h.MasAliaName.trimmed();
    m_cols = qMax(1, h.Cols);
    m_widths = h.ColWdths;
    m_lookup = m_list + QStringLiteral("_pick");
    setWindowTitle(h.Title2Disp);

    auto* lay = new QVBoxLayout(this);
    m_pick = new dropdownlst(QStringLiteral("dropdownlst1"), this);
    m_pick->ialias = m_lookup;
    m_pick->codevalue = QStringLiteral("id");
    m_pick->iorder = QStringLiteral("name");
    m_pick->codesele = true;
    m_pick->multisele = true;
    m_pick->tikfile = m_list;
    m_pick->lostheight = 420;
    // Widths come as comma-separated text: "200,100" makes the picker 40 + 200 + 100 = 340 wide,
    // and a part that is not a number adds 0.
    int width = 40;
    for (const QString& w : m_widths.split(u',', Qt::SkipEmptyParts)) width += w.trimmed().toInt();
    m_pick->lostwidth = width;
    m_pick->setMinimumSize(width, 420);
    m_pick->onInitproc = [this] {
        const ResultSet* list = rs(m_list);
        if (!list) return;
        const QStringList names = list->columnNames();
        QStringList shown;
        for (int i = 0; i < names.size() && shown.size() < m_cols; ++i) {
            const QString n = names[i];
            // Skipped columns do not use up the count: with tik, id, name, city and m_cols 2, name
            // and city are shown.
            if (n.compare(QLatin1String("tik"), Qt::CaseInsensitive) == 0 || n.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0) continue;
            shown << localColumn(n) + QStringLiteral(" AS ") + localColumn(n);
        }
        m_pick->source = QStringLiteral("SELECT %1, tik AS tik, id AS id FROM %2").arg(shown.join(QStringLiteral(", ")), list->table());
        // The extra one is tik; id comes last in the query, beyond the counted columns, but must
        // be there as the code value.
        m_pick->cols = int(shown.size()) + 1;
        m_pick->colwidth = m_widths + QStringLiteral(",30");
        m_pick->setSourcetype(3);
    };
    lay->addWidget(m_pick);
    auto* hint = new lbl(QStringLiteral("lblHint"), this, QStringLiteral("Space: mark or unmark the row    F10: mark or unmark all"));
    lay->addWidget(hint);
    m_ok = new btn(QStringLiteral("cmdOk"), this, QStringLiteral("&Ok"));
    lay->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Only the lookup set is released; the marked list stays open for the opener to read.
frmselemultimas::~frmselemultimas() { unUSE(m_lookup); }
