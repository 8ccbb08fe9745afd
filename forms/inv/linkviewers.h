#pragma once
// The read-only viewers of the lines linked to the shown voucher's lines through uid_recuid:
// the challan lines despatched against an order, the despatches made from a grey receipt and
// the receipt lines a despatch was made from. One screen, configured by one row each (caption,
// query, headings, widths); the voucher is hand-over invuid21, its line table linkfll21.
#include <QDialog>

class mygrid;
class QPushButton;

struct LinkViewerRow {
    const char* module;         // e.g. "forms\\inv\\link_pgddetail"
    const char* caption;
    // The query of the linked lines of voucher `uid` whose lines are in `lines`.
    QString (*sql)(const QString& lines, qint64 uid);
    const char* heads;
    const char* widths;
    int cols;
};
const QList<LinkViewerRow>& linkViewerRows();

class linkviewer : public QDialog {
    Q_OBJECT
public:
    explicit linkviewer(const LinkViewerRow& row, QWidget* parent = nullptr);
    ~linkviewer() override;
    // Reads the linked lines into the grid; false (said so) when the server refused.
    bool Load();
    mygrid* ilns;
    QPushButton* cmdexit;

private:
    const LinkViewerRow& m_row;
};

void registerLinkViewers();
