#include "UpdateCheck.h"

#include "platform/NetworkState.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateCheck::UpdateCheck(NetworkState& network, QObject* parent)
    : QObject(parent), m_network(&network), m_manager(new QNetworkAccessManager(this))
{
    m_manager->setProxy(QNetworkProxy::NoProxy);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &UpdateCheck::onTimeout);
}

UpdateCheck::~UpdateCheck()
{
    cancel();
}

QUrl UpdateCheck::fileAddress(const QString& siteAddress)
{
    QString site = siteAddress.trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    // The site is reached over https unless its address says otherwise.
    if (!site.contains(QLatin1String("://")))
        site.prepend(QLatin1String("https://"));
    return QUrl(site + QLatin1String(FilePath));
}

void UpdateCheck::start(const QString& siteAddress)
{
    cancel();
    m_running = true;
    if (!m_network->isConnected()) {
        finish(Outcome::NoConnection, QString());
        return;
    }
    QNetworkRequest request(fileAddress(siteAddress));
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // A redirect may move the file within the program's site, never to
    // another site, which would then decide what the program tells its user.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    m_timedOut = false;
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onReplyFinished);
    m_deadline.start(m_timeout);
}

void UpdateCheck::onTimeout()
{
    if (!m_reply)
        return;
    m_timedOut = true;
    m_reply->abort(); // finishes the reply at once
}

void UpdateCheck::onReplyFinished()
{
    m_deadline.stop();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    if (m_timedOut) {
        // Qt's own word for it, in Qt's translations where they are loaded.
        finish(Outcome::Failed, reply->url().toString() + QLatin1String(": ") +
                                    QCoreApplication::translate("QAbstractSocket", "Socket operation timed out"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        finish(Outcome::Failed, reply->errorString());
        return;
    }
    const QString body = QString::fromUtf8(reply->readAll());
    finish(isOwnVersion(body) ? Outcome::UpToDate : Outcome::NewerVersion, QString());
}

void UpdateCheck::finish(Outcome outcome, const QString& errorText)
{
    // Said once the caller, or the reply that is finishing, has returned: the
    // receiver may open a box with its own event loop.
    const quint64 check = m_checks;
    QMetaObject::invokeMethod(
        this,
        [this, check, outcome, errorText] {
            if (check != m_checks)
                return;
            m_running = false;
            emit finished(outcome, errorText);
        },
        Qt::QueuedConnection);
}

void UpdateCheck::cancel()
{
    ++m_checks;
    m_running = false;
    m_deadline.stop();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
