#pragma once
// The jet and jigger recipes listed by quality, marka, chart and colour, with filters; the
// highlighted recipe's header, its jet and jigger lines and their costs beside the list.
#include "listdetailmaster.h"
#include "recipecost.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class dropdownlst;
class mygrid;

class masjigbom : public ListDetailMasterBase {
    Q_OBJECT
public:
    explicit masjigbom(QWidget* parent = nullptr);

    // The filter lists read afresh (the screen does it when it opens).
    void initFilters();
    void chartFilterLeft();

    QCheckBox *byMarka, *byChart, *byColour;
    dropdownlst *markaFilter, *chartFilter, *colourFilter;
    QLineEdit* markaQuality;
    QRadioButton *all, *blankBatch, *withBatch;
    mygrid *jetGrid, *jigGrid;
    struct Costs {
        QLineEdit *total, *perThan, *perMeter;
    };
    Costs jetCosts, jigCosts, screenCosts;

protected:
    QString listQuery() const override;
    void showDetail() override;
    bool removeRow(qint64 id) override;
    void handOverMore(bool add) override;
    QString entryScreen() const override;
    void showEvent(QShowEvent* e) override;

private:
    // The total, per than and per meter cost in a row at the foot of `page`.
    Costs addCosts(QWidget* page, const QString& prefix, const QString& totalCaption);
    static void showCosts(const Costs& c, const UnitCosts& u);
    bool m_filtersRead = false;
};
