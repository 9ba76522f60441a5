/*
 * Checks the weak-password list. It tests the character shift applied to its stored text, and that
 * an encoded list written to a file after a UTF-8 byte order mark loads back and matches words
 * whatever their letter case. It also checks that the list shipped in the program folder holds
 * thousands of common passwords, and that a missing file yields an error text instead of a list.
 */
#include "passbook/WeakPasswordList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace WeakPasswordList;

class TestWeakList final : public QObject
{
    Q_OBJECT

private slots:
    void theShiftWrapsAndUndoes()
    {
        QCOMPARE(Decrypt_baza_pass(QStringLiteral("abc"), 5), QStringLiteral("fgh"));
        // Each UTF-16 unit is shifted modulo 65536: 0xFFFE is 65534, plus 5 gives 65539, which
        // wraps to 3.
        const QString wrapped = Decrypt_baza_pass(QString(QChar(0xFFFE)), 5);
        QCOMPARE(wrapped.at(0).unicode(), char16_t(3));
        // Casting -5 to char16_t gives 65531, so shifting by it after shifting by 5 adds 65536 in
        // total and restores each unit.
        QCOMPARE(Decrypt_baza_pass(Decrypt_baza_pass(QStringLiteral("Пароль"), 5), char16_t(-5)),
                 QStringLiteral("Пароль"));
    }

    void anEncodedListHoldsNoPlainLineBreaksAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Pass.bd"));
        const QString stored = encode({QStringLiteral("qwerty"), QStringLiteral("пароль"), QStringLiteral("Abc123")});
        // The encoded text keeps no raw CR or LF, so the whole list can sit in the file as one
        // line.
        QVERIFY(!stored.contains(QLatin1Char('\n')) && !stored.contains(QLatin1Char('\r')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file starts with the UTF-8 byte order mark, which load has to skip before decoding.
        file.write("\xEF\xBB\xBF" + stored.toUtf8());
        file.close();

        const Loaded loaded = load(path);
        QVERIFY(loaded.error.isEmpty());
        QVERIFY(contains(loaded.passwords, QStringLiteral("QWERTY")));
        QVERIFY(contains(loaded.passwords, QStringLiteral("ПАРОЛЬ")));
        QVERIFY(contains(loaded.passwords, QStringLiteral("abc123")));
        // Neither a prefix of a listed word nor the empty string may match.
        QVERIFY(!contains(loaded.passwords, QStringLiteral("qwert")));
        QVERIFY(!contains(loaded.passwords, QString()));
    }

    void theDeliveredListKnowsCommonPasswords()
    {
        // KELMORA_PROGRAM_DIR is a string macro naming the folder that holds the shipped list.
        const Loaded loaded = load(QStringLiteral(KELMORA_PROGRAM_DIR "/Pass.bd"));
        QVERIFY(loaded.error.isEmpty());
        QVERIFY(loaded.passwords.size() > 3000);
        for (const char* weak : {"123456", "password", "qwerty", "letmein"})
            QVERIFY2(contains(loaded.passwords, QLatin1String(weak)), weak);
        QVERIFY(!contains(loaded.passwords, QStringLiteral("Tz8!kq#Lw2vR")));
    }

    void aMissingListReportsTheError() { QVERIFY(!load(QStringLiteral("/no/such/Pass.bd")).error.isEmpty()); }
};

QTEST_GUILESS_MAIN(TestWeakList)
#include "tst_weaklist.moc"
