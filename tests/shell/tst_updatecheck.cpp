/*
 * Tests the update check against a local VersionServer and a FakeNetworkState. The server records
 * each request and answers with prepared bytes; the network state reports whether a connection
 * exists and counts how often it is asked. Each test builds a check over the network state, spies
 * on finished and calls start with the server's address. finished arrives later from the event
 * loop, carrying an outcome and an error text. The cases cover how the file address is built, how
 * the body decides, redirects, a missing connection, a silent server and a restarted check.
 */
#include "FakeNetworkState.h"
#include "VersionServer.h"

#include "shell/UpdateCheck.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using Outcome = UpdateCheck::Outcome;

class TestUpdateCheck final : public QObject
{
    Q_OBJECT

    static constexpr std::chrono::milliseconds ShortTimeout{300};

private slots:
    void theVersionFileLiesOnTheSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("address");
        // In each row the site is trimmed, extra trailing slashes are dropped, a folder in the
        // path is kept, a site without a scheme gets https, and the fixed version-file path is
        // appended.
        QTest::newRow("the default site") << QStringLiteral("https://www.kelmora.org")
                                          << QStringLiteral("https://www.kelmora.org/UpDate_Soft/kelmora.txt");
        QTest::newRow("trailing slashes") << QStringLiteral("https://www.kelmora.org//")
                                          << QStringLiteral("https://www.kelmora.org/UpDate_Soft/kelmora.txt");
        QTest::newRow("plain http and a port") << QStringLiteral(" http://127.0.0.1:8080 ")
                                               << QStringLiteral("http://127.0.0.1:8080/UpDate_Soft/kelmora.txt");
        QTest::newRow("a site in a folder") << QStringLiteral("https://example.org/kelmora/")
                                            << QStringLiteral("https://example.org/kelmora/UpDate_Soft/kelmora.txt");
        QTest::newRow("no scheme means https")
            << QStringLiteral("www.kelmora.org") << QStringLiteral("https://www.kelmora.org/UpDate_Soft/kelmora.txt");
    }
    void theVersionFileLiesOnTheSite()
    {
        QFETCH(QString, site);
        QFETCH(QString, address);
        QCOMPARE(UpdateCheck::fileAddress(site).toString(), address);
    }

    // The server's answer decides; only the exact text 4000 is this version.
    void theAnswerDecides_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("errorPart");
        // Only the exact bytes count as up to date; a trailing line break, CR LF or blank, any
        // other number and an empty body all count as a newer version.
        QTest::newRow("4000") << VersionServer::ok("4000") << Outcome::UpToDate << QString();
        QTest::newRow("4000 and a line break") << VersionServer::ok("4000\n") << Outcome::NewerVersion << QString();
        QTest::newRow("4000 and CR LF") << VersionServer::ok("4000\r\n") << Outcome::NewerVersion << QString();
        QTest::newRow("4000 and a blank") << VersionServer::ok("4000 ") << Outcome::NewerVersion << QString();
        QTest::newRow("4001") << VersionServer::ok("4001") << Outcome::NewerVersion << QString();
        QTest::newRow("3999") << VersionServer::ok("3999") << Outcome::NewerVersion << QString();
        QTest::newRow("an empty body") << VersionServer::ok("") << Outcome::NewerVersion << QString();
        // An HTTP error fails with the status's reason phrase in the error text, even when the
        // body holds the current number.
        QTest::newRow("404") << VersionServer::status("404 Not Found", "4000") << Outcome::Failed
                             << QStringLiteral("Not Found");
        QTest::newRow("500") << VersionServer::status("500 Internal Server Error", "") << Outcome::Failed
                             << QStringLiteral("Internal Server Error");
        // An empty response means the server never answers, so the check fails by its own timeout.
        QTest::newRow("no answer at all") << QByteArray() << Outcome::Failed << QStringLiteral("timed out");
    }
    void theAnswerDecides()
    {
        QFETCH(QByteArray, response);
        QFETCH(Outcome, outcome);
        QFETCH(QString, errorPart);

        VersionServer server;
        server.response = response;
        QVERIFY(server.listen());
        FakeNetworkState network;
        network.connected = true;
        UpdateCheck check(network);
        // 300 ms keeps the no-answer row quick.
        check.setTimeout(ShortTimeout);
        QSignalSpy finished(&check, &UpdateCheck::finished);

        check.start(server.siteAddress());
        // The request runs beside the event loop: nothing is known yet.
        QVERIFY(check.isRunning());
        QCOMPARE(finished.count(), 0);

        // The spy spins the event loop until finished arrives, for at most ten seconds.
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), outcome);
        const QString errorText = finished.at(0).at(1).toString();
        // No expected part means the error text must be empty, not merely lacking a phrase.
        if (errorPart.isEmpty())
            QCOMPARE(errorText, QString());
        else
            QVERIFY2(errorText.contains(errorPart), qPrintable(errorText));
        QVERIFY(!check.isRunning());
        // The network state is asked exactly once per check.
        QCOMPARE(network.asked, 1);

        QCOMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.first();
        // The request line and the Accept header are compared byte for byte, CR LF included.
        QVERIFY2(request.startsWith("GET /UpDate_Soft/kelmora.txt HTTP/1.1\r\n"), request.constData());
        QVERIFY2(request.contains("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
                 request.constData());
    }

    // A redirect is followed within the site and refused to another site,
    // whose answer would otherwise decide what the user is told.
    void redirectsStayOnTheSite()
    {
        VersionServer other;
        other.response = VersionServer::ok("4001");
        QVERIFY(other.listen());
        VersionServer site;
        QVERIFY(site.listen());
        // The first redirect uses the site's own absolute address and is followed; the second
        // points at localhost on the other server's port, another origin, so the check fails there
        // without asking it.
        site.firstResponses = {
            VersionServer::redirect(site.siteAddress() + QStringLiteral("/moved/kelmora.txt")),
            VersionServer::redirect(
                QStringLiteral("http://localhost:%1/UpDate_Soft/kelmora.txt").arg(QUrl(other.siteAddress()).port()))};
        FakeNetworkState network;
        network.connected = true;
        UpdateCheck check(network);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        check.start(site.siteAddress());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::Failed);
        // The site got two requests, the second for the moved path, and the other server got none.
        QCOMPARE(site.requests.size(), 2);
        QVERIFY(site.requests.at(1).startsWith("GET /moved/kelmora.txt "));
        QCOMPARE(other.requests.size(), 0);

        // Within the site, the moved file answers.
        site.requests.clear();
        site.firstResponses = {VersionServer::redirect(QStringLiteral("/moved/kelmora.txt"))};
        site.response = VersionServer::ok("4000");
        finished.clear();
        check.start(site.siteAddress());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::UpToDate);
        QCOMPARE(site.requests.size(), 2);
    }

    void withoutAConnectionNothingIsAsked()
    {
        VersionServer server;
        server.response = VersionServer::ok("4001");
        QVERIFY(server.listen());
        // connected is not set here, and the check must find no connection and send no request.
        FakeNetworkState network;
        UpdateCheck check(network);
        QSignalSpy finished(&check, &UpdateCheck::finished);

        check.start(server.siteAddress());
        // Even without a connection, the outcome is not emitted inside start but later from the
        // event loop.
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::NoConnection);
        QCOMPARE(network.asked, 1);
        QVERIFY(!check.isRunning());
    }

    void aSilentServerLeavesTheWindowResponsive()
    {
        VersionServer server;
        QVERIFY(server.listen());
        FakeNetworkState network;
        network.connected = true;
        UpdateCheck check(network);
        check.setTimeout(ShortTimeout);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        int ticks = 0;
        // A 10 ms timer counts event-loop turns while the server stays silent.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(10);

        check.start(server.siteAddress());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::Failed);
        // Events were handled while the server kept silent.
        QVERIFY(ticks > 0);
        // The request reached the server; only its answer never came.
        QCOMPARE(server.requests.size(), 1);
    }

    void aNewCheckReplacesARunningOne()
    {
        VersionServer silent;
        QVERIFY(silent.listen());
        VersionServer answering;
        answering.response = VersionServer::ok("4000");
        QVERIFY(answering.listen());
        FakeNetworkState network;
        network.connected = true;
        UpdateCheck check(network);
        // Thirty seconds is far longer than the wait, so only the second check can finish in time.
        check.setTimeout(std::chrono::seconds(30));
        QSignalSpy finished(&check, &UpdateCheck::finished);

        check.start(silent.siteAddress());
        // The second start replaces the first at once.
        check.start(answering.siteAddress());
        QVERIFY(finished.wait(10000));
        // A short extra wait would catch a late finished from the first check, which must never
        // come.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<Outcome>(), Outcome::UpToDate);
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
