#pragma once
// The purchase register (and, run type SALE, the sales register of the sales invoices in the same
// styles 1 and 2): the bills of one purchase book, or of goods returned to suppliers (run
// type PCR), over a period, in a style chosen by number. Style 2 is one row a bill with the GST
// split, style 1 each bill with its items, style 3 the bills of every book of all three families
// with their debit accounts, styles 4 and 7 the bills of several books with a summary by tax
// category, style 5 the bills of parties with a PAN party by party, style 6 every item line. A
// book of the TDS liable kind gives its own register whatever the style. Each register selects
// its bills in one statement (party, book, lines) and reads the tax summary in one grouped
// statement; the tables come from the book kind's family; day and party totals come from the
// group walker (runwriter.h).
#include "decimal.h"
#include "reportscreen.h"
#include <QStringList>
#include <QVector>

class QCheckBox;
class QSpinBox;
class branchselect;
class dropdownlst;
class xmlobj;

// The add and less of a bill: the header columns that add and those that deduct, by style, book
// kind, GST book and company mode. The signed rounding `roamt` always counts (a positive one
// adds, a negative one deducts).
struct AddLessColumns {
    QStringList adds, lesses;
};
AddLessColumns addLessColumns(int style, int bookKind, bool gstBook, int softMode);
// The add and less as an SQL expression over the header alias `h`.
QString addLessSql(const AddLessColumns& c, const QString& alias);

class registerpur : public ReportScreen {
    Q_OBJECT
public:
    // The run type handed over: "PCR" goods returns, "SALE" the sales register (SLI books,
    // styles 1 and 2), otherwise purchases.
    explicit registerpur(QWidget* parent = nullptr);
    registerpur(const QString& runType, QWidget* parent);
    ~registerpur() override;

    const QString& runType() const { return m_runType; }
    dropdownlst* bookList() const { return m_books; }
    dropdownlst* partyList() const { return m_parties; }
    dropdownlst* debitList() const { return m_debits; }
    QSpinBox* regType() const { return m_style; }
    branchselect* branchChoice() const { return m_branch; }
    // An option tick by its name (isDayTotal, isPartyWise, ...).
    QCheckBox* tick(const QString& name) const;
    // What leaving the book list does: "Print Add Less Summ" for a grey book only.
    void bookLeft();
    // The register drawn into `rep` without writing the workbook: false when the run was refused
    // or found nothing (said as "Print/Excel" says it).
    bool cells(xmlobj& rep);

protected:
    Outcome run(bool view) override;

private:
    struct Book {
        qint64 id = 0;
        QString name;
        int kind = 0;
        bool gst = false;
    };
    struct Choice;
    Book chosenBook() const;
    Choice choice(const Book& book) const;
    Outcome draw(xmlobj& rep);
    Outcome style1(const Choice& c, xmlobj& rep);
    Outcome style2(const Choice& c, xmlobj& rep);
    Outcome style3(const Choice& c, xmlobj& rep);
    Outcome style4(const Choice& c, xmlobj& rep);
    Outcome style7(const Choice& c, xmlobj& rep);
    Outcome style5(const Choice& c, xmlobj& rep);
    Outcome style6(const Choice& c, xmlobj& rep);
    Outcome styleTds(const Choice& c, xmlobj& rep);
    // Styles 4 and 7: the bills of `books` in the tables of the choice, with the tax summary.
    Outcome categoryRegister(const Choice& c, const QVector<qint64>& books, xmlobj& rep);
    // The ids of the book list's books of book type `kind` (every book for -1).
    QVector<qint64> listedBooks(int kind) const;
    void styleChanged(int style);
    QCheckBox* addTick(const QString& name, const QString& caption);

    QString m_runType;
    dropdownlst* m_books;
    dropdownlst* m_parties;
    dropdownlst* m_debits;
    QSpinBox* m_style;
    branchselect* m_branch;
};
