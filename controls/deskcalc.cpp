#include "deskcalc.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

deskcalc::deskcalc(QWidget* screen) : QFrame(screen)
{
    setObjectName(QStringLiteral("deskcalc"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 4, 6, 6);
    lay->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Calculator"), this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    auto* close = new QPushButton(QStringLiteral("x"), this);
    close->setFixedSize(20, 18);
    close->setFocusPolicy(Qt::NoFocus);
    close->setToolTip(QStringLiteral("Close (Esc)"));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    top->addWidget(close);
    lay->addLayout(top);

    m_pendingLabel = new QLabel(this);
    m_pendingLabel->setAlignment(Qt::AlignRight);
    lay->addWidget(m_pendingLabel);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    QFont df(QStringLiteral("Liberation Mono"), 12);
    df.setBold(true);
    m_display->setFont(df);
    lay->addWidget(m_display);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    const char* keys[5][4] = {{"C", "CE", "BS", "/"},
                              {"7", "8", "9", "*"},
                              {"4", "5", "6", "-"},
                              {"1", "2", "3", "+"},
                              {"0", ".", "%", "="}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            QString k = QString::fromLatin1(keys[r][c]);
            auto* b = new QPushButton(k == QLatin1String("BS") ? QStringLiteral("<-") : k, this);
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedSize(40, 28);
            connect(b, &QPushButton::clicked, this, [this, k] { press(k); });
            grid->addWidget(b, r, c);
        }
    lay->addLayout(grid);
    adjustSize();
}

deskcalc* deskcalc::showIn(QWidget* screen)
{
    if (!screen) return nullptr;
    QWidget* top = screen->window();
    auto* calc = top->findChild<deskcalc*>(QStringLiteral("deskcalc"), Qt::FindDirectChildrenOnly);
    if (!calc) calc = new deskcalc(top);
    calc->move(std::max(0, (top->width() - calc->width()) / 2), std::max(0, (top->height() - calc->height()) / 2));
    calc->show();
    calc->raise();
    calc->setFocus(Qt::OtherFocusReason);
    return calc;
}

QString deskcalc::display() const { return m_display->text(); }

void deskcalc::setEntry(const QString& text)
{
    m_entry = text;
    m_display->setText(text);
}

Decimal deskcalc::entryValue() const { return Decimal::fromString(m_entry); }

void deskcalc::applyPending()
{
    Decimal v = entryValue();
    if (m_op == QLatin1String("+")) m_acc += v;
    else if (m_op == QLatin1String("-")) m_acc -= v;
    else if (m_op == QLatin1String("*")) m_acc *= v;
    else if (m_op == QLatin1String("/")) {
        if (v.isZero()) {
            m_op.clear();
            m_acc = Decimal();
            m_fresh = true;
            m_pendingLabel->clear();
            m_display->setText(QStringLiteral("Cannot divide by zero"));
            m_entry = QStringLiteral("0");
            return;
        }
        m_acc /= v;
    } else m_acc = v;
    setEntry(m_acc.toString());
}

void deskcalc::press(const QString& key)
{
    if (key.size() == 1 && key[0].isDigit()) {
        if (m_fresh || m_entry == QLatin1String("0")) setEntry(key);
        else if (m_entry.size() < 20) setEntry(m_entry + key);
        m_fresh = false;
    } else if (key == QLatin1String(".")) {
        if (m_fresh) setEntry(QStringLiteral("0."));
        else if (!m_entry.contains(u'.')) setEntry(m_entry + key);
        m_fresh = false;
    } else if (key == QLatin1String("+") || key == QLatin1String("-") || key == QLatin1String("*") || key == QLatin1String("/")) {
        if (!m_fresh || m_op.isEmpty()) applyPending();
        m_op = key;
        m_fresh = true;
        m_pendingLabel->setText(m_acc.toString() + u' ' + key);
    } else if (key == QLatin1String("=")) {
        applyPending();
        m_op.clear();
        m_fresh = true;
        m_pendingLabel->clear();
    } else if (key == QLatin1String("%")) {
        // Percent of the pending value: 200 + 10 % gives 200 + 20.
        Decimal v = entryValue();
        setEntry((m_op.isEmpty() ? v / Decimal(100) : m_acc * v / Decimal(100)).toString());
        m_fresh = false;
    } else if (key == QLatin1String("CE")) {
        setEntry(QStringLiteral("0"));
        m_fresh = true;
    } else if (key == QLatin1String("C")) {
        m_acc = Decimal();
        m_op.clear();
        m_pendingLabel->clear();
        setEntry(QStringLiteral("0"));
        m_fresh = true;
    } else if (key == QLatin1String("BS")) {
        if (!m_fresh) setEntry(m_entry.size() > 1 ? m_entry.left(m_entry.size() - 1) : QStringLiteral("0"));
    }
}

void deskcalc::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape: hide(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: press(QStringLiteral("=")); return;
    case Qt::Key_Backspace: press(QStringLiteral("BS")); return;
    case Qt::Key_Delete: press(QStringLiteral("CE")); return;
    default: break;
    }
    const QString t = e->text();
    if (t.size() == 1) {
        const QChar c = t[0];
        if (c.isDigit() || QStringLiteral(".+-*/%=").contains(c)) { press(QString(c)); return; }
        if (c == u',') { press(QStringLiteral(".")); return; }
        if (c.toUpper() == u'C') { press(QStringLiteral("C")); return; }
    }
    QFrame::keyPressEvent(e);
}
