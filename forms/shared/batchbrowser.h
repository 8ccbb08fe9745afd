#pragma once
// The process batch lists: one batch at a time out of a list read into a named result set, on
// the voucher-list shell. The shell steps over the list's snapshot; this base adds the three
// searches (over the snapshot, never through the server), Add and Edit through the batch entry
// with the reload that finds the entry's batch again, the delete with the neighbour shown
// afterwards, the print hook, and the keys. A list is a row of its configuration and supplies
// its query and its display.
#include "voucherlist.h"

#include <QDate>
#include <functional>

class QHBoxLayout;
class ResultSet;
class txt;

// The find bar of a batch list on `page`: the number box, "Search Batch", "Search S.No", the date
// box and "Search Date", in that order; a list adds its own buttons and the stretch after them.
struct BatchFindBar {
    BatchFindBar(QWidget* page, const QString& dateName);
    // A further button of the bar, not yet laid out.
    QPushButton* button(const char* object, const char* caption) const;
    QWidget* page;
    QHBoxLayout* layout;
    QLineEdit* number;
    txt* date;
    QPushButton *batch, *serial, *byDate;
};

struct BatchBrowserConfig {
    QString listSet = QStringLiteral("trnjobh");   // the list, one row per batch, with `uid`, `batch`, `slno`, `date`
    QString menu = QStringLiteral("procbatch");     // rights are read for it
    QString entryModule;                            // opened by Add and Edit
    QString prevCaption = QStringLiteral("Pre&v");
    // Hand-over values besides unitcd21, uid21 and addmode21 (a process type, say).
    std::function<void()> handover;
    // Deletes batch `uid` whole; false with the server's reason in `why`.
    std::function<bool(qint64 uid, QString* why)> remove;
    // Prints the shown batch (the list's current row is that batch).
    std::function<void()> print;
    // After a delete the next batch (or the one before) is shown; false: none is current.
    bool neighbourAfterDelete = true;
};

class BatchBrowser : public VoucherList {
    Q_OBJECT
public:
    BatchBrowser(const QString& name, BatchBrowserConfig config, QWidget* parent = nullptr);
    ~BatchBrowser() override;

    // The list read, the last batch shown.
    void Load();
    void showVoucher() override;
    // A batch of the list is shown (not the empty state).
    bool current() const;
    qint64 unit() const { return m_unit; }

    bool searchBatch(const QString& text);
    bool searchSerial(const QString& text);
    bool searchDate(const QDate& date);
    bool addBatch();
    bool editBatch();
    bool deleteBatch();
    void printBatch();
    // Esc: "Exit This Form".
    void askExit();
    // No window close box and no Esc of the dialog's own: Exit, or Esc answered Yes.
    void reject() override {}

    QLineEdit* srchno;
    txt* srchdate;
    QPushButton *btnSearchBatch, *btnSearchDate, *btnSearchSerial;
    const QVector<qint64>& batches() const { return m_uids; }

protected:
    // The list's query; empty: nothing to read.
    virtual QString listSql() const = 0;
    // Fills the display from the list's current row, or the empty state when `any` is false.
    virtual void showBatch(bool any) = 0;
    QString commandMenu() const override { return m_config.menu; }
    bool voucherShown() const override { return current(); }
    // Reads the list again; false after the server's message (the list is then empty).
    bool loadList();

    BatchBrowserConfig m_config;
    qint64 m_unit = 0;

private:
    bool findFirst(const std::function<bool(ResultSet*, int)>& match);
    bool openEntry(qint64 uid);
    QVector<qint64> m_uids;
};
