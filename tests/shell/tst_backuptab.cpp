/*
 * Drives the backup page of the settings window as a user would and checks what it shows, what it
 * stores in Settings and which archive appears on disk. Each test calls start(), which launches
 * the program in a fresh folder, fires action N11 and switches NASTROIKA_GLAV to sTabSheet7, and
 * cleanup() drops the window before the folder. Backups are provoked by createGroup(), after which
 * the test looks for the zip under BACKUP_PASS. Folder choices and dialog results come from the
 * fake dialogs kept on the folder.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "shell/DirectoryEdit.h"
#include "shell/ToggleSlider.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The catalogue numbers of the archive count's caption and hint.
constexpr int KeepCaption = 355;
constexpr int KeepHint = 356;

} // namespace

class TestBackupTab final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Reset before m_folder in cleanup, so no window outlives the folder whose context built it.
    std::unique_ptr<THome> m_home;

    // A failing QVERIFY here returns only from start; the test is already marked failed, but its
    // own lines still run.
    void start()
    {
        QVERIFY(startProgram(m_folder, m_home));
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        auto* tabs = childNamed<QTabWidget>(m_home.get(), "NASTROIKA_GLAV");
        tabs->setCurrentWidget(childNamed<QWidget>(m_home.get(), "sTabSheet7"));
    }
    // Builds a Settings over the folder path on each call, so each check reads the stored value
    // rather than a widget.
    Settings settings() const { return Settings(m_folder->path()); }
    // The displayed text uses native separators, hence toNativeSeparators on every expected
    // folder.
    QString shownFolder() const { return childNamed<DirectoryEdit>(m_home.get(), "sDirectoryEdit1")->text(); }
    ToggleSlider* slider() const { return childNamed<ToggleSlider>(m_home.get(), "sSlider1"); }

    // Adds a group through N5, sEdit1 and sSpeedButton13; the tests take the archive found
    // afterwards as the backup this addition wrote.
    void createGroup(const char* name)
    {
        m_home->findChild<QAction*>(QStringLiteral("N5"))->trigger();
        QTest::keyClicks(childNamed<QLineEdit>(m_home.get(), "sEdit1"), name);
        childNamed<QToolButton>(m_home.get(), "sSpeedButton13")->click();
    }

private slots:
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
    }

    // With no stored folder, the page shows BACKUP_PASS/ under the program folder, the slider
    // starts on with caption 137, and adding a group writes BACKUP_9_5_7.zip there.
    void withoutAKeyTheDefaultFolderIsShownAndUsed()
    {
        start();
        QCOMPARE(shownFolder(), QDir::toNativeSeparators(m_folder->file(QStringLiteral("BACKUP_PASS/"))));
        QVERIFY(slider()->isOn());
        QCOMPARE(slider()->text(), message(0, 137));
        createGroup("games");
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip"))));
    }

    void aChosenFolderReceivesTheBackups()
    {
        start();
        QTemporaryDir chosen;
        // The browse click takes this folder from the fake dialog; the stored value gains a
        // trailing slash, and archives still go into a BACKUP_PASS subfolder of it.
        m_folder->dialogs.folders = {chosen.path()};
        childNamed<DirectoryEdit>(m_home.get(), "sDirectoryEdit1")->browseButton()->click();
        QCOMPARE(settings().value(Keys::Bekap), chosen.path() + QLatin1Char('/'));
        QCOMPARE(shownFolder(), QDir::toNativeSeparators(chosen.path() + QLatin1Char('/')));
        createGroup("games");
        QVERIFY(QFile::exists(chosen.path() + QStringLiteral("/BACKUP_PASS/BACKUP_9_5_7.zip")));

        // A cancelled dialog changes nothing.
        childNamed<DirectoryEdit>(m_home.get(), "sDirectoryEdit1")->browseButton()->click();
        QCOMPARE(settings().value(Keys::Bekap), chosen.path() + QLatin1Char('/'));
    }

    // sSpeedButton112 stores the bare program folder path with no BACKUP_PASS part, yet the
    // archive lands at the same BACKUP_PASS file as in the default case.
    void theDefaultButtonStoresTheProgramFolder()
    {
        start();
        childNamed<QToolButton>(m_home.get(), "sSpeedButton112")->click();
        QCOMPARE(settings().value(Keys::Bekap), m_folder->path());
        QCOMPARE(shownFolder(), QDir::toNativeSeparators(m_folder->path()));
        createGroup("games");
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("BACKUP_PASS/BACKUP_9_5_7.zip"))));
    }

    // Typed keys leave the field unchanged, so the folder changes only through browse or the
    // default button.
    void typingIntoTheFolderFieldIsRefused()
    {
        start();
        auto* field = childNamed<DirectoryEdit>(m_home.get(), "sDirectoryEdit1")->field();
        const QString before = field->text();
        QTest::keyClicks(field, "/tmp");
        QCOMPARE(field->text(), before);
    }

    // Turning the slider from on to off stores BekapSave true, and the next backup is written as
    // BACKUP_NOT_WRITE.zip instead of the usual name; turning it back on stores false.
    void theSliderStoresItsPositionBeforeTheClick()
    {
        start();
        QVERIFY(slider()->isOn());
        QTest::mouseClick(slider(), Qt::LeftButton);
        QVERIFY(!slider()->isOn());
        QCOMPARE(slider()->text(), message(0, 138));
        QCOMPARE(settings().value(Keys::BekapSave), true);
        createGroup("games");
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("BACKUP_PASS/BACKUP_NOT_WRITE.zip"))));

        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        QTest::mouseClick(slider(), Qt::LeftButton);
        QVERIFY(slider()->isOn());
        QCOMPARE(settings().value(Keys::BekapSave), false);
    }

    // Builds the folder and database by hand instead of calling start(), so BekapSave is already
    // true when THome is made; the page must then open with the slider off.
    void thePageShowsTheStoredMode()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        QVERIFY(settings().setValue(Keys::BekapSave, true).ok());
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        childNamed<QTabWidget>(m_home.get(), "NASTROIKA_GLAV")
            ->setCurrentWidget(childNamed<QWidget>(m_home.get(), "sTabSheet7"));
        QVERIFY(!slider()->isOn());
    }

    // Replacing m_home destroys the first window; the new one is built after language 1 is stored
    // and must give these fixed English captions.
    void theSliderCaptionsFollowTheLanguage()
    {
        start();
        QVERIFY(settings().setValue(Keys::Language, 1).ok());
        m_home = std::make_unique<THome>(m_folder->context());
        QCOMPARE(slider()->captionOn(), QStringLiteral("DO NOT DELETE THE OLD ARCHIVE"));
        QCOMPARE(slider()->captionOff(), QStringLiteral("OVERWRITE THE ARCHIVE"));
    }

    // The archive count starts at 0 in both the box and Settings, and a setValue is stored at
    // once, as the value 3 shows.
    void theKeepCountIsStoredAndShown()
    {
        start();
        auto* keep = childNamed<QSpinBox>(m_home.get(), "sSpinEditKeep");
        QCOMPARE(keep->value(), 0);
        QCOMPARE(settings().value(Keys::BekapKeep), 0);
        QCOMPARE(childNamed<QLabel>(m_home.get(), "sLabelKeep")->buddy(), keep);
        QCOMPARE(keep->accessibleName(), message(0, KeepCaption));
        QCOMPARE(keep->statusTip(), message(0, KeepHint));
        keep->setValue(3);
        QCOMPARE(settings().value(Keys::BekapKeep), 3);

        // One overwritten archive leaves nothing to count.
        QTest::mouseClick(slider(), Qt::LeftButton);
        QVERIFY(!keep->isEnabled());
        QTest::mouseClick(slider(), Qt::LeftButton);
        QVERIFY(keep->isEnabled());

        // Stores 7 directly and rebuilds the window, so the box must take its value from Settings
        // rather than from the earlier widget.
        QVERIFY(settings().setValue(Keys::BekapKeep, 7).ok());
        m_home = std::make_unique<THome>(m_folder->context());
        m_home->show();
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        childNamed<QTabWidget>(m_home.get(), "NASTROIKA_GLAV")
            ->setCurrentWidget(childNamed<QWidget>(m_home.get(), "sTabSheet7"));
        QCOMPARE(childNamed<QSpinBox>(m_home.get(), "sSpinEditKeep")->value(), 7);
    }

    // With the count at 2 and three zips already present, the backup keeps the new
    // BACKUP_9_5_7.zip and the 30-minute-old BACKUP_8_30_0.zip and removes BACKUP_8_0_0.zip, which
    // is 60 minutes old. BACKUP_08_0_0.zip is older still but survives, as does the .ABS file, so
    // the outcome shows that neither counts among the program's archives.
    void aBackupKeepsOnlyTheNewestArchivesOfTheProgram()
    {
        start();
        const QString backups = m_folder->file(QStringLiteral("BACKUP_PASS/"));
        QVERIFY(QDir().mkpath(backups));
        // Writes an empty file and moves its modification time back by minutesAgo times 60
        // seconds; a failed QVERIFY returns only from the lambda.
        const auto putAged = [](const QString& path, int minutesAgo) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo),
                                     QFileDevice::FileModificationTime));
        };
        putAged(backups + QStringLiteral("BACKUP_8_0_0.zip"), 60);
        putAged(backups + QStringLiteral("BACKUP_8_30_0.zip"), 30);
        putAged(backups + QStringLiteral("BACKUP_08_0_0.zip"), 90);
        putAged(backups + QStringLiteral("Kelmora.ABS"), 90);
        childNamed<QSpinBox>(m_home.get(), "sSpinEditKeep")->setValue(2);

        createGroup("games");
        QStringList present = QDir(backups).entryList(QDir::Files);
        present.sort();
        QCOMPARE(present, (QStringList{"BACKUP_08_0_0.zip", "BACKUP_8_30_0.zip", "BACKUP_9_5_7.zip", "Kelmora.ABS"}));
        for (const FakeDialogs::Shown& box : m_folder->dialogs.shown)
            QVERIFY2(box.kind != Dialogs::Kind::Error && box.kind != Dialogs::Kind::Warning, qPrintable(box.text));
    }

    // Label, accessible name and status tip all switch to catalogue language 1 once the window is
    // rebuilt.
    void theKeepCaptionFollowsTheLanguage()
    {
        start();
        QVERIFY(settings().setValue(Keys::Language, 1).ok());
        m_home = std::make_unique<THome>(m_folder->context());
        QCOMPARE(childNamed<QLabel>(m_home.get(), "sLabelKeep")->text(), message(1, KeepCaption));
        QCOMPARE(childNamed<QSpinBox>(m_home.get(), "sSpinEditKeep")->accessibleName(), message(1, KeepCaption));
        QCOMPARE(childNamed<QSpinBox>(m_home.get(), "sSpinEditKeep")->statusTip(), message(1, KeepHint));
    }

    // The help button hands exactly one https address to the fake desktop.
    void helpOpensTheHelpPage()
    {
        start();
        childNamed<QToolButton>(m_home.get(), "sSpeedButton5")->click();
        QCOMPARE(m_folder->desktop.opened.size(), 1);
        QVERIFY(m_folder->desktop.opened[0].startsWith(QStringLiteral("https://")));
    }
};

QTEST_MAIN(TestBackupTab)
#include "tst_backuptab.moc"
