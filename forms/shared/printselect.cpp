/*
 * Lets the user pick vouchers of one book and sends them to print or preview. Load() must succeed
 * first: it takes book, subtype and voucher from the hand-over and settles tables, output kind and
 * print file. The first show then runs Init(), which queries the list into kList. The tab pages
 * show kList or sorted and filtered copies of it, and selections on them end in setMarks(), which
 * writes the `tik` column and m_marks. Printing reads a voucher into named sets with seleflh(),
 * loads the accounts it refers to, and hands a printroute::Values to a printroute::Run.
 */
#include "printselect.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "handover.h"
#include "msg.h"
#include "printroute.h"
#include "registry.h"
#include "resultset.h"
#include "sqltext.h"
#include "txt.h"
#include "voucherfamily.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

QString S(const char* s) { return QString::fromLatin1(s); }

// Names under which rs() finds the result sets. The list, the page copies, the two drop-down
// sources and the book row are released in the destructor, so a new set of that sort needs an
// entry there; kMarked and kConsign are released by the methods that use them.
const QString kList = QStringLiteral("invWiseList");
const QString kDateList = QStringLiteral("invDateWiseList");
const QString kParty = QStringLiteral("tmpPartyList");
const QString kAgent = QStringLiteral("tmpAgentList");
const QString kTpt = QStringLiteral("tmptransportList");
const QString kAgents = QStringLiteral("prnAgentList");
const QString kTpts = QStringLiteral("prnTptList");
const QString kBook = QStringLiteral("tmpBkFll");
const QString kMarked = QStringLiteral("prnMarked");
const QString kConsign = QStringLiteral("PrintFlht");
const QString kTick = QStringLiteral("#");

// The values double as indexes into m_lists and the `sources` arrays and must follow the order in
// which buildPages() adds the tabs. A new page also needs the bound 6 raised in pageList() and
// eventFilter().
enum Page { NumberPage, DatePage, CustomPage, PartyPage, AgentPage, TptPage };

// The other masters, as the output writers name them.
const struct {
    const char* table;
    const char* alias;
} kMasters[] = {{"mtpt", "tpt"}, {"magt", "agt"}, {"mprd", "prd"}, {"mstcat", "stc"}, {"mpack", "mpack"},
                {"mcompi", "mcomp"}, {"mchart", "mchart"}, {"mcharg", "mcharg"}, {"mstamp", "mstamp"}};

Connection* conn() { return Connection::get(ctx().compcn); }

// The leading whole number of a text, as a number box reads it ("12A" 12, "SL/3" 0).
qint64 numberOf(const QString& text)
{
    // Digits stop being taken once n has 15 of them, so the product cannot overflow. A sign is
    // allowed in front: "-7B" gives -7.
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool minus = i < t.size() && t[i] == u'-';
    if (minus || (i < t.size() && t[i] == u'+')) ++i;
    qint64 n = 0;
    for (; i < t.size() && t[i].isDigit() && n < 100000000000000LL; ++i) n = n * 10 + t[i].digitValue();
    return minus ? -n : n;
}

bool queryInto(const QString& sql, const QString& name)
{
    Connection* c = conn();
    if (c && c->query(sql, name) >= 0) return true;
    msg::serverError(c ? c->lastError() : QString());
    return false;
}

QStringList listFields(const QString& third)
{
    return {S("bn"), S("date"), third, S("name"), S("city"), S("tik")};
}

bool memoOut(int kind) { return kind == 2 || kind == 4; }

// A column of a document's rows that holds an account: the party and the other columns named
// id_mas... (second party, buyer, tax and adjustment accounts), the debit or principal account,
// the account goods came from, and the TDS, discount, party and billing accounts.
bool accountColumn(const QString& col)
{
    static const QStringList others{S("id_drcode"), S("id_recmas"), S("id_tdsac"), S("id_discac"), S("id_partyac"), S("id_billmas")};
    return col.startsWith(QLatin1String("id_mas"), Qt::CaseInsensitive) || others.contains(col, Qt::CaseInsensitive);
}

} // namespace

PrintSelect::PrintSelect(const PrintScreenDef& def, QWidget* parent) : QDialog(parent), m_def(def)
{
    setObjectName(m_def.memo ? S("invdrprint") : S("invprint"));
    setWindowTitle(m_def.caption);
    setModal(true);
    buildPages();
}

PrintSelect::~PrintSelect()
{
    // The sets are held by name outside this object, so they would outlive the dialog unless
    // released here. The two unload calls share the masters between them: the memo screen's go
    // with the first, the other screens' with the second.
    for (const QString& n : {kList, kDateList, kParty, kAgent, kTpt, kAgents, kTpts, kBook, S("PrintFlh"), S("PrintFll"),
                             S("PrintFlh2"), S("PrintFlld")})
        unUSE(n);
    unloadmas();
    unloadmasoth();
}

void PrintSelect::buildPages()
{
    auto* top = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(S("pgf"));
    top->addWidget(m_pages, 1);
    auto dateBox = [this](const char* name) {
        auto* t = new txt(QLatin1String(name), this, txt::Type::Date);
        t->datecheck = false;
        return t;
    };
    // A list with the six standard columns. The event filter sits on its inner list widget so that
    // eventFilter() sees Space and F10 before the list does.
    auto list = [this](const char* name, const QString& title) {
        auto* l = new clist(QLatin1String(name), this);
        l->setTitle(title);
        l->setColnos(6);
        l->setColwdth(S("90,90,110,320,160,40"));
        l->list1()->installEventFilter(this);
        return l;
    };
    auto button = [this](const char* name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a QDialog an auto-default button reacts to Enter; with this off, Enter in a box does
        // not start a print.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // A box keeps room on its right for the Setup button it shows beside itself.
    auto labelled = [](QHBoxLayout* row, const QString& text, QWidget* w) {
        auto* l = new QLabel(text);
        l->setBuddy(w);
        row->addWidget(l);
        row->addWidget(w);
        if (qobject_cast<txt*>(w)) row->addSpacing(64);
    };

    // Number-wise.
    {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        auto* row = new QHBoxLayout;
        m_noFrom = new txt(S("txtInvFrom"), p, txt::Type::Number);
        m_noUpto = new txt(S("txtInvUpto"), p, txt::Type::Number);
        for (txt* t : {m_noFrom, m_noUpto}) {
            t->setDecimals(0);
            t->setNumberRule(6, false);
        }
        labelled(row, S("Inv. No. From"), m_noFrom);
        labelled(row, S("Inv.No. Upto"), m_noUpto);
        row->addWidget(button("cmdSelNo", S("Select"), [this] { selectByNumber(); }));
        row->addStretch(1);
        v->addLayout(row);
        m_lists[NumberPage] = list("lstInvNo", S("Invoice List"));
        v->addWidget(m_lists[NumberPage], 1);
        m_pages->addTab(p, S("Inv. No. Wise"));
    }
    // Date-wise.
    {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        auto* row = new QHBoxLayout;
        m_dateFrom = dateBox("txtDateFrom");
        m_dateUpto = dateBox("txtDateUpto");
        labelled(row, S("Date From"), m_dateFrom);
        labelled(row, S("Date Upto"), m_dateUpto);
        row->addWidget(button("cmdSelDate", S("Select"), [this] { selectByDate(); }));
        // The memo screen gets one check box, the other screens two radio buttons. Only one kind
        // is built, so enterPage() tests each pointer before using it.
        if (m_def.memo) {
            m_chkAgtOrder = new QCheckBox(S("Agent Wise Print Order"), p);
            m_chkAgtOrder->setObjectName(S("chkAgtOrder"));
            connect(m_chkAgtOrder, &QCheckBox::toggled, this, [this] { enterPage(DatePage); });
            row->addWidget(m_chkAgtOrder);
        } else {
            m_optTpt = new QRadioButton(S("Transport Wise Print Order"), p);
            m_optTpt->setObjectName(S("optTptOrder"));
            m_optAgt = new QRadioButton(S("Agent Wise Print Order"), p);
            m_optAgt->setObjectName(S("optAgtOrder"));
            for (QRadioButton* o : {m_optTpt, m_optAgt}) {
                connect(o, &QRadioButton::toggled, this, [this](bool on) {
                    // Switching between the two buttons fires toggled twice, once for the one
                    // going off; only the one going on rebuilds the page.
                    if (on) enterPage(DatePage);
                });
                row->addWidget(o);
            }
        }
        row->addStretch(1);
        v->addLayout(row);
        m_lists[DatePage] = list("lstDate", S("Date Wise Invoice List"));
        // The seventh column is the transporter's name, which showList() appends for this page
        // alone; the count, the widths and the field list must agree.
        m_lists[DatePage]->setColnos(7);
        m_lists[DatePage]->setColwdth(S("90,90,110,280,140,40,160"));
        v->addWidget(m_lists[DatePage], 1);
        m_pages->addTab(p, S("Date Wise"));
    }
    // Custom.
    {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        auto* l = new QLabel(S("Select / Unselect by Space Key  [F10 to UnSelect All]"), p);
        l->setObjectName(S("lblCustom"));
        v->addWidget(l);
        m_lists[CustomPage] = list("lstCustom", S("Invoice List"));
        v->addWidget(m_lists[CustomPage], 1);
        m_pages->addTab(p, S("Custom Selection"));
    }
    // Party-wise.
    {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        m_lists[PartyPage] = list("lstParty", S("Party Wise Invoice List"));
        m_lists[PartyPage]->setColwdth(S("320,160,90,90,110,40"));
        m_lists[PartyPage]->setColhdng(S("Party,City,Inv.No,Date,Amount,Sel."));
        v->addWidget(m_lists[PartyPage], 1);
        m_pages->addTab(p, S("Party Wise"));
    }
    // Agent-wise and transport-wise.
    auto byMaster = [&](const char* box, const QString& label, const QString& alias, dropdownlst** drop, txt** from,
                        txt** upto, const char* fromName, const char* uptoName, const char* cmd, int page,
                        const char* listName, const QString& title, const QString& tab) {
        auto* p = new QWidget;
        auto* v = new QVBoxLayout(p);
        auto* row = new QHBoxLayout;
        auto* d = new dropdownlst(QLatin1String(box), p);
        d->ialias = alias;
        d->codevalue = S("id");
        d->iorder = S("name");
        d->codesele = true;
        d->lostwidth = d->getwidth = 260;
        d->lostheight = 24;
        d->getheight = 200;
        d->setMinimumSize(260, 24);
        *drop = d;
        labelled(row, label, d);
        *from = dateBox(fromName);
        *upto = dateBox(uptoName);
        labelled(row, S("Date From"), *from);
        labelled(row, S("Date Upto"), *upto);
        // The slot runs long after buildPages() has returned, so it takes `page` by value and not
        // through the references the enclosing lambda holds.
        row->addWidget(button(cmd, S("Select"), [this, page] {
            if (page == AgentPage) selectByAgent();
            else selectByTransport();
        }));
        row->addStretch(1);
        v->addLayout(row);
        m_lists[page] = list(listName, title);
        m_lists[page]->setColhdng(S("Inv.No,Date,Amount,Party,City,Sel."));
        v->addWidget(m_lists[page], 1);
        m_pages->addTab(p, tab);
    };
    byMaster("cboAgent", S("Agent/S.Man"), kAgents, &m_agent, &m_agtFrom, &m_agtUpto, "txtAgtFrom", "txtAgtUpto",
             "cmdSelAgent", AgentPage, "lstAgent", S("Agent/S.Man Wise Invoice List"), S("Agent Wise/Sales Man"));
    byMaster("cboTpt", S("Transporter"), kTpts, &m_transport, &m_tptFrom, &m_tptUpto, "txtTptFrom", "txtTptUpto",
             "cmdSelTpt", TptPage, "lstTpt", S("Transport Wise Invoice List"), S("Transport Wise"));
    // Connected only after the tabs are in: adding the first one already emits currentChanged,
    // which would enter a page before Load() and Init() have run.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (m_shownPage == DatePage && page != DatePage) unUSE(kDateList);
        m_shownPage = page;
        enterPage(page);
    });

    // Copies, the extras and the commands.
    auto* bottom = new QHBoxLayout;
    m_copy = new QListWidget(this);
    m_copy->setObjectName(S("lstCopy"));
    m_copy->setMaximumHeight(100);
    m_copy->setMaximumWidth(180);
    bottom->addWidget(m_copy);
    auto* opts = new QVBoxLayout;
    auto* copiesRow = new QHBoxLayout;
    m_copies = new txt(S("txtCopies"), this, txt::Type::Number);
    m_copies->setDecimals(0);
    m_copies->setNumberRule(3, false);
    m_copies->setValue(QVariant::fromValue(Decimal(1)));
    labelled(copiesRow, S("No. of Copies"), m_copies);
    copiesRow->addStretch(1);
    opts->addLayout(copiesRow);
    auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        c->setFocusPolicy(Qt::ClickFocus);
        return c;
    };
    if (m_def.memo) {
        m_chkPending = check("chkPending", S("Only Pending Print"));
        m_chkModify = check("chkModify", S("&Modify Format"));
        // A change reruns the list query through Init(), which also clears the marks; the parts of
        // Init() guarded by `first` are not repeated.
        connect(m_chkPending, &QCheckBox::toggled, this, [this] { Init(); });
        opts->addWidget(m_chkPending);
        opts->addWidget(m_chkModify);
    } else {
        m_chkTpt = check("chkTptCopy", S("Transport Copy"));
        m_chkTpt->setEnabled(false);
        m_chkSepLr = check("chkSepLr", S("Seprate L. R. of Each Bale"));
        m_chkSepLr->setVisible(false);
        m_chkSepLr->setEnabled(false);
        auto* incRow = new QHBoxLayout;
        m_perInc = new txt(S("txtPerInc"), this, txt::Type::Number);
        m_perInc->setDecimals(2);
        m_perInc->setNumberRule(4, false);
        m_perInc->setValue(QVariant::fromValue(Decimal(0)));
        labelled(incRow, S("% incr."), m_perInc);
        incRow->addStretch(1);
        m_chkPlain = check("chkPlain", S("Plain Format"));
        // Any change puts the workbook output in force for the rest of the screen's life.
        connect(m_chkPlain, &QCheckBox::toggled, this, [this] {
            m_plainKind = true;
            m_kind = 2;
        });
        opts->addWidget(m_chkTpt);
        opts->addWidget(m_chkSepLr);
        opts->addLayout(incRow);
        opts->addWidget(m_chkPlain);
    }
    bottom->addLayout(opts);
    bottom->addStretch(1);
    auto* cmds = new QVBoxLayout;
    cmds->addWidget(button("cmdPrintSel", S("Print &Selected"), [this] { printSelected(); }));
    cmds->addWidget(button("cmdPrint", S("&Print Current Invoice"), [this] { printCurrent(); }));
    cmds->addWidget(button("cmdPreview", S("Print Pre&view Current Invoice"), [this] { printPreview(); }));
    cmds->addWidget(button("cmdExit", S("E&xit"), [this] { reject(); }));
    bottom->addLayout(cmds);
    top->addLayout(bottom);
    resize(1000, 640);
}

// Call this before showing the dialog and show it only on true: Init() needs the subtype, book and
// table names found here. When it returns false, the user has already been told why.
bool PrintSelect::Load()
{
    const HandOver& h = handover();
    m_book = h.bkcode21.trimmed().toLongLong();
    m_sub = h.bkSub21.trimmed().toUpper();
    m_uid = h.uid21;
    m_tptMode = !m_def.memo && h.TptCopyPrint;
    if (ResultSet* head = rs(S("head")); head && head->rowCount() > 0) {
        if (head->eof()) head->first();
        m_headBn = head->text(S("bn"));
        m_headDate = head->text(S("date"));
    }
    if (m_def.memo) {
        m_invflh = S("tdrnh");
        m_invfll = S("tdrnl");
    } else {
        const FamilyLoad f = loadVoucherFamily(m_sub, m_book, FamilyScreen::List);
        if (!f.ok) {
            msg::error(f.error);
            return false;
        }
        m_invflh = f.family.invflh;
        m_invflh2 = f.family.invflh2;
        m_invfll = f.family.invfll;
        m_invflld = f.family.invflld;
        m_invflht = f.family.invflht;
    }
    if (!queryInto(QStringLiteral("SELECT * FROM mbook WHERE id = %1").arg(QString::number(m_book)), kBook)) return false;
    ResultSet* b = rs(kBook);
    if (!b || b->rowCount() == 0) {
        msg::error(S("Book not found"));
        return false;
    }
    b->first();
    const bool slip = m_sub == u"SIP";
    // A book carries two sets of print settings: subtype SIP takes the slip's type, file and HTML
    // flag, other subtypes the invoice's.
    m_kind = printroute::effectiveKind(int(b->integer(slip ? S("siptype") : S("invtype"))));
    m_file = b->text(slip ? S("sipfilenm") : S("filename"));
    // The book master's captions of the two print files, for a refusal that names them.
    const QString book = b->text(S("name")).trimmed();
    m_fileSetting = QStringLiteral("the Book Master, book %1, \"%2\"")
                        .arg(book, slip ? S("Challan / Packing Slip Print File Name") : S("Invoice File Name"));
    m_tptFileSetting = QStringLiteral("the Book Master, book %1, \"Transport File Name\"").arg(book);
    m_html = b->logical(slip ? S("htmlslip") : S("htmloutput"));
    // The transport copy's kind and file are only kept aside here; Init() puts them in place of
    // the invoice's in transport mode.
    m_tptKind = printroute::effectiveKind(int(b->integer(S("tpttype"))));
    m_tptFile = b->text(S("tptfilenm"));
    m_bktype = int(b->integer(S("bktype")));
    return true;
}

void PrintSelect::showEvent(QShowEvent* e)
{
    // Guarded, because a dialog can be shown more than once and a second Init() would throw away
    // the marks.
    if (!m_inited) Init();
    QDialog::showEvent(e);
}

// Runs on the first show and again when the pending box changes. The order counts: seedPages()
// reads the first row that buildList() fetched, and the drop-downs read the agent and transporter
// sets queried just before them.
void PrintSelect::Init()
{
    const bool first = !m_inited;
    m_inited = true;
    m_copy->clear();
    m_copy->addItems(m_def.copyLabels);
    m_copy->setCurrentRow(0);
    buildList();
    seedPages();
    queryInto(S("SELECT name, id FROM magt ORDER BY name"), kAgents);
    queryInto(S("SELECT name, id FROM mtpt ORDER BY name"), kTpts);
    for (dropdownlst* d : {m_agent, m_transport}) {
        d->source = d->ialias;
        d->cols = 1;
        d->setSourcetype(2);
        ResultSet* r = rs(d->ialias);
        if (r && r->rowCount() > 0) d->setSeleval(r->valueAt(1, S("id")));
    }
    // Done once only, so a change of the pending box keeps the dates typed on the agent and
    // transport pages and does not reload the masters.
    if (first) {
        for (txt* t : {m_agtFrom, m_agtUpto, m_tptFrom, m_tptUpto}) t->setValue(today());
        if (!m_def.memo) {
            m_chkTpt->setVisible(m_sub == u"SLI");
            if (m_tptMode) {
                m_chkTpt->setChecked(true);
                m_kind = m_tptKind;
                m_file = m_tptFile;
                m_fileSetting = m_tptFileSetting;
                m_chkSepLr->setVisible(true);
                m_chkSepLr->setEnabled(true);
            }
            loadmasoth();
        }
    }
    const PrintHeads h = m_def.heads(m_sub);
    m_lists[NumberPage]->setColhdng(h.number);
    m_lists[CustomPage]->setColhdng(h.custom);
    m_lists[DatePage]->setColhdng(h.date);
    // The number and custom pages both show kList directly, which buildList() has just replaced,
    // so they are filled again whichever page is in front.
    showList(m_pages->currentIndex());
    showList(NumberPage);
    showList(CustomPage);
}

// The list spans the working financial year; the date boxes only mark rows inside it and cannot
// widen it. `onlyPending` is false on screens that have no such box.
PrintListQuery PrintSelect::listQuery() const
{
    PrintListQuery q;
    q.subtype = m_sub;
    q.invflh = m_invflh;
    q.book = m_book;
    q.branch = ctx().branchcode;
    q.from = ctx().dtbegfyr;
    q.to = ctx().dtendfyr;
    q.onlyPending = m_chkPending && m_chkPending->isChecked();
    return q;
}

void PrintSelect::buildList()
{
    // The marks are keyed by the rowids of the old list, so they cannot be carried over.
    m_marks.clear();
    // If the query fails, an empty table takes its name, so the pages still find a list to show.
    if (!queryInto(m_def.listSql(listQuery()), kList)) local::create(kList, {{S("bn")}, {S("tik")}, {S("uid"), Kind::Integer}});
}

// Takes the upper bounds from the first row of the list and the lower ones from the voucher in
// `head`: with "118A" there and "125" on top, the number boxes get 118 and 125. The memo screen
// and subtypes SDR and PCR take both bounds from the first row. An empty list gives 0 as the upper
// number.
void PrintSelect::seedPages()
{
    ResultSet* l = rs(kList);
    const bool any = l && l->rowCount() > 0;
    const QString topBn = any ? l->valueAt(1, S("bn")).toString() : QString();
    const QString topDate = any ? l->valueAt(1, S("dt2sort")).toString() : QString();
    const bool fromTop = m_def.memo || m_sub == u"SDR" || m_sub == u"PCR";
    m_noFrom->setValue(QVariant::fromValue(Decimal(numberOf(fromTop ? topBn : m_headBn))));
    m_noUpto->setValue(QVariant::fromValue(Decimal(numberOf(topBn))));
    m_dateFrom->setValue(c8tod(fromTop ? topDate : m_headDate));
    m_dateUpto->setValue(c8tod(topDate));
}

clist* PrintSelect::pageList(int page) const { return page >= 0 && page < 6 ? m_lists[page] : nullptr; }

// Fills one page from its set and does nothing while that set does not exist, as on the agent page
// before a selection. The date page falls back to kList when its sorted copy has been dropped. The
// order of `fields` must match the headings and widths of the page.
void PrintSelect::showList(int page)
{
    static const QString sources[] = {kList, kDateList, kList, kParty, kAgent, kTpt};
    const bool pgd = m_sub == u"PGD";
    const QString third = pgd || (page == DatePage && m_sub == u"PZR") ? S("LOTNO") : S("netamt");
    QStringList fields = listFields(third);
    if (page == DatePage) fields << S("tptname");
    if (page == PartyPage) fields = {S("name"), S("city"), S("bn"), S("date"), third, S("tik")};
    const QString src = page == DatePage && !rs(kDateList) ? kList : sources[page];
    if (!rs(src)) return;
    m_lists[page]->list1()->setRowSource(src, fields);
    m_lists[page]->list1()->requery();
}

// Copies rows of kList, in the given order, into a set for one page, releasing any earlier copy
// first. The copy carries the marks of that moment and not the list's rowids, which is why
// toggleCurrent() finds its way back to kList by uid.
void PrintSelect::copyTable(const QString& name, const QString& where, const QString& order)
{
    ResultSet* l = rs(kList);
    if (!l) return;
    QStringList cols;
    for (const QString& c : l->columnNames()) cols << QStringLiteral("\"%1\" AS \"%1\"").arg(c);
    unUSE(name);
    local::selectInto(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                          .arg(cols.join(u','), l->table(), where.isEmpty() ? QString() : S(" WHERE ") + where, order),
                      name);
}

// Rebuilds the two pages that copy the whole list, date and party, so they open with current
// marks; the agent and transport copies are rebuilt only by their Select buttons. With transport
// order the date page runs by transporter name and, within one, from the latest date and number
// down. With no order chosen it keeps the list's own order.
void PrintSelect::enterPage(int page)
{
    if (page == DatePage) {
        QString order = S("rowid");
        const bool byTpt = m_optTpt && m_optTpt->isChecked();
        const bool byAgt = (m_optAgt && m_optAgt->isChecked()) || (m_chkAgtOrder && m_chkAgtOrder->isChecked());
        if (byTpt || byAgt)
            order = (byTpt ? S("tptname") : S("agtname")) + S(" ASC, dt2sort DESC, bn DESC");
        copyTable(kDateList, {}, order);
    } else if (page == PartyPage) {
        copyTable(kParty, {}, S("name ASC, bn DESC, date DESC"));
    }
    showList(page);
}

// Finds the list rows that meet a condition and returns them as rowid to uid; the temporary set is
// released at once. A missing list or a failed query gives an empty map, which setMarks() takes as
// no marks at all.
QMap<qint64, qint64> PrintSelect::rowsWhere(const QString& where) const
{
    QMap<qint64, qint64> out;
    ResultSet* l = rs(kList);
    if (!l) return out;
    if (ResultSet* m = local::selectInto(QStringLiteral("SELECT rowid, uid FROM %1 WHERE %2").arg(l->table(), where), kMarked)) {
        m->forEachRow({0, 1}, [&](const QVariantList& v) { out.insert(v.value(0).toLongLong(), v.value(1).toLongLong()); });
        unUSE(kMarked);
    }
    return out;
}

// Makes `rows` the whole selection, in the table and in m_marks. With rows 1 and 2 marked and 2
// and 3 passed in, row 1 is blanked and rows 2 and 3 get the tick.
bool PrintSelect::setMarks(const QMap<qint64, qint64>& rows)
{
    ResultSet* l = rs(kList);
    if (!l) return false;
    // Only the rows whose mark changes are written: the old marks cleared, the new ones set.
    const auto write = [&](const QList<qint64>& ids, const QString& mark) {
        if (ids.isEmpty()) return true;
        QStringList in;
        in.reserve(ids.size());
        for (qint64 id : ids) in << QString::number(id);
        return local::exec(QStringLiteral("UPDATE %1 SET tik = %2 WHERE rowid IN (%3)").arg(l->table(), sqlq(mark), in.join(u','))) >= 0;
    };
    QList<qint64> cleared;
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        if (!rows.contains(it.key())) cleared << it.key();
    const bool ok = write(cleared, S(" ")) && write(rows.keys(), kTick);
    // The marks went straight to the table by SQL, so the result set is invalidated before the
    // lists are filled from it again.
    l->invalidate();
    m_marks = rows;
    return ok;
}

// Replaces the earlier selection and does not add to it.
bool PrintSelect::markWhere(const QString& where) { return setMarks(rowsWhere(where)); }

void PrintSelect::unselectAll()
{
    setMarks({});
    showList(m_pages->currentIndex());
    showList(NumberPage);
}

bool PrintSelect::selectByNumber()
{
    const qint64 from = m_noFrom->value().value<Decimal>().truncated(0).toString(0).toLongLong();
    const qint64 upto = m_noUpto->value().value<Decimal>().truncated(0).toString(0).toLongLong();
    if (upto < from) {
        msg::error(S("Inv. No Upto cant be less than Inv.No. From"));
        m_noUpto->setFocus();
        return false;
    }
    ResultSet* l = rs(kList);
    if (!l) return false;
    // The first row in list order of each number of the range.
    QSet<qint64> seen;
    QMap<qint64, qint64> rows;
    int recno = 0;
    l->forEachRow({l->columnIndex(S("bn")), l->columnIndex(S("uid"))}, [&](const QVariantList& v) {
        // Counted before anything can return, so that recno stays the 1-based row that rowidAt()
        // needs.
        ++recno;
        const qint64 n = numberOf(v.value(0).toString());
        // Two vouchers can share a leading number: if "12A" stands above "12", a range holding 12
        // marks "12A" alone.
        if (n < from || n > upto || seen.contains(n)) return;
        seen.insert(n);
        rows.insert(l->rowidAt(recno), v.value(1).toLongLong());
    });
    setMarks(rows);
    showList(NumberPage);
    return true;
}

// Turns two date boxes into an SQL condition. Reversed dates are refused only when both boxes are
// filled. With both empty the condition is "1", which is true for each row and can still be
// followed by AND, as selectBy() does.
bool PrintSelect::dateRange(txt* from, txt* upto, QString* where)
{
    const QDate f = from->value().toDate(), u = upto->value().toDate();
    if (f.isValid() && u.isValid() && u < f) {
        msg::error(S("Date Upto cant be less than Date From"));
        upto->setFocus();
        return false;
    }
    // An empty box leaves its end of the range open.
    QStringList parts;
    if (f.isValid()) parts << S("dt2sort >= ") + sqlq(dtos(f));
    if (u.isValid()) parts << S("dt2sort <= ") + sqlq(dtos(u));
    *where = parts.isEmpty() ? S("1") : parts.join(S(" AND "));
    return true;
}

bool PrintSelect::selectByDate()
{
    QString where;
    if (!dateRange(m_dateFrom, m_dateUpto, &where)) return false;
    markWhere(where);
    // The sorted copy still holds the old marks. Dropping it makes showList() fall back to kList,
    // so the new marks show, in the list's own order until the page is entered again.
    unUSE(kDateList);
    showList(DatePage);
    showList(NumberPage);
    return true;
}

bool PrintSelect::selectBy(const QString& idColumn, dropdownlst* box, txt* from, txt* upto, const QString& noneText,
                           const QString& table, int page)
{
    QString where;
    if (!dateRange(from, upto, &where)) return false;
    ResultSet* choices = rs(box->ialias);
    const qint64 id = choices && choices->rowCount() > 0 ? box->seleval().toLongLong() : 0;
    if (id == 0) {
        msg::error(noneText);
        box->setFocus();
        return false;
    }
    markWhere(QStringLiteral("%1 AND %2 = %3").arg(where, idColumn, QString::number(id)));
    // Has to follow markWhere(): the copy takes its rows by their tick, so the page ends up
    // showing just the new selection.
    copyTable(table, S("tik = '#'"), S("rowid"));
    showList(page);
    showList(NumberPage);
    return true;
}

bool PrintSelect::selectByAgent()
{
    return selectBy(S("id_magt"), m_agent, m_agtFrom, m_agtUpto, S("No Agent/S.Man Selected"), kAgent, AgentPage);
}

bool PrintSelect::selectByTransport()
{
    return selectBy(S("id_mtpt"), m_transport, m_tptFrom, m_tptUpto, S("No Transport Selected"), kTpt, TptPage);
}

// Flips the mark of the row in hand. On a page that shows a copy the tick is written twice: into
// the copy, so the page shows it, and through setMarks() into kList and m_marks, which
// printSelected() goes by. An unticked row stays in an agent or transport copy, so Space can tick
// it again.
void PrintSelect::toggleCurrent(int page)
{
    lst* view = m_lists[page]->list1();
    const int row = view->currentRow();
    static const QString sources[] = {kList, kDateList, kList, kParty, kAgent, kTpt};
    ResultSet* shown = rs(page == DatePage && !rs(kDateList) ? kList : sources[page]);
    ResultSet* l = rs(kList);
    if (!shown || !l || row < 0 || row >= shown->rowCount()) return;
    shown->go(row + 1);
    const bool on = shown->text(S("tik")) != kTick;
    const qint64 uid = shown->integer(S("uid"));
    if (shown != l) shown->setValue(S("tik"), on ? kTick : S(" "));
    // The list's own row (a page table is a copy of some of its rows, each a voucher once).
    QMap<qint64, qint64> rows = m_marks;
    const QList<qint64> at = shown == l ? QList<qint64>{l->rowidAt(row + 1)} : rowsWhere(QStringLiteral("uid = %1").arg(uid)).keys();
    for (qint64 id : at) {
        if (on) rows.insert(id, uid);
        else rows.remove(id);
    }
    setMarks(rows);
    view->requery();
    // Put back after the requery, so pressing Space again meets the same voucher.
    view->setCurrentRow(row);
    if (page != NumberPage) m_lists[NumberPage]->list1()->requery();
}

bool PrintSelect::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        for (int p = 0; p < 6; ++p) {
            if (watched != m_lists[p]->list1()) continue;
            if (key == Qt::Key_Space) {
                toggleCurrent(p);
                // Returning true keeps the key from the list widget, which would otherwise handle
                // Space as well.
                return true;
            }
            if (key == Qt::Key_F10 && p == CustomPage) {
                unselectAll();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Catches F10 on the custom page when the focus is outside its list; inside the list eventFilter()
// has already taken it.
void PrintSelect::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F10 && m_pages->currentIndex() == CustomPage) {
        unselectAll();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The map is sorted by rowid, so the uids come in list order and not in the order the user ticked
// them; printSelected() builds its printing order on that.
QList<qint64> PrintSelect::marked() const { return m_marks.values(); }

bool PrintSelect::perBale() const
{
    // The memo test stands first because that screen builds neither check box, so the pointers
    // after it must not be followed there.
    return !m_def.memo && m_sub == u"SLI" && m_chkTpt->isChecked() && m_chkSepLr->isChecked();
}

// Reads one voucher, or one bale of it when `letter` is given, into PrintFlh, PrintFll and their
// companions. loadDocumentAccounts() looks for these same names, so this has to run before
// loadmas().
bool PrintSelect::seleflh(qint64 uid, const QString& bale, const QString& letter)
{
    const QString id = QString::number(uid);
    const bool byBale = !letter.isEmpty();
    // The voucher's reads in one request, each into its own set.
    QStringList sql{QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_invflh, id),
                    byBale ? QStringLiteral("SELECT * FROM %1 WHERE uid = %2 AND TRIM(baleno) = %3").arg(m_invfll, id, sqlq(bale))
                           : QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_invfll, id)};
    // Each name belongs to the statement at the same position in `sql`, so the two lists must grow
    // together.
    QStringList names{S("PrintFlh"), S("PrintFll")};
    if (!m_def.memo) {
        const bool noTax = m_sub == u"SDR" || m_sub == u"PCR";
        if (!m_invflh2.isEmpty() && (byBale || !noTax)) {
            sql << QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_invflh2, id);
            names << S("PrintFlh2");
        }
        const bool noDetails = QStringList{S("PGD"), S("SDR"), S("PCR"), S("SSD"), S("PSD")}.contains(m_sub);
        if (!m_invflld.isEmpty() && (byBale || !noDetails)) {
            sql << QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_invflld, id);
            names << S("PrintFlld");
        }
        // The consignor and dealer row the invoice workbook prints, in the same request.
        if (m_kind == 2 && !m_invflht.isEmpty() && (m_sub == u"SLI" || m_sub == u"SIP")) {
            sql << QStringLiteral("SELECT * FROM %1 WHERE uid = %2").arg(m_invflht, id);
            names << kConsign;
        }
    }
    Connection* c = conn();
    if (!c || c->query(sql.join(u';'), names) < 0) {
        msg::serverError(c ? c->lastError() : QString());
        return false;
    }
    if (byBale) {
        ResultSet* h = rs(S("PrintFlh"));
        if (h && h->rowCount() > 0) {
            h->first();
            // In this set, voucher 125 becomes 125-A for its first bale and 125-B for its second.
            h->setValue(S("bn"), h->text(S("bn")) + u'-' + letter);
        }
    }
    for (const QString& n : {S("PrintFlh"), S("PrintFll")})
        if (ResultSet* r = rs(n)) r->first();
    return true;
}

// Loads the accounts named by the voucher just read. The memo screen also reads the other masters
// here, apart from mstamp; on the other screens Init() has loaded them through loadmasoth() and
// they stay until the dialog closes.
void PrintSelect::loadmas()
{
    // No voucher prints another's accounts.
    if (!loadDocumentAccounts()) unUSE(S("mas"));
    if (m_def.memo)
        for (const auto& m : kMasters)
            if (QLatin1String(m.alias) != QLatin1String("mstamp"))
                queryInto(S("SELECT * FROM ") + QLatin1String(m.table), QLatin1String(m.alias));
}

void PrintSelect::unloadmas()
{
    unUSE(S("mas"));
    if (m_def.memo)
        for (const auto& m : kMasters) unUSE(QLatin1String(m.alias));
}

void PrintSelect::loadmasoth()
{
    for (const auto& m : kMasters) queryInto(S("SELECT * FROM ") + QLatin1String(m.table), QLatin1String(m.alias));
}

void PrintSelect::unloadmasoth()
{
    if (m_def.memo) return;
    for (const auto& m : kMasters) unUSE(QLatin1String(m.alias));
}

// Takes the screen's settings as they stand when printing starts. The callers fill in what changes
// from one output to the next: copy count, last page flag, bale and letter. Widgets that the memo
// screen does not build are reached only after a memo or null test.
printroute::Values PrintSelect::values(bool preview) const
{
    printroute::Values v;
    v.kind = m_kind;
    v.printFll = m_file;
    v.fileSetting = m_fileSetting;
    v.subtype = m_sub;
    v.busstype = ctx().busstype;
    v.bktype = m_bktype;
    v.NoCopies = int(m_copies->value().value<Decimal>().truncated(0).toString(0).toInt());
    // The memo screen hands its print programs no copy label.
    const bool program = m_kind == 1 || m_kind == 3;
    v.DosOrigDup = m_copy->currentItem() && !(m_def.memo && program) ? m_copy->currentItem()->text() : QString();
    v.plainFormat = m_chkPlain && m_chkPlain->isChecked();
    v.speratelr1 = !m_def.memo && m_chkSepLr->isChecked() ? 1 : 0;
    v.per_inc1 = m_perInc ? m_perInc->value().value<Decimal>() : Decimal();
    v.HTMLView = preview;
    v.ViewMode = preview;
    v.memo = m_def.memo;
    v.tptCopy = !m_def.memo && m_chkTpt->isChecked();
    v.invflht = m_invflht;
    return v;
}

QStringList PrintSelect::bales(qint64 uid) const
{
    QStringList out;
    Connection* c = conn();
    if (!c) return out;
    const QString name = S("prnBales");
    if (c->query(QStringLiteral("SELECT DISTINCT baleno FROM %1 WHERE uid = %2").arg(m_invfll, QString::number(uid)), name) < 0) {
        msg::serverError(c->lastError());
        return out;
    }
    // Trimmed because seleflh() compares the trimmed column with this text; a number kept with its
    // blanks would match no row.
    if (ResultSet* r = rs(name))
        for (int i = 1; i <= r->rowCount(); ++i) out << r->valueAt(i, S("baleno")).toString().trimmed();
    unUSE(name);
    return out;
}

// One voucher's outputs: one, or one per bale; the masters around each workbook, report or
// print program as the screen reads them.
bool PrintSelect::outputVoucher(printroute::Run* run, const printroute::Values& base, qint64 uid)
{
    // One part with an empty letter stands for the whole voucher. Per bale the list is rebuilt
    // with the letters A, B, C by position, 65 being the code of A.
    QList<std::pair<QString, QString>> parts{{QString(), QString()}};
    if (perBale()) {
        parts.clear();
        const QStringList b = bales(uid);
        for (int i = 0; i < b.size(); ++i) parts.append({b[i], QString(QChar(char16_t(65 + i)))});
    }
    for (const auto& [bale, letter] : parts) {
        if (!seleflh(uid, bale, letter)) return false;
        printroute::Values v = base;
        v.bnsufix = letter;
        v.baleno21 = bale;
        const bool masters = !m_def.memo || memoOut(m_kind);
        if (masters) loadmas();
        // Without a run of the caller's, each output is a run of its own (sent at once).
        std::optional<printroute::Run> own;
        if (!run) own.emplace(m_kind, m_html, false, encoding());
        printroute::Run& r = run ? *run : *own;
        bool ok = r.output(v);
        // The next voucher's read replaces the accounts; a run lets them go when it ends.
        if (masters && (!run || m_def.memo)) unloadmas();
        // finish() stands on the left so that it also runs after a failed output.
        if (own) ok = own->finish() && ok;
        if (!ok) return false;
    }
    return true;
}

// Called through a scope guard, so failed runs release their sets too. The memo screen has already
// dropped its accounts after each voucher, in outputVoucher().
void PrintSelect::endRun()
{
    unUSE(kConsign);
    if (!m_def.memo) unloadmas();
}

printroute::Run::Encoding PrintSelect::encoding() const
{
    return m_def.memo ? printroute::Run::Encoding::Windows1252 : printroute::Run::Encoding::Utf8;
}

bool PrintSelect::printSelected()
{
    printroute::Values base = values(false);
    base.selectedRun = true;
    if (perBale()) {
        msg::error(S("Separate L.R. per bale: use Print Current Invoice"));
        return false;
    }
    const QList<qint64> uids = marked();
    if (uids.isEmpty()) {
        msg::error(S("No Invoice selected to print"));
        return false;
    }
    printroute::Run run(m_kind, m_html, false, encoding());
    // Each voucher's read replaces the consignor and account sets of the one before; they go
    // with the run.
    const auto dropSets = qScopeGuard([this] { endRun(); });
    bool ok = true;
    // Two orders for the same outputs. For vouchers 10, 11, 12 and two copies, pass by pass gives
    // 10, 11, 12, 10, 11, 12, with the last page flag on 12 in both passes. Otherwise the vouchers
    // go from the last back, 12, 12, 11, 11, 10, 10, and the flag is set on both copies of 10. The
    // first failure stops either loop.
    if (m_def.passByPass) {
        for (int copy = 1; ok && copy <= base.NoCopies; ++copy)
            for (int i = 0; ok && i < uids.size(); ++i) {
                base.CopyCount = copy;
                base.lstpagePrint = i == uids.size() - 1;
                ok = outputVoucher(&run, base, uids[i]);
            }
    } else {
        for (int i = uids.size() - 1; ok && i >= 0; --i)
            for (int copy = 1; ok && copy <= base.NoCopies; ++copy) {
                base.CopyCount = copy;
                base.lstpagePrint = i == 0;
                ok = outputVoucher(&run, base, uids[i]);
            }
    }
    // Evaluated before dropSets lets the sets go, and with finish() on the left so that the run is
    // closed even after a failed voucher.
    return run.finish() && ok;
}

// Works on m_uid, the voucher handed over to Load(), and not on the marked or highlighted rows.
bool PrintSelect::printOne(bool preview)
{
    printroute::Values base = values(preview);
    // On a transport copy the voucher's own percentage from the list, if not zero, is offered to
    // the user. Yes writes it into the box, No leaves the box alone. Either way `base` reads the
    // box again, because values() took it before the question. With several rows of the same uid
    // the last one counts.
    if (!m_def.memo && m_chkTpt->isChecked()) {
        ResultSet* l = rs(kList);
        Decimal perc;
        if (l)
            for (int i = 1; i <= l->rowCount(); ++i)
                if (l->valueAt(i, S("uid")).toLongLong() == m_uid) perc = numOf(l->valueAt(i, S("TPTPERC")));
        if (perc != Decimal()
            && msg::confirm(QStringLiteral("Print Transport copy with %1% Variant").arg(perc.toString(2)), S("ZAV:Alert"), false))
            m_perInc->setValue(QVariant::fromValue(perc));
        base.per_inc1 = m_perInc->value().value<Decimal>();
    }
    base.lstpagePrint = !preview;
    const auto dropSets = qScopeGuard([this] { endRun(); });
    if (preview) {
        base.modifyFormat = m_chkModify && m_chkModify->isChecked();
        printroute::Run run(m_kind, m_html, true, encoding());
        const bool ok = outputVoucher(&run, base, m_uid);
        return run.finish() && ok;
    }
    for (int copy = 1; copy <= base.NoCopies; ++copy) {
        base.CopyCount = copy;
        // No run is passed, so each copy, and each bale within it, is sent as a run of its own; a
        // failure leaves out the copies still to come.
        if (!outputVoucher(nullptr, base, m_uid)) return false;
    }
    return true;
}

bool PrintSelect::printCurrent() { return printOne(false); }
bool PrintSelect::printPreview() { return printOne(true); }

namespace {

// The account columns of a set (see accountColumn). A document's sets are read again for every
// document, of the same columns: they are found once for each table and its columns.
const QVector<int>& accountColumns(const ResultSet& r)
{
    static QHash<QString, std::pair<QVector<Column>, QVector<int>>> known;
    // A table met for the first time gets an empty entry here, which the test below treats as out
    // of date. The result is a reference into `known`, and a later call can move the entries, so a
    // caller should copy it as loadDocumentAccounts() does.
    auto& [cols, at] = known[r.table()];
    const auto sameNames = [](const Column& a, const Column& b) { return a.name == b.name; };
    // A set of the same table may come back with other columns; the indexes kept from before would
    // then point at the wrong ones, so the names are compared on each call.
    if (cols.isEmpty() || !std::equal(cols.cbegin(), cols.cend(), r.columns().cbegin(), r.columns().cend(), sameNames)) {
        cols = r.columns();
        at.clear();
        for (int i = 0; i < cols.size(); ++i)
            if (accountColumn(cols[i].name)) at << i;
    }
    return at;
}

} // namespace

// Refills the `mas` set with just the accounts the current voucher names, taken from whichever of
// the four sets exist. Ids found as 42, 7, 7 and 0 give IN (7,42): repeats merge, zero and
// negative ids are skipped, and sorting makes the statement the same for the same accounts.
bool loadDocumentAccounts()
{
    QSet<qint64> ids;
    for (const char* set : {"PrintFlh", "PrintFll", "PrintFlh2", "PrintFlld"}) {
        ResultSet* r = rs(QLatin1String(set));
        if (!r) continue;
        const QVector<int> cols = accountColumns(*r);
        if (cols.isEmpty()) continue;
        r->forEachRow(cols, [&](const QVariantList& v) {
            for (const QVariant& id : v)
                if (id.toLongLong() > 0) ids.insert(id.toLongLong());
        });
    }
    QList<qint64> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList in;
    for (qint64 id : sorted) in << QString::number(id);
    // An empty IN list would not be valid standard SQL. LIMIT 0 still gives a `mas` set with its
    // columns, so a voucher without accounts finds no row rather than no set.
    return queryInto(in.isEmpty() ? S("SELECT * FROM mas LIMIT 0") : QStringLiteral("SELECT * FROM mas WHERE id IN (%1)").arg(in.join(u',')),
                     S("mas"));
}
