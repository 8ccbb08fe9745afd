/*
 * Adds or edits one number of the form books. The constructor takes the kind, the mode and the
 * edited id from the handover and builds the fields; load() fills them, and save() checks them and
 * passes a formbooks::Form to addForm or editForm. Whether the party and issue date count depends
 * on the kind and the Issued box, a rule applied both to the fields and to the saved values. An
 * edit closes the screen, while an add clears it for the next number.
 */
#include "formlistadd.h"
#include "connection.h"
#include "context.h"
#include "dates.h"
#include "dropdownlst.h"
#include "formbooks.h"
#include "formlist.h"
#include "lookups.h"
#include "msg.h"
#include "numbers.h"
#include "resultset.h"
#include "txt.h"
#include <QComboBox>
#include <QLineEdit>

namespace {
const QString kErrorTitle = QStringLiteral("ZAV::Error");
const QString kRowSet = QStringLiteral("formlistrow");
Connection* company() { return Connection::get(ctx().compcn); }
} // namespace

formlistadd::formlistadd(QWidget* parent) : MasterEntryBase(formListDef(handover().isVat47), parent)
{
    const HandOver& h = handover();
    m_vat47 = h.isVat47;
    addmode = h.addmode21;
    code21 = QVariant(h.euid21);
    // Held as a QPointer, which turns null if the list is destroyed while this screen is open.
    m_list = h.formName1;
    const QString word = m_vat47 ? QStringLiteral("VAT 47") : QStringLiteral("C");
    setWindowTitle(word + (addmode ? QStringLiteral(" Form No :: Add") : QStringLiteral(" Form No :: Edit")));
    setHeading(windowTitle());

    m_recdate = new txt(QStringLiteral("txtrecdate"), this, txt::Type::Date);
    addRow(QStringLiteral("Rec Date"), m_recdate);
    m_bookno = new QLineEdit(this);
    m_bookno->setObjectName(QStringLiteral("txtbookno"));
    m_bookno->setMaxLength(10);
    addRow(QStringLiteral("Book No"), m_bookno);
    m_formno = new QLineEdit(this);
    m_formno->setObjectName(QStringLiteral("txtformno"));
    m_formno->setMaxLength(12);
    addRow(QStringLiteral("Form No"), m_formno);
    m_issued = new QComboBox(this);
    m_issued->setObjectName(QStringLiteral("cmbissued"));
    m_issued->addItems({QStringLiteral("YES"), QStringLiteral("NO")});
    // Index 1 is "NO", the starting state for a new form.
    m_issued->setCurrentIndex(1);
    enterMovesOn(m_issued);
    addRow(QStringLiteral("Issued"), m_issued);
    m_party = entryLookup(this, QStringLiteral("lstparty"), QStringLiteral("formparties"),
                          QStringLiteral("SELECT id, name, add1, city FROM mas WHERE %1 ORDER BY name")
                              .arg(schedulesCondition(ctx().debsch + ctx().crdsch)),
                          {}, 3, QStringLiteral("220,160,120"));
    m_party->setMinimumWidth(320);
    addRow(QStringLiteral("To"), m_party);
    m_issuedt = new txt(QStringLiteral("txtissuedt"), this, txt::Type::Date);
    m_issuedt->datecheck = false;
    addRow(QStringLiteral("Issue Date"), m_issuedt);
    // The date boxes leave room in their column for their Setup buttons.
    for (txt* d : {m_recdate, m_issuedt}) d->setFixedWidth(110);
    connect(m_issued, &QComboBox::currentIndexChanged, this, [this] { applyIssued(); });
    // Called once by hand, since the index was set before the signal was connected.
    applyIssued();
}

void formlistadd::applyIssued()
{
    // A C form cannot be switched to issued here: its box is locked, and save() ignores its text.
    m_issued->setEnabled(m_vat47);
    const bool open = m_vat47 && m_issued->currentText() == QLatin1String("YES");
    m_party->setEnabled(open);
    m_issuedt->setEnabled(open);
}

void formlistadd::load()
{
    // The base's load marks the screen loaded; its fields are none of the base's.
    MasterEntryBase::load();
    Connection* c = company();
    const QString kind = m_vat47 ? QStringLiteral("1") : QStringLiteral("0");
    // Adding reads the latest receipt of this kind, to offer its date and book number again.
    // Editing reads the one form by euid, with the kind checked as well.
    const QString sql = addmode
        ? QStringLiteral("SELECT * FROM mcform WHERE isform47 = %1 ORDER BY recdate DESC, bookno DESC LIMIT 1").arg(kind)
        : QStringLiteral("SELECT * FROM mcform WHERE isform47 = %1 AND euid = %2").arg(kind, idText(editedId()));
    if (!c || c->query(sql, kRowSet) < 0) msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
    ResultSet* r = rs(kRowSet);
    const bool found = r && r->rowCount() > 0;
    if (found) r->first();
    m_recdate->setValue(found ? c8tod(r->text(QStringLiteral("recdate")).trimmed()) : QDate());
    m_bookno->setText(found ? r->text(QStringLiteral("bookno")).trimmed() : QString());
    // While adding, the row found belongs to another form, so its number, issue state and issue
    // date are not taken over.
    if (!addmode && found) {
        m_formno->setText(r->text(QStringLiteral("formno")).trimmed());
        m_issued->setCurrentIndex(r->num(QStringLiteral("issued")).toLongLong() == 1 ? 0 : 1);
        m_issuedt->setValue(c8tod(r->text(QStringLiteral("issuedt")).trimmed()));
        // An id_mas of 0 means no party, and the lookup is then left alone.
        if (const qint64 mas = r->num(QStringLiteral("id_mas")).toLongLong(); mas != 0) m_party->setSeleval(mas);
    } else {
        m_formno->clear();
        m_issued->setCurrentIndex(1);
        m_issuedt->setValue(QDate());
    }
    unUSE(kRowSet);
    // Needed even if the index did not change, as currentIndexChanged is then not emitted.
    applyIssued();
    m_recdate->setFocus(Qt::OtherFocusReason);
}

bool formlistadd::save()
{
    const QString book = m_bookno->text().trimmed();
    const QString no = m_formno->text().trimmed();
    // Shows the reason, puts the focus on the field to correct and returns false, so each check
    // can leave save() in one statement.
    auto refuse = [](const QString& text, QWidget* focus) {
        msg::error(text, kErrorTitle);
        focus->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (book.isEmpty()) return refuse(QStringLiteral("Book No is blank, Pleaes Check....."), m_bookno);
    if (no.isEmpty()) return refuse(QStringLiteral("Form No is blank, Pleaes Check....."), m_formno);
    // An edited form passes its own euid so that keeping its number does not count as a duplicate;
    // an added form passes 0.
    const int taken = formbooks::formCount(m_vat47, no, addmode ? 0 : editedId());
    if (taken < 0) {
        Connection* c = company();
        msg::serverError(c ? c->lastError() : QStringLiteral("no company connection"));
        return false;
    }
    if (taken > 0) return refuse(formbooks::kExists, m_formno);
    formbooks::Form f;
    f.euid = editedId();
    f.bookno = book;
    f.formno = no;
    f.recdate = m_recdate->value().toDate();
    f.issued = m_vat47 && m_issued->currentText() == QLatin1String("YES");
    // For a form not issued, party and issue date keep the defaults of formbooks::Form, whatever
    // the disabled fields still show.
    if (f.issued) {
        f.id_mas = lookupId(m_party);
        f.issuedt = m_issuedt->value().toDate();
        // An issued form names its party.
        if (f.id_mas == 0) return refuse(QStringLiteral("Party is blank, Please Check"), m_party);
    }
    const formbooks::Result r = addmode ? formbooks::addForm(m_vat47, f) : formbooks::editForm(f);
    if (!r.ok) return refuse(r.error, m_formno);
    if (!addmode) {
        accept();
        return true;
    }
    // The cast gives null when the list is gone or the caller was another screen, and the refresh
    // is skipped.
    if (auto* list = qobject_cast<formlist*>(m_list.data())) list->refreshList();
    // Receipt date and book number stay, so a run of numbers from one book needs just the form
    // number typed each time.
    m_formno->clear();
    m_issued->setCurrentIndex(1);
    m_issuedt->setValue(QDate());
    m_recdate->setFocus(Qt::OtherFocusReason);
    return true;
}
