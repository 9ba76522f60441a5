#include "WebAddressCheck.h"

#include <array>

namespace WebAddressCheck {

bool passes(const QString& address)
{
    static const std::array<QString, 6> accepted = {QStringLiteral("http://"),  QStringLiteral("Http://"),
                                                    QStringLiteral("HTTP://"),  QStringLiteral("Https://"),
                                                    QStringLiteral("HTTPS://"), QStringLiteral("https://")};
    for (const QString& prefix : accepted) {
        if (address.startsWith(prefix, Qt::CaseSensitive))
            return true;
    }
    return false;
}

} // namespace WebAddressCheck
