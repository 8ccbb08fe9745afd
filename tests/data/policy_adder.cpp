// A desktop adding policies for the policy tests: numbers prefix-1 to prefix-n, each tried as
// it comes; a number the other desktop took is refused, not stored twice.
// Arguments: data source file, database, prefix, count.
#include "otherdesktop.h"
#include "policies.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    msg::Responder quiet;
    if (const int no = openDesktop(a, 5, quiet)) return no;
    ctx().branchcode = QStringLiteral("1");
    for (int i = 1, n = a[4].toInt(); i <= n; ++i) {
        InsurancePolicy p;
        p.date = QDate(2024, 5, 1);
        p.policyno = a[3] + QString::number(i);
        const PolicyResult r = addPolicy(p);
        if (!r.ok && !r.duplicate) {
            std::fprintf(stderr, "policy_adder: %s\n", qPrintable(r.error));
            return 1;
        }
    }
    Connection::closeAll();
    return 0;
}
