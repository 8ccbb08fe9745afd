/*
 * Lets the user enter a new company or change an existing one, and carries out the steps that
 * follow from saving. The constructor builds the boxes, sets the three replaceable hooks, loads
 * the source list and, when editing, fills the boxes from the company's row. Saving an edit is a
 * single update; saving a new company runs in a fixed order: checks, supervisor question, company
 * row, structure check, first supervisor, master copy. The later steps need the database name that
 * the company step returns. The hidden-company mode lives in the shared context, not in the
 * dialog.
 */
#include "compaddedit.h"
#include "connection.h"
#include "context.h"
#include "lbl.h"
#include "mascopy.h"
#include "msg.h"
#include "mygrid.h"
#include "passwords.h"
#include "resultset.h"
#include "sqltext.h"
#include "tableverify.h"
#include "txt.h"
#include "users.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Names the result set that loadSources fills and sourceDb reads back.
const QString kSources = QStringLiteral("compcopysrc");

// Letters typed into the box become capitals where they stand.
void upperCase(QLineEdit* e)
{
    // textEdited fires for the user's typing and not for setText, so the setText below doesn't
    // call this again, and text loaded from the database keeps its case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString up = t.toUpper();
        if (up == t) return;
        // setText moves the cursor to the end. Typing x between AB and CD leaves the cursor at 3;
        // without putting it back, the next letter would land after D.
        const int pos = e->cursorPosition();
        e->setText(up);
        e->setCursorPosition(pos);
    });
}

} // namespace

std::optional<SupervisorEntry> askFirstSupervisor(QWidget* parent)
{
    // Two answers: the name, then the password (typed twice in the box itself).
    std::optional<SupervisorEntry> out;
    QString password;
    // askText either runs the lambda, which shows one box with name and password together, or
    // takes a reply from a responder without running it. This flag tells which happened, and so
    // whether the password is still to be fetched.
    bool boxShown = false;
    const std::optional<QString> name = msg::askText(QStringLiteral("Supervisor"), QStringLiteral("Supervisor Name"), [&]() -> std::optional<QString> {
        boxShown = true;
        QDialog d(parent);
        d.setWindowTitle(QStringLiteral("Supervisor"));
        auto* form = new QFormLayout(&d);
        auto* n = new QLineEdit(&d);
        auto* p1 = new QLineEdit(&d);
        auto* p2 = new QLineEdit(&d);
        // The name is held to the same length limit as the password.
        n->setMaxLength(kMaxPasswordLen);
        for (QLineEdit* p : {p1, p2}) {
            p->setMaxLength(kMaxPasswordLen);
            p->setEchoMode(QLineEdit::Password);
        }
        form->addRow(QStringLiteral("Supervisor Name"), n);
        form->addRow(QStringLiteral("Password"), p1);
        form->addRow(QStringLiteral("Confirm Password"), p2);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        form->addRow(buttons);
        // OK is not tied straight to accept: when the two passwords differ the box stays open with
        // its entries, so the user can correct them.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, [&] {
            if (p1->text() != p2->text()) {
                msg::error(QStringLiteral("Password and Confirm Password are not same"));
                return;
            }
            d.accept();
        });
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        // The lambda can return just the name, so the password leaves through the captured
        // variable.
        password = p1->text();
        return n->text();
    });
    if (!name) return out;
    if (!boxShown) {
        // A responder answered the box: the password is its next reply.
        const std::optional<QString> p = msg::askText(QStringLiteral("Supervisor"), QStringLiteral("Password"), [] { return std::optional<QString>(); });
        if (!p) return out;
        password = *p;
    }
    // Reached only with both answers present. Either may still be an empty text; save has the pair
    // checked by firstSupervisorProblem.
    out = SupervisorEntry{*name, password};
    return out;
}

compaddedit::compaddedit(bool addmode21, const QString& compcode, QWidget* parent)
    : QDialog(parent), m_addmode(addmode21), m_compcode(compcode.trimmed())
{
    setObjectName(QStringLiteral("compaddedit"));
    setWindowTitle(QStringLiteral("ADD/EDIT COMPANY"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);

    auto* top = new QVBoxLayout(this);
    auto* heading = new lbl(QStringLiteral("Label1"), this, QStringLiteral("ADD/EDIT COMPANY"));
    QFont hf = heading->font();
    hf.setPointSize(16);
    hf.setBold(true);
    heading->setFont(hf);
    top->addWidget(heading);

    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setMaxLength(80);
    upperCase(m_name);
    m_scrname = new QLineEdit(this);
    m_scrname->setObjectName(QStringLiteral("txtScrname"));
    m_scrname->setMaxLength(50);
    upperCase(m_scrname);
    m_bkpnm = new QLineEdit(this);
    m_bkpnm->setObjectName(QStringLiteral("txtBkpnm"));
    m_bkpnm->setMaxLength(10);
    // Accepts up to ten letters and also an empty box. Save checks the name again with
    // isValidBackupName.
    m_bkpnm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,10}")), m_bkpnm));
    auto* bkrow = new QHBoxLayout;
    bkrow->addWidget(m_bkpnm);
    bkrow->addWidget(new lbl(QStringLiteral("Label6"), this, QStringLiteral("No Space,Special Charts, .#@$%^&*()~!{}[].,/ - + = _")));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cboType"));
    // The number beside each text is the value that is saved and looked up with findData; the
    // position in the list carries no meaning there, so reordering the entries doesn't change
    // stored data.
    m_type->addItem(QStringLiteral("Business"), 1);
    m_type->addItem(QStringLiteral("Personal Accounts"), 2);
    m_softmode = new QComboBox(this);
    m_softmode->setObjectName(QStringLiteral("cboSoftmode"));
    m_softmode->addItem(QStringLiteral("Textile"), 1);
    m_softmode->addItem(QStringLiteral("General-FMCG-Auto"), 2);
    m_copy = new QCheckBox(QStringLiteral("Copy Master From"), this);
    m_copy->setObjectName(QStringLiteral("chkCopy"));
    form->addRow(new lbl(QStringLiteral("Label2"), this, QStringLiteral("Compny Name")), m_name);
    form->addRow(new lbl(QStringLiteral("Label3"), this, QStringLiteral("Company Disp.Name")), m_scrname);
    form->addRow(new lbl(QStringLiteral("Label4"), this, QStringLiteral("Backup Short Name")), bkrow);
    form->addRow(new lbl(QStringLiteral("Label5"), this, QStringLiteral("Company Type")), m_type);
    form->addRow(new lbl(QStringLiteral("Label7"), this, QStringLiteral("Software Base Version")), m_softmode);
    form->addRow(m_copy);
    top->addLayout(form);

    m_sources = new mygrid(QStringLiteral("grdSource"), this);
    top->addWidget(m_sources, 1);
    m_hidden = new lbl(QStringLiteral("lblHidden"), this, QStringLiteral("Hidden Company Creation"));
    top->addWidget(m_hidden);

    auto* row = new QHBoxLayout;
    m_save = new btn(QStringLiteral("cmdSave"), this, QStringLiteral("&Save"));
    m_exit = new btn(QStringLiteral("cmdExit"), this, QStringLiteral("E&xit"));
    row->addStretch();
    row->addWidget(m_save);
    row->addWidget(m_exit);
    top->addLayout(row);

    // Enter moves on through the boxes as Tab does.
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_scrname, m_bkpnm, m_type, m_softmode}) enterMovesOn(w);
    // Offers the name as display name only while that box is empty, so an entry made by the user
    // is not overwritten. The display box holds 50 characters and the name 80: a name of 60 is cut
    // to its first 50.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (m_scrname->text().isEmpty()) m_scrname->setText(m_name->text());
    });
    connect(m_copy, &QCheckBox::toggled, this, [this](bool on) { setCopyMaster(on); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });

    // The hooks run their screens with exec, so save doesn't go on to its next step until the
    // screen is closed. A replacement must likewise have finished its work when it returns.
    openStructureCheck = [this](const QString& db) {
        tableverify::Inputs in;
        in.createdb = true;
        in.dbnm1 = db;
        tableverify tv(in, this);
        tv.exec();
    };
    openMasterCopy = [this](const QString& newDb, const QString& copyDb) {
        mascopy mc(newDb, copyDb, this);
        mc.exec();
    };
    askSupervisor = [this] { return askFirstSupervisor(this); };

    loadSources();
    m_hidden->setVisible(ctx().compmode != ctx().compmodeorg);
    if (m_addmode) {
        // findData gives -1 for a value that is not in the list; qMax turns that into the first
        // entry instead of an empty selection.
        m_type->setCurrentIndex(qMax(0, m_type->findData(ctx().cmptype)));
        m_softmode->setCurrentIndex(0);
    } else {
        loadCompany();
    }
    m_copy->setChecked(false);
    // Called directly because unticking a box that is already unticked sends no toggled signal,
    // and the source list would stay visible.
    setCopyMaster(false);
}

// The join gives one row per company-year: a company with three years appears three times under
// the same name and code, its earliest year first.
void compaddedit::loadSources()
{
    Connection* sys = Connection::get(ctx().softcon);
    const QString sql = QStringLiteral(
        "SELECT company. NAME, company. CODE,years.dbname FROM years INNER JOIN company ON company. CODE = years. CODE "
        "WHERE company.cmpmode=1 ORDER BY company. NAME, years.dtbegfyr");
    // When the read fails, an empty table with the same columns takes its place, so the grid and
    // sourceDb find the columns they expect and the list is simply empty.
    if (!sys || sys->query(sql, kSources) < 0)
        local::create(kSources, {{QStringLiteral("NAME"), Kind::Text, 80, 0}, {QStringLiteral("CODE"), Kind::Text, 20, 0},
                                 {QStringLiteral("dbname"), Kind::Text, 64, 0}});
    // The grid shows just name and code; dbname stays in the result set for sourceDb.
    m_sources->setRowSource(kSources, {QStringLiteral("NAME"), QStringLiteral("CODE")});
    m_sources->cols = 2;
    m_sources->colsheading = QStringLiteral("Company Name,Code");
    m_sources->colswidth = QStringLiteral("450,100");
    m_sources->my_init();
    if (rs(kSources)->rowCount() > 0) m_sources->setCurrentRow(0);
}

void compaddedit::loadCompany()
{
    static const QString work = QStringLiteral("compedit");
    Connection* sys = Connection::get(ctx().softcon);
    if (!sys || sys->query(QStringLiteral("select * from company where code=%1").arg(sqlq(m_compcode)), work) < 0) return;
    ResultSet* r = rs(work);
    if (r->rowCount() > 0) {
        // Result rows count from 1.
        r->go(1);
        m_name->setText(r->text(QStringLiteral("name")).trimmed());
        m_scrname->setText(r->text(QStringLiteral("scrname")).trimmed());
        m_bkpnm->setText(r->text(QStringLiteral("bkpnm")).trimmed());
        // As in the constructor, a stored type that the list doesn't offer shows as the first
        // entry.
        m_type->setCurrentIndex(qMax(0, m_type->findData(int(r->integer(QStringLiteral("cmptype"))))));
        m_softmode->setCurrentIndex(qMax(0, m_softmode->findData(int(r->integer(QStringLiteral("softmode"))))));
    } else {
        m_compcode.clear();     // nothing to edit: a save changes no row
    }
    unUSE(work);
}

void compaddedit::setCopyMaster(bool on)
{
    m_sources->setVisible(on);
    m_sources->setEnabled(on);
}

void compaddedit::toggleHidden()
{
    // Changes the shared context, so the mode outlasts this dialog and save hands it to
    // addCompany. With compmodeorg 1 the value goes from 1 to 2 and back to 1.
    Context& c = ctx();
    c.compmode = c.compmode == c.compmodeorg ? c.compmodeorg + 1 : c.compmodeorg;
    m_hidden->setVisible(c.compmode != c.compmodeorg);
}

CompanyInput compaddedit::input() const
{
    CompanyInput in;
    in.name = m_name->text().trimmed();
    in.scrname = m_scrname->text().trimmed();
    in.bkpnm = m_bkpnm->text().trimmed();
    in.cmptype = m_type->currentData().toInt();
    in.softmode = m_softmode->currentData().toInt();
    return in;
}

// Gives the database of the selected company-year, or an empty text when no valid row is current.
// The grid counts rows from 0 and the result set from 1, so grid row 0 reads result row 1.
QString compaddedit::sourceDb() const
{
    ResultSet* r = rs(kSources);
    const int row = m_sources->currentRow();
    if (!r || row < 0 || row >= r->rowCount()) return QString();
    return r->valueAt(row + 1, QStringLiteral("dbname")).toString().trimmed();
}

bool compaddedit::save()
{
    const CompanyInput in = input();
    // Checked for adding and editing alike, before either writes.
    if (!isValidBackupName(in.bkpnm)) {
        msg::error(QStringLiteral("Backup Short Name takes letters only"));
        return false;
    }
    if (!m_addmode) {
        // With an empty code there is no row to update, so the screen just closes.
        if (!m_compcode.isEmpty()) {
            QString why;
            if (!updateCompany(ctx().softcon, m_compcode, in, &why)) {
                msg::error(QStringLiteral("Company could not be saved\n") + why);
                return false;
            }
        }
        accept();
        return true;
    }

    const bool copy = m_copy->isChecked();
    // The source is settled before the company is written, so a missing selection stops the save
    // while there is nothing to undo.
    const QString source = copy ? sourceDb() : QString();
    if (copy && source.isEmpty()) {
        msg::error(QStringLiteral("Select the company to copy masters from"));
        return false;
    }
    // The supervisor is asked before anything is written, so Esc leaves no company behind.
    const std::optional<SupervisorEntry> sup = askSupervisor ? askSupervisor() : std::nullopt;
    // An unset hook counts as a cancelled question.
    if (!sup) return false;
    // A name or password that would be refused is caught here, while no company row exists yet.
    const QString problem = firstSupervisorProblem(sup->name, sup->password);
    if (!problem.isEmpty()) {
        msg::error(problem);
        return false;
    }

    // From here on the company is written. The later steps report their troubles but don't take it
    // back, and the result stays readable through added().
    m_added = addCompany(ctx().softcon, in, ctx().compmode);
    if (!m_added.ok) {
        msg::error(QStringLiteral("Company could not be saved\n") + m_added.error);
        return false;
    }
    // Must come before the connection below, because the database is created in this step.
    if (openStructureCheck) openStructureCheck(m_added.dbname);

    // Opens a connection of its own to the new database; a handle of 0 or less means the opening
    // failed, and then the open error becomes the reason shown. It is closed again before masters
    // are copied.
    const int h = Connection::open(connectionText(m_added.dbname));
    const UserSave u = h > 0 ? addFirstSupervisor(h, sup->name, sup->password) : UserSave{false, {}, Connection::lastOpenError()};
    if (h > 0) Connection::close(h);
    // A failure here is shown, yet the save goes on: masters are still copied and the screen
    // closes with true.
    if (!u.ok) msg::error(QStringLiteral("Supervisor could not be created in %1\n%2").arg(m_added.dbname, u.error));

    // Comes last, since the copy needs the new database with its structure in place.
    if (copy && openMasterCopy) openMasterCopy(m_added.dbname, source);
    accept();
    return true;
}

void compaddedit::keyPressEvent(QKeyEvent* e)
{
    // Tests for Ctrl among the modifiers, so further keys held with it don't matter; F12 without
    // Ctrl goes on to QDialog.
    if (e->key() == Qt::Key_F12 && (e->modifiers() & Qt::ControlModifier)) {
        toggleHidden();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
