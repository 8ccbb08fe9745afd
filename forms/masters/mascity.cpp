/*
 * Lists and prints cities, and runs the entry screen where a city's PIN, district and state can be
 * typed or taken from a searchable post office directory. Changes to the search text and the
 * filters lead to searchDirectory, which reads the first page into one result set; scrolling to
 * the end appends further pages of that same search. Picking a row copies it into the city's
 * fields, and getDistance asks a web service for the kilometres between the two PIN codes. Saving
 * checks the distance, then hands the fields to city::write together with the name the city had
 * when it was loaded.
 */
#include "mascity.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "decimal.h"
#include "dropdownlst.h"
#include "itemfields.h"
#include "lbl.h"
#include "listreport.h"
#include "msg.h"
#include "mygrid.h"
#include "registry.h"
#include "resultset.h"
#include "tempfiles.h"
#include "webutil.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The city's own state and the directory's state filter run the same query under separate aliases,
// so each dropdown has its own result set and its own current record.
const QString kStates = QStringLiteral("CityStates");
const QString kFilterStates = QStringLiteral("CityStatesFilter");
const QString kDirectory = QStringLiteral("citydir");
const QString kDirectoryPage = QStringLiteral("citydirpage");
const QString kStateSql = QStringLiteral("SELECT name, id, tincode FROM mstates ORDER BY name");

// Rows of a result set count from 1, while the grid counts from 0; a grid row needs 1 added before
// it is passed here.
QString cell(ResultSet* r, int row, const char* col)
{
    return r->valueAt(row, QString::fromLatin1(col)).toString().trimmed();
}

} // namespace

// ---- List ------------------------------------------------------------------------------------

mascity::mascity(QWidget* parent) : MasterListBase(*masterDef(QStringLiteral("mascity")), parent)
{
    addCommand(QStringLiteral("cmdprint"), QStringLiteral("&Print"), [this] {
        printList();
        if (listBox()) listBox()->list1()->setFocus(Qt::OtherFocusReason);
    });
}

ListReport mascity::listReport()
{
    // Makes a reader for one column. It holds its own copy of the column name because the report
    // calls it after this method has returned.
    auto text = [](const char* col) {
        return [c = QString::fromLatin1(col)](ResultSet* r) { return QVariant(r->text(c).trimmed()); };
    };
    ListReport r;
    r.title = QStringLiteral("City List");
    r.subtitle = QStringLiteral("List of Cities");
    r.landscape = true;
    r.pageLines = 52;
    r.fitRows = true;
    r.columns = {
        {QStringLiteral("NAME"), 200, text("name")},
        {QStringLiteral("PIN"), 80, text("pin")},
        {QStringLiteral("DISTRICT"), 100, text("disct")},
        {QStringLiteral("STATE"), 150, text("pstate")},
        {QStringLiteral("KMS."), 40, [](ResultSet* r) { return QVariant::fromValue(r->num(QStringLiteral("kms"))); }},
    };
    return r;
}

bool mascity::printList(QString* file)
{
    return writeListReport(listReport(), def().list, file);
}

// ---- Entry -----------------------------------------------------------------------------------

mascityadd::mascityadd(QWidget* parent) : MasterEntryBase(*masterDef(QStringLiteral("mascityadd")), parent)
{
    setWindowTitle(QStringLiteral("City/Area Master"));
    setHeading(QStringLiteral("City/Area Master"));
    m_name = textField(QStringLiteral("name"), 30);
    addRow(QStringLiteral("City/Area"), m_name);
    m_pin = textField(QStringLiteral("pin"), 10);
    addRow(QStringLiteral("Pin"), m_pin);
    m_disct = textField(QStringLiteral("disct"), 30);
    addRow(QStringLiteral("District"), m_disct);
    m_state = entryLookup(this, QStringLiteral("lststate"), kStates, kStateSql);
    // Moving through the states refreshes only the TIN code; the state text is copied when the
    // list is left.
    m_state->onInterchange = [this] { stateChosen(false); };
    m_state->onLeave = [this] { stateChosen(true); };
    addRow(QStringLiteral("SELECT STATE"), m_state);
    m_tincode = new QLineEdit(this);
    m_tincode->setObjectName(QStringLiteral("txttincode"));
    m_tincode->setReadOnly(true);
    m_tincode->setFocusPolicy(Qt::NoFocus);
    m_tincode->setMaximumWidth(60);
    addRow(QStringLiteral("STATE TIN CODE"), m_tincode);
    m_pstate = textField(QStringLiteral("pstate"), 25, false);
    m_pstate->setReadOnly(true);
    m_pstate->setFocusPolicy(Qt::NoFocus);
    addRow(QStringLiteral("State in Text"), m_pstate);
    m_policy = checkField(QStringLiteral("is_secpolicy"), QStringLiteral("Select Secondary Policy for Sales Invoice"));
    m_policy->setFocusPolicy(Qt::ClickFocus);
    addField(m_policy);
    m_copies = numberField(QStringLiteral("mintptcopy"), 1, 0);
    addRow(QStringLiteral("Minimum Transport Copy to Print"), m_copies);
    m_kms = numberField(QStringLiteral("kms"), 4, 0);
    addRow(QStringLiteral("Distance in KMS"), m_kms);
    m_companyPin = new lbl(QStringLiteral("lblcmppin"), this, QString());
    addField(m_companyPin);
    auto* kmsBtn = new btn(QStringLiteral("cmdkms"), this, QStringLiteral("&Get KMS Distance"));
    kmsBtn->setAutoDefault(false);
    connect(kmsBtn, &QPushButton::clicked, this, [this] { getDistance(); });
    addRow(QStringLiteral("Require Internet Connection"), kmsBtn, QStringLiteral("lblinternet"));
    m_reply = new lbl(QStringLiteral("lblreply"), this, QStringLiteral("."));
    m_reply->setWordWrap(true);
    addField(m_reply);

    // The directory, beside the city's fields.
    auto* dir = new QGroupBox(QStringLiteral("Search City in Directory"), this);
    dir->setObjectName(QStringLiteral("grpdirectory"));
    auto* d = new QGridLayout(dir);
    m_search = new QLineEdit(dir);
    m_search->setObjectName(QStringLiteral("txtsearch"));
    upperCaseBox(m_search);
    d->addWidget(m_search, 0, 0, 1, 3);
    m_grid = new mygrid(QStringLiteral("grdcity"), dir);
    m_grid->cols = 4;
    m_grid->colsheading = QStringLiteral("City,Pincode,District,State");
    m_grid->colswidth = QStringLiteral("200,100,200,200");
    m_grid->setMinimumSize(560, 260);
    d->addWidget(m_grid, 1, 0, 1, 3);
    auto* pickBtn = new btn(QStringLiteral("cmdpick"), dir, QStringLiteral("Select &Pin Code && District"));
    pickBtn->setAutoDefault(false);
    connect(pickBtn, &QPushButton::clicked, this, [this] { pickDirectoryRow(); });
    d->addWidget(pickBtn, 2, 0);
    d->addWidget(new lbl(QStringLiteral("lblf6"), dir, QStringLiteral("F6= Move to City Search Text")), 2, 1, 1, 2);
    m_dirNote = new lbl(QStringLiteral("lbldirnote"), dir, QString());
    d->addWidget(m_dirNote, 6, 0, 1, 3);
    m_stateOn = new QCheckBox(QStringLiteral("State Wise Filter"), dir);
    m_stateOn->setObjectName(QStringLiteral("chkstatewise"));
    d->addWidget(m_stateOn, 3, 0);
    m_stateFilter = entryLookup(dir, QStringLiteral("lststatefilter"), kFilterStates, kStateSql);
    m_stateFilter->onLeave = [this] { searchDirectory(); };
    d->addWidget(m_stateFilter, 3, 1, 1, 2);
    m_pinOn = new QCheckBox(QStringLiteral("Pin Code Wise filter"), dir);
    m_pinOn->setObjectName(QStringLiteral("chkpinwise"));
    d->addWidget(m_pinOn, 4, 0);
    m_pinBox = new QLineEdit(dir);
    m_pinBox->setObjectName(QStringLiteral("txtpinfilter"));
    m_pinBox->setMaxLength(6);
    numberMask(m_pinBox, 6, 0);
    m_pinBox->setMaximumWidth(100);
    d->addWidget(m_pinBox, 4, 1);
    m_districtOn = new QCheckBox(QStringLiteral("District Wise Search"), dir);
    m_districtOn->setObjectName(QStringLiteral("chkdistrictwise"));
    d->addWidget(m_districtOn, 5, 0);
    m_districtBox = new QLineEdit(dir);
    m_districtBox->setObjectName(QStringLiteral("txtdistrictfilter"));
    m_districtBox->setMaxLength(20);
    upperCaseBox(m_districtBox);
    d->addWidget(m_districtBox, 5, 1, 1, 2);
    // Added after the city's fields because the span is the row count at this moment: the group
    // then stands beside all the rows laid out so far.
    grid()->addWidget(dir, 0, 2, grid()->rowCount(), 1);

    // The search takes the name as the name box shows it, upper-cased.
    connect(m_name, &QLineEdit::textChanged, m_search, [this](const QString& t) {
        // Typing "Pune" as the name puts "PUNE" in the search box, and that change in turn starts
        // the directory search.
        if (m_search->text() != t.toUpper()) m_search->setText(t.toUpper());
    });
    // These connections wait until all the filter controls exist, since searchDirectory reads
    // every one of them on each call.
    connect(m_search, &QLineEdit::textChanged, this, [this] { searchDirectory(); });
    connect(m_pinBox, &QLineEdit::textChanged, this, [this] { pinBoxChanged(); });
    connect(m_districtBox, &QLineEdit::textChanged, this, [this] { searchDirectory(); });
    connect(m_stateOn, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_stateFilter->setFocus(Qt::OtherFocusReason);
        searchDirectory();
    });
    // Clearing a filled box already searches through its textChanged; the call at the end is
    // needed for ticking, and for unticking when the box was empty.
    connect(m_pinOn, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_pinBox->setFocus(Qt::OtherFocusReason);
        else m_pinBox->clear();
        searchDirectory();
    });
    connect(m_districtOn, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_districtBox->setFocus(Qt::OtherFocusReason);
        else m_districtBox->clear();
        searchDirectory();
    });
    // The end of the scroll bar asks for the next page; moreDirectoryRows decides whether there
    // can be one.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v == m_grid->verticalScrollBar()->maximum()) moreDirectoryRows();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { m_search->setFocus(Qt::OtherFocusReason); });
}

mascityadd::~mascityadd()
{
    unUSE(kDirectory);
    unUSE(kDirectoryPage);
}

// Copies the TIN code of the chosen state to its read-only box, and the state's name too when
// `leaving` is true.
void mascityadd::stateChosen(bool leaving)
{
    ResultSet* r = rs(kStates);
    const int rec = m_state->currentRecord();
    // Records count from 1, so a value below 1 is no choice; the boxes then keep what they show.
    if (!r || rec < 1 || rec > r->rowCount()) return;
    m_tincode->setText(cell(r, rec, "tincode"));
    // Cut to the 25 characters that the pstate field was made for.
    if (leaving) m_pstate->setText(cell(r, rec, "name").left(25));
}

// Gives an empty string when no state is chosen in the filter, which searchDirectory passes on as
// it is.
QString mascityadd::stateFilterName() const
{
    ResultSet* r = rs(kFilterStates);
    const int rec = m_stateFilter->currentRecord();
    return r && rec >= 1 && rec <= r->rowCount() ? cell(r, rec, "name") : QString();
}

void mascityadd::clearFields()
{
    MasterEntryBase::clearFields();
    m_companyPin->setText(QStringLiteral("Company's Pin Code for Distance ") + setting(QStringLiteral("CCITYPIN")).toText().trimmed());
    m_copies->setText(QStringLiteral("1"));
    m_tincode->clear();
    // A new city has no earlier name; without this, write would pass on the name of the city
    // edited before.
    m_oldName.clear();
    m_state->init();
    m_stateFilter->init();
    searchDirectory();
}

void mascityadd::fillFields(ResultSet* row)
{
    MasterEntryBase::fillFields(row);
    // Kept apart from the name box because the user may change that box, and city::write is given
    // both the old and the new name.
    m_oldName = row->text(QStringLiteral("name")).trimmed();
    m_state->setSeleval(row->num(QStringLiteral("id_mstates")).toLongLong());
    // Passing false leaves the state text as it is and takes only the TIN code from the list.
    stateChosen(false);
    const QString pin = row->text(QStringLiteral("pin")).trimmed();
    // A stored PIN such as "411001" searches the directory by PIN; with one character or none the
    // city's name is searched instead.
    if (pin.size() > 1) {
        m_pinBox->setText(pin.left(6));
        m_pinOn->setChecked(true);
    } else {
        m_search->setText(m_oldName);
    }
    searchDirectory();
}

void mascityadd::pinBoxChanged()
{
    if (!m_pinBox->text().trimmed().isEmpty() && !m_search->text().isEmpty()) {
        // A PIN replaces the city search.
        const QSignalBlocker quiet(m_search);
        // The box's signal is held back here, so the change leads to the single search below and
        // not to two.
        m_search->clear();
    }
    searchDirectory();
}

// Rebuilds the grid from the current texts and ticks. Without a query to send, or after a failed
// read, the grid is emptied but keeps its four columns.
void mascityadd::searchDirectory()
{
    // A call that arrives while a search is running is dropped; the flag is also what keeps
    // moreDirectoryRows from adding a page in the middle of it.
    if (m_searching) return;
    m_searching = true;
    city::DirectorySearch s;
    s.text = m_search->text();
    s.stateOn = m_stateOn->isChecked();
    s.stateName = stateFilterName();
    s.districtOn = m_districtOn->isChecked();
    s.district = m_districtBox->text();
    s.pinOn = m_pinOn->isChecked();
    s.pin = m_pinBox->text();
    // Later pages must use exactly these conditions, whatever the boxes hold by then, or their
    // offsets would count rows of a different search.
    m_lastSearch = s;
    // Zero means that no further page is asked for; it gets the real count only after a successful
    // read.
    m_pageRead = 0;
    const QString sql = city::directoryQuery(s, 0, city::kDirectoryPage);
    Connection* c = Connection::get(ctx().compcn);
    bool read = false;
    // Nothing resets m_dirEmpty, so once it is set this screen sends no more directory searches
    // for as long as it exists.
    if (!sql.isEmpty() && c && !m_dirEmpty) {
        // A directory without rows (or without its table, on a server where it was never made)
        // is said once on the screen's own line: no message box takes the keys being typed.
        read = c->query(sql, kDirectory) >= 0;
        if (!read) createlog(c->lastError());
        // No rows may just mean that nothing matched, so a second query asks whether the table
        // holds any row at all before the directory is called empty.
        const bool none = !read || (rs(kDirectory)->rowCount() == 0
                                    && !c->scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(city::directoryTable())).isValid());
        if (none) {
            m_dirEmpty = true;
            read = false;
            m_dirNote->setText(QStringLiteral("The post office directory is empty"));
        }
    }
    if (!read) {
        // No search on: an empty grid, without asking the server.
        if (ResultSet* r = rs(kDirectory)) r->zap();
        else local::create(kDirectory, {{QStringLiteral("name")}, {QStringLiteral("pincode")},
                                        {QStringLiteral("districtname")}, {QStringLiteral("statename")}});
    } else if (ResultSet* r = rs(kDirectory)) {
        m_pageRead = r->rowCount();
    }
    m_grid->setRowSource(kDirectory, {QStringLiteral("name"), QStringLiteral("pincode"), QStringLiteral("districtname"),
                                      QStringLiteral("statename")});
    m_grid->my_init();
    m_grid->requery();
    // With the first row current, the pick button works without a click in the grid.
    if (directoryRows() > 0) m_grid->setCurrentRow(0);
    m_searching = false;
}

// Appends the page that follows the rows already held, using their count as the offset. False when
// there is no more to read, a search is running or the read fails.
bool mascityadd::moreDirectoryRows()
{
    ResultSet* r = rs(kDirectory);
    // A last page shorter than the page size was the end of the matches.
    if (!r || m_pageRead < city::kDirectoryPage || m_searching) return false;
    Connection* c = Connection::get(ctx().compcn);
    const QString sql = city::directoryQuery(m_lastSearch, r->rowCount(), city::kDirectoryPage);
    // The page goes into an alias of its own, because the rows already shown in kDirectory have to
    // stay.
    if (!c || sql.isEmpty() || c->query(sql, kDirectoryPage) < 0) {
        if (c) createlog(c->lastError());
        // Stops the scroll bar from repeating a failed read; the next search that succeeds allows
        // paging again.
        m_pageRead = 0;
        return false;
    }
    ResultSet* page = rs(kDirectoryPage);
    m_pageRead = page->rowCount();
    const QStringList cols = page->columnNames();
    for (int i = 1; i <= page->rowCount(); ++i) {
        QVariantMap row;
        for (const QString& col : cols) row.insert(col, page->valueAt(i, col));
        r->append(row);
    }
    unUSE(kDirectoryPage);
    // The current row is put back after the requery, so the user's place in the list is kept while
    // rows are added below it.
    const int keep = m_grid->currentRow();
    m_grid->requery();
    m_grid->setCurrentRow(keep);
    // When the matches end exactly on a full page, one more read brings no rows; m_pageRead
    // becomes 0, and that ends the paging.
    return m_pageRead > 0;
}

int mascityadd::directoryRows() const
{
    ResultSet* r = rs(kDirectory);
    return r ? r->rowCount() : 0;
}

bool mascityadd::pickDirectoryRow()
{
    ResultSet* r = rs(kDirectory);
    const int row = m_grid->currentRow();
    // The grid's row may be negative when none is current, and it must also lie within the result
    // set it is about to index.
    if (!r || row < 0 || row >= r->rowCount()) return false;
    m_pin->setText(cell(r, row + 1, "pincode"));
    m_disct->setText(cell(r, row + 1, "districtname").toUpper());
    const QString state = cell(r, row + 1, "statename").toUpper().left(5);
    if (ResultSet* s = rs(kStates)) {
        for (int i = 1; i <= s->rowCount(); ++i) {
            if (cell(s, i, "name").toUpper().left(5) != state) continue;
            m_state->setSeleval(s->valueAt(i, QStringLiteral("id")));
            m_tincode->setText(cell(s, i, "tincode"));
            m_pstate->setText(cell(s, i, "name").left(25));
            break;
        }
    }
    return true;
}

// Checks both PIN codes, asks for the distance, shows the reply and takes the kilometres from its
// fifth item. The kms box changes only when all of this succeeds.
bool mascityadd::getDistance()
{
    const QString company = setting(QStringLiteral("CCITYPIN")).toText();
    const QString pin = m_pin->text().trimmed();
    // A PIN must be a number above zero with at least six characters: "411001" passes, "41100" and
    // "000000" do not.
    auto proper = [](const QString& t) {
        const std::optional<Decimal> d = Decimal::parse(t.trimmed());
        return d && *d > Decimal() && t.trimmed().size() >= 6;
    };
    if (!proper(pin) || !proper(company)) {
        msg::error(QStringLiteral("Company Pin:%1, and City Pin:%2 not proper").arg(company, pin), master::kErrorTitle);
        return false;
    }
    auto whole = [](const QString& t) { return QString::number(Decimal::fromString(t.trimmed()).toLongLong()); };
    const QString reply = GetKms(whole(pin), whole(company));
    // A copy is made readable, "a::1##b::2" becoming "a = 1,  b = 2"; the reply itself keeps its
    // separators for the split below.
    QString shown = reply;
    shown.replace(QStringLiteral("##"), QStringLiteral(",  ")).replace(QStringLiteral("::"), QStringLiteral(" = "));
    // Shown before the error test, so the service's own words stay on the screen when the distance
    // is refused.
    m_reply->setText(shown);
    if (reply.contains(QLatin1String("ERROR"), Qt::CaseInsensitive)) {
        msg::error(kDistanceError, master::kErrorTitle);
        return false;
    }
    const QStringList items = reply.split(QStringLiteral("##"));
    // For "a::1##b::2##c::3##d::4##e::152" the item at index 4 is "e::152", and the text after
    // "::" gives 152. With fewer items value(4) is an empty string, so `at` is -1 and no number is
    // parsed.
    const QString fifth = items.value(4);
    const qsizetype at = fifth.indexOf(QLatin1String("::"));
    const std::optional<Decimal> km = at < 0 ? std::nullopt : Decimal::parse(fifth.mid(at + 2).trimmed());
    if (items.size() < 5 || !km || fifth.mid(at + 2).trimmed().isEmpty()) {
        msg::error(kDistanceError, master::kErrorTitle);
        return false;
    }
    m_kms->setText(QString::number(km->toLongLong()));
    return true;
}

bool mascityadd::ownChecks()
{
    // A distance equal to the limit passes; only a greater one is refused.
    if (Decimal::fromString(m_kms->text().trimmed()) > Decimal(static_cast<long long>(city::kMaxKms))) {
        msg::error(kCityTooFar, master::kErrorTitle);
        return false;
    }
    return true;
}

// Builds the row from the controls themselves; the bag supplies only the time stamp.
StmtResult mascityadd::write(const ValueBag& bag)
{
    city::CityRow row;
    row.name = m_name->text();
    row.pin = m_pin->text();
    row.disct = m_disct->text();
    row.pstate = m_pstate->text();
    row.stateId = lookupId(m_state);
    row.kms = Decimal::fromString(m_kms->text().trimmed()).toLongLong();
    row.secPolicy = m_policy->isChecked();
    row.minTptCopy = int(Decimal::fromString(m_copies->text().trimmed()).toLongLong());
    // The stamp already in the bag is preferred, and a new one is taken only when the bag has
    // none.
    const QString time = bag.lookup(QStringLiteral("timeStmp")).value_or(QVariant(QString::number(TIMESTAMP()))).toString();
    StmtResult r;
    QString why;
    Connection* c = Connection::get(ctx().compcn);
    // Id 0 tells city::write that the city is new. Without a connection the call is skipped and
    // the result is -1 with an empty error text; otherwise `why` carries whatever reason
    // city::write left.
    r.qryresult = c && city::write(c, row, addmode ? 0 : editedId(), m_oldName, ctx().authusercode, time, &why) ? 1 : -1;
    r.error = why;
    return r;
}
