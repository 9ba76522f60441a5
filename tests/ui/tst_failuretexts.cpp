/*
 * Checks that a failure reaches the user led by a sentence in the interface language. One
 * data-driven test throws each kind of exception. For every catalogue language, it compares
 * FailureTexts::unforeseen with the lead sentence, a CRLF and the exception's own text. A second
 * test starts the whole program and holds the database in an exclusive transaction from another
 * connection while a button press tries to write. It then expects an error box with the localised
 * lead, the engine's "database is locked", and an empty Gruppa. cleanup destroys the window before
 * its folder after each test.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/FailureMessages.h"
#include "core/MessageCatalogue.h"
#include "core/PasswordGenerator.h"
#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/ProgramPassword.h"
#include "ui/FailureTexts.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Thrower = std::function<void()>;

// Catalogue number of the lead sentence that the disk rows below expect in place of
// FailureMessages::DatabaseError.
constexpr int DiskRefusedWrite = 357;

} // namespace

// Lets QTest data columns hold the std::function that throws.
Q_DECLARE_METATYPE(Thrower)

class TestFailureTexts final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;

    // Looks up a named child of the main window; a missing name stops the run.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    qint64 groupCount()
    {
        Statement count = m_home->database().prepare(QStringLiteral("SELECT count(*) FROM Gruppa"));
        // Gives -1 when the count query returns no row, a value no real count can equal.
        return count.next() ? count.integerAt(0) : -1;
    }

private slots:
    void cleanup()
    {
        // The window goes before the folder, because it was built on the folder's context.
        m_home.reset();
        m_folder.reset();
    }

    // Whatever failed, the box begins with a sentence in the interface
    // language, and the system's own text follows whole as the detail.
    void anUnforeseenFailureIsLedInTheInterfaceLanguage_data()
    {
        QTest::addColumn<Thrower>("fail");
        QTest::addColumn<QString>("own");
        QTest::addColumn<int>("lead");
        // Builds a thrower for a DatabaseError; the kind defaults to Engine, and Disk switches the
        // expected lead to DiskRefusedWrite.
        const auto database = [](const char* text, DatabaseError::Kind kind = DatabaseError::Kind::Engine) {
            return Thrower([=] { throw DatabaseError(QString::fromUtf8(text), kind); });
        };
        QTest::newRow("database is locked")
            << database("database is locked") << QStringLiteral("database is locked") << FailureMessages::DatabaseError;
        QTest::newRow("database not open")
            << database("The database is not open.") << QStringLiteral("The database is not open.")
            << FailureMessages::DatabaseError;
        QTest::newRow("no transaction") << database("No transaction to commit.")
                                        << QStringLiteral("No transaction to commit.")
                                        << FailureMessages::DatabaseError;
        QTest::newRow("disk full") << database("database or disk is full", DatabaseError::Kind::Disk)
                                   << QStringLiteral("database or disk is full") << DiskRefusedWrite;
        // The expected detail is the path, then ": ", then the reason.
        QTest::newRow("side file not written")
            << Thrower([] { throw ProtectionFileError(QStringLiteral("/p/side"), QStringLiteral("No space left")); })
            << QStringLiteral("/p/side: No space left") << DiskRefusedWrite;
        QTest::newRow("random source") << Thrower([] {
            throw PasswordGenerator::RandomSourceError(QStringLiteral("no entropy"));
        }) << QStringLiteral("no entropy")
                                       << FailureMessages::RandomSourceFailed;
        // A std::runtime_error gets the general lead sentence.
        QTest::newRow("anything else") << Thrower([] { throw std::runtime_error("bad things"); })
                                       << QStringLiteral("bad things") << FailureMessages::UnforeseenError;
    }
    void anUnforeseenFailureIsLedInTheInterfaceLanguage()
    {
        QFETCH(Thrower, fail);
        QFETCH(QString, own);
        QFETCH(int, lead);
        // Every catalogue language must have the lead sentence, and the result must be that
        // sentence, CRLF, then the exception's text unchanged.
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            const QString sentence = message(language, lead);
            QVERIFY(!sentence.isEmpty());
            try {
                fail();
                // Guards against a thrower that returns normally; a thrown exception skips it and
                // lands in the catch.
                QFAIL("nothing was thrown");
            } catch (const std::exception& error) {
                QCOMPARE(FailureTexts::unforeseen(language, error), sentence + QStringLiteral("\r\n") + own);
            }
        }
    }

    // Another program holds the database: the change waits, is refused by the
    // engine, and the user reads so in the interface language first.
    void aLockedDatabaseIsToldInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("German") << 2;
        QTest::newRow("Kazakh") << 7;
    }
    void aLockedDatabaseIsToldInTheInterfaceLanguage()
    {
        QFETCH(int, language);
        // The language index is written to the settings before the window starts.
        QVERIFY(startProgram(m_folder, m_home, language));
        w<QAction>("N5")->trigger();
        QTest::keyClicks(w<QLineEdit>("sEdit1"), "games");
        w<QListWidget>("sListView1")->setCurrentRow(2);
        {
            // A second connection on the same file; leaving the block closes it.
            Database holder;
            holder.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
            // The exclusive transaction locks the database for other connections, so the write
            // started by the click meets "database is locked".
            holder.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            w<QToolButton>("sSpeedButton13")->click();
            // The click has returned before this runs, so the lock is held for the whole attempt.
            holder.exec(QStringLiteral("ROLLBACK"));
        }

        QVERIFY(!m_folder->dialogs.shown.isEmpty());
        const FakeDialogs::Shown box = m_folder->dialogs.shown.last();
        QCOMPARE(box.kind, Dialogs::Kind::Error);
        const QString lead = message(language, FailureMessages::DatabaseError) + QStringLiteral("\r\n");
        // The lead and its CRLF must come first; the engine's words must appear somewhere in the
        // detail after them.
        QVERIFY2(box.text.startsWith(lead), qPrintable(box.text));
        QVERIFY2(box.text.mid(lead.size()).contains(QStringLiteral("database is locked")), qPrintable(box.text));
        // Gruppa stays empty, so the refused attempt stored nothing.
        QCOMPARE(groupCount(), 0);
    }
};

QTEST_MAIN(TestFailureTexts)
#include "tst_failuretexts.moc"
