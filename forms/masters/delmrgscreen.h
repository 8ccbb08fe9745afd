#pragma once
// The delete-and-merge screens of the masters: one design, one row per screen (its texts, the
// hand-over field it reads, its picker and the engine descriptor of data/delmerge). A status
// check lists what still refers to the record; a record nothing refers to may be deleted, one
// that is referred to merged into the record chosen in the picker.
#include <QDialog>
#include <QString>
#include <QVector>

class QPlainTextEdit;
class QPushButton;
class dropdownlst;
class lbl;
namespace delmerge { struct Hit; }

struct DelMergeRow {
    QString screen;             // registered at forms\masters\<screen>
    QString engine;             // the descriptor; empty for cities (accounts hold them as text)
    QString caption;
    QString handField;          // the hand-over value holding the record
    QString pickerLabel;
    QString pickerQuery;        // shown columns first; `name` and `id` among them
    int pickerCols = 1;
    QString pickerWidths = QStringLiteral("300");
    QStringList shownColumns = {QStringLiteral("name")};   // the record as shown, joined by blanks
    QString checkCaption;
    QString deleteCaption;
    QString mergeCaption;
    QString deletedText;
    QString sameText;
    QString noSurvivorText;     // a merge with nothing chosen in the picker
    QString mergeQuestion;
    bool tableInLines = true;   // status lines end " in <table>"
};

const QVector<DelMergeRow>& delMergeRows();
void registerDelMergeScreens();

class DelMergeScreen : public QDialog {
    Q_OBJECT
public:
    explicit DelMergeScreen(const DelMergeRow& row, QWidget* parent = nullptr);

    const DelMergeRow& row() const { return m_row; }
    qint64 recordId() const { return m_id; }
    QString recordName() const { return m_name; }
    QString shownRecord() const { return m_shown; }

    // The commands of the buttons.
    void checkStatus();
    void deleteRecord();
    void mergeRecord();
    // The survivor: the picker's row (by its id).
    void chooseSurvivor(qint64 id);
    qint64 survivor();

    QPlainTextEdit* statusBox() const { return m_status; }
    QPlainTextEdit* mergeStatusBox() const { return m_mergeStatus; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* mergeButton() const { return m_merge; }
    dropdownlst* picker() const { return m_picker; }

    void reject() override;      // only Exit closes the screen

protected:
    void showEvent(QShowEvent* e) override;

private:
    void loadPicker();
    // False after asking for it when the picker stands on nothing.
    bool survivorChosen(qint64 to);
    QString shownOf(qint64 id) const;
    void append(QPlainTextEdit* box, const QString& line);
    QString linkedLine(const delmerge::Hit& h) const;
    void checkCity();
    void deleteCity();
    void mergeCity();
    void closeScreen();

    DelMergeRow m_row;
    qint64 m_id = 0;
    QString m_name;             // cities: the name handed over
    QString m_shown;
    QString m_alias;
    lbl* m_record = nullptr;
    dropdownlst* m_picker = nullptr;
    QPlainTextEdit* m_status = nullptr;
    QPlainTextEdit* m_mergeStatus = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_merge = nullptr;
    bool m_closing = false;
    bool m_placed = false;
};
