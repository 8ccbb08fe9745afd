#pragma once
// Books: the list "Book Master" with its supervisors' lock of all books, and the entry screen of
// five pages (one per kind a book can be added as) over a footer that every kind shares. The
// book itself is written by the book record (data/book).
#include "masterbase.h"
#include <QMap>

class QComboBox;
class QTabWidget;
class dropdownlst;
class lst;
class txt;

class masbook : public MasterListBase {
    Q_OBJECT
public:
    explicit masbook(QWidget* parent = nullptr);
    // "Lock Books": every book locked up to the panel's date (cleared when it is empty).
    void lockBooks();
    QWidget* lockPanel() const { return m_panel; }
    txt* lockDate() const { return m_lockDate; }

protected:
    QString entryScreen() const override;

private:
    QWidget* m_panel = nullptr;
    txt* m_lockDate = nullptr;
};

class masbookadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masbookadd(QWidget* parent = nullptr);
    ~masbookadd() override;

    // The pages in order: Cash, Bank, Sales, Purchase, Other Books.
    QTabWidget* pages() const { return m_pages; }
    // A control of a page (0 to 4) by its column, or of the footer (page -1).
    QWidget* control(int page, const QString& column) const;
    // The other-book kinds in the order shown; the highlighted one.
    lst* kindsList() const { return m_kinds; }
    QString highlightedKind() const;
    bool chooseKind(const QString& code);
    // Shows and hides the fields that belong to the highlighted other-book kind.
    void kindChanged();
    // "File Load" beside the file field of `column` on `page`: the file dialog that its style
    // list calls for. False when nothing was put into the field.
    bool fileLoad(int page, const QString& column);

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    QString typedName() const override;
    QWidget* nameBox() const override;
    void clearName() override;
    void collect(ValueBag&) const override {}
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;

public:
    struct Field;

private:
    QWidget* buildPage(int page);
    QWidget* makeControl(const Field& f, int page, QWidget* parent);
    QChar kind() const;
    int showingPage() const;
    bool checkGstin();
    void purchaseTypeChanged();

    QTabWidget* m_pages = nullptr;
    lst* m_kinds = nullptr;
    QLineEdit* m_kindBox = nullptr;         // the kind of the book being edited
    QMap<QString, QWidget*> m_controls;     // "<page>:<column>"
    QVector<const Field*> m_fields;         // the fields of every page, with their page
    QVector<int> m_fieldPages;
    bool m_costcenter = false;
};

// The entry screen of the general trading mode: the same screen under its own module path.
class masbookadd_gen : public masbookadd {
    Q_OBJECT
public:
    explicit masbookadd_gen(QWidget* parent = nullptr) : masbookadd(parent) { setObjectName(QStringLiteral("masbookadd_gen")); }
};

inline const QString kLockBooksQuestion = QStringLiteral("This Process Update All books and Can't Undo");
