#pragma once
// The costing registers' screen: a variant (the report type the Cost Reports menu hands over)
// gives the caption, whether the process list is shown and of which process type, the rows'
// condition and the title; the pickers, ticks and the branch choice follow; "View" selects the
// rows in one grouped statement and writes the register's lines (data/costing) as a workbook.
#include "costregister.h"
#include "reportscreen.h"
#include <QVector>

class QCheckBox;
class branchselect;
class dropdownlst;
class lbl;

struct CostRegisterVariant {
    int opt1;
    const char* caption;
    int processPtype;       // the process list's process type; 0: list hidden and disabled
    int rowType;            // the rows' consumption type; 0: no condition
    const char* title;      // the chosen process's name follows when the list is shown
    const char* processCaption = nullptr;   // the process list's label; null: the kind's
};

// A cost report's sheet: landscape unless told, its columns, its title lines under the company lines (an
// empty one left out), one or two column-heading rows (the first with its style codes, merges
// among them), frozen with the head.
struct CostSheet {
    QStringList headings;           // the column-heading row, or the first of two
    QStringList headingCodes;       // style codes of the first row ("Str_Colh1-B,2"); empty: plain
    QStringList headings2;          // the second row; empty: one row only
    QVector<int> widths;
    QString title, subtitle, period;
    bool autofit = false;
    bool portrait = false;
    int pageLines = 0;              // lines of a page; 0: the writer's
    bool growRows = false;          // texts that wrap (product, marka) grow their rows
};
void fillCostWorkbook(xmlobj& rep, const CostSheet& sheet, const QVector<RegisterLine>& lines);

// The register's head (company, title, period, the column headings: seven rows, frozen) and its
// lines in a fresh report, landscape.
void fillRegisterWorkbook(xmlobj& rep, const RegisterLayout& layout, const QVector<RegisterLine>& lines, const QString& title,
                          const QString& period, bool autofit);

class CostRegisterScreen : public ReportScreen {
    Q_OBJECT
public:
    ~CostRegisterScreen() override;

    int reportType() const { return m_option; }
    const CostRegisterVariant& variant() const { return m_variant; }
    dropdownlst* processList() const { return m_process; }
    dropdownlst* qualityList() const { return m_quality; }
    dropdownlst* markaList() const { return m_marka; }
    QCheckBox* qualityWise() const { return m_qualityWise; }
    QCheckBox* markaWise() const { return m_markaWise; }
    QCheckBox* autofit() const { return m_autofit; }
    QCheckBox* onlyRedyeing() const { return m_onlyRedyeing; }
    branchselect* branchChoice() const { return m_branch; }
    // The title line of a run with the screen's present choices.
    QString title() const;
    // The conditions of a run with the screen's present choices.
    virtual RegisterFilter filter() const;

protected:
    CostRegisterScreen(RegisterKind kind, const QVector<CostRegisterVariant>& variants, int opt1, const QString& objectName,
                       QWidget* parent);
    // The controls in the order of the screen: the process list and the date range are made
    // by the constructor; a register adds its rows, then calls these in its order.
    // `guarded`: each list is enabled by its tick only.
    void addQualityAndMarka(const QString& qualityCaption, const QString& markaCaption, bool guarded = true);
    // "Autofit Excel Columns", the double-dyeing tick when `doubleCaption` is given, and the
    // re-processed tick; Tab passes over them.
    void addOutputTicks(const QString& redyeingCaption, const QString& doubleCaption = {});
    QCheckBox* onlyDoubleDyeingTick() const { return m_onlyDouble; }
    void addBranchChoice();
    QCheckBox* addTick(const QString& name, const QString& caption, bool tabStop);
    // A lookup (rows: shown columns, then id) reloaded by `reload` when its master choice moves.
    dropdownlst* lookup(const QString& name, const std::function<QString()>& sql, int cols = 1);
    static void reload(dropdownlst* d);
    static qint64 chosenId(dropdownlst* d);
    static QString chosenName(dropdownlst* d);
    // The title's text after the variant's (the process's name, a process type ...).
    virtual QString titleTail() const;
    // The text after the title's, from the ticks.
    virtual QString titleTicks() const;
    // The text after the period.
    virtual QString periodTail() const { return {}; }

    Outcome run(bool view) override;

private:
    RegisterKind m_kind;
    int m_option;
    CostRegisterVariant m_variant;
    QString m_redyeingCaption;
    dropdownlst* m_process = nullptr;
    lbl* m_processLabel = nullptr;
    dropdownlst* m_quality = nullptr;
    dropdownlst* m_marka = nullptr;
    QCheckBox* m_qualityWise = nullptr;
    QCheckBox* m_markaWise = nullptr;
    QCheckBox* m_autofit = nullptr;
    QCheckBox* m_onlyRedyeing = nullptr;
    QCheckBox* m_onlyDouble = nullptr;
    branchselect* m_branch = nullptr;
    QStringList m_sets;     // the lookups' result sets, closed with the screen
    xmlobj m_rep;
};
