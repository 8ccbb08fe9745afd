#pragma once
// "L.R.  Details": the lorry-receipt particulars, transporter and policy of one saved voucher,
// opened from the voucher lists for their current voucher. The header table comes from the
// book's family; the policy box follows the policy rule of data/transport.
#include "policies.h"
#include <QDialog>

class QCheckBox;
class QGroupBox;
class dropdownlst;
class tboxgrid;
class txt;

// The header table that carries the L.R. fields of a book subtype, or empty when the subtype's
// family has none of them.
QString lrHeaderTable(const QString& subtype, qint64 bookId);

class updatelr : public QDialog {
    Q_OBJECT
public:
    explicit updatelr(QWidget* parent = nullptr);
    ~updatelr() override;

    // Reads the voucher and the policy-rule records; false when the book's table is unknown.
    bool load();
    // The policy rule, as on entering the policy box.
    void policyEntered();
    // Leaving "Ignore TPT Copy" or "Ignore Courier".
    void checkLeft(QCheckBox* box);
    // "Save": one UPDATE of the header row, then the screen closes.
    bool save();
    const QString& table() const { return m_table; }

    dropdownlst* tptList;
    txt *balesBox, *grnoBox, *grdtBox, *vehnoBox, *remarkBox, *remarkbBox, *ordnoBox, *orddtBox, *weightBox, *freightBox,
        *policyBox, *confnoBox, *confdtBox, *portBox, *shipbnBox, *shipbndtBox;
    tboxgrid* stationBox;
    QCheckBox *ignoreTptBox, *ignoreCourierBox;
    QGroupBox* exportGroup;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool is(const char* sub) const { return m_subtype == QLatin1String(sub); }
    PolicyFacts facts() const;
    QString m_subtype, m_table;
    qint64 m_book = 0, m_uid = 0, m_tpt = 0;
    bool m_found = false;
    PolicyFacts m_facts;
};

void registerUpdateLrScreen();
