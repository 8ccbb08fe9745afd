#pragma once
// New rates for the lines of a saved sales invoice that were billed from packing-slip lines:
// each such invoice line and its slip line get the rate and the amount it gives on the line's
// quantity, the invoice's bill is worked out again by the rate update's rules and posted, then
// each slip's bill once (not posted); all in one transaction, which a refusal rolls back whole.
#include "decimal.h"

#include <QList>
#include <QString>

// The listing of the invoice's lines billed from an existing slip line, by slip number then
// line id: product, psno, pcs, cut, meter, price, priceon, amt, newrate, euid, uid, uid_buid,
// the slip line's sip_euid, sip_psno and sip_uid, fullmeter.
QString rateUpdateListSql(qint64 invoice);

// The quantity a rate is for: "M" meters, "F" full meters, else pieces.
Decimal rateQuantity(const QString& priceon, const Decimal& pcs, const Decimal& meter, const Decimal& fullmeter);

struct NewRate {
    qint64 euid = 0;        // the invoice line
    Decimal rate;
};

// Writes the rates, recomputes the invoice and its slips. false when refused (shown).
bool updateInvoiceRates(qint64 invoice, const QList<NewRate>& rates);
