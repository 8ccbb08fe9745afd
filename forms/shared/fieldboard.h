#pragma once
// The read-only boxes of a list screen's pages: a value label by name, with an optional
// caption label before it, laid out on a page's grid in a number of column pairs. Captions are
// read as "<name>Caption".
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QLabel;
class QTabWidget;
class QWidget;

class FieldBoard {
public:
    // A new page of `tabs` under `caption`, laid out on a grid.
    static QWidget* addPage(QTabWidget* tabs, const QString& caption);
    // `pairs` caption-and-value pairs a row on `page` (whose layout is a QGridLayout).
    QLabel* add(QWidget* page, const QString& name, const QString& caption, int pairs = 1);
    // A label made elsewhere, kept under `name`.
    void adopt(const QString& name, QLabel* value) { m_fields.insert(name, value); }
    QLabel* field(const QString& name) const { return m_fields.value(name); }
    QLabel* caption(const QString& name) const { return m_captions.value(name); }
    void put(const QString& name, const QString& value);
    QString text(const QString& name) const;
    bool shown(const QString& name) const;
    void setShown(const QString& name, bool on);
    void setCaption(const QString& name, const QString& caption);
    // Empties every value but those of `keep`.
    void clear(const QStringList& keep = {});

    // A filling of every value but those of `keep` while it lives: a value put meanwhile replaces
    // its label's text only when that differs, and the values not put are emptied at its end, as
    // clear() and then the puts would leave them. A screen showing one record after another lays
    // out again only the labels whose text changed.
    class Fill {
    public:
        Fill(FieldBoard& board, const QStringList& keep);
        ~Fill();
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        FieldBoard& m_board;
    };

private:
    QSet<QString> m_unfilled;   // values of the running fill not put yet
    bool m_filling = false;
    QHash<QString, QLabel*> m_fields;
    QHash<QString, QLabel*> m_captions;
};
