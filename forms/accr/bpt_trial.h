#pragma once
// The front screen of the trial balance and of the final accounts: an as-on date, Build (the
// closing-stock feed, then the builder), View (the screen of the mode over this screen's
// working tables) and, for the trial balance, Print in one of six styles.
#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class TrialWorkTables;
class btn;
class lbl;
class txt;

class bpt_trial : public QDialog {
    Q_OBJECT
public:
    explicit bpt_trial(QWidget* parent = nullptr);
    ~bpt_trial() override;

    bool isTb() const { return m_isTb; }
    QString lschcd() const { return m_lsch; }
    QString rschcd() const { return m_rsch; }
    // The menu entry this screen serves (tbal, trd, pl, bs or anx).
    QString menuId() const;
    QDate asOn() const;
    void setAsOn(const QDate& d);
    TrialWorkTables* tables() const { return m_tables.get(); }

    lbl* heading() const { return m_heading; }
    txt* asOnBox() const { return m_date; }
    QComboBox* styleChoice() const { return m_style; }
    QCheckBox* cityWise() const { return m_city; }
    QComboBox* statementChoice() const { return m_statement; }
    btn* buildButton() const { return m_build; }
    btn* viewButton() const { return m_view; }
    btn* printButton() const { return m_print; }

    // The commands; false when the build failed (said) or nothing was written.
    bool build();
    void view();
    bool print(QString* file = nullptr);
    void exitScreen();

protected:
    void reject() override;

private:
    bool m_isTb = true;
    QString m_lsch, m_rsch;
    std::unique_ptr<TrialWorkTables> m_tables;
    bool m_leaving = false;
    lbl* m_heading;
    txt* m_from;
    txt* m_to;
    txt* m_date;
    QComboBox* m_style;
    QCheckBox* m_city;
    QComboBox* m_statement;
    btn* m_build;
    btn* m_view;
    btn* m_print;
    btn* m_exit;
};
