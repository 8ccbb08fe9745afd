#pragma once
// The order-linked challan line of trading slips: the line-item entry with a list of the
// party's pending order lines of the chosen product; a line is drawn on the ticked one and its
// save moves the order lines' issued pieces.
#include "lineentry.h"
#include "orderlines.h"

class PcsDueList;
class txt;

class invshowprdsipadd : public LineEntryBase {
    Q_OBJECT
public:
    explicit invshowprdsipadd(QWidget* parent = nullptr);
    ~invshowprdsipadd() override;

    // Leaving the product list: the line-item entry's step, then this screen's.
    void productChosen();
    // Entering "Pcs": the colour rows of the line.
    void piecesEntered();
    // "Save": the line against its order line.
    bool saveLine();

    // Space on the pending list's current row (the list's own key does the same).
    void pick();
    PcsDueList* pending() const { return m_due; }
    txt* searchBox() const { return m_srch; }
    qint64 recuid() const { return m_recuid; }
    qint64 oldrecuid() const { return m_oldrecuid; }

protected:
    // The screen's configuration under the name of the screen (or a variant).
    static LineEntryConfig sipConfig(const QString& objectName);
    invshowprdsipadd(const LineEntryConfig& config, QWidget* parent);
    // What a variant adds to the line on the screen before its checks and save.
    virtual void completeLine(OrderLine&) const {}
    void editColours() override;
    void showEvent(QShowEvent* e) override;

private:
    void picked(qint64 euid, bool ticked);
    void rebuildPending();
    OrderLine lineOnScreen() const;
    void focusOn(OrderLineFocus f);
    void prepareNext();

    PcsDueList* m_due = nullptr;
    txt* m_srch = nullptr;
    qint64 m_recuid = -99, m_oldrecuid = -99, m_openedProduct = 0;
    Decimal m_oldpcs;
    LineScreenHost* m_entry = nullptr;
    qint64 m_book = 0;
    int m_itemLimit = 0;
    bool m_opened = false;
};

void registerInvshowprdsipadd();
