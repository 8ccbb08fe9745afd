#pragma once
// The outstanding options: as-on and part-upto dates, filter, format, ageing limits, days in a
// year and the print choices. Show hands every choice over (HandOver::dueopts, ctx().date1)
// and opens the report screen of the business type, the mix-firm choice and the style; the
// options stay open behind it until Exit.
#include "handover.h"
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class btn;
class lbl;
class txt;

class duelist : public QDialog {
    Q_OBJECT
public:
    explicit duelist(QWidget* parent = nullptr);

    // The hand-over values of the controls as they stand.
    DueOptions options() const;
    // Show: hands the options over and opens the report screen; false when it would not open.
    bool showDues();
    // The report screen of the first rule that fits.
    static QString reportScreen(int busstype, bool mixFirm, int style, bool drNotes);

    bool receivables() const { return m_rcvbl; }
    lbl* titleLabel() const { return m_title; }
    txt* box(const QString& name) const;
    QCheckBox* tick(const QString& name) const;
    QButtonGroup* filterGroup() const { return m_filter; }
    QButtonGroup* styleGroup() const { return m_style; }

private:
    txt* numberBox(const char* name, int digits, int decimals, int value);
    QCheckBox* addTick(const char* name, const QString& caption);
    void setDefaults();

    bool m_rcvbl = false;
    lbl* m_title = nullptr;
    txt *m_asOn = nullptr, *m_part = nullptr;
    txt *m_abdue = nullptr, *m_ag1 = nullptr, *m_ag2 = nullptr, *m_ag3 = nullptr, *m_ndyear = nullptr;
    txt* m_netdue = nullptr;
    QButtonGroup* m_filter = nullptr;
    QButtonGroup* m_style = nullptr;
    btn *m_show = nullptr, *m_exit = nullptr;
};

void registerDuelistScreens();
