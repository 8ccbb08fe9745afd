#pragma once
// "Ledger Posting": re-posts the ledger rows of a date range kind by kind (the kinds of
// data/posting/repost.h), one run per opening of the screen and one run per database at a time,
// with an overall and a per-kind progress bar.
#include "repost.h"
#include <QDialog>
#include <QMap>
#include <QVector>

class QCheckBox;
class QProgressBar;
class btn;
class lbl;
class txt;

class lgrpost : public QDialog {
    Q_OBJECT
public:
    explicit lgrpost(QWidget* parent = nullptr);
    ~lgrpost() override;

    // Start: the ticked kinds over the range of the two date boxes. False when nothing ran.
    bool start();
    // The report of the missing sales found by the last run of that kind.
    bool writeMissingReport();

    txt* dateFrom() const { return m_from; }
    txt* dateUpto() const { return m_upto; }
    QCheckBox* box(RepostKind kind) const { return m_boxes.value(int(kind)); }
    QCheckBox* allBox() const { return m_all; }
    QCheckBox* freshBox() const { return m_fresh; }
    btn* startButton() const { return m_start; }
    btn* exitButton() const { return m_exit; }
    QProgressBar* overallBar() const { return m_overall; }
    QProgressBar* currentBar() const { return m_current; }
    lbl* overallLabel() const { return m_lblOverall; }
    lbl* postLabel() const { return m_lblPost; }
    // What each kind of the last run did, by kind.
    const QMap<int, RepostResult>& results() const { return m_results; }
    QString lastReport() const { return m_report; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void repaintNow();
    txt* m_from;
    txt* m_upto;
    QMap<int, QCheckBox*> m_boxes;
    QCheckBox* m_all;
    QCheckBox* m_fresh;
    btn* m_start;
    btn* m_exit;
    btn* m_missRpt;
    QProgressBar* m_overall;
    QProgressBar* m_current;
    lbl* m_lblOverall;
    lbl* m_lblPost;
    QMap<int, RepostResult> m_results;
    QVector<MissingSale> m_missing;
    QString m_report;
    bool m_ownStc = false;
    bool m_leaving = false;
};

// Registers the screen under its module path "forms\util\lgrPost" (menu id reclgr).
void registerLgrPostScreen();
