/*
 * Tests the limit that FieldLimits::attachAll puts on the line edits of a window hosted by
 * ToolPageHost. Each test builds a fresh window with one QLineEdit whose maxLength is the limit.
 * It then types key events or pastes through the clipboard, and compares the field's text and the
 * boxes the shared host recorded. Limits count characters, so an emoji, which is two UTF-16 units,
 * counts once. A refused paste is expected to show the catalogue text PasteRefusedMessage filled
 * with the limit, while typing past it shows nothing.
 */
#include "ToolPageHost.h"

#include "ui/FieldLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Catalogue number of the refusal text; the tests fill it with the limit through arg().
constexpr int PasteRefusedMessage = 358;

QString emoji(int count)
{
    QString text;
    // Each emoji is one character but two UTF-16 units, so emoji(12) is 24 units.
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf8("😀");
    return text;
}

// One key press that types `character`, a surrogate pair included.
void typeCharacter(QWidget* field, const QString& character)
{
    // The whole character, both halves of a surrogate pair, goes as one event text, unlike
    // typeText, which sends one unit per event.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, character, Qt::NoModifier);
}

} // namespace

// A limited field takes what is typed or pasted whole or not at all, counts
// characters rather than UTF-16 units, drops control characters and says so
// when a paste is refused.
class TestFieldLimit final : public QObject
{
    Q_OBJECT

    ToolPageHost m_host;
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_field = nullptr;

    QLineEdit* limitedField(int limit)
    {
        // Replaces the previous test's window, which the unique_ptr destroys along with its field.
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_field = new QLineEdit(m_window.get());
        m_field->setMaxLength(limit);
        layout->addWidget(m_field);
        // The limit reaches the field as its maxLength before attachAll runs, and the refusal box
        // is expected to quote that same number.
        FieldLimits::attachAll(m_host, m_window.get());
        m_window->show();
        m_field->setFocus();
        return m_field;
    }

    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        // Moves the cursor to the end without selecting, so the paste adds to the present text
        // instead of replacing a selection.
        m_field->end(false);
        m_field->paste();
        // Handles events posted during the paste before the test checks the text and the boxes.
        QCoreApplication::processEvents();
    }

    QStringList boxes() const { return m_host.folder.dialogs.texts(); }

private slots:
    // The host lives across all tests, so boxes left by the previous test are cleared first.
    void init() { m_host.folder.dialogs.shown.clear(); }

    void aPasteIsTakenWholeOrRefusedWithTheLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("told");
        const QString long32 = QStringLiteral("Vq7#kR2!mZ9$wX4@pL6&nB3*tY8%cJ5^");
        QTest::newRow("a generated password of 32") << 128 << "" << long32 << long32 << false;
        // 2 + 32 characters pass 25, so nothing is pasted and the box is shown.
        QTest::newRow("past the limit: refused, not cut") << 25 << "ab" << long32 << "ab" << true;
        // 24 letters and one emoji make 25 characters, though 26 UTF-16 units, so they fit.
        QTest::newRow("an emoji that ends at the limit") << 25 << "" << QString(24, QLatin1Char('a')) + emoji(1)
                                                         << QString(24, QLatin1Char('a')) + emoji(1) << false;
        // 24 + 1 emoji + "b" make 26 characters, so the paste is refused whole, including the
        // emoji that alone would fit.
        QTest::newRow("an emoji one past the limit")
            << 25 << QString(24, QLatin1Char('a')) << emoji(1) + "b" << QString(24, QLatin1Char('a')) << true;
        QTest::newRow("twelve emoji in twenty characters") << 20 << "" << emoji(12) << emoji(12) << false;
        // CR, LF, tab, escape and DEL are removed, leaving five letters, well within 20.
        QTest::newRow("controls dropped") << 20 << ""
                                          << "ab\r\ncd\te\x1b\x7f"
                                          << "abcde" << false;
        // Ten characters are pasted, five of them newlines; only "abcde" counts, which meets the
        // limit of 5.
        QTest::newRow("controls do not count") << 5 << ""
                                               << "a\nb\nc\nd\ne\n"
                                               << "abcde" << false;
        QTest::newRow("a direction mark is kept, shown isolated")
            << 20 << "" << QString(QChar(0x202E)) + "abc" << QString(QChar(0x202E)) + "abc" << false;
        // In this case a full field refuses one more pasted character without a box.
        QTest::newRow("one character past the limit") << 3 << "abc"
                                                      << "d"
                                                      << "abc" << false;
        // 40000 characters, far past 128, are refused with a box.
        QTest::newRow("longer than Qt would take") << 128 << "x" << QString(40000, QLatin1Char('y')) << "x" << true;
    }
    void aPasteIsTakenWholeOrRefusedWithTheLimit()
    {
        QFETCH(int, limit);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(bool, told);
        QLineEdit* field = limitedField(limit);
        field->setText(before);
        paste(pasted);
        QCOMPARE(field->text(), after);
        QCOMPARE(boxes(), told ? QStringList{m_host.text(PasteRefusedMessage).arg(limit)} : QStringList{});
    }

    void typingStopsQuietlyAtTheLimitAndKeepsPairsWhole()
    {
        QLineEdit* field = limitedField(5);
        typeText(field, QStringLiteral("abcd"));
        typeCharacter(field, emoji(1));
        // "abcd" plus one emoji makes five characters, the limit.
        QCOMPARE(field->text(), QStringLiteral("abcd") + emoji(1));
        typeCharacter(field, emoji(1));
        typeText(field, QStringLiteral("zz"));
        // The further keys, the emoji and both "z", are dropped, and typing shows no box.
        QCOMPARE(field->text(), QStringLiteral("abcd") + emoji(1));
        QCOMPARE(boxes(), QStringList{});
        // Room made again takes a character again.
        QTest::keyClick(field, Qt::Key_Backspace);
        // The backspace took the emoji whole, so "e" brings the field back to five characters.
        typeText(field, QStringLiteral("e"));
        QCOMPARE(field->text(), QStringLiteral("abcde"));
    }

    void aLongerStoredValueIsShownWholeAndKeepsItsLength()
    {
        QLineEdit* field = limitedField(10);
        const QString stored = QString(14, QLatin1Char('s'));
        // Re-attaching with the stored length, 14, lets the value show whole although the field
        // was made with 10.
        FieldLimit::attach(field, int(FieldLimit::characterCount(stored)));
        field->setText(stored);
        QCOMPARE(field->text(), stored);
        typeText(field, QStringLiteral("t"));
        // At 14 characters nothing more is taken.
        QCOMPARE(field->text(), stored);
        QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, QStringLiteral("t"));
        // After one deletion, one character fits again: 13 "s" and a "t".
        QCOMPARE(field->text(), QString(13, QLatin1Char('s')) + QLatin1Char('t'));
    }

    void anInnerRuleStillHolds()
    {
        QLineEdit* field = limitedField(6);
        // The digits-only rule is checked together with the limit of 6.
        FieldLimit::of(field)->setInner(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*"))));
        paste(QStringLiteral("123"));
        // "4a" breaks the inner rule and is refused without a box; only the later over-limit paste
        // gives one.
        paste(QStringLiteral("4a"));
        QCOMPARE(field->text(), QStringLiteral("123"));
        paste(QStringLiteral("4567"));
        // 3 + 4 = 7 characters pass 6, so the paste is refused and the box quotes 6.
        QCOMPARE(field->text(), QStringLiteral("123"));
        QCOMPARE(boxes(), QStringList{m_host.text(PasteRefusedMessage).arg(6)});
    }

    void theRefusalIsSaidInTheInterfaceLanguage()
    {
        // Language 1 is used for this test only; the shared host is set back to 0 at the end.
        m_host.session.languageIndex = 1;
        QLineEdit* field = limitedField(4);
        paste(QStringLiteral("12345"));
        QCOMPARE(field->text(), QString());
        QCOMPARE(boxes(), QStringList{message(1, PasteRefusedMessage).arg(4)});
        // The expected text names the limit as "4 CHARACTERS" in this language.
        QVERIFY(boxes().constFirst().contains(QStringLiteral("4 CHARACTERS")));
        m_host.session.languageIndex = 0;
    }

    void editorsInsideOtherControlsAreLeftAlone()
    {
        QWidget window;
        auto* spin = new QSpinBox(&window);
        FieldLimits::attachAll(m_host, &window);
        // The spin box's own line edit gets no limit, so FieldLimit::of gives null for it.
        QVERIFY(!FieldLimit::of(spin->findChild<QLineEdit*>()));
    }
};

QTEST_MAIN(TestFieldLimit)
#include "tst_fieldlimit.moc"
