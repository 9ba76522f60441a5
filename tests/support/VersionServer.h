#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on 127.0.0.1 that answers every request with one
// scripted response, or stays silent. It records the request lines and heads.
class VersionServer final : public QObject
{
public:
    // The whole response as sent; empty: read the request and never answer.
    QByteArray response;
    // Responses for the first requests, in order, before `response` serves the rest.
    QList<QByteArray> firstResponses;
    QList<QByteArray> requests;

    VersionServer() { connect(&m_server, &QTcpServer::newConnection, this, &VersionServer::onConnection); }
    [[nodiscard]] bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString siteAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    static QByteArray ok(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    static QByteArray redirect(const QString& location)
    {
        return "HTTP/1.1 302 Found\r\nLocation: " + location.toUtf8() +
               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    static QByteArray status(const QByteArray& statusLine, const QByteArray& body)
    {
        return "HTTP/1.1 " + statusLine +
               "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void onConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                m_pending[socket] += socket->readAll();
                if (!m_pending[socket].contains("\r\n\r\n"))
                    return;
                requests << m_pending.take(socket);
                const QByteArray answer = firstResponses.isEmpty() ? response : firstResponses.takeFirst();
                if (answer.isEmpty())
                    return;
                socket->write(answer);
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
