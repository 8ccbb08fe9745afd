/*
 * Shows the list of account books, with a panel that locks them all up to a date, and the screen
 * that adds or edits one book. The entry screen is driven by tables: one field table per book kind
 * becomes a tab page, and the same rows later tell clearFields, fillFields and write how to treat
 * each control. Controls are found again through m_controls by page number and column. A new book
 * takes its kind from the tab showing, a saved one from its stored type letter, which also leaves
 * only its own tab enabled.
 */
#include "masbook.h"
#include "masterbase.h"
#include "bizprocs.h"
#include "bookrecord.h"
#include "catalogue.h"
#include "clist.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "gsttools.h"
#include "itemfields.h"
#include "lbl.h"
#include "msg.h"
#include "registry.h"
#include "resultset.h"
#include "rights.h"
#include "txt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace master;

// ---- The list ---------------------------------------------------------------------------------

masbook::masbook(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("masbook")), parent)
{
    if (clist* c = listBox()) c->setMinimumWidth(590);
    // Other user types get no lock panel, so everything that uses m_lockDate has to allow for its
    // absence.
    if (ctx().utypesup != 1) return;
    auto* panel = new QGroupBox(QStringLiteral("Lock All Books Entries Upto"), this);
    panel->setObjectName(QStringLiteral("grplock"));
    m_lockDate = new txt(QStringLiteral("dtlockall"), panel, txt::Type::Date);
    m_lockDate->datecheck = false;
    m_lockDate->setValue(today());
    m_lockDate->setFixedWidth(110);
    auto* lock = new QPushButton(QStringLiteral("Lock Books"), panel);
    lock->setObjectName(QStringLiteral("cmdlockbooks"));
    lock->setAutoDefault(false);
    connect(lock, &QPushButton::clicked, this, [this] { lockBooks(); });
    auto* v = new QVBoxLayout(panel);
    v->addWidget(m_lockDate, 0, Qt::AlignLeft);
    v->addSpacing(4);
    v->addWidget(lock);
    side()->addWidget(panel);
    m_panel = panel;
}

QString masbook::entryScreen() const
{
    // Software mode 2 has an entry screen of its own; the other modes use the one named in the
    // list's definition.
    return ctx().cmpsoftmode == 2 ? QStringLiteral("masbookadd_gen") : def().entry;
}

// Locks every book up to the date in the panel. It needs the delete right on this menu and a
// confirmed question, and it refreshes the list afterwards so that the new lock dates show.
void masbook::lockBooks()
{
    if (!m_lockDate || !getrights(ctx().usercd, def().menuid, rightslv::kDelete)) return;
    if (!msg::confirm(kLockBooksQuestion, QStringLiteral("ZAV:Alert"), true, msg::Icon::Question)) return;
    // Read once, before the transaction starts, and captured by value, so the work inside does not
    // depend on the date box.
    const QDate upto = m_lockDate->value().toDate();
    (void)inOneTransaction([upto](Connection* c, QString*) { return book::lockAllBooks(c, upto); });
    refreshList();
}

// ---- The entry screen -------------------------------------------------------------------------

struct masbookadd::Field {
    // The kind decides which widget makeControl builds and therefore which cast clearFields,
    // fillFields and write apply to it. A new kind needs a case in all four.
    enum Kind {
        Text,       // upper case, `len` characters (0: the column's width)
        Number,     // `len` whole digits
        Check,
        Choice,     // `items`, stored as `values` (1, 2, ... when null)
        Style,      // the four print styles
        File,       // a path with "File Load": by the style list `style`, else by `fixed`
        Lookup,     // a master row by `sql`, F2/F3 opening `master`
        Date,
        Amount,     // an amount with Debit/Credit, neither shown nor enabled
    };
    // The tables fill these members by position, so a new member belongs at the end. The column
    // name is also the control's key and part of its object name; write it in lower case, because
    // control() lowers the name it looks for.
    const char* column;
    const char* caption;
    Kind kind;
    int len = 0;
    const char* start = nullptr;    // Add mode: a choice's value, "1" ticked, "today"; null: empty
    const char* items = nullptr;
    const char* values = nullptr;
    const char* style = nullptr;
    int fixed = 0;                  // File: 2 workbook, 4 report layout, 5 label layout
    const char* sql = nullptr;
    const char* master = nullptr;
    const char* next = nullptr;     // the control a lookup's choice moves to
};

namespace {

using F = masbookadd::Field;

// A page number outside the tabs, which lets the footer's controls share m_controls with those of
// the pages.
constexpr int kFooter = -1;
constexpr int kPages = 5;
const char* const kPageNames[kPages] = {"Cash", "Bank", "Sales", "Purchase", "Other Books"};
// Runs parallel to kPageNames and kPageDefs. Code further down also uses the positions as plain
// numbers (1 bank, 2 sales, 3 purchase, 4 other books), so reordering the tabs means changing
// those too.
const QChar kPageKinds[kPages] = {book::kCash, book::kBank, book::kSales, book::kPurchase, book::kOther};
const char* const kStyles = "Dos Printing,Excel Printing,Window Printing,Report Design";
// Stored by position from 1, so Grey is 1 and Yarn is 5. A new kind goes at the end, or saved
// books change their meaning; purchaseTypeChanged also relies on Grey being 1.
const char* const kPurchaseKinds = "Grey,Process,Other/Chemical,TDS Liable Book,Yarn";
const char* const kSchedules = "SELECT name, id FROM msch ORDER BY name";
const char* const kBranches = "SELECT name, id FROM mbrnch ORDER BY name";

// Cash and bank share their first fields.
#define ZAV_CASHBANK_HEAD                                                                            \
    {"name", "Book Name", F::Text, 30},                                                              \
    {"city", "City", F::Text, 40},                                                                   \
    {"id_msch", "Schedule", F::Lookup, 0, nullptr, nullptr, nullptr, nullptr, 0, kSchedules, "sch", \
     "id_mbrnch"},                                                                                   \
    {"id_mbrnch", "Belongs to", F::Lookup, 0, nullptr, nullptr, nullptr, nullptr, 0, kBranches}

// The fields neither shown nor enabled come last, so that they leave no gap.
const F kCash[] = {ZAV_CASHBANK_HEAD, {"opbal", "Opening Balance", F::Amount}};
// The two file fields have no style list to follow, so each fixes its own file type: a workbook
// for the cheque print and a label layout for the RTGS print.
const F kBank[] = {
    ZAV_CASHBANK_HEAD,
    {"filename", "Chq. Print File Name", F::File, 0, nullptr, nullptr, nullptr, nullptr, 2},
    {"accnum", "A/c No.", F::Text, 30},
    {"bsliplock", "Bank Deposit Slip Entry Lock Upto", F::Date, 0, "today"},
    {"shrtnm", "Short Code", F::Text, 10},
    {"gstin", "GSTIN", F::Text, 15},
    {"rtgsfile", "RTGS Print File Name", F::File, 0, nullptr, nullptr, nullptr, nullptr, 5},
    {"opbal", "Opening Balance", F::Amount},
    {"bopbal", "Opening Balance as per Bank", F::Amount},
};
#undef ZAV_CASHBANK_HEAD
// The style lists and their file fields work in pairs: filename follows invtype, sipfilenm follows
// siptype and tptfilenm follows tpttype. Round Off gives its values explicitly because No has to
// be stored as 0, where numbering by position would make it 2.
const F kSales[] = {
    {"name", "Book Name", F::Text, 30},
    {"series", "Invoice Prefix", F::Text, 9},
    {"rof", "Round Off", F::Choice, 0, "1", "Yes,No", "1,0"},
    {"invtype", "Invoice Print Style", F::Style, 0, "1"},
    {"filename", "Invoice File Name", F::File, 0, nullptr, nullptr, nullptr, "invtype"},
    {"bktype", "Invoice Type", F::Choice, 0, "1", "Trading,Job Work,Grey,Chemical/Other Sales,Yarn,Misc./General Sale"},
    {"itemlmt", "Item Limit in Invoice Feeding", F::Number, 3},
    {"notpost", "Disable Posting In Accounts", F::Check},
    {"iginins", "Ignore for Insurance Declaration Sheet", F::Check},
    {"retbus", "Dalal  Book", F::Check},
    {"siptype", "Slip/Challan Style", F::Style, 0, "1"},
    {"sipfilenm", "Challan / Packing Slip Print File Name", F::File, 0, nullptr, nullptr, nullptr, "siptype"},
    {"tpttype", "Transport Copy", F::Style},
    {"tptfilenm", "Transport File Name", F::File, 0, nullptr, nullptr, nullptr, "tpttype"},
    {"htmloutput", "HTML output", F::Check},
    {"htmlslip", "HTML Slip output", F::Check},
    {"dupchl", "Accept Duplicate Challan No", F::Check},
    {"chtoinvtyp", "Challan to invoice method", F::Number, 3},
    {"gstbook", "GST BOOK", F::Check},
    {"isopen", "Third Party Fabric Trading", F::Check},
    {"challansel", "Challan Selection", F::Check},
    {"colorstock", "Colour Stock in Slip", F::Check},
    {"invprintno", "Invoice Printing Style", F::Number, 3},
    {"mailformat", "Mail Report", F::File, 0, nullptr, nullptr, nullptr, nullptr, 4},
    // Shown only in a cost-centre company.
    {"id_mas", "Book for Unit", F::Lookup, 0, nullptr, nullptr, nullptr, nullptr, 0,
     "SELECT name, id FROM munit ORDER BY name", nullptr, "cmdsave"},
};
// finpur can be ticked only while bktype is Grey, and clearFields hides and disables ismakeask.
// Both still belong to the page's fields, so write passes their values on.
const F kPurchase[] = {
    {"name", "Book Name", F::Text, 30},
    {"series", "Invoice Prefix", F::Text, 9},
    {"bktype", "Invoice Type", F::Choice, 0, "1", kPurchaseKinds},
    {"notpost", "Disable Post In Accounts", F::Check},
    {"prdmfg", "Capital Goods", F::Check},
    {"retbus", "Ask Debit A/c", F::Check},
    {"challansel", "Challan Selection", F::Check},
    {"gstbook", "GST BOOK", F::Check},
    {"gstrev", "GST BOOK FOR REVERSE CHARGE", F::Check},
    {"othmachnm", "Machine Name in product window", F::Check},
    {"finpur", "Finish Goods Purchase", F::Check},
    {"siptype", "Inward Challan Print Style", F::Style, 0, "1"},
    {"sipfilenm", "Inward Challan Print File Name", F::File, 0, nullptr, nullptr, nullptr, "siptype"},
    {"ismakeask", "Make Name of Product in Purchase", F::Check},
};
// "Invoice Type" of a PJR book and "Book Type" of the notes both hold bktype.
const F kOther[] = {
    {"name", "Book Name", F::Text},
    {"series", "Prefix", F::Text, 9},
    {"invtype", "Print Style", F::Style},
    {"filename", "Print File Name", F::File, 0, nullptr, nullptr, nullptr, "invtype"},
    {"iginins", "Ignore for Insurance Declaration Sheet", F::Check},
    {"htmloutput", "HTML output", F::Check},
    {"pjrtype", "Invoice Type", F::Choice, 0, "1", "Direct Received,D.O. & Challan"},
    {"bktype", "Book Type", F::Choice, 0, "1", kPurchaseKinds},
    {"siptype", "Plain Format", F::Style},
    {"sipfilenm", "Challan / Packing Slip Print File Name", F::File, 0, nullptr, nullptr, nullptr, "siptype"},
    {"mailformat", "Mail Report", F::File, 0, nullptr, nullptr, nullptr, nullptr, 4},
};
// These fields apply to every kind of book and are not part of m_fields. clearFields walks this
// table, but fillFields and write name each column themselves, so a new row needs a line in both.
const F kFooterFields[] = {
    // A new book starts unlocked: today's date would lock the vouchers of the day it is made.
    {"booklock", "Entry Lock Upto", F::Date},
    {"newposting", "New Calculation Method", F::Check},
    {"inactive", "In-Active Book", F::Check},
    {"nongst", "Non Gst", F::Check},
};

// A field table with its length, so that tables of different sizes can stand in one array.
struct PageDef {
    const F* fields;
    int count;
};
template <std::size_t N>
PageDef page(const F (&f)[N]) { return {f, int(N)}; }
// Taking the count from the array type keeps it right when rows are added to a table.
const PageDef kPageDefs[kPages] = {page(kCash), page(kBank), page(kSales), page(kPurchase), page(kOther)};

// Reduces a type to its first letter in upper case, so " s" gives S. Blank text gives a null
// character.
QChar kindLetter(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    return t.isEmpty() ? QChar() : t.at(0);
}

// For example, the unit list of the sales page is "2:id_mas" and its caption is "2:lbl:id_mas",
// while the footer's lock date is "-1:booklock".
QString key(int page, const QString& column) { return QString::number(page) + u':' + column; }

// Gives -1 for a type without a page. Callers must test for it before using the result as an
// index.
int pageOfKind(QChar type)
{
    for (int i = 0; i < kPages; ++i)
        if (kPageKinds[i] == type) return i;
    return -1;
}

// Several pages share column names such as name and series; the kind letter keeps their object
// names apart. The footer's controls need no suffix.
QString suffix(int page) { return page == kFooter ? QString() : u'_' + QString(kPageKinds[page]).toLower(); }

// Splits at every comma, so no caption in the tables may contain one.
QStringList listOf(const char* items) { return QString::fromLatin1(items).split(u','); }

// Selects by stored value, not by position. A value that is not in the list gives index -1, which
// leaves the list with nothing chosen.
void setChoice(QComboBox* c, long long value)
{
    const int i = c->findData(value);
    c->setCurrentIndex(i);
}

// The amount with its Debit/Credit list.
QLineEdit* amountBox(QWidget* w) { return w->findChild<QLineEdit*>(); }
// This list is not editable and so has no line edit inside it, which leaves the amount's own box
// as the only one amountBox can find.
QComboBox* drCrBox(QWidget* w) { return w->findChild<QComboBox*>(); }

const QStringList kNotes = {QStringLiteral("PCR"), QStringLiteral("SCR"), QStringLiteral("PDR"), QStringLiteral("SCD")};

} // namespace

// Builds the screen in a fixed order. The kind tables must exist before the pages, because the
// last page shows booktypelst, and the signals are connected last, because m_kinds and the
// controls they use are created by buildPage.
masbookadd::masbookadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("masbookadd")), parent)
{
    setWindowTitle(QStringLiteral("Book Master"));
    setHeading(QStringLiteral("Book Master"));
    m_costcenter = setting(QStringLiteral("COSTCENTER")).toBool();

    // The other-book kinds, and the same rows sorted by caption for the list.
    local::create(QStringLiteral("booktypes"), {{QStringLiteral("NAME"), Kind::Text, 50}, {QStringLiteral("TYPE"), Kind::Text, 3}});
    (void)InsBookTyp(QStringLiteral("booktypes"));
    // highlightedKind and chooseKind match list rows to rows of this table by position, so the
    // list must show this sorted copy and not booktypes itself.
    local::selectInto(QStringLiteral("SELECT NAME AS NAME, TYPE AS TYPE FROM booktypes ORDER BY NAME"), QStringLiteral("booktypelst"));

    // Has to be set before the loop below, since buildPage makes each page a child of it.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgfbook"));
    for (int p = 0; p < kPages; ++p) m_pages->addTab(buildPage(p), QString::fromLatin1(kPageNames[p]));
    addRow(QString(), m_pages);

    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("frmfooter"));
    footer->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(footer);
    for (const F& f : kFooterFields) {
        QWidget* w = makeControl(f, kFooter, footer);
        // A check box carries its caption itself, so only the other kinds get a label.
        if (f.kind != F::Check) h->addWidget(new lbl(QStringLiteral("lbl") + QString::fromLatin1(f.column), footer, QString::fromLatin1(f.caption)));
        h->addWidget(w);
        h->addSpacing(f.kind == F::Date ? 60 : 12);
    }
    h->addStretch(1);
    addRow(QString(), footer);

    // Holds the type letter of the book being edited. kind() reads it in place of the tab, and an
    // empty box means that no saved book is loaded.
    m_kindBox = new QLineEdit(this);
    m_kindBox->setObjectName(QStringLiteral("txttype"));
    m_kindBox->hide();

    connect(m_kinds, &lst::interactiveChange, this, [this] { kindChanged(); });
    auto* purchaseType = static_cast<QComboBox*>(control(3, QStringLiteral("bktype")));
    connect(purchaseType, &QComboBox::currentIndexChanged, this, [this] { purchaseTypeChanged(); });
    connect(static_cast<QLineEdit*>(control(1, QStringLiteral("gstin"))), &QLineEdit::editingFinished, this, [this] { checkGstin(); });
}

// Releases the two local tables made by the constructor.
masbookadd::~masbookadd()
{
    unUSE(QStringLiteral("booktypelst"));
    unUSE(QStringLiteral("booktypes"));
}

// Lays out one page from its table and records each field with its page in m_fields and
// m_fieldPages. The two lists must grow together, because later loops read them by the same index.
QWidget* masbookadd::buildPage(int p)
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("page") + QString(kPageKinds[p]).toLower());
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const PageDef& def = kPageDefs[p];
    // Fields run down two columns of captions and controls; the other books' kinds list takes
    // the right-hand column of its own.
    const bool other = p == 4;
    // Rounds up, so an odd field goes to the left column. The 25 sales fields give 13 per column:
    // field 12 is the last on the left, and field 13 starts the right-hand side at row 0, grid
    // column 2.
    const int perColumn = other ? def.count : (def.count + 1) / 2;
    for (int i = 0; i < def.count; ++i) {
        const F& f = def.fields[i];
        // Each column of fields takes two grid columns, one for captions and one for controls,
        // hence the factor 2.
        const int col = other ? 0 : (i / perColumn) * 2;
        const int row = other ? i : i % perColumn;
        QWidget* w = makeControl(f, p, page);
        m_fields.append(&f);
        m_fieldPages.append(p);
        if (f.kind == F::Check) {
            grid->addWidget(w, row, col + 1);
        } else {
            auto* caption = new lbl(QStringLiteral("lbl") + QString::fromLatin1(f.column) + suffix(p), page, QString::fromLatin1(f.caption));
            grid->addWidget(caption, row, col);
            grid->addWidget(w, row, col + 1);
            if (f.kind == F::Amount) caption->hide();
            // Captions are kept as well, because kindChanged and clearFields have to hide a
            // caption together with its control.
            m_controls.insert(key(p, QStringLiteral("lbl:") + QString::fromLatin1(f.column)), caption);
        }
    }
    if (other) {
        m_kinds = new lst(QStringLiteral("lstbooktype"), page);
        m_kinds->setRowSource(QStringLiteral("booktypelst"), {QStringLiteral("NAME"), QStringLiteral("TYPE")});
        m_kinds->setColumnWidths({300, 50});
        m_kinds->setMinimumSize(380, 300);
        m_kinds->requery();
        // Spans all the field rows, so the tall list does not stretch the first one.
        grid->addWidget(m_kinds, 0, 2, def.count, 1);
    }
    // An empty last row takes up the spare height and keeps the fields together at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// Creates the widget for one field and files it in m_controls. File and Amount return a row that
// contains the real box, so callers must search inside it with findChild; the other kinds return
// the control itself, which callers cast directly.
QWidget* masbookadd::makeControl(const Field& f, int p, QWidget* parent)
{
    const QString column = QString::fromLatin1(f.column);
    const QString name = column + suffix(p);
    QWidget* w = nullptr;
    switch (f.kind) {
    case F::Text: {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QStringLiteral("txt") + name);
        // Without a limit of its own a field takes what its column holds.
        const CatField* cf = Catalogue::instance().field(QStringLiteral("mbook"), column);
        // The field's own length comes first, then the catalogue's length for the mbook column,
        // and 100 when the catalogue does not know the column.
        b->setMaxLength(f.len > 0 ? f.len : cf ? cf->len : 100);
        b->setMinimumWidth(f.len > 0 && f.len <= 15 ? 140 : 260);
        upperCaseBox(b);
        enterMovesOn(b);
        w = b;
        break;
    }
    case F::Number: {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QStringLiteral("txt") + name);
        b->setMaxLength(f.len);
        b->setMaximumWidth(80);
        b->setAlignment(Qt::AlignRight);
        numberMask(b, f.len, 0);
        enterMovesOn(b);
        w = b;
        break;
    }
    case F::Check: {
        auto* c = new QCheckBox(QString::fromLatin1(f.caption), parent);
        c->setObjectName(QStringLiteral("chk") + name);
        w = c;
        break;
    }
    case F::Choice:
    case F::Style: {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cmb") + name);
        const QStringList items = listOf(f.kind == F::Style ? kStyles : f.items);
        const QStringList values = f.values ? listOf(f.values) : QStringList();
        // Without explicit values the data is the position plus one: "Direct Received" is 1 and
        // "D.O. & Challan" is 2. With them, "Yes,No" and "1,0" are paired by position, so both
        // strings need the same number of entries.
        for (int i = 0; i < items.size(); ++i) c->addItem(items[i], values.isEmpty() ? i + 1 : values[i].toInt());
        c->setMinimumWidth(200);
        enterMovesOn(c);
        w = c;
        break;
    }
    case F::File: {
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("row") + name);
        auto* b = new QLineEdit(row);
        b->setObjectName(QStringLiteral("txt") + name);
        b->setMinimumWidth(220);
        auto* load = new QPushButton(QStringLiteral("File Load"), row);
        load->setObjectName(QStringLiteral("cmdload") + name);
        load->setAutoDefault(false);
        // Page and column are captured by value because the button is clicked long after this call
        // has returned.
        connect(load, &QPushButton::clicked, this, [this, p, column] { fileLoad(p, column); });
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(b, 1);
        h->addWidget(load);
        w = row;
        break;
    }
    case F::Lookup: {
        dropdownlst* d = entryLookup(parent, QStringLiteral("lst") + name, QStringLiteral("lkpbook") + name,
                                     QString::fromLatin1(f.sql), f.master ? QString::fromLatin1(f.master) : QString());
        if (f.next) {
            // A choice taken with Enter moves on to the field the page names.
            const QString next = QString::fromLatin1(f.next);
            d->onUserkeycode = [this, p, next](int key, Qt::KeyboardModifiers) {
                if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
                // The move waits until the key has been handled, so that the list's own work on
                // Enter cannot take the focus back.
                QTimer::singleShot(0, this, [this, p, next] {
                    // The save button is not a field and so is not in m_controls; it is found by
                    // its object name instead.
                    QWidget* target = next == u"cmdsave" ? findChild<QWidget*>(next) : control(p, next);
                    if (target) target->setFocus(Qt::TabFocusReason);
                });
            };
        }
        w = d;
        break;
    }
    case F::Date: {
        auto* d = new txt(QStringLiteral("dt") + name, parent, txt::Type::Date);
        d->datecheck = false;
        d->setFixedWidth(110);      // room beside it for the box's "Setup" button
        w = d;
        break;
    }
    case F::Amount: {
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("row") + name);
        auto* b = new QLineEdit(row);
        b->setObjectName(QStringLiteral("txt") + name);
        numberMask(b, 10, 2);
        auto* c = new QComboBox(row);
        c->setObjectName(QStringLiteral("cmb") + name);
        c->addItems({QStringLiteral("Debit"), QStringLiteral("Credit")});
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(b);
        h->addWidget(c);
        // The amount is hidden, not left out: fillFields still loads the saved opening balance
        // here and write reads it back, so editing a book carries the figure along.
        row->hide();
        row->setEnabled(false);
        w = row;
        break;
    }
    }
    m_controls.insert(key(p, column), w);
    return w;
}

// Gives null for a page and column that have no control. Callers that cast the result directly
// rely on the column being in that page's table.
QWidget* masbookadd::control(int page, const QString& column) const
{
    return m_controls.value(key(page, column.toLower()));
}

// Gives the code of the highlighted kind, or the default code when no row is highlighted or the
// table is not there.
QString masbookadd::highlightedKind() const
{
    ResultSet* r = rs(QStringLiteral("booktypelst"));
    const int row = m_kinds->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return book::kDefaultOtherCode;
    // The list counts its rows from 0 and valueAt from 1.
    return r->valueAt(row + 1, QStringLiteral("TYPE")).toString().trimmed();
}

// Highlights the row with this code, ignoring case and outer spaces. An unknown code returns false
// and leaves the highlight where it was.
bool masbookadd::chooseKind(const QString& code)
{
    ResultSet* r = rs(QStringLiteral("booktypelst"));
    if (!r) return false;
    for (int i = 1; i <= r->rowCount(); ++i)
        if (r->valueAt(i, QStringLiteral("TYPE")).toString().trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0) {
            m_kinds->setCurrentRow(i - 1);
            // Called directly so that the fields fit the new row even though no user made the
            // choice.
            kindChanged();
            return true;
        }
    return false;
}

// Fits the other-books page to the highlighted kind. PJR shows its own invoice type and hides the
// three note fields; a code in kNotes, such as PCR, does the reverse; any other code hides all
// four.
void masbookadd::kindChanged()
{
    const QString code = highlightedKind();
    const bool pjr = code == u"PJR";
    const bool note = kNotes.contains(code);
    // Treats the control and its caption alike, so that no caption is left beside a hidden field.
    auto showField = [this](const char* column, bool on) {
        for (const QString& k : {key(4, QString::fromLatin1(column)), key(4, QStringLiteral("lbl:") + QString::fromLatin1(column))})
            if (QWidget* w = m_controls.value(k)) {
                w->setVisible(on);
                w->setEnabled(on);
            }
    };
    showField("pjrtype", pjr);
    for (const char* c : {"bktype", "siptype", "sipfilenm"}) showField(c, note);
}

// Finish Goods Purchase applies to grey purchases only. Any other type unticks the box as well as
// disabling it, because write reads disabled boxes too. With no type chosen the value is 0, which
// counts as not grey.
void masbookadd::purchaseTypeChanged()
{
    auto* type = static_cast<QComboBox*>(control(3, QStringLiteral("bktype")));
    auto* finish = static_cast<QCheckBox*>(control(3, QStringLiteral("finpur")));
    const bool grey = type->currentData().toInt() == 1;
    finish->setEnabled(grey);
    if (!grey) finish->setChecked(false);
}

// In Add mode the showing tab decides the kind. For a saved book the stored letter does, since a
// journal book has no page and would otherwise be taken for a cash book.
QChar masbookadd::kind() const
{
    if (!addmode) return kindLetter(m_kindBox->text());
    // The clamp turns the tab widget's -1, for no current tab, into the first page.
    return kPageKinds[std::clamp(m_pages->currentIndex(), 0, kPages - 1)];
}

int masbookadd::showingPage() const
{
    return std::clamp(m_pages->currentIndex(), 0, kPages - 1);
}

// Puts every page, not just the one showing, back to its starting values, because in Add mode the
// user may choose any tab.
void masbookadd::clearFields()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const F& f = *m_fields[i];
        QWidget* w = control(m_fieldPages[i], QString::fromLatin1(f.column));
        const QString start = QString::fromLatin1(f.start ? f.start : "");
        switch (f.kind) {
        case F::Text: static_cast<QLineEdit*>(w)->clear(); break;
        case F::Number: static_cast<QLineEdit*>(w)->setText(QStringLiteral("0")); break;
        case F::Check: static_cast<QCheckBox*>(w)->setChecked(start == u"1"); break;
        case F::Choice:
        case F::Style: {
            auto* c = static_cast<QComboBox*>(w);
            // A style without a starting value, such as the transport copy, begins with nothing
            // chosen, which write passes on as 0.
            if (f.start) setChoice(c, start.toLongLong());
            else c->setCurrentIndex(-1);
            break;
        }
        case F::File: w->findChild<QLineEdit*>()->clear(); break;
        case F::Lookup: break;
        // An invalid QDate stands for an empty date; only a field with a starting value gets
        // today's.
        case F::Date: static_cast<txt*>(w)->setValue(f.start ? today() : QDate()); break;
        case F::Amount:
            amountBox(w)->setText(QStringLiteral("0.00"));
            drCrBox(w)->setCurrentIndex(0);
            break;
        }
    }
    for (const F& f : kFooterFields) {
        QWidget* w = control(kFooter, QString::fromLatin1(f.column));
        if (f.kind == F::Date) static_cast<txt*>(w)->setValue(f.start ? today() : QDate());
        else static_cast<QCheckBox*>(w)->setChecked(false);
    }
    // The unit list and its caption are hidden together unless the company uses cost centres.
    // ownChecks uses the same setting to demand a unit.
    if (QWidget* unit = control(2, QStringLiteral("id_mas"))) {
        unit->setVisible(m_costcenter);
        unit->setEnabled(m_costcenter);
        if (QWidget* caption = m_controls.value(key(2, QStringLiteral("lbl:id_mas")))) caption->setVisible(m_costcenter);
    }
    if (QWidget* makeAsk = control(3, QStringLiteral("ismakeask"))) {
        makeAsk->hide();
        makeAsk->setEnabled(false);
    }
    m_kindBox->clear();
    // fillFields leaves a single tab enabled for a saved book, so all of them have to be opened
    // again here.
    for (int p = 0; p < kPages; ++p) m_pages->setTabEnabled(p, true);
    m_pages->setCurrentIndex(0);
    m_kinds->setCurrentRow(0);
    kindChanged();
    // The type list sends no signal when its value stays the same, so the finish goods box is
    // brought into line explicitly.
    purchaseTypeChanged();
}

// Loads a saved book: first the footer, which applies to every type, then the fields of the one
// page that matches its type letter.
void masbookadd::fillFields(ResultSet* r)
{
    const QChar type = kindLetter(r->text(QStringLiteral("type")));
    m_kindBox->setText(QString(type));
    static_cast<txt*>(control(kFooter, QStringLiteral("booklock")))->setValue(c8tod(r->text(QStringLiteral("booklock")).trimmed()));
    for (const char* c : {"newposting", "inactive", "nongst"})
        static_cast<QCheckBox*>(control(kFooter, QString::fromLatin1(c)))->setChecked(r->logical(QString::fromLatin1(c)));
    const int p = pageOfKind(type);
    m_pages->setCurrentIndex(std::max(p, 0));
    // Only the book's own tab stays enabled, so its kind cannot be changed by editing. A type
    // without a page leaves the first tab open.
    for (int i = 0; i < kPages; ++i) m_pages->setTabEnabled(i, i == std::max(p, 0));
    if (p < 0) return;     // a journal book fills no page

    const long long bktype = r->num(QStringLiteral("bktype")).toLongLong();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fieldPages[i] != p) continue;
        const F& f = *m_fields[i];
        const QString column = QString::fromLatin1(f.column);
        // Fields without a column of their own in the row are passed over; the PJR invoice type is
        // set from bktype further down.
        if (!r->hasColumn(column)) continue;
        QWidget* w = control(p, column);
        switch (f.kind) {
        case F::Text: static_cast<QLineEdit*>(w)->setText(r->text(column).trimmed()); break;
        case F::Number: static_cast<QLineEdit*>(w)->setText(r->num(column).toString(0)); break;
        case F::Check: static_cast<QCheckBox*>(w)->setChecked(r->logical(column)); break;
        case F::Choice:
        case F::Style: setChoice(static_cast<QComboBox*>(w), r->num(column).toLongLong()); break;
        case F::File: w->findChild<QLineEdit*>()->setText(r->text(column).trimmed()); break;
        case F::Lookup: static_cast<dropdownlst*>(w)->setSeleval(r->value(column)); break;
        case F::Date: static_cast<txt*>(w)->setValue(c8tod(r->text(column).trimmed())); break;
        case F::Amount: {
            const Decimal v = r->num(column);
            // The box shows the amount without its sign and the list shows the side. A stored
            // -250.5 reads 250.50 Debit, 100 reads 100.00 Credit, and zero counts as Debit.
            amountBox(w)->setText((v.isNegative() ? -v : v).toString(2));
            drCrBox(w)->setCurrentIndex(v > Decimal() ? 1 : 0);
            break;
        }
        }
    }
    if (p == 4) {
        // The kind has to be highlighted before its code is read back below. chooseKind also shows
        // the fields that belong to it.
        chooseKind(r->text(QStringLiteral("book")));
        const QString code = highlightedKind();
        // PJR books keep their invoice type in bktype, so the value read earlier goes into the
        // separate pjrtype list. Of the remaining kinds only PCR and SCR keep the book type loaded
        // above; the others go to the first entry.
        if (code == u"PJR") setChoice(static_cast<QComboBox*>(control(4, QStringLiteral("pjrtype"))), bktype);
        else if (code != u"PCR" && code != u"SCR") setChoice(static_cast<QComboBox*>(control(4, QStringLiteral("bktype"))), 1);
    }
    // Run after the fields are filled, so that the finish goods box is judged against the type
    // just loaded.
    purchaseTypeChanged();
}

QString masbookadd::typedName() const
{
    const auto* b = static_cast<const QLineEdit*>(nameBox());
    return b ? b->text() : QString();
}

// Each page has a name box of its own, so the one on the showing page is meant. typedName and
// clearName both go through here.
QWidget* masbookadd::nameBox() const
{
    return control(showingPage(), QStringLiteral("name"));
}

void masbookadd::clearName()
{
    if (auto* b = static_cast<QLineEdit*>(nameBox())) b->clear();
}

// An empty GSTIN passes, since the field is optional. A filled one must make ValidateGstin answer
// with "OK:" at the start; otherwise a message appears and the result is false.
bool masbookadd::checkGstin()
{
    const QString g = static_cast<QLineEdit*>(control(1, QStringLiteral("gstin")))->text().trimmed();
    if (g.isEmpty() || ValidateGstin(g).startsWith(QLatin1String("OK:"))) return true;
    msg::error(QStringLiteral("OFFLINE VALIDATION: Error in GSTIN"), kErrorTitle);
    return false;
}

// Checks that depend on the kind of book: a bank book needs a valid or empty GSTIN, and a sales
// book in a cost-centre company needs a unit. A failed check moves the focus to the field
// concerned and returns false.
bool masbookadd::ownChecks()
{
    const QChar k = kind();
    if (k == book::kBank && !checkGstin()) {
        control(1, QStringLiteral("gstin"))->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (k == book::kSales && m_costcenter && lookupId(static_cast<dropdownlst*>(control(2, QStringLiteral("id_mas")))) <= 0) {
        msg::error(QStringLiteral("Please Select A Unit"), kErrorTitle);
        control(2, QStringLiteral("id_mas"))->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Lets the user pick the file for a File field. It returns false and leaves the box unchanged when
// the column is not a file field, no style is chosen or the dialog is cancelled.
bool masbookadd::fileLoad(int p, const QString& column)
{
    const F* field = nullptr;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fieldPages[i] == p && column.compare(QLatin1String(m_fields[i]->column), Qt::CaseInsensitive) == 0) field = m_fields[i];
    if (!field || field->kind != F::File) return false;
    int style = field->fixed;
    // The style currently chosen on the page decides the file type. On a sales page Excel Printing
    // is 2 and asks for a workbook, Report Design is 4 and asks for a report layout, and both Dos
    // Printing (1) and Window Printing (3) ask for a print program. An empty list gives 0 and ends
    // in the default case.
    if (field->style) style = static_cast<QComboBox*>(control(p, QString::fromLatin1(field->style)))->currentData().toInt();
    const QString all = QStringLiteral(";;All files (*)");
    std::optional<QString> path;
    switch (style) {
    case 1:
    case 3:
        path = msg::chooseOpenFile(QStringLiteral("Print Program File"), QStringLiteral("Load"), QStringLiteral("Print Programs (*.js)") + all,
                                   ctx().progdir);
        break;
    case 2:
        path = msg::chooseOpenFile(QStringLiteral("Pre Designed Excel File"), QStringLiteral("Load"),
                                   QStringLiteral("Excel Workbooks (*.xls *.xlsx *.xlt *.xltx)") + all, ctx().progdir);
        break;
    case 4:
        path = msg::chooseOpenFile(QStringLiteral("Pre Designed Report File"), QStringLiteral("Load"),
                                   QStringLiteral("Report and Label Layouts (*.json)") + all, ctx().progdir);
        break;
    case 5:
        path = msg::chooseOpenFile(QStringLiteral("Pre Designed Label File"), QStringLiteral("Load"),
                                   QStringLiteral("Label Layouts (*.json)") + all, ctx().progdir);
        break;
    default: return false;      // no style chosen
    }
    if (!path) return false;
    // The box receives the form that book::storedPath gives the path, because write passes the
    // box's text on unchanged.
    control(p, column)->findChild<QLineEdit*>()->setText(book::storedPath(*path));
    return true;
}

// Gathers the screen into a BookEntry and hands it to book::write. Only the fields of the book's
// own page are sent, and the result becomes 1 for success or -1 with the error text.
StmtResult masbookadd::write(const ValueBag& bag)
{
    book::BookEntry e;
    // An id of 0 marks a new book.
    e.id = addmode ? 0 : editedId();
    e.type = kind();
    e.name = typedName();
    e.booklock = static_cast<txt*>(control(kFooter, QStringLiteral("booklock")))->value().toDate();
    e.newposting = static_cast<QCheckBox*>(control(kFooter, QStringLiteral("newposting")))->isChecked();
    e.inactive = static_cast<QCheckBox*>(control(kFooter, QStringLiteral("inactive")))->isChecked();
    e.nongst = static_cast<QCheckBox*>(control(kFooter, QStringLiteral("nongst")))->isChecked();
    const int p = pageOfKind(e.type);
    // A book whose type has no page skips the loop, so only its name, type and footer values are
    // sent.
    for (int i = 0; p >= 0 && i < m_fields.size(); ++i) {
        if (m_fieldPages[i] != p) continue;
        const F& f = *m_fields[i];
        const QString column = QString::fromLatin1(f.column);
        QWidget* w = control(p, column);
        QVariant v;
        switch (f.kind) {
        case F::Text:
        case F::Number: v = static_cast<QLineEdit*>(w)->text().trimmed(); break;
        case F::Check: v = static_cast<QCheckBox*>(w)->isChecked(); break;
        case F::Choice:
        case F::Style: {
            auto* c = static_cast<QComboBox*>(w);
            // Nothing chosen is sent as 0, which the lists numbered from 1 never use for an entry.
            v = c->currentIndex() < 0 ? 0 : c->currentData().toInt();
            break;
        }
        case F::File: v = w->findChild<QLineEdit*>()->text(); break;
        case F::Lookup: v = lookupId(static_cast<dropdownlst*>(w)); break;
        case F::Date: v = static_cast<txt*>(w)->value().toDate(); break;
        case F::Amount: {
            const Decimal n = Decimal::fromString(amountBox(w)->text().trimmed());
            // The reverse of the sign rule in fillFields: 250.50 with Debit becomes -250.50, and
            // with Credit it stays positive.
            if (column == u"opbal") e.opbal = drCrBox(w)->currentIndex() == 1 ? n : -n;
            // Goes on to the next field, so an amount never enters the values map; the opening
            // balance travels in its own member.
            continue;
        }
        }
        e.values.insert(column, v);
    }
    if (p == 4) {
        e.code = highlightedKind();
        // The PJR invoice type replaces the value read from the hidden Book Type list, so "D.O. &
        // Challan" is sent as bktype 2.
        if (e.code == u"PJR") e.values.insert(QStringLiteral("bktype"), e.values.value(QStringLiteral("pjrtype")));
        // Done for every kind of other book, because pjrtype is only this screen's name for the
        // second bktype list. It must follow the copy above.
        e.values.remove(QStringLiteral("pjrtype"));
    }
    // The time stamp is the only value taken from the bag; the rest comes from the controls. When
    // the bag has none, an empty string is passed.
    const std::optional<QVariant> stamp = bag.lookup(QStringLiteral("timeStmp"));
    const book::BookSaveResult r = book::write(Connection::get(ctx().compcn), e, stamp ? stamp->toString() : QString());
    return {r.ok ? 1 : -1, {}, r.error};
}
