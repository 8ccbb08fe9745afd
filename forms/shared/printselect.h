#pragma once
// The print-selection screens of vouchers and memos: six pages that mark rows of one list of the
// book's documents (the local result set invWiseList), a copy label and a number of copies, and
// three commands: print the marked documents, print the opener's document, preview it. Each
// document goes through the output router (controls/report/printroute.h) by the book's output
// kind. What differs between the screens is a row of PrintScreenDef: caption, copy labels, the
// list's query and heads by subtype, the order of a selected run and the extra controls.
//
// The opener sets bkcode21 (book id), bkSub21 (subtype) and uid21 (its document), leaving its
// header set "head" on that document; TptCopyPrint opens the transport-copy mode.
#include "decimal.h"
#include "printroute.h"
#include <QDate>
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class clist;
class dropdownlst;
class txt;


// What a list query needs to know.
struct PrintListQuery {
    QString subtype, invflh;
    qint64 book = 0;
    QString branch;
    QDate from, to;
    bool onlyPending = false;
};

struct PrintHeads {
    QString number;     // the number-wise and custom lists
    QString date;       // the date-wise list
    QString custom;     // the custom list
};

struct PrintScreenDef {
    QString caption;
    QStringList copyLabels;
    // The list query of the book, highest number first, and the heads, by subtype.
    std::function<QString(const PrintListQuery&)> listSql;
    std::function<PrintHeads(const QString& subtype)> heads;
    // A selected run: document by document from the bottom of the list with the copies of one
    // together (vouchers), or copy pass by copy pass from the top (memos).
    bool passByPass = false;
    // Vouchers: "Transport Copy", "Seprate L. R. of Each Bale", "% incr.", "Plain Format", the
    // print-order options, the masters read once and the copy label handed to print programs.
    // Memos: "Only Pending Print", "Modify Format", one "Agent Wise Print Order" tick, the
    // masters read before each workbook or report output, Windows-1252 text.
    bool memo = false;
};

// Reads into the local set "mas" only the accounts the loaded document names: every account
// column of its header, lines, tax rows and line details (PrintFlh, PrintFll, PrintFlh2,
// PrintFlld), the master's other accounts left unread. False when the server refused (said why).
bool loadDocumentAccounts();

class PrintSelect : public QDialog {
    Q_OBJECT
public:
    explicit PrintSelect(const PrintScreenDef& def, QWidget* parent = nullptr);
    ~PrintSelect() override;

    // Takes the hand-over and reads the book; false when the book cannot be read (said why).
    bool Load();
    // Builds the list and seeds the pages (when the screen is first shown, or by a test).
    void Init();
    // (Re)builds invWiseList from the server, its marks blank.
    void buildList();
    // The list query of the screen's book and year.
    PrintListQuery listQuery() const;

    // The pages' commands (each said why when it refused and kept the marks).
    bool selectByNumber();
    bool selectByDate();
    bool selectByAgent();
    bool selectByTransport();
    void unselectAll();
    // Space on a page's list: switches the mark of the list's current row.
    void toggleCurrent(int page);
    void enterPage(int page);

    // The three print commands; false when nothing was printed or a step failed.
    bool printSelected();
    bool printCurrent();
    bool printPreview();

    // The uids marked in invWiseList, in list order.
    QList<qint64> marked() const;
    int outputKind() const { return m_kind; }
    QString printFile() const { return m_file; }
    bool transportMode() const { return m_tptMode; }
    clist* pageList(int page) const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildPages();
    void seedPages();
    void showList(int page);
    void copyTable(const QString& name, const QString& where, const QString& order);
    // The rows of invWiseList that `where` picks, by rowid (list order) with their uids.
    QMap<qint64, qint64> rowsWhere(const QString& where) const;
    // Makes `rows` the marked rows: the table's marks and the screen's own.
    bool setMarks(const QMap<qint64, qint64>& rows);
    bool markWhere(const QString& where);
    bool dateRange(txt* from, txt* upto, QString* where);
    bool selectBy(const QString& idColumn, dropdownlst* box, txt* from, txt* upto, const QString& noneText,
                  const QString& table, int page);
    bool seleflh(qint64 uid, const QString& bale = {}, const QString& letter = {});
    void loadmas();
    void unloadmas();
    void loadmasoth();
    void unloadmasoth();
    // The sets a run's vouchers read in turn, let go when the run ends.
    void endRun();
    printroute::Values values(bool preview) const;
    bool perBale() const;
    QStringList bales(qint64 uid) const;
    bool outputVoucher(printroute::Run* run, const printroute::Values& v, qint64 uid);
    printroute::Run::Encoding encoding() const;
    bool printOne(bool preview);

    PrintScreenDef m_def;
    qint64 m_book = 0, m_uid = 0;
    QString m_sub, m_headBn, m_headDate;
    QString m_invflh, m_invflh2, m_invfll, m_invflld, m_invflht;
    int m_kind = 1, m_tptKind = 1, m_bktype = 0;
    QString m_file, m_tptFile;
    QString m_fileSetting, m_tptFileSetting;
    // The marked rows of invWiseList by rowid (list order) with their uids, kept as the marks
    // change, so a print walks only them rather than the year's list.
    QMap<qint64, qint64> m_marks;
    bool m_html = false, m_tptMode = false, m_plainKind = false, m_inited = false;
    int m_shownPage = 0;

    QTabWidget* m_pages = nullptr;
    txt *m_noFrom = nullptr, *m_noUpto = nullptr, *m_dateFrom = nullptr, *m_dateUpto = nullptr;
    txt *m_agtFrom = nullptr, *m_agtUpto = nullptr, *m_tptFrom = nullptr, *m_tptUpto = nullptr;
    QRadioButton *m_optTpt = nullptr, *m_optAgt = nullptr;
    QCheckBox* m_chkAgtOrder = nullptr;
    dropdownlst *m_agent = nullptr, *m_transport = nullptr;
    clist* m_lists[6] = {};
    QListWidget* m_copy = nullptr;
    txt *m_copies = nullptr, *m_perInc = nullptr;
    QCheckBox *m_chkTpt = nullptr, *m_chkSepLr = nullptr, *m_chkPlain = nullptr, *m_chkPending = nullptr,
              *m_chkModify = nullptr;
};
