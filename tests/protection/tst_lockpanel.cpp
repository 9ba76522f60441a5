// The lock panel of a start with a program password, and the prompt window
// that asks for it before the hidden window comes back.

#include "BookProbe.h"
#include "TestSupport.h"
#include "ui/LanguageApplier.h"
#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/SettingsKeys.h"
#include "core/LogScrambler.h"
#include "protection/PasswordPromptWindow.h"
#include "storage/ProgramPassword.h"
#include "storage/BlockStore.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// One password mixing non-ASCII letters, a space and a symbol.
const QString Password = QStringLiteral("Пароль 7!");

// One entry, then the program password set as the password page sets it.
void protect(const ProgramFolder& folder, const std::optional<QString>& hint)
{
    // One group with one account in it, so after unlocking the record counter shows one entry.
    folder.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('Почта', 0);"
                              "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'account one')"));
    DatabaseConnection connection;
    // The connection opens with databasePassword(), the key the fresh folder's database has before
    // any program password is set.
    connection.bind(folder.databasePath(), databasePassword());
    ProgramPassword password(connection, folder.file(QLatin1String(PasswordSideFile::FileName)), databasePassword(),
                             KdfParams::minimal());
    // start() must report Open before set() can change the password; any other state stops the
    // whole run, because the fixture would be unusable.
    if (password.start() != ProgramPassword::Start::Open)
        qFatal("the fresh folder is locked");
    password.set(Password, hint);
}

QStringList savedLogLines(const ProgramFolder& folder)
{
    // The log file for the day the fixture clock shows.
    QFile file(folder.file(QStringLiteral("LOGS/5_3_2024.psg")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The key is the one the program's log uses; a missing or undecodable file gives an empty
    // list, which fails the size check in thePromptEndsTheProgram.
    const auto text = LogScrambler::decodeLogFile(QString::fromLatin1(file.readAll()), QStringLiteral("Kelmorlog"));
    return text ? text->split(QStringLiteral("\r\n")) : QStringList{};
}

QAction* menuItem(QWidget* home, const char* name)
{
    return childNamed<QAction>(home, name);
}

QStringList eventsOf(const THome& home)
{
    // Reads the events held in the window's in-memory log through BookProbe, so nothing has to be
    // saved first.
    return BookProbe::events(home.eventLog());
}

// The prompt window now open, if any.
PasswordPromptWindow* openPrompt()
{
    // Only a visible prompt counts, so a prompt that is closed but not yet deleted reads as none.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* prompt = qobject_cast<PasswordPromptWindow*>(window); prompt && prompt->isVisible())
            return prompt;
    }
    return nullptr;
}

// A running program with a password whose window was hidden, and the prompt
// that asks for the password before it comes back.
bool askOnHiddenWindow(std::unique_ptr<ProgramFolder>& folder, std::unique_ptr<THome>& home,
                       PasswordPromptWindow*& prompt)
{
    if (!startProgram(folder, home))
        return false;
    // The password is set on the running program and the window is hidden, so askPasswordToRestore
    // must open the prompt instead of showing the window.
    home->programPassword().set(Password, std::nullopt);
    home->hide();
    home->askPasswordToRestore();
    prompt = openPrompt();
    return prompt != nullptr;
}

void tickOut(QObject* owner, const char* timerName, int ticks)
{
    // Invoking timeout directly runs one countdown step per call, without waiting for real time to
    // pass.
    auto* timer = childNamed<QTimer>(owner, timerName);
    for (int i = 0; i < ticks; ++i)
        QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

class TestLockPanel final : public QObject
{
    Q_OBJECT
private slots:
    void theRightPasswordUnlocksTheWindowAndTheDatabase()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        // The third argument selects the language of the expected messages (std::nullopt gives the
        // language-0 texts the comparisons use); the fourth prepares the folder before the program
        // starts.
        QVERIFY(startProgram(folder, home, std::nullopt, [](const ProgramFolder& f) { protect(f, std::nullopt); }));
        auto* panel = childNamed<QWidget>(home.get(), "BLOCK");
        auto* field = childNamed<QLineEdit>(home.get(), "sEdit55");
        QVERIFY(panel->isVisible());
        // The countdown starts at 30 seconds.
        QCOMPARE(childNamed<QLabel>(home.get(), "sLabel39")->text(), QStringLiteral("30"));
        // While locked there is no connection, and the database file no longer opens with
        // databasePassword().
        QVERIFY(!home->connection().isConnected());
        QVERIFY(!opensWithDatabasePassword(folder->databasePath()));

        // A wrong password: the box, the event without the typed text, time runs on.
        field->setFocus();
        typeText(field, QStringLiteral("wrong one"));
        QTest::keyClick(field, Qt::Key_Return);
        // A wrong password shows exactly one box and logs one event; the typed text stays in the
        // field and never reaches the log.
        QCOMPARE(folder->dialogs.texts(), QStringList{message(0, 192)});
        QCOMPARE(eventsOf(*home).last(), message(0, 276));
        QVERIFY(!eventsOf(*home).join(QString()).contains(QStringLiteral("wrong one")));
        // The countdown keeps running after a wrong try.
        QVERIFY(childNamed<QTimer>(home.get(), "OTSCHET_PASS")->isActive());
        QCOMPARE(field->text(), QStringLiteral("wrong one"));
        QVERIFY(panel->isVisible());

        // Esc submits as Enter does.
        field->clear();
        typeText(field, Password);
        // Esc submits the password like Enter, instead of clearing or cancelling.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        // Unlocking stops the countdown, so it cannot end the program afterwards.
        QVERIFY(!childNamed<QTimer>(home.get(), "OTSCHET_PASS")->isActive());
        QCOMPARE(eventsOf(*home).last(), message(0, 277));
        QVERIFY(home->connection().isConnected());
        // The connection now uses a raw key, the one derived from the program password, which is
        // how the archive test below opens a copy.
        QVERIFY(home->connection().usesRawKey());
        // After unlocking, these menu items are enabled and the caption buttons are visible.
        for (const char* item : {"R1", "N9", "N10", "N11", "N12"})
            QVERIFY(menuItem(home.get(), item)->isEnabled());
        for (const char* button : {"Close_but", "Max_but", "MIn_but"})
            QVERIFY(childNamed<QToolButton>(home.get(), button)->isVisible());
        // Unlocking leaves NASTROIKA_GLAV on sTabSheet10.
        QCOMPARE(childNamed<QTabWidget>(home.get(), "NASTROIKA_GLAV")->currentWidget()->objectName(),
                 QStringLiteral("sTabSheet10"));
        QCOMPARE(childNamed<QLabel>(home.get(), "sPanel29")->text(), QStringLiteral("ВСЕГО: 1  записей"));
        // Still only the one box from the wrong try; the right password adds none.
        QCOMPARE(folder->dialogs.shown.size(), 1);
    }

    void anEmptyFieldIsAWrongPassword()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home, 1, [](const ProgramFolder& f) { protect(f, std::nullopt); }));
        // Enter on an empty field counts as a wrong password, and the box and event use the
        // language-1 texts.
        QTest::keyClick(childNamed<QLineEdit>(home.get(), "sEdit55"), Qt::Key_Enter);
        QCOMPARE(folder->dialogs.texts(), QStringList{message(1, 192)});
        QCOMPARE(eventsOf(*home).last(), message(1, 276));
        QVERIFY(!home->connection().isConnected());
    }

    void f1UnmasksAndF12EndsTheProgram()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home, std::nullopt, [](const ProgramFolder& f) { protect(f, std::nullopt); }));
        auto* field = childNamed<QLineEdit>(home.get(), "sEdit55");
        typeText(field, QStringLiteral("ab"));
        // F1 switches the field to plain echo, and it stays that way while typing continues.
        QTest::keyClick(field, Qt::Key_F1);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        typeText(field, QStringLiteral("c"));
        QCOMPARE(field->echoMode(), QLineEdit::Normal);

        // F12 ends the program: the window goes away during event processing, hence QTRY_VERIFY,
        // the countdown stops, and the log gets the ending event but not the unlock event.
        QTest::keyClick(field, Qt::Key_F12);
        QTRY_VERIFY(!home->isVisible());
        QVERIFY(!childNamed<QTimer>(home.get(), "OTSCHET_PASS")->isActive());
        const QStringList events = eventsOf(*home);
        QVERIFY(events.contains(message(0, 278)));
        QVERIFY(!events.contains(message(0, 277)));
    }

    void theCountdownRunsOutAndEndsTheProgram()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home, std::nullopt, [](const ProgramFolder& f) { protect(f, std::nullopt); }));
        // One tick takes the label from 30 to 29, and 28 more reach 1 with the window still shown;
        // the thirtieth tick ends the program.
        tickOut(home.get(), "OTSCHET_PASS", 1);
        QCOMPARE(childNamed<QLabel>(home.get(), "sLabel39")->text(), QStringLiteral("29"));
        QVERIFY(home->isVisible());
        tickOut(home.get(), "OTSCHET_PASS", 28);
        QCOMPARE(childNamed<QLabel>(home.get(), "sLabel39")->text(), QStringLiteral("1"));
        QVERIFY(home->isVisible());
        tickOut(home.get(), "OTSCHET_PASS", 1);
        QTRY_VERIFY(!home->isVisible());
        QVERIFY(eventsOf(*home).contains(message(0, 275)));
        // The normal close saved the log.
        QVERIFY(QFile::exists(folder->file(QStringLiteral("LOGS/5_3_2024.psg"))));
    }

    void theHintButtonShowsTheHintOrSaysThereIsNone_data()
    {
        QTest::addColumn<std::optional<QString>>("hint");
        QTest::addColumn<QString>("shown");
        // With a hint, message 212 is followed by the hint exactly as stored, quotes included;
        // without one, message 213 is shown alone.
        QTest::newRow("a hint") << std::optional<QString>(QStringLiteral("кошка \"Мурка\""))
                                << message(0, 212) + QStringLiteral("кошка \"Мурка\"");
        QTest::newRow("no hint") << std::optional<QString>() << message(0, 213);
    }
    void theHintButtonShowsTheHintOrSaysThereIsNone()
    {
        QFETCH(std::optional<QString>, hint);
        QFETCH(QString, shown);
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home, std::nullopt, [&](const ProgramFolder& f) { protect(f, hint); }));
        // The hint label stays empty until the button is pressed.
        QCOMPARE(childNamed<QLabel>(home.get(), "sLabel43")->text(), QString());
        QTest::mouseClick(childNamed<QToolButton>(home.get(), "sSpeedButton2"), Qt::LeftButton);
        QCOMPARE(childNamed<QLabel>(home.get(), "sLabel43")->text(), shown);
    }

    void aPasswordOfTheOlderProgramIsConvertedAtUnlock()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home, std::nullopt, [](const ProgramFolder& f) {
            // A BLOCK row holding a plain-text password and hint, as the older program stored
            // them, is enough to bring up the lock panel.
            f.sql(QStringLiteral("INSERT INTO BLOCK (BLOCK_PASS, PODSKAZ) VALUES ('plain', 'old hint')"));
        }));
        QVERIFY(childNamed<QWidget>(home.get(), "BLOCK")->isVisible());
        QTest::mouseClick(childNamed<QToolButton>(home.get(), "sSpeedButton2"), Qt::LeftButton);
        QCOMPARE(childNamed<QLabel>(home.get(), "sLabel43")->text(), message(0, 212) + QStringLiteral("old hint"));
        auto* field = childNamed<QLineEdit>(home.get(), "sEdit55");
        typeText(field, QStringLiteral("plain"));
        QTest::keyClick(field, Qt::Key_Return);
        // Unlocking with the plain password converts it silently: no box appears, the side file is
        // written, the database no longer opens with databasePassword(), and BLOCK now holds a
        // verifier.
        QVERIFY(!childNamed<QWidget>(home.get(), "BLOCK")->isVisible());
        QVERIFY(folder->dialogs.shown.isEmpty());
        QVERIFY(home->connection().usesRawKey());
        QVERIFY(QFile::exists(folder->file(QLatin1String(PasswordSideFile::FileName))));
        QVERIFY(!opensWithDatabasePassword(folder->databasePath()));
        QVERIFY(KeyDerivation::isVerifier(BlockStore(home->database()).programPassword()));
    }

    void aDamagedSideFileIsExplained()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home, 1, [](const ProgramFolder& f) {
            protect(f, std::nullopt);
            QFile side(f.file(QLatin1String(PasswordSideFile::FileName)));
            // The side file is overwritten with a single header line that the program rejects.
            if (!side.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("cannot damage the side file");
            side.write("KELMORA-PROGRAM-PASSWORD 9\n");
        }));
        // The damage is explained in one box, whose first line is the first line of message 346
        // and which names the side file; the program stays unconnected and shows no lock panel.
        QCOMPARE(folder->dialogs.shown.size(), 1);
        QVERIFY(folder->dialogs.shown[0].text.startsWith(message(1, 346).section(QStringLiteral("\r\n"), 0, 0)));
        QVERIFY(folder->dialogs.shown[0].text.contains(QLatin1String(PasswordSideFile::FileName)));
        QVERIFY(!home->connection().isConnected());
        QVERIFY(!childNamed<QWidget>(home.get(), "BLOCK")->isVisible());
    }

    // The archive holds the database under the derived key and, as its
    // comment, the side file: the password alone opens it.
    void anArchiveOfAProtectedDatabaseOpensWithThePasswordAlone()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        QVERIFY(startProgram(folder, home));
        home->programPassword().set(Password, QStringLiteral("hint"));
        // BUCKAP_BAZA returns true when the archive was written.
        QVERIFY(home->BUCKAP_BAZA());
        const QStringList archives = BookProbe::backups(folder->path());
        QCOMPARE(archives.size(), 1);
        const BookProbe::Archive archive =
            BookProbe::readArchive(folder->file(QStringLiteral("BACKUP_PASS/")) + archives.first());
        // The archive comment parses as a side file carrying the hint, the salt and the derivation
        // parameters.
        const std::optional<PasswordSideFile> side = PasswordSideFile::parse(archive.comment);
        QVERIFY(side);
        QCOMPARE(side->hint, QStringLiteral("hint"));

        QTemporaryDir restored;
        const QString copy = restored.filePath(QStringLiteral("Kelmora.ABS"));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(archive.member);
        file.close();
        // The archived database does not open with databasePassword(), but it does open with the
        // key derived from the password and the salt and parameters taken from the comment.
        QVERIFY(!opensWithDatabasePassword(copy));
        Database db;
        db.open(copy, DatabaseKey::raw(KeyDerivation::deriveKey(Password, side->salt, side->params)));
        Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM Gruppa"));
        // next() returning true shows the key was accepted and the table could be read.
        QVERIFY(count.next());

        // Without a password, no comment: the archive is as it always was.
        home->programPassword().remove();
        // Advancing the clock a second keeps the second archive from taking the first one's name,
        // so two archives exist.
        folder->clock.time = folder->clock.time.addSecs(1);
        QVERIFY(home->BUCKAP_BAZA());
        const QStringList after = BookProbe::backups(folder->path());
        QCOMPARE(after.size(), 2);
        // Only the new archive is checked, and it must carry no comment.
        for (const QString& name : after) {
            if (name != archives.first())
                QCOMPARE(BookProbe::readArchive(folder->file(QStringLiteral("BACKUP_PASS/")) + name).comment,
                         QByteArray());
        }
    }

    void thePromptLetsTheWindowBackWithTheRightPassword()
    {
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        PasswordPromptWindow* prompt = nullptr;
        QVERIFY(askOnHiddenWindow(folder, home, prompt));
        QCOMPARE(prompt->objectName(), QStringLiteral("AUT"));
        // The prompt stays on top and is centred on its screen: x is the screen's left edge plus
        // half the width left over beside the prompt.
        QVERIFY(prompt->windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect screen = prompt->screen()->geometry();
        QCOMPARE(prompt->x(), screen.left() + (screen.width() - prompt->width()) / 2);
        QCOMPARE(prompt->y(), screen.top() + (screen.height() - prompt->height()) / 2);
        // The first label shows message 321 as LanguageApplier lays it out; the countdown label
        // starts empty while the timer already runs.
        QCOMPARE(childNamed<QLabel>(prompt, "sLabel1")->text(), LanguageApplier::asLines(message(0, 321)));
        QCOMPARE(childNamed<QLabel>(prompt, "sLabel2")->text(), QString());
        QVERIFY(childNamed<QTimer>(prompt, "Timer1")->isActive());

        auto* field = childNamed<QLineEdit>(prompt, "sEdit1");
        typeText(field, QStringLiteral("nope"));
        // Esc submits here too: a wrong try shows one box and adds two events at the end of the
        // log, without the typed text, while the prompt stays and the window stays hidden.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(folder->dialogs.texts(), QStringList{message(0, 192)});
        QStringList events = eventsOf(*home);
        QCOMPARE(events.mid(events.size() - 2), (QStringList{message(0, 323), message(0, 324)}));
        QVERIFY(!events.join(QString()).contains(QStringLiteral("nope")));
        QVERIFY(prompt->isVisible());
        QVERIFY(!home->isVisible());

        QTest::keyClick(field, Qt::Key_F1);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        field->clear();
        typeText(field, Password);
        QTest::keyClick(field, Qt::Key_Return);
        // The right password closes the prompt and brings the window back with its caption
        // buttons.
        QTRY_VERIFY(!openPrompt());
        QVERIFY(home->isVisible());
        QVERIFY(childNamed<QToolButton>(home.get(), "Close_but")->isVisible());
    }

    void thePromptEndsTheProgram_data()
    {
        QTest::addColumn<int>("way"); // 0 F12, 1 the countdown, 2 closed by the window manager
        QTest::addColumn<int>("event");
        QTest::newRow("F12") << 0 << 278;
        QTest::newRow("countdown") << 1 << 275;
        QTest::newRow("window manager") << 2 << 278;
    }
    void thePromptEndsTheProgram()
    {
        QFETCH(int, way);
        QFETCH(int, event);
        std::unique_ptr<ProgramFolder> folder;
        std::unique_ptr<THome> home;
        PasswordPromptWindow* prompt = nullptr;
        QVERIFY(askOnHiddenWindow(folder, home, prompt));
        if (way == 0) {
            QTest::keyClick(childNamed<QLineEdit>(prompt, "sEdit1"), Qt::Key_F12);
        } else if (way == 1) {
            // One tick shows 29 with the prompt still open; 29 more ticks reach zero and end the
            // program.
            tickOut(prompt, "Timer1", 1);
            QCOMPARE(childNamed<QLabel>(prompt, "sLabel2")->text(), QStringLiteral("29"));
            QVERIFY(openPrompt());
            tickOut(prompt, "Timer1", 29);
        } else {
            // close() plays the window manager closing the prompt, which the data row expects to
            // log the same event as F12.
            prompt->close();
        }
        QTRY_VERIFY(!openPrompt());
        QVERIFY(!home->isVisible());
        const QStringList events = eventsOf(*home);
        // Exactly one ending event, so the end is not logged twice.
        QCOMPARE(events.count(message(0, event)), 1);
        // The program ended through its normal close: the end block in the saved log.
        const QStringList saved = savedLogLines(*folder);
        QVERIFY(saved.size() >= 2);
        // The second-to-last saved line is the end block's stamp line, ending with message 254;
        // the closing rule follows it.
        QVERIFY(saved[saved.size() - 2].endsWith(message(0, 254)));
    }
};

QTEST_MAIN(TestLockPanel)
#include "tst_lockpanel.moc"
