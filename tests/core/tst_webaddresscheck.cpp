#include "core/WebAddressCheck.h"

#include <QTest>

class TestWebAddressCheck final : public QObject
{
    Q_OBJECT
private slots:
    void prefixes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("passes");
        QTest::newRow("http") << QStringLiteral("http://mail.ru") << true;
        QTest::newRow("Http") << QStringLiteral("Http://mail.ru") << true;
        QTest::newRow("HTTP") << QStringLiteral("HTTP://mail.ru") << true;
        QTest::newRow("https") << QStringLiteral("https://mail.ru") << true;
        QTest::newRow("Https") << QStringLiteral("Https://mail.ru") << true;
        QTest::newRow("HTTPS") << QStringLiteral("HTTPS://mail.ru") << true;
        // The prefix alone is enough: nothing has to follow the two slashes.
        QTest::newRow("the bare prefix") << QStringLiteral("http://") << true;
        // Only the three spellings above pass; these rows show that any other mix of cases fails.
        QTest::newRow("hTTp") << QStringLiteral("hTTp://mail.ru") << false;
        QTest::newRow("HTTPs") << QStringLiteral("HTTPs://mail.ru") << false;
        QTest::newRow("hTTPS") << QStringLiteral("hTTPS://mail.ru") << false;
        QTest::newRow("after other text") << QStringLiteral("see https://mail.ru") << false;
        QTest::newRow("after a blank") << QStringLiteral(" http://mail.ru") << false;
        QTest::newRow("one slash") << QStringLiteral("http:/mail.ru") << false;
        QTest::newRow("no scheme") << QStringLiteral("mail.ru") << false;
        QTest::newRow("another scheme") << QStringLiteral("ftp://mail.ru") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void prefixes()
    {
        QFETCH(QString, address);
        QFETCH(bool, passes);
        QCOMPARE(WebAddressCheck::passes(address), passes);
    }
};

QTEST_GUILESS_MAIN(TestWebAddressCheck)
#include "tst_webaddresscheck.moc"
