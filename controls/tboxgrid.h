#pragma once
// The search box with a drop-down grid: a line edit whose list shows the rows of a local result
// set (one heading, columns of given widths) narrowed to those whose search field contains the
// typed text. Picking a row puts its return field into the box; the text in the box, picked or
// typed, is the value.
#include <QLineEdit>
#include <functional>

class QCompleter;
class QStandardItemModel;

class tboxgrid : public QLineEdit {
    Q_OBJECT
public:
    explicit tboxgrid(const QString& name, QWidget* parent = nullptr);

    QString aliasname;          // the result set the list shows
    QString srchfield;          // the column searched and listed
    QString returnfield;        // the column a pick returns (empty: srchfield)
    QString colhdng;            // the list's heading
    QString colwidths = QStringLiteral("300");
    // Fills the result set; runs at init (the screen closes the set when it ends).
    std::function<void()> onInitproc;

    // Runs the fill and loads the list from the result set.
    void init();
    QString getsetvalue() const { return text().trimmed(); }
    void setGetsetvalue(const QString& v) { setText(v.trimmed()); }
    // Drops the list down with the rows matching the text.
    void showList();
    QCompleter* completerBox() const { return m_completer; }
    QStringList listed() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QCompleter* m_completer;
    QStandardItemModel* m_model;
};
