// A desktop adding one C form number for the form book tests.
// Arguments: data source file, database, form number. Exit 0 stored, 4 refused as taken.
#include "formbooks.h"
#include "otherdesktop.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 4, quiet)) return no;
    formbooks::Form f;
    f.bookno = QStringLiteral("B1");
    f.formno = a[3];
    const formbooks::Result r = formbooks::addForm(false, f);
    Connection::closeAll();
    if (r.ok) return 0;
    if (r.duplicate && r.error == formbooks::kExists) return 4;
    std::fprintf(stderr, "form_adder: %s\n", qPrintable(r.error));
    return 1;
}
