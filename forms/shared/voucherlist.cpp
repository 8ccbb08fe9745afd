#include "voucherlist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "handover.h"
#include "keycodes.h"
#include "numbers.h"
#include "resultset.h"
#include "screens.h"
#include "sqltext.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVariant>
#include <QtDebug>

VoucherList::VoucherList(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setModal(true);
    commandBar = new QWidget(this);
    commandBar->setObjectName(QStringLiteral("commandBar"));
    auto* bar = new QHBoxLayout(commandBar);
    bar->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* objectName, const QString& caption) {
        auto* b = new QPushButton(caption, commandBar);
        b->setObjectName(QLatin1String(objectName));
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnFirst = button("btnFirst", QStringLiteral("First"));
    btnPrev = button("btnPrev", QStringLiteral("Prev."));
    btnNext = button("btnNext", QStringLiteral("Next"));
    btnLast = button("btnLast", QStringLiteral("Last"));
    btnAdd = button("btnAdd", QStringLiteral("Add"));
    btnEdit = button("btnEdit", QStringLiteral("Edit"));
    btnDelete = button("btnDelete", QStringLiteral("Delete"));
    btnPrint = button("btnPrint", QStringLiteral("Print"));
    btnExit = button("btnExit", QStringLiteral("Exit"));
    findPage = new QWidget(this);
    findPage->setObjectName(QStringLiteral("findPage"));

    connect(btnFirst, &QPushButton::clicked, this, [this] { step(QStringLiteral("FST")); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { step(QStringLiteral("PRV")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { step(QStringLiteral("NXT")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { step(QStringLiteral("LST")); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    m_keyFilter = new ScreenKeyFilter(this, [this](int code) { return handleKey(code); });
}

VoucherList::~VoucherList() = default;

void VoucherList::takeMode()
{
    const HandOver& h = handover();
    if (h.OlgrEditMode) {
        m_mode = Mode::BillWise;
        m_invuid = h.uid21;
    } else if (h.LedgerEditMode) {
        m_mode = Mode::Ledger;
        m_invuid = h.uid21;
    } else {
        m_mode = Mode::Ordinary;
        m_invuid = -99;
    }
}

void VoucherList::setStepping(const QString& function, qint64 bookId, int series, qint64 unit, int autogen)
{
    m_function = function;
    m_bookId = bookId;
    m_series = series;
    m_unit = unit;
    m_autogen = autogen;
}

bool VoucherList::getuid(const QString& button)
{
    if (m_function.isEmpty()) return false;
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return false;
    QStringList args{tin(m_invuid), tin(ctx().branchcode.trimmed().toLongLong()), sqlq(button), tin(m_bookId),
                     sqlq(dtos(ctx().dtbegfyr)), sqlq(dtos(ctx().dtendfyr))};
    if (m_series >= 0) args << tin(m_series);
    if (m_unit >= 0) args << tin(m_unit) << tin(m_autogen);
    const QString sql = QStringLiteral("select %1(%2) as uid").arg(m_function, args.join(u", "));
    const QVariant v = c->scalar(sql);
    if (!v.isValid()) {
        qWarning().noquote() << "voucher list: stepping failed:" << c->lastError() << sql;
        return false;
    }
    const qint64 uid = v.toLongLong();
    if (uid != -99) m_invuid = uid;
    return true;
}

void VoucherList::step(const QString& button)
{
    getuid(button);
    showVoucher();
}

bool VoucherList::read(const QString& sql, const QString& name) const
{
    Connection* c = Connection::get(ctx().compcn);
    if (c && c->query(sql, name) >= 0) return true;
    qWarning().noquote() << objectName() << "read failed:" << (c ? c->lastError() : QString()) << sql;
    local::unUSE(name);
    return false;
}

QString VoucherList::one(const QString& sql) const
{
    Connection* c = Connection::get(ctx().compcn);
    if (!c) return {};
    const QVariant v = c->scalar(sql);
    if (!v.isValid() && !c->lastError().isEmpty()) qWarning().noquote() << objectName() << "read failed:" << c->lastError() << sql;
    return v.toString();
}

void VoucherList::applyMode()
{
    if (m_mode == Mode::Ordinary) return;
    for (QWidget* w : {static_cast<QWidget*>(btnLast), static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnNext),
                       static_cast<QWidget*>(btnPrev), static_cast<QWidget*>(btnFirst), findPage}) {
        w->hide();
        w->setEnabled(false);
    }
    if (m_mode == Mode::BillWise) {
        for (QPushButton* b : {btnEdit, btnDelete}) {
            b->hide();
            b->setEnabled(false);
        }
    }
}

bool VoucherList::handleKey(int code) { return runKeyTable(m_keys, code); }

void VoucherList::openVoucherSearch(qint64 book, const QString& subtype, int option, int series)
{
    HandOver& h = handover();
    h.olduid1 = m_invuid;
    h.bkcode21 = QString::number(book);
    h.bkSub21 = subtype;
    h.formName1 = this;
    h.defaopt21 = option;
    if (series >= 0) h.NonGst1 = series;
    runScreen(QStringLiteral("forms\\inv\\invsearch"));
}
