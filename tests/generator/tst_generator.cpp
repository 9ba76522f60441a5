/*
 * Tests the password generator at two levels. The core checks compare PasswordGenerator's class
 * table and alphabet against classes spelled out here independently, check the length rules of
 * generate, and test the draw for uniformity with a chi-square statistic over a million
 * characters. Extra rows show that the same check rejects biased draws. The window checks start
 * the program with startProgram, open the generator page from a main-menu action, and drive its
 * class boxes, length and count spinners, button and read-only list, including the no-class
 * message, keyboard copy, tab order and accessible names. Each window test starts its own program,
 * which cleanup destroys.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "core/PasswordGenerator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <cmath>
#include <functional>

using PasswordGenerator::CharacterClass;

namespace {

using Classes = QList<CharacterClass>;

// The six classes in table order. classBoxes returns the boxes in the same order, so index i of
// each list names the same class.
const Classes AllClasses{CharacterClass::Digits,  CharacterClass::LatinLower,    CharacterClass::LatinUpper,
                         CharacterClass::Symbols, CharacterClass::CyrillicLower, CharacterClass::CyrillicUpper};

// The classes spelled out independently of the program's table.
QString digits()
{
    // The digits run 1 to 9 and then 0; the program's table must use this order.
    return QStringLiteral("1234567890");
}
QString latin(char first)
{
    QString letters;
    // Twenty-six letters from first onwards: 'a' gives a–z and 'A' gives A–Z.
    for (char c = first; c < first + 26; ++c)
        letters += QLatin1Char(c);
    return letters;
}
QString symbols()
{
    // ! @ # $ % ^ & * ( ) _ + | \ = - < > . , / ? ' ; space : " ] [ } {
    const char16_t codes[] = {0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26, 0x2A, 0x28, 0x29, 0x5F,
                              0x2B, 0x7C, 0x5C, 0x3D, 0x2D, 0x3C, 0x3E, 0x2E, 0x2C, 0x2F, 0x3F,
                              0x27, 0x3B, 0x20, 0x3A, 0x22, 0x5D, 0x5B, 0x7D, 0x7B};
    // 31 codes, space among them.
    QString text;
    for (char16_t c : codes)
        text += QChar(c);
    return text;
}
// The 32 letters of the contiguous Unicode block, with Ё/ё after Е/е.
QString cyrillic(char16_t first, char16_t yo)
{
    QString letters;
    // 32 letters from first to first + 31; after the sixth, first + 5 (Е or е), Ё or ё is
    // inserted, giving 33.
    for (char16_t c = first; c < first + 32; ++c) {
        letters += QChar(c);
        if (c == first + 5)
            letters += QChar(yo);
    }
    return letters;
}
QString cyrillicLower()
{
    return cyrillic(0x0430, 0x0451);
}
QString cyrillicUpper()
{
    return cyrillic(0x0410, 0x0401);
}

QString expectedAlphabet(const Classes& chosen)
{
    // The joined order comes from this fixed table. The order of chosen and any repeats in it do
    // not matter, since each class is only tested with contains.
    const std::pair<CharacterClass, QString> order[] = {
        {CharacterClass::Digits, digits()},
        {CharacterClass::LatinLower, latin('a')},
        {CharacterClass::LatinUpper, latin('A')},
        {CharacterClass::Symbols, symbols()},
        {CharacterClass::CyrillicLower, cyrillicLower()},
        {CharacterClass::CyrillicUpper, cyrillicUpper()},
    };
    QString joined;
    for (const auto& [id, characters] : order) {
        if (chosen.contains(id))
            joined += characters;
    }
    return joined;
}

// Pearson's statistic of the counts against equal expected counts.
double chiSquare(const QList<qint64>& counts)
{
    // With n counts totalling T, each expected count is T / n; counts {6, 4} give an expected 5
    // and a statistic of (1 + 1) / 5 = 0.4.
    qint64 total = 0;
    for (qint64 c : counts)
        total += c;
    const double expected = double(total) / double(counts.size());
    double sum = 0;
    for (qint64 c : counts)
        sum += (double(c) - expected) * (double(c) - expected) / expected;
    return sum;
}

// A bound that a chi-square variable with k degrees of freedom exceeds with
// probability at most 1e-6: Laurent and Massart (2000, Lemma 1) give
// P(X - k >= 2 sqrt(k x) + 2 x) <= exp(-x), here with x = ln 1e6. With
// thousands of draws expected per position, Pearson's statistic follows that
// distribution closely, so a correct generator fails a row with probability
// below 1e-6.
double chiSquareBound(int positions)
{
    // k is positions − 1 degrees of freedom. For ten positions, k = 9 and x ≈ 13.8, so the bound
    // is 9 + 2√124.3 + 27.6 ≈ 58.9.
    const double k = positions - 1;
    const double x = std::log(1e6);
    return k + 2 * std::sqrt(k * x) + 2 * x;
}

// Over 159 positions still thousands of draws each; and one random byte reduced
// modulo 10 (each digit off by about 2 %) gives a statistic near 375 on
// average, far above the bound of 59 for ten positions.
constexpr int SampleSize = 1'000'000;

QList<qint64> countsOf(const QString& alphabet, const QString& sample)
{
    // Maps each character to its index in the alphabet, for counting.
    QHash<QChar, int> position;
    for (int i = 0; i < alphabet.size(); ++i)
        position.insert(alphabet.at(i), i);
    QList<qint64> counts(alphabet.size(), 0);
    for (QChar c : sample) {
        const int p = position.value(c, -1);
        // A character outside the alphabet aborts the whole run through qFatal rather than failing
        // one row.
        if (p < 0)
            qFatal("drawn character U+%04X is not in the alphabet", unsigned(c.unicode()));
        ++counts[p];
    }
    return counts;
}

using Draw = std::function<int(QRandomGenerator&, int positions)>;

} // namespace

// Lets QTest data columns hold a list of classes and a draw function.
Q_DECLARE_METATYPE(Classes)
Q_DECLARE_METATYPE(Draw)

class TestGenerator final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // Both pointers live for one test only; start fills them and cleanup empties them.
    std::unique_ptr<THome> m_home;

    // startProgram gives a fresh program in the given language, with 0 used as Russian and 1 as
    // English in the data rows. Triggering N10 opens the generator page, as the first window test
    // confirms.
    void start(int language = 0)
    {
        QVERIFY(startProgram(m_folder, m_home, language));
        w<QAction>("N10")->trigger();
    }

    // Finds a child of the main window by object name through childNamed.
    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    QPlainTextEdit* output() { return w<QPlainTextEdit>("sMemo7"); }
    // An empty list still splits into one empty string, so empty output is checked through
    // toPlainText instead.
    QStringList lines() { return output()->toPlainText().split(QLatin1Char('\n')); }

    // The class check boxes in the order of the classes.
    QList<QCheckBox*> classBoxes()
    {
        return {w<QCheckBox>("sCheckBox1"), w<QCheckBox>("sCheckBox6"), w<QCheckBox>("sCheckBox7"),
                w<QCheckBox>("sCheckBox8"), w<QCheckBox>("sCheckBox9"), w<QCheckBox>("sCheckBox10")};
    }
    // Every box is set, so boxes whose class is not in chosen are unchecked; choose({}) clears all
    // six.
    void choose(const Classes& chosen)
    {
        const QList<QCheckBox*> boxes = classBoxes();
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i]->setChecked(chosen.contains(AllClasses[i]));
    }
    // Types into a spinner as the user does: everything selected first.
    void typeInto(QSpinBox* spinner, const QString& text)
    {
        // Focus and selection come first, so the typed text replaces the shown value instead of
        // being added beside it.
        spinner->setFocus(Qt::TabFocusReason);
        spinner->selectAll();
        QTest::keyClicks(spinner, text);
    }

private slots:
    void cleanup()
    {
        // The window goes first, then the folder it was started in.
        m_home.reset();
        m_folder.reset();
    }

    void theClassesHoldTheirCharactersInOrder()
    {
        const auto& table = PasswordGenerator::CharacterClasses;
        QCOMPARE(table.size(), size_t(AllClasses.size()));
        const QStringList expected{digits(), latin('a'), latin('A'), symbols(), cyrillicLower(), cyrillicUpper()};
        // 10 + 26 + 26 + 31 + 33 + 33 = 159, the full alphabet size checked below.
        const QList<int> sizes{10, 26, 26, 31, 33, 33};
        for (int i = 0; i < AllClasses.size(); ++i) {
            QCOMPARE(table[size_t(i)].id, AllClasses[i]);
            // Only a non-empty name is required.
            QVERIFY(qstrlen(table[size_t(i)].name) > 0);
            QCOMPARE(table[size_t(i)].characters.toString(), expected[i]);
            QCOMPARE(expected[i].size(), sizes[i]);
        }
        // Spot checks of the independent spelling itself: the space among the symbols, Ё after Е,
        // and the ends of the Cyrillic runs.
        QVERIFY(symbols().contains(QLatin1Char(' ')));
        QVERIFY(cyrillicLower().contains(QStringLiteral("еёж")));
        QVERIFY(cyrillicUpper().contains(QStringLiteral("ЕЁЖ")));
        QVERIFY(cyrillicLower().endsWith(QStringLiteral("эюя")));
        QVERIFY(cyrillicUpper().startsWith(QStringLiteral("АБВ")));
    }

    void theAlphabetJoinsTheChosenClassesInTableOrder_data()
    {
        QTest::addColumn<Classes>("chosen");
        QTest::newRow("none") << Classes{};
        QTest::newRow("digits") << Classes{CharacterClass::Digits};
        QTest::newRow("reversed choice") << Classes{CharacterClass::CyrillicUpper, CharacterClass::Symbols,
                                                    CharacterClass::Digits};
        QTest::newRow("repeated choice") << Classes{CharacterClass::LatinUpper, CharacterClass::LatinUpper,
                                                    CharacterClass::LatinLower};
        QTest::newRow("Cyrillic only") << Classes{CharacterClass::CyrillicLower, CharacterClass::CyrillicUpper};
        QTest::newRow("all") << AllClasses;
    }
    void theAlphabetJoinsTheChosenClassesInTableOrder()
    {
        QFETCH(Classes, chosen);
        QCOMPARE(PasswordGenerator::alphabet(chosen), expectedAlphabet(chosen));
    }

    void theFullAlphabetHasNoRepeatedCharacter()
    {
        const QString all = PasswordGenerator::alphabet(AllClasses);
        // The alphabet and its set both hold 159 characters, so no two classes share a character.
        QCOMPARE(all.size(), 159);
        QCOMPARE(QSet<QChar>(all.cbegin(), all.cend()).size(), 159);
    }

    void generateGivesTheLengthAskedFor_data()
    {
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        // Zero or negative lengths and an empty alphabet give an empty password; a one-character
        // alphabet repeats that character.
        QTest::newRow("one") << digits() << 1 << 1;
        QTest::newRow("twenty-five") << symbols() << 25 << 25;
        QTest::newRow("one position") << QStringLiteral("ё") << 7 << 7;
        QTest::newRow("zero") << digits() << 0 << 0;
        QTest::newRow("negative") << digits() << -3 << 0;
        QTest::newRow("empty alphabet") << QString() << 5 << 0;
    }
    void generateGivesTheLengthAskedFor()
    {
        QFETCH(QString, alphabet);
        QFETCH(int, length);
        QFETCH(int, expected);
        const QString password = PasswordGenerator::generate(alphabet, length);
        QCOMPARE(password.size(), expected);
        // Every drawn character must come from the alphabet.
        for (QChar c : password)
            QVERIFY(alphabet.contains(c));
    }

    void drawsAreUniformOverTheAlphabet_data()
    {
        QTest::addColumn<Classes>("chosen");
        QTest::newRow("digits") << Classes{CharacterClass::Digits};
        QTest::newRow("field alphabet") << Classes{CharacterClass::Digits, CharacterClass::LatinLower,
                                                   CharacterClass::LatinUpper};
        QTest::newRow("all classes") << AllClasses;
    }
    void drawsAreUniformOverTheAlphabet()
    {
        QFETCH(Classes, chosen);
        const QString alphabet = PasswordGenerator::alphabet(chosen);
        // One call draws SampleSize characters; countsOf aborts on any character outside the
        // alphabet.
        const QList<qint64> counts = countsOf(alphabet, PasswordGenerator::generate(alphabet, SampleSize));
        // Every position must appear at least once before the statistic is checked.
        for (int p = 0; p < counts.size(); ++p)
            QVERIFY2(counts[p] > 0, qPrintable(QStringLiteral("never drawn: ") + alphabet.at(p)));
        const double statistic = chiSquare(counts);
        QVERIFY2(
            statistic < chiSquareBound(int(alphabet.size())),
            qPrintable(
                QStringLiteral("chi-square %1, bound %2").arg(statistic).arg(chiSquareBound(int(alphabet.size())))));
    }

    // The same statistic and sample size catch the usual faults of a draw.
    void theUniformityCheckCatchesABiasedDraw_data()
    {
        QTest::addColumn<Classes>("chosen");
        QTest::addColumn<Draw>("draw");
        // 256 = 25 × 10 + 6, so digits 0–5 get 26 byte values and digits 6–9 get 25. With 159
        // positions, 256 = 159 + 97, so the first 97 positions are twice as likely as the rest.
        const Draw byteModulo = [](QRandomGenerator& random, int positions) {
            return int((random.generate() & 0xFF) % unsigned(positions));
        };
        const Draw neverTheLast = [](QRandomGenerator& random, int positions) {
            // bounded(positions − 1) never returns the last index, whose count stays zero.
            return int(random.bounded(positions - 1));
        };
        QTest::newRow("one byte modulo 10") << Classes{CharacterClass::Digits} << byteModulo;
        QTest::newRow("one byte modulo 62")
            << Classes{CharacterClass::Digits, CharacterClass::LatinLower, CharacterClass::LatinUpper} << byteModulo;
        QTest::newRow("one byte modulo 159") << AllClasses << byteModulo;
        QTest::newRow("last position never drawn")
            << Classes{CharacterClass::Digits, CharacterClass::LatinLower, CharacterClass::LatinUpper} << neverTheLast;
    }
    void theUniformityCheckCatchesABiasedDraw()
    {
        QFETCH(Classes, chosen);
        QFETCH(Draw, draw);
        const QString alphabet = PasswordGenerator::alphabet(chosen);
        QRandomGenerator random(20240305); // fixed: the outcome of this row does not vary
        // SampleSize null characters, each replaced by one draw.
        QString sample(SampleSize, QChar());
        for (QChar& c : sample)
            c = alphabet.at(draw(random, int(alphabet.size())));
        // Each biased draw must exceed the same bound that the real generator must stay under.
        QVERIFY(chiSquare(countsOf(alphabet, sample)) > chiSquareBound(int(alphabet.size())));
    }

    void fieldPasswordsAreTwelveDigitsAndLatinLetters()
    {
        // The 62 characters of digits and both Latin cases.
        const QString allowed = digits() + latin('a') + latin('A');
        QSet<QChar> seen;
        // 2000 passwords of 12 characters give the 24,000 draws counted below.
        for (int i = 0; i < 2000; ++i) {
            const QString password = PasswordGenerator::fieldPassword();
            QCOMPARE(password.size(), 12);
            for (QChar c : password) {
                QVERIFY2(allowed.contains(c), qPrintable(password));
                seen.insert(c);
            }
        }
        // 24,000 draws over 62 positions: each position is missed with probability below 1e-160.
        QCOMPARE(seen.size(), 62);
    }

    void theMainMenuOpensTheGeneratorAsItStarts()
    {
        start();
        QCOMPARE(currentPage(), QStringLiteral("GENERATOR_PASS"));
        // At the start, the first four classes are checked and the two Cyrillic classes are not.
        const QList<bool> checked{true, true, true, true, false, false};
        const QStringList captions{QStringLiteral(" 0-9 "),   QStringLiteral(" a-z "), QStringLiteral(" A-Z "),
                                   QStringLiteral(" !@#$% "), QStringLiteral(" а-я "), QStringLiteral(" А-Я ")};
        const QList<QCheckBox*> boxes = classBoxes();
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->isChecked(), checked[i]);
            QCOMPARE(boxes[i]->text(), captions[i]);
        }
        auto* length = w<QSpinBox>("sSpinEdit2");
        auto* count = w<QSpinBox>("sSpinEdit3");
        // Length runs 1–25 with 10 at the start, count runs 1–50 with 1 at the start, and the list
        // starts empty.
        QCOMPARE((QList<int>{length->minimum(), length->maximum(), length->value()}), (QList<int>{1, 25, 10}));
        QCOMPARE((QList<int>{count->minimum(), count->maximum(), count->value()}), (QList<int>{1, 50, 1}));
        QCOMPARE(output()->toPlainText(), QString());

        w<QPushButton>("sButton1")->click();
        const QStringList passwords = lines();
        QCOMPARE(passwords.size(), 1);
        QCOMPARE(passwords.first().size(), 10);
        // The starting alphabet is the four classes checked at the start.
        const QString startAlphabet = expectedAlphabet(
            {CharacterClass::Digits, CharacterClass::LatinLower, CharacterClass::LatinUpper, CharacterClass::Symbols});
        for (QChar c : passwords.first())
            QVERIFY(startAlphabet.contains(c));
    }

    void theListHoldsPasswordsOfTheChosenClassesLengthAndCount_data()
    {
        QTest::addColumn<Classes>("chosen");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        // Most rows use the largest length and count, and two short rows stay below the coverage
        // check further down.
        QTest::newRow("digits, one character, fifty") << Classes{CharacterClass::Digits} << 1 << 50;
        QTest::newRow("Latin lower") << Classes{CharacterClass::LatinLower} << 25 << 50;
        QTest::newRow("Latin upper") << Classes{CharacterClass::LatinUpper} << 25 << 50;
        QTest::newRow("symbols") << Classes{CharacterClass::Symbols} << 25 << 50;
        QTest::newRow("Cyrillic both cases")
            << Classes{CharacterClass::CyrillicLower, CharacterClass::CyrillicUpper} << 25 << 50;
        QTest::newRow("digits and Cyrillic upper")
            << Classes{CharacterClass::Digits, CharacterClass::CyrillicUpper} << 25 << 50;
        QTest::newRow("all six") << AllClasses << 25 << 50;
        QTest::newRow("all six, short") << AllClasses << 3 << 7;
    }
    void theListHoldsPasswordsOfTheChosenClassesLengthAndCount()
    {
        QFETCH(Classes, chosen);
        QFETCH(int, length);
        QFETCH(int, count);
        start();
        choose(chosen);
        w<QSpinBox>("sSpinEdit2")->setValue(length);
        w<QSpinBox>("sSpinEdit3")->setValue(count);
        w<QPushButton>("sButton1")->click();

        const QStringList passwords = lines();
        QCOMPARE(passwords.size(), count);
        // Collects every chosen class that at least one drawn character belongs to.
        QSet<int> used;
        for (const QString& password : passwords) {
            QCOMPARE(password.size(), length);
            for (QChar c : password) {
                bool inChosen = false;
                for (CharacterClass id : chosen) {
                    if (expectedAlphabet({id}).contains(c)) {
                        inChosen = true;
                        used.insert(int(id));
                    }
                }
                QVERIFY2(inChosen, qPrintable(QStringLiteral("'%1' in \"%2\"").arg(c).arg(password)));
            }
        }
        // With 25 x 50 draws a chosen class of 10 positions in 159 is missed with probability e^-80.
        if (length * count >= 1250) {
            // The rows at the maxima reach 25 × 50 = 1250; the 1 × 50 and 3 × 7 rows skip this
            // check.
            QSet<int> expected;
            for (CharacterClass id : chosen)
                expected.insert(int(id));
            QCOMPARE(used, expected);
        }

        // Every click draws anew.
        const QString first = output()->toPlainText();
        w<QPushButton>("sButton1")->click();
        QCOMPARE(lines().size(), count);
        // Two lists can only match by chance, so the check needs at least 20 characters. The
        // smallest such row, 50 single digits, repeats with probability 10^-50.
        if (length * count >= 20)
            QVERIFY(output()->toPlainText() != first);
    }

    void noClassCheckedShowsTheMessageAndAnEmptyList_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void noClassCheckedShowsTheMessageAndAnEmptyList()
    {
        QFETCH(int, language);
        start(language);
        // While classes are checked, a click gives five lines and shows no dialog.
        w<QSpinBox>("sSpinEdit3")->setValue(5);
        w<QPushButton>("sButton1")->click();
        QCOMPARE(lines().size(), 5);
        QVERIFY(m_folder->dialogs.shown.isEmpty());

        // With every box cleared, the click shows one plain message, taken from the catalogue in
        // the chosen language.
        choose({});
        w<QPushButton>("sButton1")->click();
        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown.first().kind, Dialogs::Kind::Plain);
        QCOMPARE(m_folder->dialogs.shown.first().text, message(language, 191));
        // The earlier five lines are cleared, not kept.
        QCOMPARE(output()->toPlainText(), QString());
    }

    void aSpinnerBringsATypedValueIntoRangeWhenLeft_data()
    {
        QTest::addColumn<QByteArray>("spinner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownWhileTyping");
        QTest::addColumn<int>("value");
        // Typed text is shown as typed while the spinner keeps focus. On leaving, it is clamped:
        // above the maximum goes to the maximum, and zero goes to the minimum.
        QTest::newRow("length above") << QByteArray("sSpinEdit2") << QStringLiteral("30") << QStringLiteral("30") << 25;
        QTest::newRow("length 99") << QByteArray("sSpinEdit2") << QStringLiteral("99") << QStringLiteral("99") << 25;
        QTest::newRow("length zero") << QByteArray("sSpinEdit2") << QStringLiteral("0") << QStringLiteral("0") << 1;
        QTest::newRow("length within") << QByteArray("sSpinEdit2") << QStringLiteral("7") << QStringLiteral("7") << 7;
        QTest::newRow("length top") << QByteArray("sSpinEdit2") << QStringLiteral("25") << QStringLiteral("25") << 25;
        QTest::newRow("count above") << QByteArray("sSpinEdit3") << QStringLiteral("51") << QStringLiteral("51") << 50;
        QTest::newRow("count zeros") << QByteArray("sSpinEdit3") << QStringLiteral("00") << QStringLiteral("00") << 1;
        // The count spinner takes only two digits, so "123" shows "12", and it refuses letters.
        QTest::newRow("count three digits")
            << QByteArray("sSpinEdit3") << QStringLiteral("123") << QStringLiteral("12") << 12;
        QTest::newRow("count letters refused")
            << QByteArray("sSpinEdit3") << QStringLiteral("4x") << QStringLiteral("4") << 4;
    }
    void aSpinnerBringsATypedValueIntoRangeWhenLeft()
    {
        QFETCH(QByteArray, spinner);
        QFETCH(QString, typed);
        QFETCH(QString, shownWhileTyping);
        QFETCH(int, value);
        start();
        auto* field = w<QSpinBox>(spinner.constData());
        typeInto(field, typed);
        QCOMPARE(field->text(), shownWhileTyping);
        // Leaving with Tab is what fixes the value.
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        QCOMPARE(field->value(), value);
        // The shown text is rewritten to the clamped value.
        QCOMPARE(field->text(), QString::number(value));
    }

    void theButtonReadsAValueStillBeingTypedInRange()
    {
        start();
        choose({CharacterClass::Digits});
        // 99 and 70 are typed but never confirmed by leaving. The button still reads them and
        // clamps them to 25 and 50.
        typeInto(w<QSpinBox>("sSpinEdit2"), QStringLiteral("99"));
        typeInto(w<QSpinBox>("sSpinEdit3"), QStringLiteral("70"));
        w<QPushButton>("sButton1")->click(); // the spinner keeps the focus
        QCOMPARE(lines().size(), 50);
        for (const QString& password : lines())
            QCOMPARE(password.size(), 25);
    }

    void theListIsReadOnlyAndCopiedByKeyboard()
    {
        start();
        w<QSpinBox>("sSpinEdit3")->setValue(50);
        w<QSpinBox>("sSpinEdit2")->setValue(25);
        w<QPushButton>("sButton1")->click();
        const QString list = output()->toPlainText();
        QPlainTextEdit* memo = output();
        // Both scroll bars are always shown and lines never wrap.
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);

        // Typing and Delete must leave the read-only list as it was.
        memo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(memo, "typed");
        QTest::keyClick(memo, Qt::Key_Delete);
        QCOMPARE(memo->toPlainText(), list);

        // Cleared first, so the comparison cannot pass on earlier clipboard content.
        QApplication::clipboard()->clear();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), list);

        // One line, selected with the keyboard from its start to its end.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        // Down moves to the second line, so the copy is compared with lines().at(1).
        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), lines().at(1));
    }

    void everyControlIsReachedByTabInReadingOrderAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    void everyControlIsReachedByTabInReadingOrderAndNamed()
    {
        QFETCH(int, language);
        start(language);
        auto* page = w<QWidget>("GENERATOR_PASS");
        // Every control on the page must be reachable by Tab.
        QCOMPARE(unreachedByTab(page), QStringList());

        const QStringList order{"sCheckBox1",  "sCheckBox6", "sCheckBox7", "sCheckBox8", "sCheckBox9",
                                "sCheckBox10", "sSpinEdit2", "sSpinEdit3", "sButton1",   "sMemo7"};
        // Starts from the first box, so each Tab should move one step along order.
        w<QWidget>("sCheckBox1")->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the list does not keep the Tab key
        QVERIFY(!output()->hasFocus());

        // The class boxes take their captions trimmed of spaces. The other names are trimmed
        // catalogue messages, and the list shares message 106 with its group box.
        const std::pair<const char*, QString> names[] = {
            {"sCheckBox1", QStringLiteral("0-9")},
            {"sCheckBox8", QStringLiteral("!@#$%")},
            {"sCheckBox10", QStringLiteral("А-Я")},
            {"sSpinEdit2", message(language, 107).trimmed()},
            {"sSpinEdit3", message(language, 108).trimmed()},
            {"sButton1", message(language, 109).trimmed()},
            {"sMemo7", message(language, 106).trimmed()},
            {"sGroupBox96", message(language, 104).trimmed()},
            {"sGroupBox105", message(language, 105).trimmed()},
            {"sGroupBox109", message(language, 106).trimmed()},
        };
        for (const auto& [name, expected] : names)
            QCOMPARE(w<QWidget>(name)->accessibleName(), expected);
        QCOMPARE(w<QPushButton>("sButton1")->statusTip(), message(language, 110));
        // Every control that takes Tab focus itself, with no focus proxy, must have a non-blank
        // accessible name; a failure names the control.
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy())
                QVERIFY2(!control->accessibleName().trimmed().isEmpty(), qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(TestGenerator)
#include "tst_generator.moc"
