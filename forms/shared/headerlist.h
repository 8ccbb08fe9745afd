#pragma once
// The list of a header-and-lines entry (HeaderLinesEntryBase), on the voucher-list shell: one
// document of a book at a time, read-only, stepped with Pg.Up/Pg.Dn; "Add (F2)" and "Edit (F3)"
// open the entry, "Del (F4)" deletes the shown document. A list on it lays its titles, areas and
// find boxes with the helpers below, takes its book with takeBook(), gives its entry's module and
// hand-over values (entryOpening), and calls addThroughEntry, editThroughEntry and deleteShown
// from its commands.
#include "fieldboard.h"
#include "voucherlist.h"

#include <functional>

class QBoxLayout;
class QGroupBox;
class mygrid;
struct HandOver;

class HeaderListBase : public VoucherList {
    Q_OBJECT
public:
    explicit HeaderListBase(const QString& name, QWidget* parent = nullptr);

    QString text(const QString& field) const { return m_board.text(field); }
    mygrid* grid() const { return m_grid; }

protected:
    // The two bold centred title lines, the book's name and `heading`, on the board as
    // "bookname" and "heading".
    void addTitles(QBoxLayout* into, const QString& heading);
    // A framed area with a grid layout (with the pair spacing of the entry screens when asked).
    QGroupBox* area(const QString& caption, bool pairSpacing = false);
    // The box "Item Information" holding the line grid "ilns", stretching in `top`.
    void addItems(QBoxLayout* top, bool pairSpacing = false);
    // The command bar's captions ("&Add (F2)", "&Edit (F3)", "&Del (F4)", "&Print" and the
    // navigation's), Add, Edit and Del running `add`, `edit` and `remove`; the key table: F2, F3
    // and F4 press them while they are on, Pg.Up and Pg.Dn step; then `more`.
    void bindEntryCommands(const std::function<void()>& add, const std::function<void()>& edit, const std::function<void()>& remove,
                     const QVector<KeyRow>& more = {});
    // The menu id, book and subtype from the hand-over record.
    void takeBook();

    // The entry: its module, and the hand-over values it takes besides the book's, the uid and
    // the add mode (`add` for a new document).
    virtual QString entryModule() const = 0;
    virtual void entryOpening(HandOver&, bool) {}
    // Add: the entry for a new document; the list then shows the one it left current.
    bool addThroughEntry();
    // Edit: `shown` (the list's own check of the shown document) passed, the entry for it; the
    // list then shows it again.
    bool editThroughEntry(const std::function<bool()>& shown);
    // Delete: `shown` passed, `question` answered Yes, `remove` deletes (false after its
    // message); the list then shows the document before it, or none after the first (where
    // `noneAfterFirst`; else it keeps the deleted one's uid, which shows nothing).
    bool deleteShown(const std::function<bool()>& shown, const QString& question, const std::function<bool(qint64)>& remove,
                     bool noneAfterFirst = true);
    // A find: the first document of the book matching `match` in `order`, else `notFound`.
    bool showMatch(const QString& table, const QString& match, const QString& notFound, const QString& order);

    QString m_menuid, m_subtype;
    qint64 m_book = 0;
    FieldBoard m_board;
    mygrid* m_grid = nullptr;
};
