#pragma once
// The filter box of the registers over one or several firms: pick lists of parties, agents,
// cities, account groups, schedules, agent groups and states of the current company, each
// with its button and label. A list narrows a run only when some of its rows are marked and
// some are not. A run writes the marked names (and cities) under a key of its own into the run
// filter tables of the current company, and every firm's query matches its own masters against
// them by name (and city), never by id: the ids differ between firms. The run's rows go when
// the run ends, also after a failure.
//
// Quality groups are not offered: no register reads them (tmpgrp stays in the catalogue).
#include "firms.h"
#include <QGroupBox>
#include <QPair>
#include <QString>
#include <QVector>

class Connection;
class QLabel;
class btn;

enum class RegFilter { Parties, Agents, Cities, AccountGroups, Schedules, AgentGroups, States };

struct RegFilterDef {
    RegFilter filter;
    QString list;           // the local pick list
    QString table;          // the master of the current company
    QString columns;        // its columns shown, before tik and id
    QString where;          // rows of the master taken (empty: all)
    QString order;
    QString title;          // of the pick window
    int cols;
    QString widths;
    QString button, allLabel, word;
    QString runTable;       // the run filter table
    bool withCity;          // the run rows carry the city too
};
const QVector<RegFilterDef>& regFilterDefs();

// The marked names of each filter that narrows a run (a filter absent or empty narrows nothing).
struct RunFilterNames {
    QVector<QVector<QPair<QString, QString>>> names;   // by RegFilter, name and city, trimmed
    bool active(RegFilter f) const { return names.value(int(f)).size() > 0; }
};

// One run's rows in the run filter tables of the current company (the connection's database).
class RunFilterRows {
public:
    RunFilterRows() = default;
    ~RunFilterRows();
    RunFilterRows(const RunFilterRows&) = delete;
    RunFilterRows& operator=(const RunFilterRows&) = delete;

    // Takes a fresh key from the server and writes one multi-row insert for each active filter.
    // False with the server's words; whatever was written is removed again.
    bool write(Connection* c, const RunFilterNames& names, QString* error);
    // Removes the run's rows (the destructor does it too). False with the server's words.
    bool remove(QString* error = nullptr);
    QString key() const { return m_key; }

    // The condition a bill of `firm` (header alias `bill` with id_mas and id_magt, its party
    // `party` of that firm's mas) must meet: the party's schedule, account group and city and
    // the bill's agent and agent group are present in the firm's masters, and every active
    // filter holds. A bill is matched once however many city rows carry its party's city.
    QString match(const Firm& firm, const QString& bill, const QString& party) const;

private:
    Connection* m_c = nullptr;
    QString m_key;
    RunFilterNames m_names;
};

class RegisterFilters : public QGroupBox {
    Q_OBJECT
public:
    // Builds the lists (a list already open is kept with its marks) and the box "Filters".
    explicit RegisterFilters(QWidget* parent = nullptr);
    ~RegisterFilters() override;

    static int count() { return int(regFilterDefs().size()); }
    btn* button(RegFilter f) const { return m_buttons.value(int(f)); }
    QLabel* label(RegFilter f) const { return m_labels.value(int(f)); }
    btn* resetButton() const { return m_reset; }

    // The pick window over the filter's list; the label follows its marks.
    void pick(RegFilter f);
    // Every mark cleared, every label reads "All ...".
    void reset();
    void refreshLabel(RegFilter f);
    int marked(RegFilter f) const;
    bool active(RegFilter f) const;
    // The names of the active filters as the run writes them.
    RunFilterNames runNames() const;

    // False with the server's words when a list could not be read.
    bool loaded(QString* error) const;

private:
    QVector<btn*> m_buttons;
    QVector<QLabel*> m_labels;
    QVector<bool> m_own;        // lists opened here (closed with the box)
    btn* m_reset;
    QString m_error;
};
