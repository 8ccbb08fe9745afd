#pragma once
// The header-and-lines entry base, on the voucher-entry base: one document of a book whose
// header is stored by its first Save, before any line, and whose lines come one at a time from a
// line screen that calls back through LineScreenHost. The line pages stay off until the header
// is stored; Exit drops a header left without lines.
//
// An entry on it:
//  - builds its header boxes on headerPage, then buildLineArea() (the grid "grdlines" beside the
//    line buttons) and setLineKeys() with its Esc rows (none: the screen is deaf to Esc; like
//    every voucher entry it has no close box);
//  - Load(): takeOpening(), its own checks, readBook();
//  - valfill(): showMode(), its boxes, the lines read into the grid's result set (lineSet()),
//    placeOnLine();
//  - cmdsave(): passChecks() over its header checks, its data call, then headerStored();
//  - gives the hooks: lineScreen, removeLine, storedLineCount, dropHeaderWithoutLines (and
//    rebuildLineGrid, cmdcalc of LineScreenHost); where it differs, prepareLineScreen,
//    enableLines, lineAddAllowed, lineDeletable, resaved, keptIsCurrent, newLineMark.
// Esc at the end of an entry calls finishEntry().
#include "recipecost.h"
#include "voucherentry.h"

#include <QDate>
#include <QStringList>
#include <initializer_list>

class QLabel;
class QPushButton;
class dropdownlst;
class mygrid;
struct HandOver;

class HeaderLinesEntryBase : public VoucherEntry, public LineScreenHost {
    Q_OBJECT
public:
    // `lineSet`: the local result set the grid shows the lines from (with their "euid").
    HeaderLinesEntryBase(const QString& name, const QString& lineSet, QWidget* parent = nullptr);
    ~HeaderLinesEntryBase() override;

    // Shows the document invuid(), or the proposals of a new one.
    virtual void valfill() = 0;
    // The line buttons: the line screen for a new or the current line; the current line deleted
    // after its question ("Are Sure to Delete Entry").
    void addLine();
    void editLine();
    void deleteLine();
    // Exit: a header without lines is dropped; a kept one becomes the list's current document.
    void cmdexit();
    void exitEntry() override { cmdexit(); }

    // VoucherEntryHost: no slips here.
    QString proposedSlipNo() const override { return {}; }
    QDate proposedSlipDate() const override { return {}; }
    void slipGenerated(qint64) override {}

    // LineScreenHost
    QString bookSubtype() const override { return m_subtype; }
    int bookKind() const override { return m_bktype; }
    void setCurrentLine(qint64 euid) override { m_euid = euid; }

    qint64 currentLine() const { return m_euid; }
    qint64 book() const { return m_book; }
    // The lines the grid shows.
    int lineCount() const;
    const QString& lineSet() const { return m_lineSet; }

    mygrid* grid = nullptr;
    QWidget* controlsPage = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;

protected:
    // A header check: when `failed`, `message` is shown ("ZAV:Error") and the focus goes to
    // `focus`.
    struct HeaderCheck {
        bool failed;
        QString message;
        QWidget* focus;
    };
    // False at the first check that fails, after its message.
    static bool passChecks(std::initializer_list<HeaderCheck> checks);

    // The hand-over values (takeHandOver) and the list's "show run" flag.
    void takeOpening();
    // The book's name (on bookLabel), kind and line limit; false after `notFound` when the book
    // cannot be read.
    bool readBook(const QString& notFound);
    // The heading: "(ADDITION)" or "(MODIFICATION)" and `after`.
    void showMode(bool adding, const QString& after);
    // The mode caption of the costing entries (recipes, batches): "ADDITION MODE" or
    // "MODIFICATION MODE", with the screen's title on the left.
    void showModeCaption(bool adding, const QString& title);
    // A page's costs, or the screen's: its total, cost per than and per meter, on labels placed
    // on `page` (a page of place()) under `prefix` and the captions given.
    struct CostLabels {
        QLabel* total = nullptr;
        QLabel* perThan = nullptr;
        QLabel* perMeter = nullptr;
    };
    CostLabels placeCosts(QWidget* page, const QString& prefix, const QString& totalCaption);
    static void showCosts(const CostLabels& labels, const UnitCosts& costs);
    // Each lookup read afresh.
    static void initLookups(std::initializer_list<dropdownlst*> lists);
    // The line area: `frame` (stretching; made by the entry around `grid`) or, without one, a box
    // "Item Information" (itemsPage) holding the grid alone, and the line buttons beside it.
    void buildLineArea(bool accessKeys, QWidget* frame = nullptr);
    // The key table: the line buttons' keys, then `escRows`.
    void setLineKeys(const QVector<KeyRow>& escRows);
    // The header was stored under `id`: the line pages open; a new header (`first`) asks for its
    // first line, a stored one is refilled (after resaved()) with the focus in the grid.
    void headerStored(qint64 id, bool first);
    // Points the grid at the current line, else at the first line (the last when
    // `lastByDefault`); the current line becomes the one shown (0 without lines).
    void placeOnLine(bool lastByDefault);
    // The end of an entry (Esc): a single entry asks "Exit From Entry" (No: the focus goes to
    // `stay` where given); a run of entries, once the header has lines, asks for the next one.
    void finishEntry(QWidget* stay);
    // More local result sets the entry reads, dropped with the lines' at Exit.
    void ownSets(const QStringList& names) { m_ownSets << names; }

    // The line screen (module path) for a new or the current line.
    virtual QString lineScreen(bool edit) const = 0;
    // More hand-over values for the line screen.
    virtual void prepareLineScreen(HandOver&, bool) {}
    // The line id handed to a new line's screen.
    virtual qint64 newLineMark() const { return -99; }
    // Deletes line `euid`; false after its message.
    virtual bool removeLine(qint64 euid) = 0;
    // The document's lines on the server.
    virtual int storedLineCount() const = 0;
    enum class HeaderFate { Dropped, Kept, Failed };
    // Exit's step: the stored header deleted when it has no lines (a failure shown).
    virtual HeaderFate dropHeaderWithoutLines() = 0;
    // A kept header becomes the list's current document.
    virtual bool keptIsCurrent() const { return m_showrun; }
    // The line buttons on or off.
    virtual void enableLines(bool on);
    virtual bool lineAddAllowed() const { return m_invuid > 0 && !m_addmode; }
    // Before the delete question; false refuses (after the entry's own message).
    virtual bool lineDeletable() { return true; }
    // A stored header saved again, before its lines are refilled.
    virtual void resaved() {}

    // The line screen opened for a new or the current line.
    void openLineScreen(bool edit);

    QString m_menuid, m_subtype, m_bookName;
    qint64 m_book = 0;
    int m_bktype = 0;
    int m_itemLimit = 0;
    qint64 m_euid = 0;
    bool m_showrun = false;
    LineButtons m_lineButtons;

private:
    void dropSets();
    QString m_lineSet;
    QStringList m_ownSets;
};
