/*
 * Answers whether the network is up from the reachability Qt's network information backend
 * reports, scanning the interfaces only when no backend loads or it cannot tell.
 */
#include "NetworkState.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

bool anyInterfaceUp()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& item : interfaces) {
        const auto flags = item.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !item.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

bool QtNetworkState::isConnected()
{
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        switch (QNetworkInformation::instance()->reachability()) {
        case QNetworkInformation::Reachability::Disconnected: return false;
        // Local and site reachability count as connected, even without a route to the internet.
        case QNetworkInformation::Reachability::Local:
        case QNetworkInformation::Reachability::Site:
        case QNetworkInformation::Reachability::Online: return true;
        // Unknown falls through to the interface scan.
        case QNetworkInformation::Reachability::Unknown: break;
        }
    }
    return anyInterfaceUp();
}
