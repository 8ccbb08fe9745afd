#pragma once
// The settings registry: every row of the company-year table psetup as one typed value,
// read by name (trimmed, compared without case): setting("FIFO").toBool(),
// setting("GSTDATE").toDate(), setting("cdintr").toInt().
#include "decimal.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// Stored TYPE of a psetup row.
enum class SettingType { YesNo = 1, Date = 2, Text = 3, Number = 4, Account = 5 };

class SettingValue {
public:
    enum class Kind { Missing, YesNo, Date, Text, Number, Account };

    SettingValue() = default;
    static SettingValue yesNo(bool v);
    static SettingValue date(const QDate& d);        // a null date is "no date"
    static SettingValue text(const QString& t);
    static SettingValue number(const Decimal& n);
    static SettingValue account(qint64 id);
    // The value of a stored row by its TYPE (1 Yes/No, 2 date, 3 text, 4 number, 5 account);
    // Yes only for LVALUE 1, the date from server date text (YYYYMMDD, blank: no date), the
    // text trimmed. Missing for any other TYPE.
    static SettingValue fromRow(int type, qint64 lvalue, const QString& dvalue, const QString& cvalue,
                                const Decimal& nvalue, qint64 avalue);

    Kind kind() const { return m_kind; }
    bool isMissing() const { return m_kind == Kind::Missing; }

    // Yes/No: its value; a number or account id: true only for 1; anything else false.
    bool toBool() const;
    QDate toDate() const;                     // null unless a date
    QString toText() const;                   // numbers as their shortest text, Yes/No empty
    Decimal toDecimal() const;                // Yes/No: 1 or 0; text: its number or 0
    qint64 toInt() const;                     // account id, number truncated, Yes/No 1 or 0

    bool operator==(const SettingValue& o) const;

private:
    Kind m_kind = Kind::Missing;
    bool m_bool = false;
    QDate m_date;
    QString m_text;
    Decimal m_num;
    qint64 m_id = 0;
};

// The value of a setting. A name that no load defined reads as the start-up default of the few
// names start-up declares (company address lines, some posting accounts, the company mode
// switches), otherwise as a missing value (false, 0, empty), and is logged once.
const SettingValue& setting(const QString& name);
bool hasSetting(const QString& name);
// Defines or overwrites one value (the posting-accounts screen copies its choices this way).
void setSetting(const QString& name, const SettingValue& value);
// Names defined so far, as they were stored.
QStringList settingNames();
// A setting as the clerk sees it in the setup screens: its row's caption ("Acc:Discount A/c"),
// or its name when no loaded row gave one.
QString settingCaption(const QString& name);
// Forgets every value and which missing names were logged (a new company, tests).
void clearSettings();
// Where the one-time notice of a missing setting goes (default: standard error and logdata.txt).
void setSettingLogger(std::function<void(const QString&)> logger);

// Reads every row of psetup on the company connection into the registry and sets the derived
// values compadd1, compadd2, compcity, cmpstate, prncompadd1 and prncompadd2; the address values
// and (outside trading mode) the business type BUSSTYPE go to ctx() as well. Rows are read in
// the order they were stored, so of two rows of one name the later one wins. A failed read is
// shown to the user and returns false: the program must not run without its settings.
bool loadsetup();
// Defines the one row whose caption (SETUP, trimmed, without regard to case) equals `caption`;
// a Yes/No row gives its stored LVALUE as a number. False when the read failed or nothing
// matched (then nothing is defined).
bool readsetup(const QString& caption);

// The message shown when the registry cannot be read.
inline const QString kSetupReadFailed =
    QStringLiteral("Unable to Read Company Settings (psetup), Can't Start Software ");
