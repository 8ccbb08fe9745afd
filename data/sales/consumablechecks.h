#pragma once
// The header-save checks of a consumables or godown voucher (purchase bills and challans,
// returns, godown receipts, issues, returns and opening stock, consumables sales invoices) as
// one ordered table: the first refusal ends the save before anything is written. The questions
// go through `ask`; No refuses with the box already shown.
#include "decimal.h"
#include "partychecks.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The party as the entry's party list carries it.
struct ConsumablesParty {
    qint64 id = 0;
    bool lock = false;          // locked for sales bills
    bool plock = false;         // locked for purchase
    Decimal crlimit;
    bool lmtvalid = false;
    int limitinday = 0;
    int limitdays = 0;
    bool tdsalert = false;      // the party's schedule asks for a TDS set-up
    bool billwise = false;      // the party's outstanding is kept bill by bill
};

enum class AskIcon { Question, Stop };

struct ConsumablesCheckInput {
    QString subtype;
    bool isNew = true;
    ConsumablesParty party;
    bool askDbAc = false;
    qint64 account = 0;
    qint64 agent = 0;
    QDate date;
    QDate lockDate;             // empty when the book is not locked
    QString bookName;
    QString reference;          // Ref.No.
    qint64 book = 0;
    qint64 uid = 0;             // the stored voucher of an edit
    // Yes/No with No preset; through msg unless replaced.
    std::function<bool(const QString& text, const QString& title, AskIcon icon)> ask;
};

std::optional<Refusal> consumablesSaveChecks(int conn, const ConsumablesCheckInput& in);
