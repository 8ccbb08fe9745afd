#pragma once
// The titled multi-column list: a title, a band of column headings and a plain list whose
// look (font, row colours with and without the focus) each user sets from its menu and the
// appearance store keeps.
#include "appearance.h"
#include <QFrame>
#include <QTreeView>

class QLabel;
class RowSourceModel;

// The plain multi-column list. The screen points it at a local result set and refreshes it;
// the current row follows the set's record pointer.
class lst : public QTreeView {
    Q_OBJECT
public:
    explicit lst(const QString& name, QWidget* parent = nullptr);

    void setRowSource(const QString& alias, const QStringList& fields = {});
    void requery();
    void setListColumnCount(int n);
    void setColumnWidths(const QList<int>& widths);
    int currentRow() const;
    void setCurrentRow(int row);
    RowSourceModel* rowModel() const { return m_model; }

signals:
    // A click, a double-click or a change of the current row (also by code).
    void interactiveChange();
    void doubleClickedRow(int row);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    RowSourceModel* m_model;
    QList<int> m_widths;
};

// The list of a titled list, with its row in the appearance store (class lst).
class clistlist : public lst, public Refreshable {
    Q_OBJECT
public:
    explicit clistlist(QWidget* parent);
    void init();
    // Applies the stored font and the colours of the lost focus.
    void initsetup();
    void refreshControl() override;
    void openMenu();
    void menuAction(const QString& entry);
    static QString className() { return QStringLiteral("lst"); }

protected:
    void showEvent(QShowEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    ObjDim row() const { return objload(appearanceKey(this), className()); }
    void applyColours(const ObjDim& d, bool focused);
    bool m_inited = false;
};

class clist : public QFrame {
    Q_OBJECT
public:
    explicit clist(const QString& name, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& t);
    QString colhdng() const { return m_colhdng; }
    // Assigning the headings builds the heading labels.
    void setColhdng(const QString& h);
    QString colwdth() const { return m_colwdth; }
    void setColwdth(const QString& w);
    int colnos() const { return m_colnos; }
    void setColnos(int n);
    // The width that shows every column whole: the columns with their gaps, the frames and a
    // vertical scroll bar.
    int columnsWidth() const;

    // Creation: initobj, objdraw, initproc. Runs by itself when first shown.
    void init();
    // Lays out title, band and list, and applies the headings.
    void objdraw();

    QLabel* Label1() const { return m_title1; }
    QFrame* strip() const { return m_strip; }
    clistlist* list1() const { return m_list; }
    QList<QLabel*> headings() const { return m_heads; }

    // Each word capitalised, the other letters small ("challan no" gives "Challan No").
    static QString proper(const QString& s);

protected:
    // Hooks for screens: set title, colnos, colwdth, colhdng in initobj.
    virtual void initobj() {}
    virtual void initproc() {}
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyHeadings();
    QList<int> widths() const;

    QString m_title, m_colhdng, m_colwdth;
    int m_colnos = 0;
    bool m_inited = false;
    QLabel* m_title1;
    QFrame* m_strip;
    clistlist* m_list;
    QList<QLabel*> m_heads;
};
