/*
 * Draws captions from two stacked labels. In flc a timer hides and shows the upper label so that
 * the copy beneath shows through; the copy takes its text, font and place only in
 * refreshControl(), which run() calls before the timer starts. In shadowlbl the lower label sits
 * one pixel off, and arrange() copies text and font to it.
 */
#include "flc.h"
#include <QLabel>
#include <QTimer>

namespace {
void setTextColour(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
} // namespace

flc::flc(const QString& name, QWidget* parent) : QFrame(parent)
{
    setObjectName(name);
    // Created first, so it lies beneath m_red: Qt stacks later children on top.
    m_black = new QLabel(this);
    m_black->setObjectName(QStringLiteral("curstatblack"));
    m_red = new QLabel(this);
    m_red->setObjectName(QStringLiteral("curstatred"));
    for (QLabel* l : {m_black, m_red}) {
        l->setWordWrap(false);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        l->setFont(f);
    }
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, &flc::tick);
    stop();
}

void flc::setCaption(const QString& text)
{
    // The label is widened for a longer text but not narrowed here; the copy beneath keeps the old
    // text until refreshControl().
    m_red->setText(text);
    if (m_red->width() < m_red->sizeHint().width()) m_red->resize(m_red->sizeHint().width(), m_red->height());
}

void flc::setColours(const QColor& fore, const QColor& back)
{
    m_fore = fore;
    m_back = back;
}

void flc::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    m_red->setGeometry(0, 0, std::max(width(), m_red->sizeHint().width()), height());
}

void flc::run()
{
    refreshControl();
    m_black->show();
    m_red->show();
    show();
    m_timer->start();
}

void flc::stop()
{
    m_black->hide();
    m_red->hide();
    m_timer->stop();
    hide();
}

void flc::refreshControl()
{
    m_black->setText(m_red->text());
    m_black->setGeometry(m_red->geometry());
    m_black->setFont(m_red->font());
    setTextColour(m_black, m_back);
    setTextColour(m_red, m_fore);
}

void flc::tick()
{
    if (m_onoff) {
        m_onoff = false;
        m_red->show();
    } else {
        // With the upper label hidden only the copy in m_back is seen until the next tick, 700 ms
        // later.
        m_onoff = true;
        m_red->hide();
    }
}

shadowlbl::shadowlbl(const QString& name, const QString& caption, QWidget* parent, const QColor& fore, const QColor& back)
    : QFrame(parent), m_fore(fore), m_back(back)
{
    setObjectName(name);
    m_shadow = new QLabel(caption, this);
    m_shadow->setObjectName(QStringLiteral("shadow"));
    m_label = new QLabel(caption, this);
    m_label->setObjectName(QStringLiteral("label"));
    QFont f = m_label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    m_label->setFont(f);
    arrange();
}

void shadowlbl::arrange()
{
    // Sized first, because the shadow's geometry and the frame's least size come from it: a 100 by
    // 20 label needs 101 by 21, and a smaller frame becomes 102 by 22.
    m_label->adjustSize();
    m_shadow->setText(m_label->text());
    m_shadow->setFont(m_label->font());
    m_shadow->setGeometry(m_label->x() + 1, m_label->y() + 1, m_label->width(), m_label->height());
    setTextColour(m_shadow, m_back);
    setTextColour(m_label, m_fore);
    if (width() < m_label->width() + 1 || height() < m_label->height() + 1)
        resize(m_label->width() + 2, m_label->height() + 2);
}
