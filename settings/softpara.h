#pragma once
// The posting-accounts screen "Software Setup": one drop-down list of accounts per posting
// account of the registry (psetup rows of type 5). Save writes the choices into the registry's
// values and into psetup, and marks the cash-sales and cash-purchase accounts in mas.
#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QPushButton;
class QTabWidget;

class softpara : public QDialog {
    Q_OBJECT
public:
    explicit softpara(QWidget* parent = nullptr);

    // Reads the posting-account rows and the accounts; each list starts at the account id that
    // the registry holds for its name. False when psetup could not be read.
    bool load();
    // Copies the choices into the registry, then writes every row's AVALUE and the CASHSP marks
    // in one server transaction; reports "Parameters Saved" or "Error In Update Parameters".
    bool save();

    // The names of the posting accounts shown, in order, and their lists (tests drive these).
    QStringList names() const;
    QComboBox* list(const QString& name) const;
    // Chooses an account by id in the list of `name`; false when the list does not hold it.
    bool choose(const QString& name, qint64 accountId);
    qint64 chosen(const QString& name) const;
    QPushButton* saveButton() const { return m_save; }

private:
    struct Row {
        QString mvar;        // as stored
        QString caption;
        QComboBox* box = nullptr;
    };
    QVector<Row> m_rows;
    QVector<std::pair<qint64, QString>> m_accounts;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_page = nullptr;
    QPushButton* m_save = nullptr;
};
