#include "BrowserIcons.h"

namespace BrowserIcons {

QStringList names()
{
    // Where the icon theme has no picture of the older browsers (Internet
    // Explorer, Netscape, Safari), their places show their successors' or
    // kin's, named after what they show.
    return {QStringLiteral("Chrome"), QStringLiteral("Firefox"), QStringLiteral("Edge"),  QStringLiteral("Maxthon"),
            QStringLiteral("Web"),    QStringLiteral("Opera"),   QStringLiteral("WebKit")};
}

QIcon icon(int index)
{
    static const char* const files[Count] = {":/icons/browser-chrome.svg",   ":/icons/browser-firefox.svg",
                                             ":/icons/browser-ie.svg",       ":/icons/browser-maxthon.svg",
                                             ":/icons/browser-netscape.svg", ":/icons/browser-opera.svg",
                                             ":/icons/browser-safari.svg"};
    if (index < 0 || index >= Count)
        return QIcon(QStringLiteral(":/icons/web.svg"));
    return QIcon(QLatin1String(files[index]));
}

} // namespace BrowserIcons
