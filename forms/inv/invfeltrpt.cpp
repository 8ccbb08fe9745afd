#include "invfeltrpt.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "feltreports.h"
#include "ffp_invprint.h"
#include "ffpnotes.h"
#include "ffprpt_to_inv.h"
#include "handover.h"
#include "invfeltrptadd.h"
#include "invfeltrptprdadd.h"
#include "keycodes.h"
#include "listfilters.h"
#include "msg.h"
#include "mygrid.h"
#include "numbers.h"
#include "resultset.h"
#include "rights.h"
#include "screens.h"
#include "sqltext.h"
#include "screenlook.h"
#include "txt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHead = QStringLiteral("head");
const QString kBook = QStringLiteral("invbk");
const QString kLines = QStringLiteral("ilnsdesp");
const QString kErrorTitle = QStringLiteral("ZAV::Error");

QGroupBox* area(QWidget* parent, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    new QGridLayout(g);
    return g;
}

} // namespace

invfeltrpt::invfeltrpt(QWidget* parent) : VoucherList(QStringLiteral("invfeltrpt"), parent)
{
    setWindowTitle(QStringLiteral("Felt Finish Party Report"));
    auto* top = new QVBoxLayout(this);
    auto* titles = new QVBoxLayout;
    auto* bookName = new QLabel(this);
    auto* heading = new QLabel(QStringLiteral("Felt Finish Party Report"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    for (QLabel* l : {bookName, heading}) {
        l->setFont(bold);
        l->setAlignment(Qt::AlignHCenter);
        titles->addWidget(l);
    }
    m_board.adopt(QStringLiteral("bookname"), bookName);
    m_board.adopt(QStringLiteral("heading"), heading);
    top->addLayout(titles);

    QGroupBox* header = area(this, QStringLiteral("Invoice Header"));
    m_board.add(header, QStringLiteral("rptno"), QStringLiteral("Report No."), 3);
    m_board.add(header, QStringLiteral("date"), QStringLiteral("Date"), 3);
    m_board.add(header, QStringLiteral("party"), QStringLiteral("Party"), 3);
    top->addWidget(header);
    QGroupBox* items = area(this, QStringLiteral("Item Information"));
    m_grid = new mygrid(QStringLiteral("ilns"), items);
    static_cast<QGridLayout*>(items->layout())->addWidget(m_grid, 0, 0);
    top->addWidget(items, 1);
    QGroupBox* footer = area(this, QStringLiteral("FOOTER"));
    for (const auto& [name, caption] : {std::pair{"totbales", "Tot.Bales"}, {"totpcs", "Total Pcs"}, {"totmeter", "Total Meter"},
                                        {"totamt", "Total Amount"}})
        m_board.add(footer, QLatin1String(name), QLatin1String(caption), 4)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(footer);

    // The find area: by date and by number; each box keeps its appearance button at its right.
    const FindArea finds = buildFindArea(findPage, {{"txtfinddate", txt::Type::Date, "Search By Date", "btnFindDate"},
                                                    {"txtfindno", txt::Type::Number, "Search By Inv.No", "btnFindNumber"}});
    findDate = finds.boxes[0];
    findNumber = finds.boxes[1];
    btnFindDate = finds.buttons[0];
    btnFindNumber = finds.buttons[1];
    top->addWidget(findPage);
    top->addWidget(commandBar);

    btnAdd->setText(QStringLiteral("&Add (F2)"));
    btnEdit->setText(QStringLiteral("&Edit (F3)"));
    btnDelete->setText(QStringLiteral("&Del (F4)"));
    btnFirst->setText(QStringLiteral("&First"));
    btnLast->setText(QStringLiteral("&Last"));
    btnPrev->setText(QStringLiteral("Pre&v. (Pg.Up)"));
    btnNext->setText(QStringLiteral("&Next (Pg.Dn)"));
    btnPrint->setText(QStringLiteral("&Print"));
    btnExit->setText(QStringLiteral("E&xit"));
    connect(btnAdd, &QPushButton::clicked, this, [this] { addReport(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { editReport(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteReport(); });
    connect(btnFindDate, &QPushButton::clicked, this, [this] { findByDate(); });
    connect(btnFindNumber, &QPushButton::clicked, this, [this] { findByNumber(); });
    connect(m_grid, &mygrid::rowChanged, this, [this](int) { totals(); });

    setKeyTable({
        {keycode::F2, [this] { return btnAdd->isEnabled(); }, [this] { addReport(); }},
        {keycode::F3, [this] { return btnEdit->isEnabled(); }, [this] { editReport(); }},
        {keycode::F4, [this] { return btnDelete->isEnabled(); }, [this] { deleteReport(); }},
        {keycode::PgUp, [this] { return btnPrev->isEnabled(); }, [this] { step(QStringLiteral("PRV")); }},
        {keycode::PgDn, [this] { return btnNext->isEnabled(); }, [this] { step(QStringLiteral("NXT")); }},
    });
    resize(1000, 620);
}

invfeltrpt::~invfeltrpt()
{
    for (const QString& n : {kHead, kBook, kLines}) local::unUSE(n);
}

void invfeltrpt::Load()
{
    const HandOver& h = handover();
    m_menuid = h.menuid1;
    m_book = h.bkcode21.trimmed().toLongLong();
    m_subtype = h.bksub.trimmed().toUpper();
    read(QStringLiteral("select * from mbook where id = %1").arg(idText(m_book)), kBook);
    ResultSet* bk = local::find(kBook);
    m_board.put(QStringLiteral("bookname"), bk && bk->first() ? bk->text(QStringLiteral("name")).trimmed() : QString());
    setStepping(QStringLiteral("Gettftrph_RecordNo"), m_book);
    getuid(QStringLiteral("LST"));
    showVoucher();
}

void invfeltrpt::showVoucher()
{
    read(QStringLiteral("select * from tftrph where uid = %1").arg(idText(m_invuid)), kHead);
    ResultSet* head = local::find(kHead);
    const bool shown = head && head->first();
    auto col = [&](const char* c) { return shown ? head->text(QLatin1String(c)).trimmed() : QString(); };
    const QDate date = c8tod(col("date"));
    const QString rptno = shown ? numOf(head->value(QStringLiteral("rptno"))).toString(0) : QString();
    m_board.put(QStringLiteral("rptno"), rptno);
    m_board.put(QStringLiteral("date"), shown ? dtoc(date) : QString());
    m_board.put(QStringLiteral("party"), shown ? one(QStringLiteral("select name from mas where id = %1").arg(idText(col("id_mas").toLongLong()))).trimmed()
                                               : QString());
    if (shown) {
        findDate->setValue(date);
        findNumber->setValue(QVariant::fromValue(Decimal::fromString(rptno)));
    }
    if (!read(feltLinesSql(shown ? m_invuid : 0), kLines)) local::unUSE(kLines);
    if (!local::find(kLines)) read(feltLinesSql(0), kLines);
    m_grid->setRowSource(kLines, QString::fromLatin1(kFeltLineFields).split(u','));
    m_grid->cols = 8;
    m_grid->colsheading = QString::fromLatin1(kFeltLineHeadings);
    m_grid->colswidth = QString::fromLatin1(kFeltLineWidths);
    m_grid->my_init();
    totals();
}

void invfeltrpt::totals()
{
    const LineSums s = lineSums(kLines);
    m_board.put(QStringLiteral("totbales"), QString::number(s.count));
    m_board.put(QStringLiteral("totpcs"), s.pcs.toString(2));
    m_board.put(QStringLiteral("totmeter"), Decimal().toString(2));
    m_board.put(QStringLiteral("totamt"), s.amount.toString(2));
}

bool invfeltrpt::addReport()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kAdd)) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.addmode21 = true;
    h.uid21 = -99;
    h.showrun = true;
    h.currentUid21 = m_invuid;
    h.callFromForm1 = this;
    runScreen(QStringLiteral("forms\\inv\\invfeltrptadd"));
    m_invuid = handover().currentUid21;
    showVoucher();
    return true;
}

bool invfeltrpt::editReport()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kEditAlt)) return false;
    if (!headShown(*this, kHead)) return false;
    HandOver& h = handover();
    h.menuid1 = m_menuid;
    h.bkcode21 = QString::number(m_book);
    h.bksub = m_subtype;
    h.uid21 = m_invuid;
    h.addmode21 = false;
    h.showrun = true;
    h.callFromForm1 = this;
    const qint64 shown = m_invuid;
    runScreen(QStringLiteral("forms\\inv\\invfeltrptadd"));
    m_invuid = shown;
    showVoucher();
    return true;
}

bool invfeltrpt::deleteReport()
{
    if (!getrights(ctx().usercd, m_menuid, rightslv::kDelete)) return false;
    if (!headShown(*this, kHead)) return false;
    const qint64 doomed = m_invuid;
    // The report before it; the first report keeps its own uid, and the screen then shows none.
    const qint64 previous = voucherBefore(*this);
    if (one(QStringLiteral("select count(*) from tftrpt where uid = %1 and uid_buid <> 0").arg(idText(doomed))).toLongLong() != 0) {
        msg::error(QStringLiteral("Cant Delete, Converted into Bill "), kErrorTitle);
        return false;
    }
    if (!msg::confirm(QStringLiteral("Are Sure to Delete the Bill"), QStringLiteral("ZAV:Report"), true)) return false;
    const FeltResult r = deleteFeltReport(doomed);
    if (!r.ok) {
        if (r.refused) msg::error(r.message, kErrorTitle);
        else msg::serverError(r.message);
        showVoucher();
        return false;
    }
    m_invuid = previous;
    showVoucher();
    return true;
}

bool invfeltrpt::showMatch(const QString& match, const QString& notFound)
{
    return showFirstOf(QStringLiteral("tftrph"), m_book, match, notFound,
                       [](const QString& text) { msg::show({text, QStringLiteral("ZAV:Error"), msg::Icon::None, msg::Buttons::Ok}); },
                       QStringLiteral("`date`, rptno, uid"));
}

bool invfeltrpt::findByDate() { return showMatch(dateMatch(findDate), QStringLiteral("Date Not Found")); }

bool invfeltrpt::findByNumber() { return showMatch(yearNumberMatch(findNumber, "rptno"), QStringLiteral("Invoice Not Found")); }

void registerInvfeltrptScreen()
{
    registerScreen(QStringLiteral("forms\\inv\\invfeltrpt"), []() -> std::unique_ptr<QDialog> {
        auto s = std::make_unique<invfeltrpt>();
        s->Load();
        return s;
    });
}

void registerFeltReportScreens()
{
    registerInvfeltrptScreen();
    registerInvfeltrptaddScreen();
    registerInvfeltrptprdaddScreen();
    registerFfprptToInvScreen();
    registerFeltNoteScreens();
    registerFfpInvprintScreen();
}
