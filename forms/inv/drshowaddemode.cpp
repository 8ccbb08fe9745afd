/*
 * Offers the ways of entering a new memo line and opens the line screen for the one picked. Each
 * button carries a module path; a click hands it to choose(), which marks the shared hand-over for
 * a new line, runs that screen and then closes the dialog as accepted. Exit and Esc reject it.
 */
#include "drshowaddemode.h"

#include "handover.h"
#include "lbl.h"
#include "screenlook.h"
#include "screens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

drshowaddemode::drshowaddemode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("drshowaddemode"));
    setWindowTitle(QStringLiteral("Entry Mode"));
    plainModalScreen(this);
    QVBoxLayout* body = headedBody(this, screenHeading(QStringLiteral("SELECT ENTRY MODE"), this));
    struct Row {
        QPushButton** button;
        const char* name;
        const char* caption;
        const char* module;
    };
    const Row rows[] = {
        {&billsButton, "cmdbill", "Only &Bills", "forms\\inv\\drshowprdaddbill"},
        {&receiptsButton, "cmdrec", "Only &Receipts", "forms\\inv\\drshowprdaddrec"},
        {&combinedButton, "cmdcombine", "&Combine Bill && Receipts", "forms\\inv\\drshowprdadd"},
        {&exitButton, "cmdexit", "E&xit", ""},
    };
    for (const Row& r : rows) {
        auto* b = new btn(QLatin1String(r.name), this, QLatin1String(r.caption));
        b->setAutoDefault(false);
        body->addWidget(b);
        *r.button = b;
        // An empty module marks the row that only closes the dialog. The lambda copies the string
        // because the loop's variables are gone by the time of a click.
        const QString module = QLatin1String(r.module);
        if (module.isEmpty()) connect(b, &QPushButton::clicked, this, &QDialog::reject);
        else connect(b, &QPushButton::clicked, this, [this, module] { choose(module); });
    }
}

void drshowaddemode::choose(const QString& module)
{
    // uid21, bkcode21 and invItemLimit21 go on as the memo entry set them.
    HandOver& h = handover();
    // The same -9 that drshowadd::newLineMark() returns.
    h.euid21 = -9;
    h.addmode21 = true;
    runScreen(module);
    accept();
}

void drshowaddemode::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
