/*
 * Tests that starting THome against a database it cannot open shows one error dialog in the chosen
 * interface language and leaves the database file untouched. Each case builds a ProgramFolder with
 * a real database, then damages the file or its settings and records the file's SHA-256. THome is
 * constructed from folder.context() and shown, and the dialogs captured in folder.dialogs and the
 * connection state are checked. After THome is gone, the hash is taken again and must match.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/FileMessages.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Hashes the whole file with SHA-256. An unopenable file gives an empty array, which never equals
// a real 32-byte hash.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// A Kelmora.ABS the key does not open gets one clear box in the interface
// language naming the file, and the file stays exactly as it was.
class TestUnreadableDatabase final : public QObject
{
    Q_OBJECT

private slots:
    void theBoxNamesTheFileAndTheFileIsKept_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("language");
        QTest::newRow("wrong password, Russian") << QStringLiteral("password") << 0;
        QTest::newRow("wrong password, English") << QStringLiteral("password") << 1;
        QTest::newRow("empty file") << QStringLiteral("empty") << 0;
        QTest::newRow("first half of a real file") << QStringLiteral("half") << 2;
        QTest::newRow("not a database") << QStringLiteral("garbage") << 6;
    }
    void theBoxNamesTheFileAndTheFileIsKept()
    {
        QFETCH(QString, damage);
        QFETCH(int, language);
        ProgramFolder folder;
        folder.makeDatabase();
        // The inserted row means the file holds table content before it is damaged, so the "half"
        // and "garbage" cases cut or overwrite a database with data in it.
        folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('A', 1)"));
        Settings settings(folder.path());
        QVERIFY(settings.setValue(Keys::Language, language).ok());
        {
            QFile file(folder.databasePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray bytes = file.readAll();
            // The "password" case keeps the bytes as they are and stores a different password in
            // the settings instead; the file is still flushed and re-dated like the others.
            if (damage == QLatin1String("password"))
                QVERIFY(settings.setValue(Keys::DatabasePassword, QStringLiteral("notTheRightPassword12345")).ok());
            else if (damage == QLatin1String("empty"))
                QVERIFY(file.resize(0));
            else if (damage == QLatin1String("half"))
                QVERIFY(file.resize(bytes.size() / 2));
            else if (file.seek(0))
                file.write(QByteArray(bytes.size(), '\x5a'));
            file.flush();
            // Moving the modification time an hour back means any write by THome would give a
            // newer time, so the check after THome closes catches a rewrite even when the
            // rewritten bytes are identical.
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        // Taken after the QFile above has gone out of scope, so the damaged bytes are flushed and
        // the file is closed.
        const QByteArray before = fileHash(folder.databasePath());
        const QDateTime modified = QFileInfo(folder.databasePath()).lastModified();

        {
            // THome lives in its own scope, so it is destroyed before the file is hashed and dated
            // again.
            THome home(folder.context());
            home.show();
            QCOMPARE(folder.dialogs.shown.size(), 1);
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Error);
            // The expected text is message 339 of the chosen language, with the database path in
            // native separators filling its placeholder.
            QCOMPARE(folder.dialogs.shown[0].text,
                     message(language, 339).arg(QDir::toNativeSeparators(folder.databasePath())));
            QVERIFY(!home.connection().isConnected());
            home.close();
        }
        QCOMPARE(fileHash(folder.databasePath()), before);
        QCOMPARE(QFileInfo(folder.databasePath()).lastModified(), modified);
    }

    // An empty "Baza_Password=" line opens nothing: the box says that the
    // setting is empty, naming the settings file and the key, and the
    // database file is left as it was.
    void anEmptyDatabasePasswordIsSaidSo_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << QByteArray("Baza_Password=") << 0;
        QTest::newRow("English, blanks after the sign") << QByteArray("baza_password =   ") << 1;
        QTest::newRow("Azerbaijani") << QByteArray("Baza_Password=") << 5;
    }
    void anEmptyDatabasePasswordIsSaidSo()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, language);
        ProgramFolder folder;
        folder.makeDatabase();
        {
            QFile ini(folder.file(QStringLiteral("Parameters.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // Writes a fresh settings file with CRLF line ends, the section header, the language
            // and the password line under test.
            ini.write("[Nastroika]\r\nLanguage=" + QByteArray::number(language) + "\r\n" + line + "\r\n");
        }
        const QByteArray before = fileHash(folder.databasePath());
        {
            THome home(folder.context());
            home.show();
            // Comparing against a one-element list fails on any extra dialog. The key is always
            // expected as "Baza_Password", even for the row that writes "baza_password =   ".
            QCOMPARE(folder.dialogs.texts(),
                     QStringList{message(language, FileMessages::EmptyDatabasePassword)
                                     .arg(QDir::toNativeSeparators(folder.file(QStringLiteral("Parameters.ini"))),
                                          QStringLiteral("Baza_Password"))});
            QCOMPARE(folder.dialogs.shown[0].kind, Dialogs::Kind::Error);
            QVERIFY(!home.connection().isConnected());
            home.close();
        }
        QCOMPARE(fileHash(folder.databasePath()), before);
    }
};

QTEST_MAIN(TestUnreadableDatabase)
#include "tst_unreadabledatabase.moc"
