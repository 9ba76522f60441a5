/*
 * Tests the password strength rating and the padlock meter that shows it. PasswordStrength::level
 * is checked on its own, given the level already shown and a locale: one- or two-character texts
 * keep the shown level, and text the locale reads as a number rates 0. MeterPage attaches a
 * StrengthMeter to a field and a tool button through a PageHost. After that, setting or typing
 * text updates the button's icon, its shownLevel and its accessible description, and, when leading
 * blanks are dropped, the field's text. The images are checked pixel by pixel: ten padlocks across
 * a 150×17 strip, gold up to the level and grey after it, drawn for each device pixel ratio.
 */
#include "ToolPageHost.h"

#include "core/AccessibleTexts.h"
#include "core/PasswordStrength.h"
#include "ui/StrengthMeter.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A page with one password field and its meter.
struct MeterPage
{
    QWidget window;
    QLineEdit* password = new QLineEdit(&window);
    // The meter is a clickable button; clicking it shows an information dialog through the host.
    QToolButton* meter = new QToolButton(&window);

    MeterPage(PageHost& host, bool dropLeadingBlanks)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(password);
        layout->addWidget(meter);
        // 25 characters is the longest text any row sets.
        password->setMaxLength(25);
        // The flag turns on the removal of leading blanks from the field, as in the edit page rows
        // of leadingBlanks_data.
        StrengthMeter::attach(host, meter, password, dropLeadingBlanks);
        window.show();
    }
};

// Brings every pixmap to one pixel format, so comparisons and pixelColor do not depend on how it
// was stored.
QImage pixelsOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

enum class Shade { Gold, Grey, Other };

// The colour of padlock `i` in the middle of its body.
Shade padlockShade(const QImage& strip, qreal ratio, int i)
{
    // Samples the centre of the i-th 15-unit slot, scaled by the ratio. For i = 2 that is x =
    // int(37.5) = 37 and y = 11 at 1x, or x = 75 and y = 22 at 2x.
    const QColor c = strip.pixelColor(int((i * 15 + 7.5) * ratio), int(11 * ratio));
    // A partly transparent sample, such as an edge or a gap, counts as neither gold nor grey.
    if (c.alpha() < 250)
        return Shade::Other;
    // Gold means red and green both well above blue; grey means all three channels within 12 of
    // each other.
    if (c.red() - c.blue() > 80 && c.green() - c.blue() > 40)
        return Shade::Gold;
    if (std::abs(c.red() - c.blue()) < 12 && std::abs(c.green() - c.blue()) < 12)
        return Shade::Grey;
    return Shade::Other;
}

} // namespace

class TestStrengthMeter final : public QObject
{
    Q_OBJECT

private slots:
    void level_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("expected");

        const QString en = QStringLiteral("en_US");
        const QString ru = QStringLiteral("ru_RU");
        // Empty text rates 0 whatever level was shown before.
        QTest::newRow("empty") << QString() << 7 << en << 0;
        // One or two characters, blanks included, keep whatever level was already shown.
        QTest::newRow("1 char keeps 0") << QStringLiteral("a") << 0 << en << 0;
        QTest::newRow("1 char keeps 6") << QStringLiteral("a") << 6 << en << 6;
        QTest::newRow("2 chars keep 3") << QStringLiteral("ab") << 3 << en << 3;
        QTest::newRow("1 blank keeps 9") << QStringLiteral(" ") << 9 << en << 9;
        // Levels by length, indexed by length − 3: 3 gives 1, 4 gives 3, 5 gives 4, up to 10 and
        // 11 both giving 10. The shown 5 is ignored from three characters on.
        const int byLength[] = {1, 3, 4, 6, 7, 8, 9, 10, 10};
        for (int length = 3; length <= 11; ++length)
            QTest::addRow("%d letters", length) << QString(length, QLatin1Char('x')) << 5 << en << byLength[length - 3];
        QTest::newRow("25 letters") << QString(25, QLatin1Char('Q')) << 0 << en << 10;
        // Mixed or non-Latin text rates by length too: "abc123" and "пароль" are 6 characters and
        // rate 6, and "a b c" is 5 characters and rates 4.
        QTest::newRow("Cyrillic") << QStringLiteral("пароль") << 0 << ru << 6;
        QTest::newRow("letters and digits") << QStringLiteral("abc123") << 0 << en << 6;
        QTest::newRow("digits then a letter") << QStringLiteral("1234567a") << 0 << en << 8;
        QTest::newRow("blanks count") << QStringLiteral("a b c") << 0 << en << 4;

        // Text the locale parses as a number rates 0 whatever its length, with or without a sign,
        // and with the locale's own decimal separator.
        QTest::newRow("digits") << QStringLiteral("123") << 5 << en << 0;
        QTest::newRow("one digit") << QStringLiteral("7") << 5 << en << 0;
        QTest::newRow("negative") << QStringLiteral("-4242") << 5 << en << 0;
        QTest::newRow("signed") << QStringLiteral("+4242") << 5 << en << 0;
        QTest::newRow("10 digits") << QStringLiteral("1234567890") << 10 << en << 0;
        QTest::newRow("12 digits") << QStringLiteral("123456789012") << 10 << en << 0;
        QTest::newRow("25 digits") << QString(25, QLatin1Char('9')) << 10 << en << 0;
        QTest::newRow("decimal point, en") << QStringLiteral("3.14159") << 10 << en << 0;
        QTest::newRow("decimal comma, ru") << QStringLiteral("3,14159") << 10 << ru << 0;
        QTest::newRow("decimal comma, de") << QStringLiteral("-271,828") << 10 << QStringLiteral("de_DE") << 0;
        // The other locale's separator makes the same text a non-number, so its 7 characters rate
        // 7.
        QTest::newRow("decimal point is no number in ru") << QStringLiteral("3.14159") << 0 << ru << 7;
        QTest::newRow("decimal comma is no number in en") << QStringLiteral("3,14159") << 0 << en << 7;
        // These fail to parse as numbers and rate by length: "--42" and "0x1F" have 4 characters
        // and rate 3, while "---", "inf" and "nan" have 3 and rate 1.
        QTest::newRow("two signs") << QStringLiteral("--42") << 0 << en << 3;
        QTest::newRow("sign alone") << QStringLiteral("---") << 0 << en << 1;
        QTest::newRow("inf is a word") << QStringLiteral("inf") << 0 << en << 1;
        QTest::newRow("nan is a word") << QStringLiteral("nan") << 0 << en << 1;
        QTest::newRow("hex digits") << QStringLiteral("0x1F") << 0 << en << 3;
    }
    void level()
    {
        QFETCH(QString, password);
        QFETCH(int, shown);
        QFETCH(QString, locale);
        QFETCH(int, expected);
        QCOMPARE(PasswordStrength::level(password, shown, QLocale(locale)), expected);
    }

    // The button shows the image of the level, typed or set by the program.
    void meterFollowsTheField()
    {
        ToolPageHost host;
        MeterPage page(host, false);
        // Checks both the recorded level and the icon's pixels at ratio 1 against the image drawn
        // for that level.
        const auto shows = [&page](int level) {
            const QImage shown = page.meter->icon().pixmap(StrengthMeter::ImageSize, 1.0).toImage();
            return StrengthMeter::shownLevel(page.meter) == level &&
                   shown.convertToFormat(QImage::Format_ARGB32) == pixelsOf(StrengthMeter::image(level, 1));
        };
        QCOMPARE(page.meter->iconSize(), StrengthMeter::ImageSize);
        QVERIFY(shows(0));

        page.password->setFocus();
        // "a" keeps 0 and "abc" rates 1. Back down to "ab", it keeps 1. "abcdefgh" rates 8, the 12
        // digits are a number and rate 0, "Zx9" rates 1 and 25 letters rate 10.
        QTest::keyClick(page.password, Qt::Key_A);
        QVERIFY(shows(0));
        QTest::keyClicks(page.password, "bc");
        QVERIFY(shows(1));
        QTest::keyClick(page.password, Qt::Key_Backspace);
        QCOMPARE(page.password->text(), QStringLiteral("ab"));
        QVERIFY(shows(1));
        QTest::keyClicks(page.password, "cdefgh");
        QVERIFY(shows(8));
        page.password->setText(QStringLiteral("123456789012"));
        QVERIFY(shows(0));
        page.password->setText(QStringLiteral("Zx9"));
        QVERIFY(shows(1));
        page.password->setText(QString(25, QLatin1Char('k')));
        QVERIFY(shows(10));
        page.password->clear();
        QVERIFY(shows(0));
    }

    void leadingBlanks_data()
    {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("level");

        // Two spaces, a tab and two control characters, all of which count as leading blanks to
        // drop.
        const QString blanks = QStringLiteral("  \t\x01\x1f");
        // Dropping leaves "pass word", 9 characters, which rates 9. Without dropping, the
        // 14-character text rates 10 and three blanks alone rate 1.
        QTest::newRow("edit page") << true << blanks + QStringLiteral("pass word") << QStringLiteral("pass word") << 9;
        QTest::newRow("edit page, blanks only") << true << QStringLiteral("   ") << QString() << 0;
        QTest::newRow("edit page, inner and trailing blanks stay")
            << true << QStringLiteral(" a b ") << QStringLiteral("a b ") << 3;
        // The longer text is judged first; the two letters left keep its image.
        QTest::newRow("edit page, two letters left") << true << QStringLiteral("   ab") << QStringLiteral("ab") << 4;
        QTest::newRow("edit page, no blanks") << true << QStringLiteral("secret") << QStringLiteral("secret") << 6;
        QTest::newRow("create page") << false << blanks + QStringLiteral("pass word")
                                     << blanks + QStringLiteral("pass word") << 10;
        QTest::newRow("create page, blanks only") << false << QStringLiteral("   ") << QStringLiteral("   ") << 1;
    }
    void leadingBlanks()
    {
        QFETCH(bool, drop);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, level);
        ToolPageHost host;
        MeterPage page(host, drop);
        page.password->setText(text);
        QCOMPARE(page.password->text(), expected);
        QCOMPARE(StrengthMeter::shownLevel(page.meter), level);
    }

    // Blanks typed in front of a password go, and the cursor stays where it was in the rest.
    void typedBlankKeepsTheCursor()
    {
        ToolPageHost host;
        MeterPage page(host, true);
        page.password->setText(QStringLiteral("word"));
        page.password->setFocus();
        page.password->setCursorPosition(0);
        // The typed space at position 0 is dropped and the cursor stays at 0, so "my" then goes in
        // front, giving "myword" with the cursor at 2.
        QTest::keyClick(page.password, Qt::Key_Space);
        QCOMPARE(page.password->text(), QStringLiteral("word"));
        QCOMPARE(page.password->cursorPosition(), 0);
        QTest::keyClicks(page.password, "my");
        QCOMPARE(page.password->text(), QStringLiteral("myword"));
        QCOMPARE(page.password->cursorPosition(), 2);
    }

    // A screen reader hears the level the padlocks show, in the interface
    // language: typed, set by the program, and after the language changed.
    void theLevelIsTold_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("level");
        QTest::newRow("Russian, empty") << 0 << QString() << 0;
        QTest::newRow("Russian, six letters") << 0 << QStringLiteral("secret") << 6;
        QTest::newRow("English, long") << 1 << QString(25, QLatin1Char('k')) << 10;
        QTest::newRow("German, digits only") << 4 << QStringLiteral("123456789012") << 0;
        QTest::newRow("Kazakh, three letters") << 5 << QStringLiteral("abc") << 1;
    }
    void theLevelIsTold()
    {
        QFETCH(int, language);
        QFETCH(QString, password);
        QFETCH(int, level);
        // The expected description is the catalogue's StrengthLevel message, with the shown level
        // and then the padlock count filled in.
        const auto told = [](int inLanguage, int shown) {
            return message(inLanguage, AccessibleTexts::StrengthLevel).arg(shown).arg(StrengthMeter::PadlockCount);
        };
        ToolPageHost host;
        host.session.languageIndex = language;
        MeterPage page(host, false);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(page.meter);
        // Starting from 8 makes the change to the row's level observable, even for the empty row,
        // which rates 0.
        page.password->setText(QStringLiteral("abcdefgh"));
        QCOMPARE(face->text(QAccessible::Description), told(language, 8));
        page.password->setText(password);
        QCOMPARE(StrengthMeter::shownLevel(page.meter), level);
        QCOMPARE(face->text(QAccessible::Description), told(language, level));
        // Every language says both numbers.
        for (int inLanguage = 0; inLanguage < MessageCatalogue::LanguageCount; ++inLanguage) {
            // In every language both numbers appear, the level 3 and the count 10, and no
            // placeholder sign is left over.
            QVERIFY(told(inLanguage, 3).contains(QLatin1Char('3')));
            QVERIFY(told(inLanguage, 3).contains(QStringLiteral("10")));
            QVERIFY(!told(inLanguage, 3).contains(QLatin1Char('%')));
        }

        // The language is chosen while the meter's page is hidden.
        page.window.hide();
        // The language is switched to 0 or 1, whichever differs, while the page is hidden; showing
        // the page again must update the description.
        host.session.languageIndex = language == 1 ? 0 : 1;
        page.window.show();
        QCOMPARE(face->text(QAccessible::Description), told(host.session.languageIndex, level));
    }

    void clickExplains_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
        QTest::newRow("Armenian") << 6;
    }
    void clickExplains()
    {
        QFETCH(int, language);
        ToolPageHost host;
        host.session.languageIndex = language;
        MeterPage page(host, false);
        QTest::mouseClick(page.meter, Qt::LeftButton);
        // One click shows exactly one information dialog, whose text is that catalogue message in
        // the session's language.
        QCOMPARE(host.folder.dialogs.shown.size(), 1);
        QCOMPARE(host.folder.dialogs.shown[0].kind, Dialogs::Kind::Information);
        QCOMPARE(host.folder.dialogs.shown[0].text, message(language, 236));
        QVERIFY(host.folder.dialogs.shown[0].text.contains(language == 1 ? QStringLiteral("PASSWORD")
                                                                         : QStringLiteral("8")));
    }

    void images_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void images()
    {
        QFETCH(qreal, ratio);
        for (int level = 0; level <= 10; ++level) {
            const QPixmap pixmap = StrengthMeter::image(level, ratio);
            // The logical size stays 150×17 at every ratio, while the pixel size scales with it,
            // giving 300×34 at 2x.
            QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(150, 17));
            QCOMPARE(pixmap.size(), QSize(int(150 * ratio), int(17 * ratio)));
            const QImage strip = pixelsOf(pixmap);
            // For level 3, padlocks 0 to 2 must be gold and 3 to 9 grey; level 0 is all grey and
            // level 10 all gold.
            for (int i = 0; i < 10; ++i)
                QVERIFY2(padlockShade(strip, ratio, i) == (i < level ? Shade::Gold : Shade::Grey),
                         qPrintable(QStringLiteral("image %1, padlock %2").arg(level).arg(i + 1)));
        }
    }

    // Drawn at the screen's own resolution, the padlocks' edges are sharp:
    // nearly every pixel is either clear or solid, and the 2× picture has
    // detail of its own rather than doubled 1× pixels.
    void imagesAreSharp()
    {
        for (qreal ratio : {1.0, 2.0}) {
            const QImage strip = pixelsOf(StrengthMeter::image(10, ratio));
            int solid = 0;
            int partial = 0;
            for (int y = 0; y < strip.height(); ++y)
                for (int x = 0; x < strip.width(); ++x) {
                    const int alpha = qAlpha(strip.pixel(x, y));
                    solid += alpha == 255;
                    partial += alpha > 0 && alpha < 255;
                }
            // Fewer than one partly transparent pixel for every four solid ones counts as sharp.
            QVERIFY2(solid > 0 && partial * 4 < solid,
                     qPrintable(QStringLiteral("%1x: %2 solid, %3 partial").arg(ratio).arg(solid).arg(partial)));
        }
        const QImage single = pixelsOf(StrengthMeter::image(3, 1));
        // The 1x image blown up to 300×34; if the 2x image differs from it, the 2x image was drawn
        // at its own size rather than scaled up.
        const QImage doubled = single.scaled(single.size() * 2);
        QVERIFY(pixelsOf(StrengthMeter::image(3, 2)) != doubled);
    }

    void iconHoldsBothResolutions()
    {
        // The icon carries pixmaps of both 150×17 and 300×34 pixels, so either can be used for the
        // screen's ratio.
        const QIcon icon = StrengthMeter::icon(4);
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(150, 17)));
        QVERIFY(sizes.contains(QSize(300, 34)));
    }
};

QTEST_MAIN(TestStrengthMeter)
#include "tst_strengthmeter.moc"
