/*
 * Tests the weak-password list: the per-code-unit shift that Decrypt_baza_pass applies, load,
 * which reads a stored list into passwords matched without regard to case, and check, which gives
 * a Verdict for one password against the file pathIn names. The helpers build list files by hand,
 * shifting each code unit down by five and writing UTF-8 or UTF-16 with a byte order mark, or
 * Windows-1251 bytes. Each row of the data-driven test then says how that encoding must read back.
 * Failures are tested for a missing file and for a folder at the list's path.
 */
#include "core/WeakPasswordList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace WeakPasswordList;

namespace {

// The stored form of a list, made here without the program's encoder: every
// line followed by CR LF, every code unit shifted down by five.
QString stored(const QStringList& lines)
{
    // Line breaks are added before the shift, so they are stored shifted too: CR (13) becomes 8
    // and LF (10) becomes 5.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    for (QChar& c : text)
        c = QChar(static_cast<char16_t>(c.unicode() - 5));
    return text;
}

QByteArray utf8WithBom(const QString& text)
{
    // The three bytes are the UTF-8 byte order mark, placed before the text's own UTF-8 bytes.
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QByteArray utf16WithBom(const QString& text, bool bigEndian)
{
    // Each code unit becomes two bytes after the byte order mark, high byte first for big-endian;
    // U+0440, for example, is 04 40 in big-endian and 40 04 in little-endian.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const auto high = char(c.unicode() >> 8);
        const auto low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Windows-1251 for ASCII and the Cyrillic letters А-я, all these fixtures use.
QByteArray cp1251(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII maps to itself, and А to я (U+0410 to U+044F) form one run from 0xC0, so А becomes
        // 0xC0 and я becomes 0xFF. Any other code unit stops the run through qFatal; the Sample
        // lines shifted down by five stay inside these ranges.
        if (u < 0x80)
            bytes += char(u);
        else if (u >= 0x0410 && u <= 0x044F)
            bytes += char(0xC0 + (u - 0x0410));
        else
            qFatal("no Windows-1251 fixture for U+%04X", unsigned(u));
    }
    return bytes;
}

// The list that every file-based row stores: a lower-case Latin line, a Cyrillic line and a
// mixed-case line with digits.
const QStringList Sample = {QStringLiteral("qwerty"), QStringLiteral("пароль"), QStringLiteral("Abc123")};

enum class Expect { NotWeak, Weak, Failure };

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestWeakList final : public QObject
{
    Q_OBJECT

private slots:
    void theShiftWrapsAndUndoes()
    {
        // The amount is added to each code unit, so "abc" shifted by 5 gives "fgh".
        QCOMPARE(Decrypt_baza_pass(QStringLiteral("abc"), 5), QStringLiteral("fgh"));
        // 0xFFFE + 5 is 0x10003, which wraps in 16 bits to 3.
        const QString wrapped = Decrypt_baza_pass(QString(QChar(0xFFFE)), 5);
        QCOMPARE(wrapped.at(0).unicode(), char16_t(3));
        // char16_t(-5) is 0xFFFB, and adding it wraps back by five, so the second shift undoes the
        // first.
        QCOMPARE(Decrypt_baza_pass(Decrypt_baza_pass(QStringLiteral("Пароль"), 5), char16_t(-5)),
                 QStringLiteral("Пароль"));
    }

    void anEncodedListHoldsNoPlainLineBreaksAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Pass.bd"));
        // encode's output must hold no CR or LF, which means the line breaks are encoded as well;
        // the text is then written as UTF-8 with a byte order mark and loaded back.
        const QString stored = encode({QStringLiteral("qwerty"), QStringLiteral("пароль"), QStringLiteral("Abc123")});
        QVERIFY(!stored.contains(QLatin1Char('\n')) && !stored.contains(QLatin1Char('\r')));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF" + stored.toUtf8());
        file.close();

        const Loaded loaded = load(path);
        QVERIFY(loaded.error.isEmpty());
        // Matches ignore case for Latin and Cyrillic but need the whole line, so "qwert" and the
        // empty string are not found.
        QVERIFY(contains(loaded.passwords, QStringLiteral("QWERTY")));
        QVERIFY(contains(loaded.passwords, QStringLiteral("ПАРОЛЬ")));
        QVERIFY(contains(loaded.passwords, QStringLiteral("abc123")));
        QVERIFY(!contains(loaded.passwords, QStringLiteral("qwert")));
        QVERIFY(!contains(loaded.passwords, QString()));
    }

    void theDeliveredListKnowsCommonPasswords()
    {
        // The list shipped in the program directory the build defines must load without error,
        // hold more than 3000 passwords including the common ones below, and not hold a long
        // random one.
        const Loaded loaded = load(QStringLiteral(KELMORA_PROGRAM_DIR "/Pass.bd"));
        QVERIFY(loaded.error.isEmpty());
        QVERIFY(loaded.passwords.size() > 3000);
        for (const char* weak : {"123456", "password", "qwerty", "letmein"})
            QVERIFY2(contains(loaded.passwords, QLatin1String(weak)), weak);
        QVERIFY(!contains(loaded.passwords, QStringLiteral("Tz8!kq#Lw2vR")));
    }

    void theCheckReadsTheListFile_data()
    {
        QTest::addColumn<QByteArray>("file"); // the list file's bytes
        QTest::addColumn<QString>("password");
        QTest::addColumn<Expect>("expected");

        const QByteArray utf8 = utf8WithBom(stored(Sample));
        QTest::newRow("Latin in capitals") << utf8 << QStringLiteral("QWERTY") << Expect::Weak;
        QTest::newRow("Cyrillic in capitals") << utf8 << QStringLiteral("ПАРОЛЬ") << Expect::Weak;
        QTest::newRow("Cyrillic in mixed case") << utf8 << QStringLiteral("пАрОлЬ") << Expect::Weak;
        QTest::newRow("line in mixed case") << utf8 << QStringLiteral("aBC123") << Expect::Weak;
        QTest::newRow("exact") << utf8 << QStringLiteral("Abc123") << Expect::Weak;
        QTest::newRow("a prefix") << utf8 << QStringLiteral("qwert") << Expect::NotWeak;
        QTest::newRow("longer") << utf8 << QStringLiteral("qwerty1") << Expect::NotWeak;
        QTest::newRow("blank") << utf8 << QString() << Expect::NotWeak;
        // An empty file, and a UTF-8 file holding only its byte order mark, both give a list where
        // nothing is weak rather than a failure.
        QTest::newRow("empty list") << QByteArray() << QStringLiteral("qwerty") << Expect::NotWeak;
        QTest::newRow("empty list, blank") << QByteArray() << QString() << Expect::NotWeak;
        QTest::newRow("empty UTF-8 list") << utf8WithBom({}) << QStringLiteral("qwerty") << Expect::NotWeak;
        // Unshifted text reads back as different passwords, so "qwerty" is not found in it.
        QTest::newRow("unshifted list") << QByteArray("qwerty\r\nAbc123\r\n") << QStringLiteral("qwerty")
                                        << Expect::NotWeak;
        QTest::newRow("UTF-16 LE") << utf16WithBom(stored(Sample), false) << QStringLiteral("ПАРОЛЬ") << Expect::Weak;
        QTest::newRow("UTF-16 BE") << utf16WithBom(stored(Sample), true) << QStringLiteral("QWERTY") << Expect::Weak;
        QTest::newRow("UTF-16, not listed")
            << utf16WithBom(stored(Sample), false) << QStringLiteral("парол") << Expect::NotWeak;
        // These bytes carry no byte order mark, yet the rows expect the Cyrillic and Latin lines
        // to read back as in the other encodings.
        QTest::newRow("Windows-1251 Cyrillic") << cp1251(stored(Sample)) << QStringLiteral("ПАРОЛЬ") << Expect::Weak;
        QTest::newRow("Windows-1251 Latin") << cp1251(stored(Sample)) << QStringLiteral("abc123") << Expect::Weak;
        QTest::newRow("Windows-1251, not listed")
            << cp1251(stored(Sample)) << QStringLiteral("пароли") << Expect::NotWeak;
    }

    void theCheckReadsTheListFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, password);
        QFETCH(Expect, expected);
        QTemporaryDir dir;
        // pathIn must name Pass.bd inside the given folder; the compare pins this down before the
        // file is written there.
        const QString path = pathIn(dir.path());
        QCOMPARE(path, dir.filePath(QStringLiteral("Pass.bd")));
        QFile list(path);
        QVERIFY(list.open(QIODevice::WriteOnly));
        QCOMPARE(list.write(file), file.size());
        list.close();

        // Every row expects check to succeed, and the failure message shows its error text.
        const Verdict verdict = check(path, password);
        QVERIFY2(!verdict.failed(), qPrintable(verdict.error()));
        // Once failed() is false, a row is judged on isWeak alone.
        QCOMPARE(verdict.isWeak() ? Expect::Weak : Expect::NotWeak, expected);
    }

    void aListThatCannotBeReadIsAFailureNamingIt_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("missing") << false;
        QTest::newRow("a folder named Pass.bd") << true;
    }

    void aListThatCannotBeReadIsAFailureNamingIt()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString path = pathIn(dir.path());
        // With folder set, a folder takes the list's name, so the path exists but is not a
        // readable file.
        if (folder)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Pass.bd")));

        const Verdict verdict = check(path, QStringLiteral("qwerty"));
        QVERIFY(verdict.failed());
        QVERIFY(!verdict.isWeak());
        // The error starts with the path and ": ", and the size check below needs at least one
        // character of reason after them.
        QVERIFY2(verdict.error().startsWith(path + QStringLiteral(": ")), qPrintable(verdict.error()));
        QVERIFY(verdict.error().size() > path.size() + 2); // the system's reason follows
    }

    // load reports a missing file through its error field rather than through a Verdict.
    void aMissingListReportsTheError() { QVERIFY(!load(QStringLiteral("/no/such/Pass.bd")).error.isEmpty()); }
};

QTEST_GUILESS_MAIN(TestWeakList)
#include "tst_weaklist.moc"
