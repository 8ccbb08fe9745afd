#pragma once
// "Transport Rukka": one rukka per transporter for the packing slips of a period and a range of
// slip numbers, as the dot-matrix file tptrukka.txt ("Dos Print") or through the print layout
// of the rukka ("Report Generate").
#include "reportscreen.h"
#include "rukka.h"

class QButtonGroup;
class txt;

class rpttptrukka : public ReportScreen {
    Q_OBJECT
public:
    explicit rpttptrukka(QWidget* parent = nullptr);
    ~rpttptrukka() override;

    txt* baleFrom() const { return m_baleFrom; }
    txt* baleTo() const { return m_baleTo; }
    QButtonGroup* output() const { return m_output; }
    // Leaving To: the lowest and highest slip number of the period's headers (0 and 0: none).
    void fillBaleRange();

protected:
    Outcome run(bool view) override;

private:
    bool generate(const QVector<RukkaSlip>& slips, bool view);

    txt* m_baleFrom;
    txt* m_baleTo;
    QButtonGroup* m_output;
};
