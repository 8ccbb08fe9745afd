/*
 * Turns a control into a key for the appearance store, converts between stored values and Qt
 * colours and fonts, and carries out the menu entries that the controls share. A menu choice goes
 * through sharedMenuAction, which asks a chooser, edits the stored row and then has the control,
 * or its whole screen, apply its look again. The store itself is reached through the obj functions
 * of csetup.
 */
#include "appearance.h"
#include "deskcalc.h"
#include "msg.h"
#include "screenwatch.h"
#include <QPointer>
#include <QWidget>
#include <cstdio>

QString screenFileName(const QWidget* w)
{
    if (!w) return {};
    const QWidget* top = w->window();
    QVariant file = top->property("scxfile");
    QString name = file.isValid() ? file.toString() : top->objectName();
    return name.trimmed().toUpper();
}

QString objectPath(const QWidget* w)
{
    // The walk goes from the control outwards and prepends, so the screen comes first: "list1" in
    // "f1" on "frmsale" gives "FRMSALE.F1.LIST1". Object names count here even where
    // screenFileName takes the "scxfile" property.
    QStringList parts;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().trimmed().isEmpty()) parts.prepend(p->objectName().trimmed());
        if (p->isWindow()) break;
    }
    return parts.join(u'.').toUpper();
}

ObjKey appearanceKey(const QWidget* w)
{
    if (!w) return {};
    if (w->objectName().trimmed().isEmpty()) {
        std::fprintf(stderr, "control of class %s without an object name keeps no appearance\n",
                     w->metaObject()->className());
        return {};
    }
    return {w->objectName().trimmed().toUpper(), screenFileName(w), objectPath(w)};
}

int colourValue(const QColor& c) { return rgbValue(c.red(), c.green(), c.blue()); }

// Undoes rgbValue byte by byte: 13822956 gives 236, 235 and 210, since 236 + 256*235 + 65536*210
// is that value.
QColor colourOf(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

QFont storedFont(const QString& fontnm, const QFont& base)
{
    QFont f = base;
    if (fontnm.trimmed().isEmpty()) return f;
    FontText t = fntload(fontnm);
    if (!t.fntn.isEmpty()) f.setFamily(t.fntn);
    // Without a positive size in the text the base font's size stays, while bold and italic come
    // from the text whatever the base has.
    if (t.fnts > 0) f.setPointSize(t.fnts);
    f.setBold(t.fntb);
    f.setItalic(t.fnti);
    return f;
}

QString askFont(const QString& fontnm, const QFont& current)
{
    if (!fontnm.trimmed().isEmpty()) {
        FontText t = fntload(fontnm);
        return msg::chooseFont(t.fntn, t.fnts > 0 ? t.fnts : 9, t.fntb, t.fnti);
    }
    // Qt reports a point size of -1 for a font set in pixels, hence the fallback.
    int size = current.pointSize() > 0 ? current.pointSize() : 9;
    return msg::chooseFont(current.family(), size, current.bold(), current.italic());
}

int askColour(int stored, const QColor& start)
{
    int answer = msg::chooseColour(stored != 0 ? stored : colourValue(start));
    return answer > 0 ? answer : 0;
}

void refreshScreen(QWidget* w)
{
    if (!w) return;
    // The window is put in by hand because findChildren returns only what lies below it.
    QWidget* top = w->window();
    // A control may rebuild its parts while refreshing: hold guarded pointers.
    QList<QPointer<QWidget>> all{top};
    for (QWidget* c : top->findChildren<QWidget*>()) all << c;
    for (const QPointer<QWidget>& c : all)
        if (c)
            if (auto* r = dynamic_cast<Refreshable*>(c.data())) r->refreshControl();
}

void installControlHandlers()
{
    static bool done = false;
    if (done) return;
    // Set before the calls, so that a control built during them returns at once.
    done = true;
    installScreenWatch();
    msg::setCalculatorHandler([](QWidget* screen) { deskcalc::showIn(screen); });
}

bool isMenuEntry(const QString& chosen, const QString& entry)
{
    return chosen.trimmed().compare(entry.trimmed(), Qt::CaseInsensitive) == 0;
}

bool sharedMenuAction(QWidget* control, const QString& className, const QString& entry,
                      const QList<AppearanceColour>& colours, const std::function<void()>& reapply)
{
    const ObjKey key = appearanceKey(control);
    // objsave only updates an existing row, and the objload before it creates a missing one, so
    // the load has to come first.
    auto change = [&](const std::function<void(ObjDim&)>& edit) {
        // Read afresh after the chooser: it may have taken a while.
        ObjDim d = objload(key, className);
        edit(d);
        objsave(key, d);
        reapply();
    };
    if (isMenuEntry(entry, kMenuFont)) {
        const QString f = askFont(objload(key, className).fontnm, control->font());
        if (!f.trimmed().isEmpty()) change([&f](ObjDim& d) { d.fontnm = f; });
        return true;
    }
    for (const AppearanceColour& c : colours) {
        if (!isMenuEntry(entry, c.entry)) continue;
        const int chosen = askColour(objload(key, className).*c.field, c.start);
        // A cancelled chooser changes nothing, yet the entry still counts as handled.
        if (chosen > 0) change([&](ObjDim& d) { d.*c.field = chosen; });
        return true;
    }
    if (isMenuEntry(entry, kMenuCalc)) {
        msg::calculator(control->window());
    } else if (isMenuEntry(entry, kMenuAllScreen)) {
        // Copies the look stored for this control, so no reapply is needed: refreshScreen reaches
        // the controls through their Refreshable side. The firm-wide entry below also refreshes
        // this screen only.
        objallfrm(key, className);
        refreshScreen(control);
    } else if (isMenuEntry(entry, kMenuAllFirm)) {
        objallcls(key, className);
        refreshScreen(control);
    } else if (isMenuEntry(entry, kMenuDefault)) {
        objdel(key, className);
        reapply();
    } else {
        return false;
    }
    return true;
}
