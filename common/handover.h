#pragma once
// The hand-over record: values an opener sets, field by field, just before it opens a screen,
// and that the screen copies when it is built (and may write back when it closes). A value
// that an opener does not set keeps whatever an earlier task left in it.
#include <QString>
#include <QVariant>
#include <QVariantMap>

struct HandOver {
    QString menuid1;        // the menu id being run
    QString bk1;            // book kind: S sales, P purchase, O other, C cash, B bank, J journal
    QString bksub;          // screen subtype (SLI, SIP, PUR, CBK, ..., FMEMRPT)
    QString bkcode21;       // book code filter of a book selection (mbook.book)
    int autogen21 = 0;      // 0: vouchers entered by hand
    bool rcvbl21 = false;   // dues: true receivables, false payables
    bool istb1 = false;     // true: trial balance; false: a final-accounts statement
    QString lsch1;          // schedule kinds of the left and right side of a statement
    QString rsch1;
    int asch21 = 0;         // 0: all schedules
    QString grp21;          // empty: no group chosen
    bool addmode21 = false; // user screen: false edits an existing user
    QString ucode21;        // user screen: the user's code
    QString runmode;        // user screen: 'cpsw' for the password change
    QString uname21;        // rights editor: the user's name

    // Sets one field by its name (case ignored); false for a name the record does not hold.
    bool set(const QString& field, const QVariant& value);
    // Every field by name, for traces and tests.
    QVariantMap toMap() const;
};

HandOver& handover();
