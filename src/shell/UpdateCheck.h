#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>

class NetworkState;
class QNetworkAccessManager;
class QNetworkReply;

// Reads the version text of the newest release from the program's web site
// and compares it with this program's own. The request runs beside the event
// loop and gives up after a timeout, so a silent server never freezes a window.
class UpdateCheck final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateCheck)
public:
    // The version text built into this program.
    static constexpr const char* OwnVersion = "4000";
    // Where the version text lies on the web site.
    static constexpr const char* FilePath = "/UpDate_Soft/kelmora.txt";
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    enum class Outcome {
        NewerVersion, // the site's text differs from ours in any way
        UpToDate,     // the site's text is exactly ours
        NoConnection, // the system reports no network connection; nothing was asked
        Failed,       // the request failed or timed out; see errorText
    };
    Q_ENUM(Outcome)

    explicit UpdateCheck(NetworkState& network, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The connection test asked before every request.
    void setNetworkState(NetworkState& network) { m_network = &network; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    // The address of the version text on the site `siteAddress` (https when it names no scheme).
    static QUrl fileAddress(const QString& siteAddress);
    // Only an exact match means up to date: a trailing line break or blank is a difference.
    static bool isOwnVersion(const QString& text) { return text == QLatin1String(OwnVersion); }

    // Starts a check against the site; `finished` follows once, later. A check
    // that is still running is cancelled first and reports nothing.
    void start(const QString& siteAddress);
    // From start until `finished` has been emitted.
    bool isRunning() const { return m_running; }

signals:
    // `errorText` is the HTTP client's own text when the outcome is Failed.
    void finished(UpdateCheck::Outcome outcome, const QString& errorText);

private:
    void onReplyFinished();
    void onTimeout();
    void finish(Outcome outcome, const QString& errorText);
    void cancel();

    NetworkState* m_network;
    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    bool m_timedOut = false;
    bool m_running = false;
    // Tells a cancelled check's late word from the current one's.
    quint64 m_checks = 0;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
};
