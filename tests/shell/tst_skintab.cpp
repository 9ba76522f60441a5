/*
 * Drives the settings window's skin tab end to end. Each test starts the program over a fresh
 * folder, optionally seeded with skins and stored settings, and opens the tab. It then works the
 * tab's list, two sliders, default button and link. It checks the application palette, the stored
 * settings and the skinApplied signal. The helpers reach widgets by object name, start always
 * reopens the tab so its controls are filled from the folder, and cleanup drops the window and the
 * folder after each test so no state carries over.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "shell/SettingsPage.h"
#include "shell/SkinTab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Skins as the skin folder may hold them: one named by more than one dot, a
// name held twice, a file that is no skin and a folder.
void addSkins(const ProgramFolder& folder)
{
    // mkpath makes Skins and the Folder.d directory inside it in one step; the writes below need
    // Skins to exist, and Folder.d checks that a directory is not listed as a skin.
    const QDir programFolder(folder.path());
    QVERIFY(programFolder.mkpath(QStringLiteral("Skins/Folder.d")));
    // A failed open stops only this lambda through QVERIFY's return, so the remaining files are
    // still attempted.
    const auto write = [&](const char* name, const char* body) {
        QFile file(folder.file(QStringLiteral("Skins/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
    };
    // Red.Plastic and Red.v2 both shorten to Red at the first dot, so Red must appear once; the
    // tests expect Red.Plastic's window colour, #ff0000, whenever Red is drawn.
    write("Red.Plastic.kskin", "[Skin]\nWindow=#ff0000\nBase=#808080\nWindowText=#000000\n");
    write("Red.v2.kskin", "[Skin]\nWindow=#00ff00\n");
    write("blue.kskin", "[Skin]\nWindow=#0000ff\nWindowText=#ffffff\n");
    write("GrayPlastic.kskin", "[Skin]\nWindow=#d6d6d6\nWindowText=#1e1e1e\n");
    // readme.txt lies in the folder but is no skin and must stay out of the list.
    write("readme.txt", "Put skins here.\n");
}

// Reads the application-wide palette, which a skin change sets at once, rather than any single
// widget's copy.
QColor windowColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window);
}

} // namespace

class TestSkinTab final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<THome> m_home;

    // Finds a child of the main window by object name; the names are used as the window gives
    // them.
    template <class T> T* w(const char* name) const { return childNamed<T>(m_home.get(), name); }
    QComboBox* list() const { return w<QComboBox>("sComboBox23"); }
    QSlider* hue() const { return w<QSlider>("sTrackBar1"); }
    QSlider* saturation() const { return w<QSlider>("sTrackBar2"); }
    // Built anew on each call over the program folder, so each check reads the settings through
    // its own object, not the program's.
    Settings settings() const { return Settings(m_folder->path()); }
    // Raw bytes of the settings file, or empty when it cannot be opened, used to prove that a key
    // was never written at all.
    QByteArray settingsFile() const
    {
        QFile file(settings().filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // prepare runs on the folder before the program starts, so skins and stored values are in
    // place when the window first reads them; by default it only adds the skins.
    void start(std::optional<int> language = std::nullopt,
               const std::function<void(const ProgramFolder&)>& prepare = addSkins)
    {
        QVERIFY(startProgram(m_folder, m_home, language, prepare));
        openTab();
    }
    void openTab()
    {
        // The settings window is opened through its action before its tabs can be switched.
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        auto* tabs = w<QTabWidget>("NASTROIKA_GLAV");
        // Stepping to another tab and back makes the skin tab current by a change;
        // setCurrentWidget on the tab already shown emits no currentChanged, so this detour lets a
        // second openTab show the tab anew.
        tabs->setCurrentWidget(w<QWidget>("sTabSheet7"));
        tabs->setCurrentWidget(w<QWidget>("sTabSheet5"));
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << list()->itemText(i);
        return names;
    }
    // What a choice in the drop-down list does.
    void choose(const QString& name)
    {
        const int index = list()->findText(name);
        QVERIFY(index >= 0);
        // setCurrentIndex never emits activated, which Qt sends only for user choices, so the
        // signal is emitted by hand after the index is set, just as a click would leave them.
        list()->setCurrentIndex(index);
        emit list()->activated(index);
    }

private slots:
    void cleanup()
    {
        // The window goes first, since it was built from the folder's context; the folder is
        // dropped after it.
        m_home.reset();
        m_folder.reset();
    }

    void theListHoldsEachSkinOnceByItsNameUpToTheFirstDot()
    {
        start();
        // Both Red files give one Red, readme.txt and Folder.d are left out, and blue sorts before
        // GrayPlastic, so the order ignores case.
        const QStringList expected = {QStringLiteral("blue"), QStringLiteral("GrayPlastic"), QStringLiteral("Red")};
        QCOMPARE(listed(), expected);
        // With no skin stored, GrayPlastic is shown as current.
        QCOMPARE(list()->currentText(), QStringLiteral("GrayPlastic"));
        // The list cannot be typed into, so only listed names can be chosen.
        QVERIFY(!list()->isEditable());

        // Opened again, with a skin added meanwhile.
        QFile::copy(m_folder->file(QStringLiteral("Skins/blue.kskin")),
                    m_folder->file(QStringLiteral("Skins/Sea.kskin")));
        // Sea.kskin was copied in after the first showing; reopening the tab rereads the folder
        // and lists it after Red.
        openTab();
        QCOMPARE(listed(), expected + QStringList{QStringLiteral("Sea")});
    }

    void theCurrentSkinIsChosenInTheList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("stored") << QStringLiteral("blue") << QStringLiteral("blue");
        // The lookup is case-sensitive: Blue matches nothing although blue is listed, and nothing
        // is then current.
        QTest::newRow("a name in another case is another name") << QStringLiteral("Blue") << QString();
        QTest::newRow("no such skin") << QStringLiteral("Lost") << QString();
        // readme names a file in the folder, but not a skin, so it is not chosen.
        QTest::newRow("a file that is no skin") << QStringLiteral("readme") << QString();
    }
    void theCurrentSkinIsChosenInTheList()
    {
        QFETCH(QString, stored);
        QFETCH(QString, chosen);
        start(std::nullopt, [&](const ProgramFolder& folder) {
            addSkins(folder);
            QVERIFY(Settings(folder.path()).setValue(Keys::SkinsName, stored).ok());
        });
        QCOMPARE(list()->currentText(), chosen);
        // An empty expected name means the index must be -1, not a row whose text is empty.
        QCOMPARE(list()->currentIndex() >= 0, !chosen.isEmpty());
    }

    void aChosenSkinDrawsTheProgramAndIsStored()
    {
        start();
        // Counts how often the skin is drawn.
        QSignalSpy applied(w<SettingsPage>("NASTROIKA"), &SettingsPage::skinApplied);
        choose(QStringLiteral("Red"));
        // The application palette takes Red.Plastic's window colour the moment the choice is made.
        QCOMPARE(windowColour().rgb(), QColor(255, 0, 0).rgb());
        // The windows take the new palette from the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(w<QWidget>("sTrackBar1")->palette().color(QPalette::Window).rgb(), QColor(255, 0, 0).rgb());
        // The name is stored as listed, without the part after the first dot.
        QCOMPARE(settings().value(Keys::SkinsName), QStringLiteral("Red"));
        QCOMPARE(applied.size(), 1);

        // The next start draws it too.
        m_home = std::make_unique<THome>(m_folder->context());
        QCOMPARE(windowColour().rgb(), QColor(255, 0, 0).rgb());
    }

    void choosingTheSkinInUseChangesNothing()
    {
        start();
        const QColor before = windowColour();
        QSignalSpy applied(w<SettingsPage>("NASTROIKA"), &SettingsPage::skinApplied);
        // Choosing the current skin must not redraw, must not emit skinApplied and must not write
        // even the same name back; the raw settings file is searched for the key's text.
        choose(QStringLiteral("GrayPlastic"));
        QCOMPARE(applied.size(), 0);
        QCOMPARE(windowColour(), before);
        QVERIFY(!settingsFile().contains("Skins_Name"));
    }

    void theSlidersShiftThePaletteAtOnceAndAreStored()
    {
        start(std::nullopt, [](const ProgramFolder& folder) {
            addSkins(folder);
            QVERIFY(Settings(folder.path()).setValue(Keys::SkinsName, QStringLiteral("Red")).ok());
        });
        // Hue runs from 0 to 360 degrees and saturation from -100 to 100, with no tick marks.
        QCOMPARE(hue()->minimum(), 0);
        QCOMPARE(hue()->maximum(), 360);
        QCOMPARE(saturation()->minimum(), -100);
        QCOMPARE(saturation()->maximum(), 100);
        QCOMPARE(hue()->tickPosition(), QSlider::NoTicks);

        // By keyboard: one page is 30 degrees.
        hue()->setFocus();
        // Page Up moves by the page step of 30 from 0; Red's window hue is 0, so the shifted
        // window lands at hue 30, and the value is stored at once.
        QTest::keyClick(hue(), Qt::Key_PageUp);
        QCOMPARE(hue()->value(), 30);
        QCOMPARE(windowColour().hue(), 30);
        QCOMPARE(settings().value(Keys::SkinsColor1), 30);

        hue()->setValue(240);
        QCOMPARE(windowColour().hue(), 240);
        // Saturation stays full at 255 because only the hue was moved.
        QCOMPARE(windowColour().saturation(), 255);
        QCOMPARE(settings().value(Keys::SkinsColor1), 240);

        // -100 takes all colour out, leaving grey with saturation 0.
        saturation()->setValue(-100);
        QCOMPARE(windowColour().saturation(), 0);
        QCOMPARE(settings().value(Keys::SkinsColor2), -100);
        saturation()->setValue(-50);
        // At -50 the HSL saturation lies roughly halfway, between 100 and 155 of 255, while the
        // hue of 240 is kept.
        QVERIFY(windowColour().hslSaturation() > 100 && windowColour().hslSaturation() < 155);
        QCOMPARE(windowColour().hslHue(), 240);
        QCOMPARE(settings().value(Keys::SkinsColor2), -50);

        // The next start draws the same colours.
        const QRgb shifted = windowColour().rgb();
        // The fresh window reapplies both stored shifts on top of Red and must reach the same RGB
        // value.
        m_home = std::make_unique<THome>(m_folder->context());
        QCOMPARE(windowColour().rgb(), shifted);
    }

    void theSlidersShowTheStoredValues()
    {
        start(std::nullopt, [](const ProgramFolder& folder) {
            addSkins(folder);
            const Settings stored(folder.path());
            QVERIFY(stored.setValue(Keys::SkinsColor1, 200).ok());
            QVERIFY(stored.setValue(Keys::SkinsColor2, -40).ok());
        });
        // Shades stored before the start show on the sliders.
        QCOMPARE(hue()->value(), 200);
        QCOMPARE(saturation()->value(), -40);

        // Written elsewhere, read again when the tab is shown.
        QVERIFY(settings().setValue(Keys::SkinsColor1, 10).ok());
        // The value was written behind the program's back; reopening the tab loads it into the
        // slider.
        openTab();
        QCOMPARE(hue()->value(), 10);
    }

    void theDefaultButtonPutsBothShadesAtZero()
    {
        start(std::nullopt, [](const ProgramFolder& folder) {
            addSkins(folder);
            const Settings stored(folder.path());
            QVERIFY(stored.setValue(Keys::SkinsName, QStringLiteral("Red")).ok());
            QVERIFY(stored.setValue(Keys::SkinsColor1, 200).ok());
            QVERIFY(stored.setValue(Keys::SkinsColor2, -40).ok());
        });
        // With hue 200 and saturation -40 stored, the window does not start out pure red.
        QVERIFY(windowColour().rgb() != QColor(255, 0, 0).rgb());
        QSignalSpy applied(w<SettingsPage>("NASTROIKA"), &SettingsPage::skinApplied);
        // The default button zeroes both sliders and both stored values, and the palette returns
        // to Red's unshifted #ff0000.
        w<QToolButton>("sSpeedButton119")->click();
        QCOMPARE(hue()->value(), 0);
        QCOMPARE(saturation()->value(), 0);
        QCOMPARE(settings().value(Keys::SkinsColor1), 0);
        QCOMPARE(settings().value(Keys::SkinsColor2), 0);
        QCOMPARE(windowColour().rgb(), QColor(255, 0, 0).rgb());
        QCOMPARE(applied.size(), 1); // drawn once
    }

    void theLinkOpensTheSkinsPage()
    {
        start();
        w<QToolButton>("sWebLabel1")->click();
        // The link hands SkinTab::SkinsAddress to the desktop, as recorded by the folder's desktop
        // object, and opens nothing else.
        QCOMPARE(m_folder->desktop.opened, QStringList{QLatin1String(SkinTab::SkinsAddress)});
    }

    void everyControlIsReachedByTabAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void everyControlIsReachedByTabAndNamed()
    {
        QFETCH(int, language);
        start(language);
        // The window must be active before the focus walk, so keyboard focus can move through its
        // controls.
        m_home->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        auto* tab = w<QWidget>("sTabSheet5");
        // No control on the tab is left out of the tab chain.
        QCOMPARE(unreachedByTab(tab), QStringList{});

        // Names come from the message catalogue in the chosen language; the list's caption is
        // trimmed before it serves as the name.
        QCOMPARE(list()->accessibleName(), message(language, 121).trimmed());
        QCOMPARE(hue()->accessibleName(), message(language, SkinTab::HueCaption));
        QCOMPARE(saturation()->accessibleName(), message(language, SkinTab::SaturationCaption));
        QCOMPARE(hue()->statusTip(), message(language, 124));
        QCOMPARE(w<QToolButton>("sWebLabel1")->accessibleName(), message(language, 326));
        QCOMPARE(w<QToolButton>("sSpeedButton119")->accessibleName(), message(language, 126));
        QCOMPARE(w<QToolButton>("sSpeedButton119")->statusTip(), message(language, 125));
        auto* tabs = w<QTabWidget>("NASTROIKA_GLAV");
        QCOMPARE(tabs->tabText(tabs->indexOf(tab)), message(language, 176));
        // Every control on the tab that takes tab focus must carry an accessible name; a failure
        // prints that control's object name.
        for (QWidget* control : tab->findChildren<QWidget*>()) {
            if (control->focusPolicy() & Qt::TabFocus)
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(TestSkinTab)
#include "tst_skintab.moc"
