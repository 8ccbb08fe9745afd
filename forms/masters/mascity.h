#pragma once
// Cities and areas: the list "City/Area Master" with its printed list, and the entry screen with
// the post-office directory search and the road distance from the company's PIN code.
#include "cityrecord.h"
#include "masterbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class dropdownlst;
class mygrid;
struct ListReport;

class mascity : public MasterListBase {
    Q_OBJECT
public:
    explicit mascity(QWidget* parent = nullptr);
    // "Print": the list written as a workbook; its file in `file`.
    bool printList(QString* file = nullptr);
    static ListReport listReport();
};

inline const QString kCityBlank = QStringLiteral("Blank Not Allowed");
inline const QString kCityTooFar = QStringLiteral("More than 4000 kms not allowed in Eway Bill");
inline const QString kDistanceError = QStringLiteral("Error getting Distance");

class mascityadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit mascityadd(QWidget* parent = nullptr);
    ~mascityadd() override;

    // The directory search with the screen's texts and ticks; the grid shows its first page.
    void searchDirectory();
    // The next page of the same search, appended (the grid asks for it when scrolled to its end).
    bool moreDirectoryRows();
    // "Select Pin Code & District": the grid's current row into the city. False without a row.
    bool pickDirectoryRow();
    // "Get KMS Distance". False when no distance was taken.
    bool getDistance();
    int directoryRows() const;

    // Controls the tests drive.
    QLineEdit* searchBox() const { return m_search; }
    QLineEdit* pinFilterBox() const { return m_pinBox; }
    QLineEdit* districtFilterBox() const { return m_districtBox; }
    QCheckBox* stateFilter() const { return m_stateOn; }
    QCheckBox* pinFilter() const { return m_pinOn; }
    QCheckBox* districtFilter() const { return m_districtOn; }
    dropdownlst* statePicker() const { return m_state; }
    dropdownlst* stateFilterPicker() const { return m_stateFilter; }
    mygrid* directoryGrid() const { return m_grid; }
    QLabel* replyLabel() const { return m_reply; }
    // The directory's own line: it says once when the directory has no rows (or is missing).
    QLabel* directoryNote() const { return m_dirNote; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;
    bool ownChecks() override;
    StmtResult write(const ValueBag& bag) override;

private:
    void stateChosen(bool leaving);
    void pinBoxChanged();
    QString stateFilterName() const;

    QLineEdit* m_name;
    QLineEdit* m_pin;
    QLineEdit* m_disct;
    QLineEdit* m_tincode;
    QLineEdit* m_pstate;
    QLineEdit* m_kms;
    QCheckBox* m_policy;
    QLineEdit* m_copies;
    QLabel* m_companyPin;
    QLabel* m_reply;
    dropdownlst* m_state;
    QLineEdit* m_search;
    mygrid* m_grid;
    QCheckBox* m_stateOn;
    dropdownlst* m_stateFilter;
    QCheckBox* m_pinOn;
    QLineEdit* m_pinBox;
    QCheckBox* m_districtOn;
    QLineEdit* m_districtBox;
    QString m_oldName;
    city::DirectorySearch m_lastSearch;
    int m_pageRead = 0;         // rows of the last page read; a full page means more may come
    QLabel* m_dirNote;
    bool m_dirEmpty = false;    // the directory has no rows or no table: searches are not sent
    bool m_searching = false;
};
