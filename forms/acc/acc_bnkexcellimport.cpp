/*
 * One dialog serves two imports of an Excel workbook into a bank book, and a StatementImport
 * record supplies what differs between them. Its function pointers give the captions, the layout
 * and the run, tied together by one 0-based option number, which is also the id of the radio
 * button. The user picks a file, a layout and an account; runImport then checks the rights, opens
 * the workbook and passes it to the run both as the cells to read and as the place for row
 * outcomes. The workbook is saved only if the run started.
 */
#include "acc_bnkexcellimport.h"
#include "acclist.h"
#include "banklayouts.h"
#include "bankslip.h"
#include "bankslipimport.h"
#include "context.h"
#include "dropdownlst.h"
#include "handover.h"
#include "lbl.h"
#include "importengine.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screenlook.h"
#include "screens.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kAccounts = QStringLiteral("Impmaslst");
const QString kError2 = QStringLiteral("ZAV::Error");

// The whole path when it is short, else its head and tail.
QString shownPath(const QString& path)
{
    // A path of 80 characters becomes 15 + 3 + 50 = 68, keeping the drive and the file name's end
    // in view.
    return path.size() <= 65 ? path : path.left(15) + QStringLiteral("...") + path.right(50);
}

QStringList statementCaptions()
{
    // A caption's position is the option that statementLayout and statementRun look up, so the
    // captions must keep the order of bankLayouts().
    QStringList out;
    for (const BankLayout& l : bankLayouts()) out << l.read.caption;
    return out;
}
const ImportLayout& statementLayout(int option) { return bankLayouts().at(option).read; }
ImportResult statementRun(int option, const CashBook& book, qint64 account, bool onlyReceipts, const ImportCells& cells, ImportStatus& status)
{
    return runBankImport(bankLayouts().at(option), book, account, onlyReceipts, cells, status);
}

const QVector<SlipLayout>& slips() { return slipLayouts(); }
QStringList slipCaptions()
{
    QStringList out;
    for (const SlipLayout& l : slips()) out << l.caption;
    return out;
}
const ImportLayout& slipLayout(int option) { return slips().at(option).read; }
// The unnamed bool is the receipts tick, which slips do not use; it stays so that the signature
// fits StatementImport::run.
ImportResult slipRun(int option, const CashBook& book, qint64 account, bool, const ImportCells& cells, ImportStatus& status)
{
    bslip::SlipBook b;
    bslip::readSlipBook(book.id, b);
    return runBankSlipImport(slips().at(option), b, account, cells, status);
}

} // namespace

// The dialog keeps a reference to the record it is given, not a copy, so a record must outlive its
// dialog; these two last as long as the program.
const StatementImport kStatementImport{"INVEXCELIMPORT", "bankbk", "136", true, statementCaptions, statementLayout, statementRun};
const StatementImport kSlipImport{"BSLIPEXCELIMPORT", "bslip", "136", false, slipCaptions, slipLayout, slipRun};

acc_bnkexcellimport::acc_bnkexcellimport(const StatementImport& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(QLatin1String(kind.objectName));
    // The book's code arrives as text; toLongLong turns text that is not a number into 0.
    readCashBook(handover().bkcode21.trimmed().toLongLong(), m_book);
    setWindowTitle(QStringLiteral("Import Bank Statement From Excel in: ") + m_book.name);
    plainModalScreen(this);

    auto* fileRow = new QHBoxLayout;
    auto* pathLabel = new QLabel(QStringLiteral("Path of Excel File"), this);
    pathLabel->setObjectName(QStringLiteral("Lbl1"));
    pathBox = new QLineEdit(this);
    pathBox->setObjectName(QStringLiteral("xlsPath"));
    pathBox->setReadOnly(true);
    pathBox->setFocusPolicy(Qt::NoFocus);
    pathBox->setMinimumWidth(520);
    auto* select = commandButton("Command1", QStringLiteral("Select File"), this);
    connect(select, &QPushButton::clicked, this, [this] { selectFile(); });
    fileRow->addWidget(pathLabel);
    fileRow->addWidget(pathBox, 1);
    fileRow->addWidget(select);

    auto* bankBox = new QGroupBox(this);
    bankBox->setObjectName(QStringLiteral("bank"));
    auto* bankGrid = new QGridLayout(bankBox);
    banks = new QButtonGroup(this);
    const QStringList captions = kind.captions();
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], bankBox);
        b->setObjectName(QStringLiteral("bank%1").arg(i + 1));
        // The id is given explicitly, since bank() returns it as the option; QButtonGroup would
        // otherwise assign negative ids. The object names count from 1, so option 0 is bank1.
        banks->addButton(b, i);
        // Five buttons go down each column before the next begins: option 7 lands in row 2 of
        // column 1.
        bankGrid->addWidget(b, i % 5, i / 5);
    }
    setBank(0);

    auto* accountRow = new QHBoxLayout;
    auto* accountLabel = new QLabel(QStringLiteral("Account"), this);
    accountLabel->setObjectName(QStringLiteral("Lbl3"));
    // Accounts that belong to this very book are left out, so it cannot be posted against itself.
    accountList = entryLookup(this, QStringLiteral("acmaslst"), kAccounts,
                              QStringLiteral("SELECT name, add1, city, id, id_msch, outvw, con_prsn, id_mbook, id_magt, code FROM mas "
                                             "WHERE id_mbook<>%1 ORDER BY name")
                                  .arg(tin(m_book.id)),
                              QString(), 3, QStringLiteral("260,170,120"));
    accountList->lostwidth = accountList->getwidth = 560;
    accountList->setMinimumSize(560, 24);
    onlyReceipts = new QCheckBox(QStringLiteral("Only Receipts"), this);
    onlyReceipts->setObjectName(QStringLiteral("isOnlyReceipt"));
    // The tick is created for both kinds and only hidden for slips, so runImport can read it in
    // either case.
    onlyReceipts->setVisible(kind.receiptsTick);
    accountRow->addWidget(accountLabel);
    accountRow->addWidget(accountList);
    accountRow->addSpacing(20);
    accountRow->addWidget(onlyReceipts);
    accountRow->addStretch(1);

    auto* commands = new QHBoxLayout;
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("lblProcess"));
    statusLabel->setMinimumWidth(420);
    statusLabel->hide();
    importButton = commandButton("cmdImport", QStringLiteral("Import"), this);
    importButton->setEnabled(false);
    connect(importButton, &QPushButton::clicked, this, [this] { runImport(); });
    exitButton = commandButton("cmdExit", QStringLiteral("E&xit"), this);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    commands->addWidget(statusLabel, 1);
    commands->addWidget(importButton);
    commands->addWidget(exitButton);

    QVBoxLayout* body = headedBody(this, screenHeading(windowTitle(), this));
    body->addLayout(fileRow);
    body->addWidget(bankBox);
    body->addLayout(accountRow);
    body->addSpacing(40);
    body->addStretch(1);
    body->addLayout(commands);
    resize(900, 340);
    // It opens on the first account by name, whatever it was left on before.
    chooseFirst(accountList);
}

acc_bnkexcellimport::~acc_bnkexcellimport() { unUSE(kAccounts); }

void acc_bnkexcellimport::setBank(int option)
{
    // An option without a button changes nothing, and the layout chosen before stays.
    if (QAbstractButton* b = banks->button(option)) b->setChecked(true);
}

// checkedId() is -1 when no button is checked; the first layout is then used.
int acc_bnkexcellimport::bank() const { return banks->checkedId() < 0 ? 0 : banks->checkedId(); }

void acc_bnkexcellimport::selectFile()
{
    const std::optional<QString> chosen =
        msg::chooseOpenFile(QStringLiteral("Select Excel File"), QStringLiteral("Open"), QStringLiteral("Excel Files (*.xls *.xlsx)"));
    if (!chosen || chosen->trimmed().isEmpty()) {
        // Cancelling also drops a file chosen earlier, and runImport then refuses because m_file
        // is empty.
        m_file.clear();
        msg::error(QStringLiteral("No File Selected to Import Data"), kError2);
        return;
    }
    // The full path is kept here for opening; the box gets only the shortened text.
    m_file = *chosen;
    pathBox->setText(shownPath(m_file));
    importButton->setEnabled(true);
}

bool acc_bnkexcellimport::runImport()
{
    if (!getrights(ctx().usercd, QLatin1String(m_kind.menu), QLatin1String(m_kind.levels))) return false;
    ImportWorkbook book;
    QString why;
    // open() is not called for an empty path, so why stays empty and the general file error is
    // shown.
    if (m_file.isEmpty() || !book.open(m_file, &why)) {
        msg::error(why.isEmpty() ? kImportFileError : why, kError2);
        return false;
    }
    const qint64 account = lookupId(accountList);
    statusLabel->show();
    // The workbook is passed twice, first as the cells to read and then as the receiver of the
    // outcomes. The receipts flag counts only for a kind that offers the tick.
    const ImportResult res = m_kind.run(bank(), m_book, account, m_kind.receiptsTick && onlyReceipts->isChecked(), book, book);
    if (res.end == ImportResult::End::NotStarted) {
        // A workbook of another layout: nothing is written into it.
        statusLabel->hide();
        // The layout's own signature message means that the workbook does not fit the chosen
        // layout, a plain user error; any other reason for not starting is shown as a server
        // error.
        if (res.error == m_kind.layout(bank()).signatureMessage) msg::error(res.error);
        else msg::serverError(res.error);
        return false;
    }
    statusLabel->setText(res.statusText);
    const bool completed = res.end == ImportResult::End::Completed;
    if (completed) msg::show({QStringLiteral("Upload Completed..."), QStringLiteral("ZAV::Info"), msg::Icon::None});
    else msg::error(QStringLiteral("Cant Upload the data, Please Check!!"), kError2);
    QString savedTo;
    // A run that broke off is saved too, so the outcomes written up to then reach the file. A
    // failed save is reported but does not change the result, which tells of the run alone.
    if (!book.save(&savedTo, &why)) msg::error(why, kError2);
    return completed;
}

void registerBnkExcelImportScreen()
{
    // Both paths open the same class; without an argument it takes kStatementImport.
    registerScreen(QStringLiteral("forms\\acc\\acc_bnkexcellimport"), []() -> std::unique_ptr<QDialog> {
        return std::make_unique<acc_bnkexcellimport>();
    });
    registerScreen(QStringLiteral("forms\\acc\\acc_bslipexcellimport"), []() -> std::unique_ptr<QDialog> {
        return std::make_unique<acc_bnkexcellimport>(kSlipImport);
    });
}
