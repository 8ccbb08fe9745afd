#pragma once
// A private program folder for one test process: the data source and the catalogues copied in,
// tempdata/ made, ctx().progdir pointed at it until the object goes.
#include <QString>
#include <QTemporaryDir>

class TempProgDir {
public:
    TempProgDir();
    ~TempProgDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_keep;
};
