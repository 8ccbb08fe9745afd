#pragma once
// "Software Setup": the posting accounts of the registry (psetup rows of type 5), one account
// lookup each, the 24 of the automatic postings in their order and any other seeded account
// setting after them. Save writes every row's AVALUE and the CASHSP marks of the cash-sales
// and cash-purchase accounts in one transaction, then puts the values into the registry.
#include <QDialog>
#include <QString>
#include <QVector>

class dropdownlst;
class lbl;

class softpara : public QDialog {
    Q_OBJECT
public:
    explicit softpara(QWidget* parent = nullptr);

    // Reads the account settings; each lookup starts at the account its setting holds, the
    // blank "no account" row when it holds none. False when psetup could not be read.
    bool load();
    // Reports "Parameters Saved" or "Error In Update Parameters"; on a refusal the registry
    // and the database stay as they were.
    bool save();

    // The settings shown, in order, their labels and lookups (tests drive these).
    QStringList names() const;
    QStringList labels() const;
    dropdownlst* list(const QString& name) const;
    bool choose(const QString& name, qint64 accountId);
    qint64 chosen(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Row {
        QString mvar;
        QString label;
        dropdownlst* box = nullptr;
    };
    QVector<Row> m_rows;
    QWidget* m_page = nullptr;
    bool m_leaving = false;
};

// Registers "forms\util\softpara" (the settings screen's "A/c Posting Parameters").
void registerSoftparaScreen();
