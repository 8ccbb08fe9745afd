#pragma once
// Stamps: the many-party entry with its working list of parties, the one-party entry of the
// line lookups, and the list of stamp groups with the parties of the chosen group.
#include "itemfields.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class ResultSet;
class clist;
namespace stamps { struct Values; }

// The fields both stamp entries show, and the print types.
struct StampFields {
    QLineEdit *stamp = nullptr, *mno = nullptr, *frmno = nullptr, *remark = nullptr, *chart = nullptr, *cut = nullptr;
    QComboBox* print = nullptr;
    void show(ResultSet* row, bool withRemark);     // from a row of mstamp
    void clear();
    stamps::Values values(qint64 prd, qint64 pack) const;
};

// What both stamp entries share: the title, the add or edit mode of the hand-over, and the
// exit that asks first (Esc asks too).
class StampEntry : public QDialog {
    Q_OBJECT
public:
    StampEntry(const QString& name, QWidget* parent);
    void exitWithoutSave();
    void reject() override;
    const StampFields& fields() const { return m_f; }

protected:
    void closeSaved();
    bool m_addmode = true;
    StampFields m_f;

private:
    bool m_closing = false;
};

class masstampadd : public StampEntry {
    Q_OBJECT
public:
    explicit masstampadd(QWidget* parent = nullptr);

    // The commands.
    void addParty();
    void saveParty();
    void deleteParty();
    bool saveMaster();
    // Picks the party list's entry of that party (false: none there).
    bool pickParty(qint64 party);

    // The working list: one row per party of the group (id 0 for one added since the screen opened).
    ResultSet* working() const;
    dropdownlst* qualityLookup() const { return m_prd; }
    dropdownlst* partyLookup() const { return m_party; }
    dropdownlst* packingLookup() const { return m_pack; }
    clist* partyList() const { return m_list; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();
    void drawParties();
    int pickedRow() const;      // the working list's row of the picked entry; 0 none
    void partyPicked();
    bool partyTaken(qint64 party, int exceptRow) const;

    qint64 m_group = 0;
    dropdownlst *m_prd = nullptr, *m_party = nullptr, *m_pack = nullptr;
    clist* m_list = nullptr;
    int m_picked = 0;           // seq of the picked entry; 0 none (or after "Add Party")
    int m_nextSeq = 1;
};

class masstampadd_single : public StampEntry {
    Q_OBJECT
public:
    explicit masstampadd_single(QWidget* parent = nullptr);
    bool saveMaster();
    // Leaving "Fram No.": the mill number, stamp and chart of the first row of that frame.
    void frameFill();
    QString shownParty() const;
    QString shownQuality() const;
    QString shownPacking() const;

private:
    void load();
    qint64 m_id = 0;
    qint64 m_partyId = 0, m_prdId = 0, m_packId = 0;
    class QLabel *m_partyText = nullptr, *m_prdText = nullptr, *m_packText = nullptr;
};

class masstamp : public MasterListBase {
    Q_OBJECT
public:
    explicit masstamp(QWidget* parent = nullptr);
    // The parties of the highlighted group, read again.
    void readParties();
    clist* partyList() const { return m_parties; }
    int partyCount() const;
    // "Print Privew" and "Print Direct": the highlighted stamp and its parties into the
    // stamp-list workbook, shown as a PDF or printed. The filled workbook's file, empty when
    // nothing was filled.
    QString printStamp(bool direct);

protected:
    void rowChanged() override;
    bool mayEdit() override;
    bool mayDelete() override;
    void deleteOwn() override;
    qint64 userDetailId() const override;

private:
    bool isGroup();
    clist* m_parties = nullptr;
};
