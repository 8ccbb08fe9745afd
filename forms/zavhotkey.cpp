#include "zavhotkey.h"
#include "dispatch.h"
#include "lbl.h"
#include "pwmuhotlist.h"
#include "mygrid.h"
#include "resultset.h"
#include "screenlook.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::function<void(const QString&)>& runner()
{
    static std::function<void(const QString&)> r = [](const QString& id) { runhotkey(id); };
    return r;
}

// Enter on the list runs the chosen key.
class KeyList : public mygrid {
public:
    KeyList(zavhotkey* owner) : mygrid(QStringLiteral("grdHotKeys"), owner), m_owner(owner) {}
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) m_owner->runChosen();
        else mygrid::keyPressEvent(e);
    }
private:
    zavhotkey* m_owner;
};

} // namespace

void zavhotkey::setRunner(std::function<void(const QString&)> r) { runner() = std::move(r); }

zavhotkey::zavhotkey(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("zavhotkey"));
    setWindowTitle(QStringLiteral("Hot Keys"));
    plainModalScreen(this);

    loadHotKeys(kHotKeyListAlias);

    m_list = new KeyList(this);
    m_list->cols = 2;
    m_list->colsheading = QStringLiteral("Key,Menu Entry");
    m_list->colswidth = QStringLiteral("110,260");
    m_list->setMinimumSize(420, 240);
    m_list->setRowSource(kHotKeyListAlias, {QStringLiteral("keylabel"), QStringLiteral("name")});
    m_list->my_init();
    m_list->setCurrentRow(0);

    auto* run = new btn(QStringLiteral("cmdRun"), this, QStringLiteral("&Run"));
    auto* exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(exit);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 12, 14, 14);
    body->addWidget(m_list, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(1, 1, 1, 1);
    main->setSpacing(0);
    main->addWidget(screenHeading(QStringLiteral("HOT KEYS"), this));
    main->addLayout(body);
    connect(run, &QPushButton::clicked, this, [this] { runChosen(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { runChosen(); });
    m_list->setFocus();
}

zavhotkey::~zavhotkey()
{
    unUSE(kHotKeyListAlias);
}

QString zavhotkey::chosen() const
{
    ResultSet* r = rs(kHotKeyListAlias);
    const int row = m_list->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return {};
    return r->valueAt(row + 1, QStringLiteral("fcd")).toString().trimmed();
}

void zavhotkey::runChosen()
{
    const QString id = chosen();
    accept();
    if (!id.isEmpty()) QTimer::singleShot(0, qApp, [id] { runner()(id); });
}
