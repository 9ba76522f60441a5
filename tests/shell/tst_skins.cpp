#include "shell/SkinEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

class TestSkins final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

private slots:
    void initTestCase()
    {
        QFile skin(folder() + QStringLiteral("Red.Plastic.kskin"));
        QVERIFY(skin.open(QIODevice::WriteOnly));
        skin.write("[Skin]\nWindow=#ff0000\nBase=#808080\nTitle=#00ff00\n");
    }

    void aSkinIsNamedUpToItsFirstDot()
    {
        QCOMPARE(SkinEngine::nameOf(QStringLiteral("GrayPlastic.kskin")), QStringLiteral("GrayPlastic"));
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
        write("ash.2.kskin", "[Skin]\nWindow=#444444\n");
        write("Sand.old.kskin", "[Skin]\nWindow=#ffffff\n");
        write("notes.txt", "nothing here");
        write("Empty.kskin", "[Skin]\nWindow=no colour\n");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Folder.skin")));
        QCOMPARE(SkinEngine::skinNames(folder), (QStringList{QStringLiteral("ash"), QStringLiteral("Sand")}));
        QCOMPARE(SkinEngine::skinNames(folder + QStringLiteral("missing/")), QStringList{});
    }

    // A file of the skin's name that holds no skin does not hide the skin.
    void aFileThatIsNoSkinIsPassedOver()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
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
        const QStyle* style = QApplication::style();
        QCOMPARE(style->name().toLower(), QStringLiteral("fusion"));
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
        engine.setSkinByName(QStringLiteral("Red"));
        engine.setHue(120);
        QCOMPARE(engine.palette().color(QPalette::Window).hue(), 120);
        engine.setHue(0);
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
        QVERIFY(!engine.setSkinByName(QStringLiteral("Nothing")));
        // Nothing of the skin chosen before stays.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Text, QPalette::Mid})
            QCOMPARE(engine.palette().color(role).rgb(), defaultLook.color(role).rgb());
        QCOMPARE(engine.titleColour().rgb(), defaultLook.color(QPalette::Mid).rgb());
    }

    void disabledControlsLookDisabledInEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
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

    // Light skins and dark ones, the default among them.
    void theDeliveredSkinsAreLightAndDark()
    {
        const QString delivered = QStringLiteral(KELMORA_PROGRAM_DIR "/Skins/");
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
            QVERIFY(engine.palette().color(QPalette::Window) != engine.palette().color(QPalette::WindowText));
        }
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
