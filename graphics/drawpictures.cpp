// Draws the menu pictures right.bmp (a tick) and blank.bmp. Run once; the pictures are kept
// in the repository. Their top left pixel's colour is the transparent one.
//   g++ -std=c++20 -fPIC drawpictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/drawpictures
//   QT_QPA_PLATFORM=offscreen /tmp/drawpictures graphics
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QColor key(255, 0, 255);

    QImage blank(16, 16, QImage::Format_RGB32);
    blank.fill(key);
    blank.save(dir + QStringLiteral("/blank.bmp"), "BMP");

    QImage right(16, 16, QImage::Format_RGB32);
    right.fill(key);
    QPainter p(&right);
    // No smoothing: every pixel is either the key colour or the tick's, so the mask is clean.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(0, 100, 0), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    QPainterPath tick;
    tick.moveTo(3, 8);
    tick.lineTo(6, 11);
    tick.lineTo(12, 4);
    p.drawPath(tick);
    p.end();
    right.save(dir + QStringLiteral("/right.bmp"), "BMP");
    return 0;
}
