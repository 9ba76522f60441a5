#include "DesktopServices.h"

#include <QDesktopServices>
#include <QUrl>

bool QtDesktopServices::openAddress(const QString& address)
{
    // fromUserInput turns a bare host name into a full address first.
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
