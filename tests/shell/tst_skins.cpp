/*
 * Tests SkinEngine and the skins delivered with the program. Some tests use skin files written
 * into temporary folders: initTestCase writes Red.Plastic.kskin, which is named Red because a name
 * ends at its first dot, and several tests load it by that name. Others load each delivered skin
 * and check its palette: window colours that are complete and both light and dark, disabled text
 * that stays distinct, and icon-only buttons that reach 3:1 contrast on every page of a real main
 * window. pictureContrast measures that contrast from a screenshot, taking the background from the
 * button's rim and the picture from the centred icon area.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/Settings.h"
#include "shell/SkinEngine.h"
#include "shell/SkinStyle.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProxyStyle>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

// How a button's picture stands out from what the button stands on, as drawn
// in `shot` (the window): the contrast that at least a tenth of the picture's
// pixels reach against the background, the colour most of the button's rim has.
double pictureContrast(const QImage& shot, const QToolButton* button, const QWidget* window)
{
    // The button's rectangle is cut out of the whole window's screenshot, using its position
    // mapped into the window.
    const QImage area = shot.copy(QRect(button->mapTo(window, QPoint(0, 0)), button->size()));
    QHash<QRgb, int> rim;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            // The rim is a band two pixels wide along all four edges of the button.
            if (x < 2 || y < 2 || x >= area.width() - 2 || y >= area.height() - 2)
                ++rim[area.pixel(x, y)];
        }
    }
    // max_element compares the hash's counts, so key() is the colour seen most often on the rim.
    const QRgb background = std::max_element(rim.cbegin(), rim.cend()).key();
    const QSize iconSize = button->iconSize().boundedTo(area.size());
    // The icon area is centred in the button and never larger than the button.
    const QRect picture(QPoint((area.width() - iconSize.width()) / 2, (area.height() - iconSize.height()) / 2),
                        iconSize);
    QList<double> contrasts;
    for (int y = picture.top(); y <= picture.bottom(); ++y) {
        for (int x = picture.left(); x <= picture.right(); ++x) {
            const QRgb pixel = area.pixel(x, y);
            // A pixel counts as part of the picture when its channel differences add up to more
            // than 30; for example (100, 100, 100) against a background of (90, 90, 90) adds up to
            // exactly 30 and is left out.
            const int difference = std::abs(qRed(pixel) - qRed(background)) +
                                   std::abs(qGreen(pixel) - qGreen(background)) +
                                   std::abs(qBlue(pixel) - qBlue(background));
            if (difference > 30)
                contrasts << SkinStyle::contrast(QColor(pixel), QColor(background));
        }
    }
    // With no differing pixel the result is 1.0, which fails the 3:1 check of the caller.
    if (contrasts.isEmpty())
        return 1.0;
    std::sort(contrasts.begin(), contrasts.end());
    // After an ascending sort, index size × 9 / 10 leaves a tenth of the values at or above it;
    // with 50 values it is index 45, and indices 45 to 49 are that tenth.
    return contrasts[contrasts.size() * 9 / 10];
}

} // namespace

class TestSkins final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in a slash because file names are appended to it directly.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

private slots:
    void initTestCase()
    {
        // Window red, Base mid grey and Title green, so each test can tell which colour the engine
        // took from where.
        QFile skin(folder() + QStringLiteral("Red.Plastic.kskin"));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write("[Skin]\nWindow=#ff0000\nBase=#808080\nTitle=#00ff00\n");
    }

    void aSkinIsNamedUpToItsFirstDot()
    {
        QCOMPARE(SkinEngine::nameOf(QStringLiteral("GrayPlastic.kskin")), QStringLiteral("GrayPlastic"));
        // Everything after the first dot is dropped, not only the extension; a name with no dot
        // stays whole.
        QCOMPARE(SkinEngine::nameOf(QStringLiteral("Red.Plastic.kskin")), QStringLiteral("Red"));
        QCOMPARE(SkinEngine::nameOf(QStringLiteral("Folder")), QStringLiteral("Folder"));
    }

    // What the skin list offers: files that hold a skin, by name, each name once.
    void theFolderListsItsSkinsByName()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const auto write = [&](const char* name, const char* body) {
            QFile file(folder + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        };
        write("Sand.kskin", "[Skin]\nWindow=#e8dfcc\n");
        // Expected: ash.2 gives ash, Sand.old duplicates Sand and appears once, notes.txt and the
        // folder are not skins, and Empty.kskin holds no readable colour, so it is not listed.
        write("ash.2.kskin", "[Skin]\nWindow=#444444\n");
        write("Sand.old.kskin", "[Skin]\nWindow=#ffffff\n");
        write("notes.txt", "nothing here");
        write("Empty.kskin", "[Skin]\nWindow=no colour\n");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Folder.skin")));
        // ash comes before Sand although S sorts before a by character code, so the names come in
        // case-insensitive order.
        QCOMPARE(SkinEngine::skinNames(folder), (QStringList{QStringLiteral("ash"), QStringLiteral("Sand")}));
        // A folder that does not exist gives an empty list.
        QCOMPARE(SkinEngine::skinNames(folder + QStringLiteral("missing/")), QStringList{});
    }

    // A file of the skin's name that holds no skin does not hide the skin.
    void aFileThatIsNoSkinIsPassedOver()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Blue.about.txt sorts before Blue.kskin and shares its name up to the first dot, so the
        // lookup must pass over it.
        QFile notes(folder + QStringLiteral("Blue.about.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("A skin in blue.\n");
        notes.close();
        QFile skin(folder + QStringLiteral("Blue.kskin"));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write("[Skin]\nWindow=#0000ff\n");
        skin.close();
        SkinEngine engine;
        engine.setSkinFolder(folder);
        QVERIFY(engine.setSkinByName(QStringLiteral("Blue")));
        QCOMPARE(engine.palette().color(QPalette::Window).rgb(), QColor(0, 0, 255).rgb());
    }

    // Changing skins keeps the style: only the colours change, so no widget is polished anew.
    void applyingAgainKeepsTheStyle()
    {
        SkinEngine engine;
        engine.setSkinFolder(folder());
        QVERIFY(engine.setSkinByName(QStringLiteral("Red")));
        engine.apply();
        // The applied style is a proxy over Fusion.
        const QStyle* style = QApplication::style();
        const auto* skinned = qobject_cast<const QProxyStyle*>(style);
        QVERIFY(skinned);
        QCOMPARE(skinned->baseStyle()->name().toLower(), QStringLiteral("fusion"));
        // A second apply with another hue must keep the same style object and change only the
        // palette.
        engine.setHue(120);
        engine.apply();
        QCOMPARE(QApplication::style(), style);
        QCOMPARE(QApplication::palette().color(QPalette::Window).hue(), 120);
    }

    void theSkinsColoursAreUsed()
    {
        SkinEngine engine;
        engine.setSkinFolder(folder());
        QVERIFY(engine.setSkinByName(QStringLiteral("Red")));
        QCOMPARE(engine.palette().color(QPalette::Window).rgb(), QColor(255, 0, 0).rgb());
        QCOMPARE(engine.titleColour().rgb(), QColor(0, 255, 0).rgb());
    }

    void hueAndSaturationShiftTheColours()
    {
        SkinEngine engine;
        engine.setSkinFolder(folder());
        // Red's hue is 0, so setting the hue to 120 turns it green.
        engine.setSkinByName(QStringLiteral("Red"));
        engine.setHue(120);
        QCOMPARE(engine.palette().color(QPalette::Window).hue(), 120);
        engine.setHue(0);
        // A saturation change of -100 removes all colour, while the mid grey Base, having none,
        // stays exactly as it was.
        engine.setSaturation(-100);
        const QColor grey = engine.palette().color(QPalette::Window);
        QCOMPARE(grey.red(), grey.green());
        QCOMPARE(grey.green(), grey.blue());
        QCOMPARE(engine.palette().color(QPalette::Base).rgb(), QColor(128, 128, 128).rgb()); // grey stays grey
    }

    // Values as a hand-edited settings file may hold them: the hue goes round
    // the colour circle, the saturation change stops at its ends.
    void storedValuesOutOfRangeAreBroughtIntoRange_data()
    {
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<int>("expectedHue");
        QTest::addColumn<int>("expectedSaturation");
        // The hue wraps modulo 360: -400 gives 320, -360 gives 0, 480 gives 120, the lowest int
        // gives 232 (its remainder is -128) and the highest gives 127. The stored skin's red is
        // fully saturated, so a change of 0 or more keeps 255 and -1000 gives 0.
        QTest::newRow("hue below -360") << -400 << 0 << 320 << 255;
        QTest::newRow("hue -360") << -360 << 0 << 0 << 255;
        QTest::newRow("hue above 360") << 480 << 0 << 120 << 255;
        QTest::newRow("lowest int") << std::numeric_limits<int>::min() << 0 << 232 << 255;
        QTest::newRow("saturation far below") << 120 << -1000 << 120 << 0;
        QTest::newRow("highest int") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << 127
                                     << 255;
    }
    void storedValuesOutOfRangeAreBroughtIntoRange()
    {
        QFETCH(int, hue);
        QFETCH(int, saturation);
        QFETCH(int, expectedHue);
        QFETCH(int, expectedSaturation);
        SkinEngine engine;
        engine.setSkinFolder(folder());
        QVERIFY(engine.setSkinByName(QStringLiteral("Red")));
        engine.setHue(hue);
        engine.setSaturation(saturation);
        const QColor window = engine.palette().color(QPalette::Window);
        // The red window colour has a lightness of about 127, so a hue or saturation change must
        // not push it below 120.
        QVERIFY(window.isValid());
        QVERIFY(window.lightness() > 120); // not turned black
        QCOMPARE(window.hslHue(), expectedHue);
        QCOMPARE(window.hslSaturation(), expectedSaturation);
    }

    void anUnknownSkinFallsBackToTheDefaultLook()
    {
        SkinEngine engine;
        engine.setSkinFolder(folder());
        const QPalette defaultLook = engine.palette();
        QVERIFY(engine.setSkinByName(QStringLiteral("Red")));
        // An unknown name returns false and resets the engine to the look it had before any skin
        // was chosen.
        QVERIFY(!engine.setSkinByName(QStringLiteral("Nothing")));
        // Nothing of the skin chosen before stays.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Text, QPalette::Mid})
            QCOMPARE(engine.palette().color(role).rgb(), defaultLook.color(role).rgb());
        // Without a skin the title colour is the default palette's Mid colour.
        QCOMPARE(engine.titleColour().rgb(), defaultLook.color(QPalette::Mid).rgb());
    }

    void disabledControlsLookDisabledInEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        // The six skins delivered with the program.
        for (const char* name : {"GrayPlastic", "BlueSteel", "GreenLeaf", "Graphite", "SandBeach", "NightBlue"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void disabledControlsLookDisabledInEverySkin()
    {
        QFETCH(QString, skin);
        SkinEngine engine;
        engine.setSkinFolder(QStringLiteral(KELMORA_PROGRAM_DIR "/Skins/"));
        QVERIFY(engine.setSkinByName(skin));
        const QPalette palette = engine.palette();
        const struct
        {
            QPalette::ColorRole text;
            QPalette::ColorRole background;
        } pairs[] = {{QPalette::WindowText, QPalette::Window},
                     {QPalette::ButtonText, QPalette::Button},
                     {QPalette::Text, QPalette::Base}};
        const auto contrast = [&](QPalette::ColorGroup group, QPalette::ColorRole a, QPalette::ColorRole b) {
            // Contrast here is the difference of lightness on a 0 to 1 scale.
            return std::abs(palette.color(group, a).lightnessF() - palette.color(group, b).lightnessF());
        };
        for (const auto& pair : pairs) {
            const double enabled = contrast(QPalette::Active, pair.text, pair.background);
            const double disabled = contrast(QPalette::Disabled, pair.text, pair.background);
            // Disabled text keeps at most half the contrast, and stays readable.
            QVERIFY2(disabled <= enabled * 0.5,
                     qPrintable(QStringLiteral("%1 %2 / %3").arg(pair.text).arg(disabled).arg(enabled)));
            QVERIFY(disabled >= 0.1);
        }
        // A disabled field no longer looks like a place to type.
        QVERIFY(palette.color(QPalette::Disabled, QPalette::Base) != palette.color(QPalette::Active, QPalette::Base));
    }

    // WCAG 1.4.11: the pictures of icon-only buttons keep 3:1 against their
    // background in every skin, on every page of the main window. Disabled
    // buttons may fade.
    void iconOnlyButtonsStandOutInEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("hue");
        QTest::addColumn<int>("saturation");
        // Each delivered skin unchanged, plus three with hue and saturation changes that move
        // their colours furthest.
        for (const char* name : {"GrayPlastic", "BlueSteel", "GreenLeaf", "Graphite", "SandBeach", "NightBlue"})
            QTest::newRow(name) << QString::fromLatin1(name) << 0 << 0;
        QTest::newRow("NightBlue, hue turned") << QStringLiteral("NightBlue") << 150 << 0;
        QTest::newRow("Graphite, no colour") << QStringLiteral("Graphite") << 0 << -100;
        QTest::newRow("SandBeach, more colour") << QStringLiteral("SandBeach") << 210 << 100;
    }
    void iconOnlyButtonsStandOutInEverySkin()
    {
        QFETCH(QString, skin);
        QFETCH(int, hue);
        QFETCH(int, saturation);
        // One group, one entry and one web and one mail address for it, so the pages have rows and
        // their buttons to show.
        ProgramFolder program;
        program.makeDatabase();
        program.sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('MAIL', 4);"
                                   "INSERT INTO Pass (Svyz_Gruppa, Akkaunt, Logined, Password, Kommentariy, Clock, "
                                   "Data) VALUES (1, 'a', 'l', 'p', '', '10:00:00', '01.02.2026');"
                                   "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('https://a.example', 1);"
                                   "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('a@example.org', 1)"));
        const QString delivered = QStringLiteral(KELMORA_PROGRAM_DIR "/Skins/");
        // The delivered skins are copied into the program's own Skins folder, where the main
        // window looks for them.
        QVERIFY(QDir().mkpath(program.file(QStringLiteral("Skins"))));
        for (const QString& file : QDir(delivered).entryList(QDir::Files))
            QVERIFY(QFile::copy(delivered + file, program.file(QStringLiteral("Skins/") + file)));
        const Settings settings(program.path());
        // The hue is stored as SkinsColor1 and the saturation change as SkinsColor2 before the
        // main window is built.
        QVERIFY(settings.setValue(Keys::SkinsName, skin).ok());
        QVERIFY(settings.setValue(Keys::SkinsColor1, hue).ok());
        QVERIFY(settings.setValue(Keys::SkinsColor2, saturation).ok());
        THome home(program.context());
        home.show();

        QSet<const QToolButton*> measured;
        const auto measureShown = [&] {
            // The screenshot is converted to RGB32 so every pixel is opaque and compared by colour
            // alone.
            const QImage shot = home.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (const QToolButton* button : home.findChildren<QToolButton*>()) {
                // A button counts as icon-only by its style or by having no text.
                const bool iconOnly = button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty();
                // Each button is measured once, the first time it is visible, enabled and has an
                // icon; disabled buttons are passed over.
                if (measured.contains(button) || !button->isVisible() || !button->isEnabled() ||
                    button->icon().isNull() || !iconOnly)
                    continue;
                measured.insert(button);
                const double contrast = pictureContrast(shot, button, &home);
                QVERIFY2(contrast >= 3.0,
                         qPrintable(QStringLiteral("%1: %2:1").arg(button->objectName()).arg(contrast)));
            }
        };
        measureShown();
        // Each page is shown in turn, and on N11 every tab of the settings page as well.
        for (const char* page : {"N1", "N9", "N10", "N11", "N12"}) {
            home.findChild<QAction*>(QLatin1String(page))->trigger();
            measureShown();
            // Stopping at the first failing page keeps one failure from being reported again on
            // each later page.
            if (QTest::currentTestFailed())
                return;
            // A QByteArray compares its content with the C string, not the pointer.
            if (page != QByteArray("N11"))
                continue;
            auto* tabs = childNamed<QTabWidget>(&home, "NASTROIKA_GLAV");
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                measureShown();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // The print, list, copy, first and last, and title-bar buttons among them.
        for (const char* name : {"sSpeedButton125", "sSpeedButton32", "sSpeedButton34", "sSpeedButton29",
                                 "sSpeedButton30", "MIn_but", "Max_but", "Close_but"})
            QVERIFY2(measured.contains(childNamed<QToolButton>(&home, name)), name);
    }

    // Light skins and dark ones, the default among them.
    void theDeliveredSkinsAreLightAndDark()
    {
        const QString delivered = QStringLiteral(KELMORA_PROGRAM_DIR "/Skins/");
        // At least five skins are delivered, the default GrayPlastic among them.
        const QStringList names = SkinEngine::skinNames(delivered);
        QVERIFY(names.size() >= 5);
        QVERIFY(names.contains(QStringLiteral("GrayPlastic")));
        int light = 0;
        int dark = 0;
        for (const QString& name : names) {
            SkinEngine engine;
            engine.setSkinFolder(delivered);
            QVERIFY(engine.setSkinByName(name));
            const float lightness = engine.palette().color(QPalette::Window).lightnessF();
            // Window lightness above 0.6 counts as light and below 0.3 as dark; skins in between
            // count as neither.
            if (lightness > 0.6f)
                ++light;
            else if (lightness < 0.3f)
                ++dark;
        }
        QVERIFY(light >= 2);
        QVERIFY(dark >= 2);
    }

    void theDeliveredSkinsAreComplete()
    {
        for (const char* name : {"GrayPlastic", "BlueSteel", "GreenLeaf", "Graphite", "SandBeach", "NightBlue"}) {
            SkinEngine engine;
            engine.setSkinFolder(QStringLiteral(KELMORA_PROGRAM_DIR "/Skins/"));
            QVERIFY2(engine.setSkinByName(QLatin1String(name)), name);
            // A skin whose window text has the window's colour would show no text at all.
            QVERIFY(engine.palette().color(QPalette::Window) != engine.palette().color(QPalette::WindowText));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot, initTestCase first.
QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
