#pragma once
// Sums by tax category for the registers and the VAT returns: exact decimal value and tax of each
// category (or of each document, category and kind where a report keeps them apart), the
// categories in the order they were first seen, under their full names. Keys are the ids
// themselves, never their text, so two categories of one name stay apart.
#include "decimal.h"
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>

class TaxCategorySums {
public:
    struct Key {
        qint64 document = 0;
        qint64 category = 0;
        int kind = 0;
        bool operator==(const Key&) const = default;
    };
    struct Row {
        Key key;
        QString name;
        Decimal value, tax;
    };

    // Adds to the category's row, made on first sight with `name`.
    void add(const Key& key, const QString& name, const Decimal& value, const Decimal& tax);
    void add(qint64 category, const QString& name, const Decimal& value, const Decimal& tax) { add(Key{0, category, 0}, name, value, tax); }
    const QVector<Row>& rows() const { return m_rows; }
    // The row of `key`; null when nothing was added to it.
    const Row* find(const Key& key) const;
    bool isEmpty() const { return m_rows.isEmpty(); }
    void clear();

    // The purchase registers' summary, column 3 to 6 of each row: the heading ("SN", "CATEGORY",
    // "PUR.VALUE", "TAX VALUE"), one row a category whose value is not zero (serial, name, value,
    // tax) and "TOTAL" over the printed rows only.
    struct Summary {
        QVariantList heading;
        QVector<QVariantList> rows;
        QVariantList total;
    };
    Summary purchaseSummary() const;

private:
    QVector<Row> m_rows;
    QHash<Key, int> m_index;
};

size_t qHash(const TaxCategorySums::Key& k, size_t seed = 0) noexcept;
