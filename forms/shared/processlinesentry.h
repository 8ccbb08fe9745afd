#pragma once
// The process-lines editor of the dye house's header-and-lines entries (the jet and jigger
// recipe, the dyeing batch): pages of consumption lines, each a grid of the lines stored for one
// type beside an editor of one line ("Colour / Chemical", "Weight/Qty", "Maximum Used In
// Process", "Last Rate", "Amount") and its Save, Add and Delete. The entry adds its own boxes
// around them and writes the lines; the pages read, show and total them here.
#include "headerlinesentry.h"

#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QTabWidget;
class QVBoxLayout;
class QWidget;
class txt;

class ProcessLinesEntry : public HeaderLinesEntryBase {
    Q_OBJECT
public:
    ProcessLinesEntry(const QString& name, const QString& lineSet, QWidget* parent = nullptr);

    struct ProcessPage {
        int type = 1;
        QString set;            // the local result set of the page's lines
        QString prefix;         // of the page's control names ("jet", "jig")
        QWidget* page = nullptr;
        QVBoxLayout* layout = nullptr;
        mygrid* grid = nullptr;
        dropdownlst* item = nullptr;
        txt *qty = nullptr, *rate = nullptr;
        QLabel *usedIn = nullptr, *amount = nullptr;
        QPushButton *save = nullptr, *add = nullptr, *del = nullptr;
        CostLabels costs;
        UnitCosts figures;
        qint64 euid = -99;      // the line in the editor; -99 a new one
    };

    // The page's stored lines read again (the line in the editor kept current); false after
    // the server's message.
    bool fillPage(ProcessPage& p);
    // The chemical left: its used-in text and, through proposedRate, its rate.
    void itemLeft(ProcessPage& p);
    void amountAgain(ProcessPage& p);
    // The line of grid row `row` into the editor.
    void lineChosen(ProcessPage& p, int row);

    // A pages' optional master shown by name: a line whose id is 0 or not in the master still
    // shows, its name blank.
    struct NamedMaster {
        QString table, alias, idColumn, nameAs;
    };
    // What a page reads: the columns before and after the common ones, the masters named, the
    // order, and the grid's columns.
    struct PageRead {
        QString table;
        QStringList leadCols, moreCols;
        QVector<NamedMaster> masters;
        QString rateCol = QStringLiteral("l.rate");
        QString order;
        QStringList fields;
        QString headings, widths;
        bool firstByDefault = false;    // without a current line the first is chosen
    };

protected:
    static Decimal numberIn(const txt* box);
    // `d` into the box, rounded to the box's decimals.
    static void setNumber(txt* box, const Decimal& d);
    // A framed label for a shown value.
    static QLabel* panel(QWidget* parent);
    // A number box of `digits` before the point and `decimals` after it.
    static txt* numberBox(QWidget* page, const QString& name, int digits, int decimals, bool readOnly = false);
    // The page `caption` on `pages` with its grid; its areas follow in the order they are asked.
    void startPage(ProcessPage& p, QTabWidget* pages, const QString& caption, const QString& prefix);
    // An area of caption and box pairs at the page's end.
    QWidget* pageArea(ProcessPage& p, const QString& name);
    // The chemical, quantity, used-in text, rate and amount on `area`.
    void placeLineBoxes(ProcessPage& p, QWidget* area, int qtyDigits, int qtyDecimals);
    // The buttons in the order of `order` (of "save", "add", "del") with their captions.
    void placeLineButtons(ProcessPage& p, const QStringList& order, const QString& saveCaption);
    void placePageCosts(ProcessPage& p);
    // The chemical, rate, buttons and grid wired to the hooks below.
    void wirePage(ProcessPage& p);
    // The editor emptied for a new line.
    void clearLine(ProcessPage& p);

    virtual PageRead pageRead(const ProcessPage& p) const = 0;
    // The rate a chosen chemical proposes (its master price given); none keeps the box.
    virtual std::optional<Decimal> proposedRate(const ProcessPage& p, qint64 consumable, const Decimal& price) const = 0;
    // The entry's own boxes of a line chosen, from its row.
    virtual void lineShown(ProcessPage&, const std::function<QVariant(const char*)>&) {}
    // The page's lines read: the entry's own page boxes from them.
    virtual void pageFilled(ProcessPage&) {}
    virtual bool saveProcessLine(ProcessPage& p) = 0;
    virtual void addProcessLine(ProcessPage& p) = 0;
    virtual void deleteProcessLine(ProcessPage& p) = 0;
    // The page's stored lines of document invuid().
    qint64 pageUid() const { return m_invuid > 0 ? m_invuid : 0; }
};
