#pragma once
// The table-structure catalogue (smdata.str) and the index catalogue (smidx.str): one row per
// column and one per secondary index of every server table. Read once, kept in memory.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct CatField {
    QString fl;          // table
    QString name;        // field_name
    QChar type;          // C N D L U G
    int len = 0;
    int dec = 0;
    int seq = 0;
    bool isprimary = false;
    bool autoinc = false;
    QString filedesc;
};

struct CatIndex {
    QString fl;
    QString idxName;
    QString idxKey;
    bool unique = false;    // one row per key
};

class Catalogue {
public:
    // The catalogue of the programs' folder (ctx().smdata and ctx().smidx), loaded on first use.
    static const Catalogue& instance();
    // Reloads the shared catalogue from explicit files (tests, the company-setup program).
    static bool reload(const QString& smdataPath, const QString& smidxPath);
    // Loads from explicit files; false with an error text when they cannot be read.
    bool load(const QString& smdataPath, const QString& smidxPath);
    QString error() const { return m_error; }

    QStringList tables() const;                      // in catalogue order
    // Every column row in the catalogue's stored order.
    const QVector<CatField>& allFields() const { return m_fields; }
    // Rows of one table in ascending seq. `exactCase`: the structure check's match (trimmed,
    // case kept); otherwise case is ignored.
    QVector<CatField> fields(const QString& table, bool exactCase = false) const;
    const CatField* field(const QString& table, const QString& name) const;
    QVector<CatIndex> indexes(const QString& table) const;
    QString version() const { return m_version; }
    // Counts the loads: what was worked out from the rows of an earlier load is stale.
    int generation() const { return m_generation; }
    QString description(const QString& table) const;

private:
    static QString fieldKey(const QString& table, const QString& name);
    QVector<CatField> m_fields;
    QHash<QString, int> m_byName;   // table.field, lower case: its row in m_fields
    QHash<QString, QVector<CatField>> m_byTable;   // table, lower case: its rows in ascending seq
    QVector<CatIndex> m_indexes;
    QString m_version;
    int m_generation = 0;
    QString m_error;
};

// Builds an empty result set `name` with the catalogue columns of `table`; with `only`, just
// those of them (in the table's order): a working copy of a wide table that needs a few.
bool creatCursor(const QString& name, const QString& table, const QStringList& only = {});
