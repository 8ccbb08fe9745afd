#pragma once
// "Sticker Printing": accounts narrowed by filters into a candidate list, added (as often as
// stickers are wanted) to the selected stickers, numbered within runs of one name and city, and
// printed through the label layout labels\master or the text-mode sticker program. The further
// filters of masacc_sticker_filter narrow the fetched accounts.
#include "exitscreen.h"
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class dropdownlst;
class lbl;
class mygrid;

class masacc_sticker : public ExitOnlyScreen {
    Q_OBJECT
public:
    explicit masacc_sticker(QWidget* parent = nullptr);
    ~masacc_sticker() override;

    // Fetches every account into allmaslist and empties the two other lists (when first shown).
    bool load();
    void applyFilter();
    void moreFilters();
    void addSelected();
    void addAll();
    void removeSelected();
    // Numbers the stickers and writes the count line.
    void recount();
    bool printStickers();
    bool viewStickers();
    void setDosMode(bool dos);

    dropdownlst* candidates() const { return m_candidates; }
    mygrid* selectedList() const { return m_selected; }
    QString countLine() const;
    QCheckBox* tick(const QString& name) const;
    dropdownlst* filterList(const QString& name) const;
    QPushButton* viewButton() const { return m_view; }
    QRadioButton* dosOption() const { return m_dos; }
    // Highlights the candidate of that account (false when it is not a candidate).
    bool chooseCandidate(qint64 id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuildCandidates(const std::function<bool(class ResultSet*)>& keep);
    void addRow(class ResultSet* from);
    void showSelected();
    dropdownlst* m_candidates;
    mygrid* m_selected;
    lbl* m_count;
    QPushButton* m_view;
    QRadioButton* m_dos;
    bool m_loaded = false;
};

// The further filters: a part of the name, the district and the beginning of the PIN code; the
// accounts of allmaslist that fail them are deleted from it.
class masacc_sticker_filter : public ExitOnlyScreen {
    Q_OBJECT
public:
    explicit masacc_sticker_filter(QWidget* parent = nullptr);
    // Deletes the failing rows of allmaslist and closes; the number of rows left.
    int apply();
    QLineEdit* namePart() const { return m_name; }
    QLineEdit* district() const { return m_disct; }
    QLineEdit* pinStart() const { return m_pin; }

private:
    QLineEdit* m_name;
    QLineEdit* m_disct;
    QLineEdit* m_pin;
};
