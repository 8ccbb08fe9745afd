#pragma once
// The account entry screen "Account Master" and its GST detail viewer. The screen lays out the
// account's columns in panels on the master entry base; its save runs its own steps (visited
// lists, GSTIN, duplicate questions) and writes through the account record in one transaction.
// Leaving the GSTIN box checks it offline and, when valid, asks the GST tool service once.
#include "masterbase.h"
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class dropdownlst;

// A choice among radio buttons that stores the value of the one ticked, 0 when none is.
class RadioChoice {
public:
    RadioChoice() = default;
    void add(class QRadioButton* b, int value);
    int value() const;
    // Ticks the button of `v`, or none.
    void set(int v);
    QButtonGroup* group() const { return m_group; }
private:
    QButtonGroup* m_group = nullptr;
};

class masaccadd : public MasterEntryBase {
    Q_OBJECT
public:
    explicit masaccadd(QWidget* parent = nullptr);

    void load() override;
    bool save() override;

    // Leaving "Allow Changes Yes/No" with `answer`: Y lets the user edit, N closes the screen,
    // anything else is refused (false).
    bool allowChanges(const QString& answer);
    // Leaving the GSTIN box: the offline check, the taxpayer search, PAN, the viewer.
    void gstinLeft();
    // Leaving the city, second-city and station lists.
    void cityLeft();
    void secondCityLeft();
    void stationLeft();
    // "Salary A/c" ticked or unticked.
    void salaryTicked(bool on);
    // "GST Detail": the viewer with the account's details text.
    void showGstDetail();

    QString gstDetails() const { return m_gstData; }
    bool gstFetched() const { return m_fetched; }
    dropdownlst* schedules() const { return m_sch; }
    dropdownlst* groups() const { return m_agm; }
    dropdownlst* agents() const { return m_agt; }
    dropdownlst* transports() const { return m_tpt; }
    dropdownlst* cities() const { return m_city; }
    dropdownlst* secondCities() const { return m_scity; }
    dropdownlst* stations() const { return m_station; }
    QLineEdit* gstinBox() const { return m_gstin; }
    QLineEdit* allowBox() const { return m_allow; }
    QWidget* fields() const { return m_fields; }

protected:
    void clearFields() override;
    void fillFields(ResultSet* row) override;

private:
    void build();
    QLineEdit* text(const QString& column, int len, bool upper, int width = 0);
    QLineEdit* number(const QString& column, int digits, int decimals, int width = 70);
    dropdownlst* lookup(const QString& name, const QString& alias, const QString& sql, const QString& kind, int width);
    // The id of the city of the list `d` named `name` (case ignored); invalid when none is.
    QVariant cityNamed(dropdownlst* d, const QString& name) const;
    bool selectCityNamed(dropdownlst* d, const QString& name) const;
    QVariantMap collectValues() const;
    void stop(const QString& message, QWidget* focus);
    void focusFirstAddressLine();

    QWidget* m_fields = nullptr;
    dropdownlst *m_sch = nullptr, *m_agm = nullptr, *m_agt = nullptr, *m_tpt = nullptr;
    dropdownlst *m_city = nullptr, *m_scity = nullptr, *m_station = nullptr;
    QComboBox *m_courier = nullptr, *m_exptype = nullptr;
    QLineEdit *m_gstin = nullptr, *m_gstdate = nullptr, *m_tdsdate = nullptr, *m_allow = nullptr;
    QLabel* m_allowCaption = nullptr;
    QLineEdit *m_name = nullptr, *m_prntname = nullptr, *m_add1 = nullptr, *m_cityText = nullptr, *m_disct = nullptr,
              *m_pin = nullptr, *m_state = nullptr, *m_kms = nullptr, *m_stationText = nullptr, *m_scityText = nullptr,
              *m_sdisct = nullptr, *m_spin = nullptr, *m_pan = nullptr;
    QCheckBox *m_outofstat = nullptr, *m_salary = nullptr, *m_felt = nullptr;
    QLineEdit *m_basic = nullptr, *m_leave = nullptr, *m_pftax = nullptr;
    QCheckBox *m_sunday = nullptr, *m_resigned = nullptr, *m_pf = nullptr, *m_esi = nullptr;
    RadioChoice m_atype, m_lmtvalid, m_limitinday, m_outvw, m_heads, m_groups;
    QLabel *m_headBox = nullptr, *m_groupBox = nullptr;
    QWidget *m_headList = nullptr, *m_groupList = nullptr;

    qint64 m_rowSch = 0, m_rowAgm = 0, m_rowAgt = 0, m_rowTpt = 0;
    QString m_gstData;          // the account's GST details on the screen
    bool m_fetched = false;     // fetched while the screen is open
    bool m_addedInRow = false;  // an account was added here: the next keeps its lists
    bool m_inGstin = false;     // the GSTIN leave is running
};

// The GST detail viewer: the read-only text viewer of msg given the details text that the
// opener leaves in handover().Gstdata1.
class masacc_gstdata : public QDialog {
    Q_OBJECT
public:
    explicit masacc_gstdata(QWidget* parent = nullptr);
    int exec() override;

private:
    QString m_text;
};

inline const QString kGstDetailTitle = QStringLiteral("GST Detail");
