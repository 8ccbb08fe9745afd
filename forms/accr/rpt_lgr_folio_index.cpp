/*
 * Shows the accounts that have a ledger folio and prints the same list. load reads them into one
 * named result set, the list displays that set, and print hands it to the list report writer
 * without querying again. The destructor releases the set, so its name must stay the same in all
 * of these places.
 */
#include "rpt_lgr_folio_index.h"
#include "acclist.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "listreport.h"
#include "msg.h"
#include "resultset.h"
#include "screenlook.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSet = QStringLiteral("lgrfolioidx");
}

// load runs last because it fills m_list. Its result is not used here, so after a failed read the
// error is shown and the dialog still opens, with an empty list.
rpt_lgr_folio_index::rpt_lgr_folio_index(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rpt_lgr_folio_index"));
    setWindowTitle(QStringLiteral("Ledger Folio Index"));
    plainModalScreen(this);
    auto* body = headedBody(this, screenHeading(windowTitle(), this));
    m_list = new lst(QStringLiteral("lstfolio"), this);
    body->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* printBtn = commandButton("cmdprint", QStringLiteral("&Print"), this);
    auto* quit = commandButton("cmdexit", QStringLiteral("E&xit"), this);
    connect(printBtn, &QPushButton::clicked, this, [this] { print(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(printBtn);
    buttons->addWidget(quit);
    body->addLayout(buttons);
    resize(640, 520);
    load();
}

rpt_lgr_folio_index::~rpt_lgr_folio_index() { unUSE(kSet); }

// Returns false with the list left as it was when there is no connection or the query fails.
// Finding no accounts is not a failure.
bool rpt_lgr_folio_index::load()
{
    Connection* c = Connection::get(ctx().compcn);
    // The condition leaves out accounts whose folio is zero or null.
    if (!c || c->query(QStringLiteral("SELECT folio, name, city FROM mas WHERE folio > 0 ORDER BY folio, name"), kSet) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    m_list->setRowSource(kSet, {QStringLiteral("folio"), QStringLiteral("name"), QStringLiteral("city")});
    m_list->setColumnWidths({70, 330, 180});
    return true;
}

// Each column's function takes its value from the set's current row, with name and city trimmed.
// The path of the written file goes to m_file for lastFile().
bool rpt_lgr_folio_index::print()
{
    ListReport r;
    r.title = QStringLiteral("Ledger Folio Index");
    r.pageLines = 52;
    r.columns = {{QStringLiteral("FOLIO"), 60, [](ResultSet* s) { return QVariant::fromValue(s->num(QStringLiteral("folio"))); }},
                 {QStringLiteral("ACCOUNT"), 260, [](ResultSet* s) { return QVariant(s->text(QStringLiteral("name")).trimmed()); }},
                 {QStringLiteral("CITY"), 150, [](ResultSet* s) { return QVariant(s->text(QStringLiteral("city")).trimmed()); }}};
    return writeListReport(r, kSet, &m_file);
}
