#pragma once
// The account list "Account Master": an always-open name list over the five narrow columns of
// the listed accounts (tmasacc), narrowed by the filter settings and two check boxes in one
// query; the highlighted account's whole row is read at each move into the read-only panel.
// Beyond the master list it copies an account, lists duplicates by name and city, finds an
// account by part of its GSTIN, fetches and keeps GST details, and prints one account's
// sticker and envelope. Its filter screen and the second-address viewer live here too.
#include "masterbase.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class dropdownlst;

// The filter settings of the list: each flag adds its condition to the list query (AND).
struct AccountFilter {
    bool is_schwise = false, is_agtwise = false, is_agmwise = false, is_citywise = false, is_state = false;
    bool is_taxtype = false, is_gstno = false, is_mobno = false;
    bool is_slock = false, is_plock = false, is_salary = false, is_blankgst = false;
    qint64 schid = -99, agtid = -99, agmid = -99;
    QString cityid, stateid;    // names
    int taxtype = 0;            // 1 Other, 2 SGST A/c, 3 CGST A/c, 4 IGST A/c
    QString gstno, mobno;       // parts of a GSTIN and of a phone number
    void reset() { *this = AccountFilter(); }
    // The conditions of the set flags, values through the escaping helpers.
    QStringList conditions() const;
};

// The list query of the settings: accounts other than id 0, the inactive ones or the active
// ones, with "Null A/c Filter" those whose schedule names none, ordered by name.
QString accountListQuery(const AccountFilter& f, bool inactive, bool nullSchedule);
// The duplicate groups by name and city over every account, as the server compares text.
QString duplicateAccountQuery();

class masacc : public MasterListBase {
    Q_OBJECT
public:
    explicit masacc(QWidget* parent = nullptr);

    AccountFilter& filter() { return m_filter; }
    QCheckBox* inactiveTick() const { return m_inactive; }
    QCheckBox* nullTick() const { return m_null; }
    QLineEdit* gstinSearch() const { return m_search; }
    // A shown value of the panel by its object name (txt<column>, chk<column>).
    QString shown(const QString& name) const;
    bool ticked(const QString& name) const;

    // The commands beyond the master list's.
    void copyAccount();
    // The workbook's file in `file`; false when nothing was written.
    bool duplicateList(QString* file = nullptr);
    void filterList();
    void resetFilter();
    void searchGstin(const QString& text);
    bool printSticker();
    bool printEnvelope();
    void gstDetail();
    void secondAddress();
    void remarks();
    void chatHistory();

protected:
    QString listQuery() const override;
    void rowChanged() override;
    bool mayEdit() override;
    bool mayDelete() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* field(QGridLayout* g, int row, int col, const QString& caption, const QString& column, int labelSpan = 1,
                     int span = 1);
    QCheckBox* tick(const QString& caption, const QString& column);
    void clearPanel();
    bool refusedBook();
    void openForAccount(const QString& module);
    // Reads the current account's row with the names of its masters into `alias`.
    bool readRow(const QString& alias, const QString& columns);
    AccountFilter m_filter;
    QCheckBox *m_inactive = nullptr, *m_null = nullptr;
    QLineEdit* m_search = nullptr;
    QList<QLineEdit*> m_fields;
    QList<QCheckBox*> m_ticks;
    QLabel* m_ecomm = nullptr;
    QLabel* m_headCaption = nullptr;
    bool m_searching = false;
};

// The filter screen: a choice per row, each ticked row a set flag. OK sets the list's filter
// settings; Exit leaves them as the list reset them (no filter).
class masacc_filter : public QDialog {
    Q_OBJECT
public:
    explicit masacc_filter(QWidget* parent = nullptr);
    // Sets the flags of the ticked rows on the list that opened the screen, and closes.
    void apply();
    QCheckBox* row(const QString& name) const;
    dropdownlst* lookup(const QString& name) const;
    QComboBox* taxType() const { return m_tax; }
    QLineEdit* gstPart() const { return m_gst; }
    QLineEdit* phonePart() const { return m_phone; }

private:
    QCheckBox* addRow(const QString& name, const QString& caption, QWidget* field);
    class QFormLayout* m_form = nullptr;
    QComboBox* m_tax = nullptr;
    QLineEdit *m_gst = nullptr, *m_phone = nullptr;
    QWidget* m_lastInOrder = nullptr;
};

// The second address of the account id_mas21, read only.
class masacc_secaddview : public QDialog {
    Q_OBJECT
public:
    explicit masacc_secaddview(QWidget* parent = nullptr);
    QString text() const;
private:
    QLabel* m_text = nullptr;
};

inline const QString kBookAccount = QStringLiteral("Can't edit financial books");
inline const QString kNoDuplicate = QStringLiteral("No Duplicate Found, 'Duplicate Filter:Name+City'");
inline const QString kGstinNotFound = QStringLiteral("GSTIN Not Found");
inline const QString kCopyQuestion = QStringLiteral("Generate Duplicate A/c");
inline const QString kEnvelopeQuestion = QStringLiteral("Yes=View, No=Print");
inline const QString kAlertTitle = QStringLiteral("ZAV:Alert");
