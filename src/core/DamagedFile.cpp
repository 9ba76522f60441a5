/*
 * Moves a damaged file to the first free name among .bad, .bad2, .bad3 and onward beside it, or
 * reports why it could not be moved.
 */
#include "DamagedFile.h"

#include <QFile>
#include <QFileInfo>

namespace DamagedFile {

QString setAside(const QString& path, QString* reason)
{
    QString aside = path + QStringLiteral(".bad");
    // A dangling link also counts as taken.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".bad%1").arg(n);
    QFile file(path);
    if (file.rename(aside))
        return aside;
    *reason = file.errorString();
    return {};
}

} // namespace DamagedFile
