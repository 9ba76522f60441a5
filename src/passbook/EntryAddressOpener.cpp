/*
 * Hands an entry's address to the desktop only after isWebAddress accepts it. openWebPage passes
 * the trimmed text and openMailService a prefixed one, and both meet in open, which warns about a
 * refused text, reports a failed hand-over as an error, and otherwise starts the host's web
 * progress.
 */
#include "EntryAddressOpener.h"

#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "ui/PageHost.h"
#include "ui/UserText.h"

#include <QUrl>

namespace {

constexpr int NotAWebAddressMessage = 359;
constexpr int AddressNotOpenedMessage = 360;

bool isWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

EntryAddressOpener::EntryAddressOpener(PageHost& host, QWidget& parent) : m_host(host), m_parent(parent) {}

void EntryAddressOpener::openWebPage(const QString& address)
{
    open(address.trimmed());
}

void EntryAddressOpener::openMailService(const QString& mailAddress)
{
    open(QStringLiteral("http://mail.") + mailAddress);
}

void EntryAddressOpener::open(const QString& address)
{
    const QString crlf = QStringLiteral("\r\n");
    if (!isWebAddress(address)) {
        m_host.dialogs().warning(&m_parent, m_host.text(NotAWebAddressMessage) + crlf + UserText::isolated(address));
        return;
    }
    if (!m_host.desktop().openAddress(address)) {
        m_host.dialogs().error(&m_parent, m_host.text(AddressNotOpenedMessage) + crlf + UserText::isolated(address));
        return;
    }
    m_host.startWebProgress();
}
