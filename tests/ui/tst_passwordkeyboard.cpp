/*
 * Drives the password keyboard through a real widget page. Each test builds a KeyboardPage, whose
 * constructor attaches the keyboard to a button and a field through the PageHost. It then opens
 * the keyboard, either with PasswordKeyboard::open or by clicking the button. Keys are found as
 * child QToolButtons by object name, taken from PasswordKeyboard::keyName for characters or from
 * fixed names for Shift, Backspace and Close, and clicked with QTest. The checks then look at the
 * field's text, cursor, focus and visibility. Data rows vary the session's language index, the
 * field's maximum length and the key sequence.
 */
#include "ToolPageHost.h"

#include "ui/LanguageApplier.h"
#include "ui/PasswordKeyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A page with a password field, its keyboard button and one more field.
struct KeyboardPage
{
    // Declared before the pointer members, so it already exists when their initialisers make
    // widgets its children; destroying it deletes all three.
    QWidget window;
    QLineEdit* password = new QLineEdit(&window);
    QToolButton* button = new QToolButton(&window);
    // A second field that holds the focus when each test starts, so tests can see whether the
    // keyboard moves the focus to its field and whether keys reach only that field.
    QLineEdit* other = new QLineEdit(&window);

    explicit KeyboardPage(PageHost& host)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(password);
        layout->addWidget(button);
        layout->addWidget(other);
        // Wires the button to the field through the host; tests that click page.button depend on
        // this having happened before the click.
        PasswordKeyboard::attach(host, button, password);
        window.show();
        window.activateWindow();
        // The later focus checks through QApplication::focusWidget only hold in an active window,
        // so a window that never activates ends the whole run at once.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("window not active");
        // Starting with the focus away from the password field makes the checks that the focus
        // lands in that field meaningful.
        other->setFocus();
    }

    PasswordKeyboard* keyboard() const
    {
        // Only direct children of the window are searched, so this is null until the keyboard is
        // opened. It is looked up on each call rather than kept, so it reflects the keyboard after
        // a reopen.
        return window.findChild<PasswordKeyboard*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// Angle-bracket names cannot be mistaken for a single typed character, and clickKeys maps them to
// the fixed object names of the special keys.
const QString Shift = QStringLiteral("<shift>");
const QString Backspace = QStringLiteral("<backspace>");

// Clicks the keys that type `keys` (lower-case letters, digits, symbols) or
// the special keys named above.
void clickKeys(PasswordKeyboard* keyboard, const QStringList& keys)
{
    for (const QString& key : keys) {
        // Any entry other than the two markers is reduced to its first character; for example "ё"
        // becomes keyName(QChar('ё')).
        const QString name = key == Shift       ? QStringLiteral("keyShift")
                             : key == Backspace ? QStringLiteral("keyBackspace")
                                                : PasswordKeyboard::keyName(key.at(0));
        auto* button = keyboard->findChild<QToolButton*>(name);
        // A missing or hidden key fails the test and stops the remaining clicks of this call.
        QVERIFY2(button, qPrintable(QStringLiteral("no key for %1").arg(key)));
        // A key that exists but is hidden could not be pressed by a user, although QTest would
        // still deliver a click to it.
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Splits text into one entry per QChar, so "qz90m" becomes {"q", "z", "9", "0", "m"} for
// clickKeys.
QStringList characters(const QString& text)
{
    QStringList list;
    for (QChar c : text)
        list << QString(c);
    return list;
}

} // namespace

class TestPasswordKeyboard final : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the session language index, the keys to click, the field's maximum length and
    // the text the field must end with.
    void typing_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");

        QTest::newRow("letters and digits")
            << 1 << characters(QStringLiteral("qz90m")) << 25 << QStringLiteral("qz90m");
        QTest::newRow("Russian letters") << 0 << characters(QStringLiteral("ёжa1я")) << 25 << QStringLiteral("ёжa1я");
        // Shift stays on until pressed again and leaves digits and symbols alone: a, Shift, b, ё,
        // 7, ! gives "aBЁ7!", then the second Shift makes c and ъ lower-case again.
        QTest::newRow("shift")
            << 0
            << QStringList{QStringLiteral("a"), Shift, QStringLiteral("b"), QStringLiteral("ё"), QStringLiteral("7"),
                           QStringLiteral("!"), Shift, QStringLiteral("c"), QStringLiteral("ъ")}
            << 25 << QStringLiteral("aBЁ7!cъ");
        QTest::newRow("symbols and space")
            << 1 << characters(QStringLiteral("& \\\"{")) << 25 << QStringLiteral("& \\\"{");
        QTest::newRow("backspace") << 1
                                   << QStringList{QStringLiteral("a"), QStringLiteral("b"), Backspace,
                                                  QStringLiteral("c")}
                                   << 25 << QStringLiteral("ac");
        // Backspace on an empty field does nothing and does not stop the next key from typing.
        QTest::newRow("backspace on empty")
            << 1 << QStringList{Backspace, QStringLiteral("x")} << 25 << QStringLiteral("x");
        // All six keys are clicked, but the field keeps only "abcd", so the keyboard's typing
        // obeys the field's maximum length.
        QTest::newRow("maxLength") << 1 << characters(QStringLiteral("abcdef")) << 4 << QStringLiteral("abcd");
        QTest::newRow("Ukrainian") << 4
                                   << QStringList{QStringLiteral("ї"), Shift, QStringLiteral("ґ"), QStringLiteral("є")}
                                   << 25 << QStringLiteral("їҐЄ");
        QTest::newRow("Belarusian") << 3 << characters(QStringLiteral("ўі")) << 25 << QStringLiteral("ўі");
        QTest::newRow("Kazakh") << 7 << QStringList{QStringLiteral("ә"), Shift, QStringLiteral("ң")} << 25
                                << QStringLiteral("әҢ");
        QTest::newRow("Tajik") << 8 << characters(QStringLiteral("ҷӯ")) << 25 << QStringLiteral("ҷӯ");
        QTest::newRow("Armenian") << 6 << QStringList{QStringLiteral("ա"), Shift, QStringLiteral("ֆ")} << 25
                                  << QStringLiteral("աՖ");
        QTest::newRow("German") << 2 << QStringList{QStringLiteral("ß"), Shift, QStringLiteral("ä")} << 25
                                << QStringLiteral("ßÄ");
        QTest::newRow("Azerbaijani") << 5 << QStringList{QStringLiteral("ə"), Shift, QStringLiteral("ş")} << 25
                                     << QStringLiteral("əŞ");
    }
    // The field is opened with PasswordKeyboard::open rather than through the button, so this
    // keyboard is shown whatever the host's desktop keyboard does.
    void typing()
    {
        QFETCH(int, language);
        QFETCH(QStringList, keys);
        QFETCH(int, maxLength);
        QFETCH(QString, expected);
        ToolPageHost host;
        host.session.languageIndex = language;
        KeyboardPage page(host);
        page.password->setMaxLength(maxLength);
        PasswordKeyboard::open(host, page.password);
        QVERIFY(page.keyboard() && page.keyboard()->isVisible());
        clickKeys(page.keyboard(), keys);
        QCOMPARE(page.password->text(), expected);
        // The focus started in other, yet nothing reached it: keys type into the field the
        // keyboard was opened for.
        QVERIFY(page.other->text().isEmpty());
    }

    // A key types at the cursor and replaces the selection, as typing does.
    void typesAtTheCursor()
    {
        ToolPageHost host;
        KeyboardPage page(host);
        page.password->setText(QStringLiteral("abcd"));
        PasswordKeyboard::open(host, page.password);
        // The cursor is placed after opening. From "abcd" with the cursor at 2, x gives "abxcd".
        // The selection of "ab" is then replaced by "%" to give "%xcd", and Backspace removes the
        // "%" just typed.
        page.password->setCursorPosition(2);
        clickKeys(page.keyboard(), {QStringLiteral("x")});
        QCOMPARE(page.password->text(), QStringLiteral("abxcd"));
        page.password->setSelection(0, 2);
        clickKeys(page.keyboard(), {QStringLiteral("%")});
        QCOMPARE(page.password->text(), QStringLiteral("%xcd"));
        clickKeys(page.keyboard(), {Backspace});
        QCOMPARE(page.password->text(), QStringLiteral("xcd"));
    }

    // Every key of every language types its own character: the ten digits,
    // the Latin letters, the language's letters and the generator's symbols.
    void everyKeyTypes_data()
    {
        QTest::addColumn<int>("language");
        // One row for each language index from 0 to 8, named by its code from MessageCatalogue.
        for (int language = 0; language < 9; ++language)
            QTest::addRow("%s", qPrintable(MessageCatalogue::languageCode(language))) << language;
    }
    void everyKeyTypes()
    {
        QFETCH(int, language);
        ToolPageHost host;
        host.session.languageIndex = language;
        KeyboardPage page(host);
        // Leaves room for the whole string below, which runs to 67 characters even for a language
        // with no letters of its own (36 digits and Latin letters plus 31 symbols).
        page.password->setMaxLength(32767);
        PasswordKeyboard::open(host, page.password);
        const QString all = QStringLiteral("1234567890abcdefghijklmnopqrstuvwxyz") +
                            PasswordKeyboard::languageLetters(language) + PasswordKeyboard::symbols();
        clickKeys(page.keyboard(), characters(all));
        QCOMPARE(page.password->text(), all);
        page.password->clear();
        // A single Shift before the letters: it stays on, so every letter that follows must come
        // out as a capital.
        clickKeys(page.keyboard(), {Shift});
        const QString letters = QStringLiteral("abcxyz") + PasswordKeyboard::languageLetters(language);
        clickKeys(page.keyboard(), characters(letters));
        // Letter by letter: "ß" has no capital of its own and stays.
        QString capitals;
        for (QChar c : letters)
            capitals += c.toUpper();
        QCOMPARE(page.password->text(), capitals);
        // Because "abcxyz" always changes under toUpper, this confirms that Shift did change the
        // text.
        QVERIFY(capitals != letters);
    }

    // For each language, the exact number of its own letters and some letters that must be among
    // them; a language with a count of 0 gets no extra letter keys.
    void languageLetters_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("mustHave");
        QTest::newRow("Russian") << 0 << 33 << QStringLiteral("ёъэ");
        QTest::newRow("English") << 1 << 0 << QString();
        QTest::newRow("Belarusian") << 3 << 32 << QStringLiteral("ёіў");
        QTest::newRow("Ukrainian") << 4 << 33 << QStringLiteral("ґєії");
        QTest::newRow("Kazakh") << 7 << 42 << QStringLiteral("әғқңөұүһі");
        QTest::newRow("Tajik") << 8 << 35 << QStringLiteral("ғӣқӯҳҷ");
        QTest::newRow("Armenian") << 6 << 38 << QStringLiteral("աֆ");
    }
    void languageLetters()
    {
        QFETCH(int, language);
        QFETCH(int, count);
        QFETCH(QString, mustHave);
        const QString letters = PasswordKeyboard::languageLetters(language);
        // Each letter is lower-case and appears once, so every key is distinct and Shift has
        // something to raise.
        QCOMPARE(letters.size(), count);
        for (QChar c : mustHave)
            QVERIFY(letters.contains(c));
        for (QChar c : letters) {
            QVERIFY(c.isLower());
            QCOMPARE(letters.count(c), 1);
        }
    }

    void symbolsAreTheGenerators()
    {
        const QString symbols = PasswordKeyboard::symbols();
        // Compared as an exact string, so both the set and the order of symbol keys are fixed. The
        // space is one of the symbols, which is why keyName(' ') finds a key.
        QCOMPARE(symbols, QStringLiteral("!@#$%^&*()_+|\\=-<>.,/?'; :\"][}{"));
        QCOMPARE(symbols.size(), 31);
    }

    // Only the interface language's own letters get keys.
    void noForeignLetters()
    {
        ToolPageHost host;
        host.session.languageIndex = 1;
        KeyboardPage page(host);
        PasswordKeyboard::open(host, page.password);
        QVERIFY(!page.keyboard()->findChild<QToolButton*>(PasswordKeyboard::keyName(QChar(0x0430))));
        // The Latin key is present, so the missing key above does not just mean an empty keyboard.
        QVERIFY(page.keyboard()->findChild<QToolButton*>(PasswordKeyboard::keyName(QLatin1Char('a'))));
    }

    // Opening again after the language changed shows the new language's keys.
    void followsTheLanguage()
    {
        ToolPageHost host;
        host.session.languageIndex = 1;
        KeyboardPage page(host);
        PasswordKeyboard::open(host, page.password);
        // The language changes in the session between two opens of the same field.
        host.session.languageIndex = 6;
        PasswordKeyboard::open(host, page.password);
        // The second open reuses the one keyboard; its language index, caption and keys all follow
        // the new language.
        QCOMPARE(page.window.findChildren<PasswordKeyboard*>().size(), 1);
        QCOMPARE(page.keyboard()->languageIndex(), 6);
        QCOMPARE(page.keyboard()->windowTitle(), message(6, PasswordKeyboard::CaptionMessage));
        clickKeys(page.keyboard(), {QStringLiteral("ա")});
        QCOMPARE(page.password->text(), QStringLiteral("ա"));
    }

    // The special keys say what they are in the interface language, and keep
    // saying it when the window renames its controls.
    void specialKeysAreNamed()
    {
        // Runs in two languages so the names are shown to change with the language rather than
        // being fixed text.
        for (int language : {0, 1}) {
            ToolPageHost host;
            host.session.languageIndex = language;
            KeyboardPage page(host);
            PasswordKeyboard::open(host, page.password);
            // The window names its controls anew whenever the language changes.
            LanguageApplier::refreshAccessibleNames(&page.window);
            const auto named = [&](const char* object) {
                return page.keyboard()->findChild<QToolButton*>(QLatin1String(object))->accessibleName();
            };
            QCOMPARE(named("keyShift"), message(language, PasswordKeyboard::ShiftMessage));
            QCOMPARE(named("keyBackspace"), message(language, PasswordKeyboard::BackspaceMessage));
            QCOMPARE(named("keyClose"), message(language, PasswordKeyboard::CloseMessage));
            QCOMPARE(
                page.keyboard()->findChild<QToolButton*>(PasswordKeyboard::keyName(QLatin1Char(' ')))->accessibleName(),
                message(language, PasswordKeyboard::SpaceMessage));
            // Guards against both sides of the comparison above being empty.
            QVERIFY(!named("keyShift").isEmpty());
            // An ordinary key is named by its own character.
            QCOMPARE(
                page.keyboard()->findChild<QToolButton*>(PasswordKeyboard::keyName(QLatin1Char('&')))->accessibleName(),
                QStringLiteral("&"));
        }
    }

    // The button opens the desktop's keyboard where it starts, else ours;
    // the focus is in the password field either way.
    void buttonOpens_data()
    {
        QTest::addColumn<bool>("hasDesktopKeyboard");
        QTest::addColumn<bool>("desktopStarts");
        QTest::addColumn<bool>("ownShown");
        // A desktop keyboard that starts hides this one; when it fails to start, or there is none,
        // this keyboard is shown instead.
        QTest::newRow("desktop keyboard starts") << true << true << false;
        QTest::newRow("desktop keyboard fails") << true << false << true;
        QTest::newRow("no desktop keyboard") << false << false << true;
    }
    void buttonOpens()
    {
        QFETCH(bool, hasDesktopKeyboard);
        QFETCH(bool, desktopStarts);
        QFETCH(bool, ownShown);
        ToolPageHost host;
        // Decides whether the host's desktop keyboard starts successfully when it is asked to.
        host.keyboard.installed = desktopStarts;
        if (!hasDesktopKeyboard)
            host.desktopKeyboard = nullptr;
        KeyboardPage page(host);
        QTest::mouseClick(page.button, Qt::LeftButton);
        // There is exactly one start attempt whenever a desktop keyboard exists, including when it
        // fails.
        QCOMPARE(host.keyboard.starts, hasDesktopKeyboard ? 1 : 0);
        QCOMPARE(page.keyboard() != nullptr && page.keyboard()->isVisible(), ownShown);
        // Retried, because the focus may reach the field only after queued events.
        QTRY_COMPARE(QApplication::focusWidget(), page.password);
    }

    // Clicking keys leaves the focus in the field; closing the keyboard, by
    // its key or by Escape, brings the focus back to it.
    void closingReturnsTheFocus_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("close key") << false;
        QTest::newRow("Escape") << true;
    }
    void closingReturnsTheFocus()
    {
        QFETCH(bool, byEscape);
        ToolPageHost host;
        KeyboardPage page(host);
        QTest::mouseClick(page.button, Qt::LeftButton);
        // Kept in a variable so it can still be checked after it has been hidden.
        PasswordKeyboard* keyboard = page.keyboard();
        clickKeys(keyboard, {QStringLiteral("k")});
        // Clicking a key leaves the focus in the field rather than on the key.
        QCOMPARE(QApplication::focusWidget(), page.password);
        // The focus is moved away first so that its return on closing can be seen.
        page.other->setFocus();
        if (byEscape)
            QTest::keyClick(keyboard, Qt::Key_Escape);
        else
            QTest::mouseClick(keyboard->findChild<QToolButton*>(QStringLiteral("keyClose")), Qt::LeftButton);
        QVERIFY(!keyboard->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), page.password);
        // Closing, by either route, keeps what was already typed.
        QCOMPARE(page.password->text(), QStringLiteral("k"));
    }

    // One keyboard per window serves the field whose button was clicked last,
    // and goes away with the field.
    void servesTheLastField()
    {
        ToolPageHost host;
        KeyboardPage page(host);
        PasswordKeyboard::open(host, page.password);
        // The second open points the same keyboard at the other field.
        PasswordKeyboard::open(host, page.other);
        QCOMPARE(page.window.findChildren<PasswordKeyboard*>().size(), 1);
        clickKeys(page.keyboard(), {QStringLiteral("q")});
        QCOMPARE(page.other->text(), QStringLiteral("q"));
        QVERIFY(page.password->text().isEmpty());
        // Hiding the field being served hides the keyboard with it.
        page.other->hide();
        QVERIFY(!page.keyboard()->isVisible());
    }

    void readOnlyFieldIsLeftAlone()
    {
        ToolPageHost host;
        KeyboardPage page(host);
        page.password->setText(QStringLiteral("kept"));
        page.password->setReadOnly(true);
        PasswordKeyboard::open(host, page.password);
        // Neither typing nor Backspace changes a read-only field.
        clickKeys(page.keyboard(), {QStringLiteral("a"), Backspace});
        QCOMPARE(page.password->text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestPasswordKeyboard)
#include "tst_passwordkeyboard.moc"
