#pragma once
// The company-wide charge rates of the agency invoice lines (table mtainv): cartage per piece,
// transport per unit of weight and insurance in per cent of the goods amount. The table keeps
// one row in use, the first by id; a save writes the rates into every row.
#include "decimal.h"
#include <QString>
#include <optional>

class Connection;

struct InvoiceRates {
    Decimal cart, tpt, insu;
};

// The first row by id; none when the table is empty. False (with the server's reason in
// `error`) when the read was refused.
bool readInvoiceRates(Connection* c, std::optional<InvoiceRates>* out, QString* error = nullptr);
// Makes sure the table holds its row (0/0/0 when it was empty) and reads it.
bool ensureInvoiceRates(Connection* c, InvoiceRates* out, QString* error = nullptr);
// Writes the rates (cartage and transport with 2 decimals, insurance with 7) into every row,
// in one transaction.
bool saveInvoiceRates(Connection* c, const InvoiceRates& rates, QString* error = nullptr);
