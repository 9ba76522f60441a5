/*
 * Loads group icons from resources once per number into a static cache and builds their 1-based
 * captions.
 */
#include "GroupIcons.h"

#include "ui/GuiResources.h"

#include <QHash>

namespace GroupIcons {

QIcon icon(int number)
{
    GuiResources::load();
    static QHash<int, QIcon> cache;
    // For example, -1 and 184 both give icon 0.
    if (number < 0 || number >= Count)
        number = 0;
    auto found = cache.constFind(number);
    if (found != cache.constEnd())
        return *found;
    const QIcon loaded(QStringLiteral(":/groupicons/%1.svg").arg(number));
    cache.insert(number, loaded);
    return loaded;
}

QString caption(int number)
{
    return QStringLiteral("Icon%1").arg(number + 1);
}

} // namespace GroupIcons
