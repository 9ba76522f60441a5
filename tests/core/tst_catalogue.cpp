/*
 * Checks the message table served by MessageCatalogue::instance(). It covers lookups by language
 * index and message number, the edges where a lookup must yield an empty string, and rules that
 * every translation keeps against the Russian texts at language 0 and the English texts at
 * language 1. Every slot reads the single shared catalogue through catalogue() and none changes
 * it, so the slots do not depend on their order. Each data-driven slot pairs a _data function,
 * which declares columns and rows, with a body that fetches one row and compares one result. The
 * other slots loop over every language and every message number and name the failing pair in their
 * message.
 */
#include "core/MessageCatalogue.h"

#include <QRegularExpression>
#include <QTest>

// QTest runs each private slot as a test function, and each slot ending in _data supplies the rows
// for the slot of the same name without the suffix.
class TestCatalogue final : public QObject
{
    Q_OBJECT

    static const MessageCatalogue& catalogue() { return MessageCatalogue::instance(); }
private slots:
    // Leading and trailing blanks, \r\n and \n\r pairs and embedded quotes are compared character
    // for character, so any trimming or normalising inside message() fails these rows.
    void lookupEdges_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ru 252") << 0 << 252
                                << QStringLiteral("      ФАЙЛ БАЗЫ ДАННЫХ НЕ НАЙДЕН !\r\nПОЛОЖИТЕ ФАЙЛ  Kelmora.ABS  "
                                                  "РЯДОМ С ПРОГРАММОЙ");
        QTest::newRow("en 253") << 1 << 253 << QStringLiteral("START of WORK");
        QTest::newRow("ru 253 leading blank") << 0 << 253 << QStringLiteral(" НАЧАЛО РАБОТЫ ПРОГРАММЫ");
        QTest::newRow("ru 42 keeps \\n\\r and quotes")
            << 0 << 42
            << QStringLiteral("После создания новой записи, можно еще добавить\n\rWeb и Email адреса. Нажав "
                              "\"Редактировать запись\"");
        QTest::newRow("en 324 trailing blank") << 1 << 324 << QStringLiteral("PASSWORD ENTERED: ");
        QTest::newRow("tg 0") << 8 << 0 << QStringLiteral("Тоҷикӣ");
        QTest::newRow("en 330") << 1 << 330 << QStringLiteral("COULD NOT SAVE THE PROGRAM SETTINGS TO THE FILE:");
        // MessageCount is one past the last valid number, so asking for it must give an empty text
        // and not the next language's first message.
        QTest::newRow("tg after the last") << 8 << MessageCatalogue::MessageCount << QString();
        QTest::newRow("ru 999") << 0 << 999 << QString();
        // The test expects message() to accept a number of 1000 or more and to land it in the next
        // language: language 0 with number 1000 gives the English self-name, which matches the
        // base-times-1000 addressing that lookupTakesTheBase shows.
        QTest::newRow("ru 1000 is en 0") << 0 << 1000 << QStringLiteral("English");
        // A language index of -1 stands for no selection and must give an empty text for any
        // number, including 0.
        QTest::newRow("no selection") << -1 << 5 << QString();
        QTest::newRow("no selection 0") << -1 << 0 << QString();
        // An index past the last language must give empty rather than read past the table.
        QTest::newRow("beyond the last language") << 9 << 0 << QString();
        // A negative number must give empty rather than step back into the previous language.
        QTest::newRow("negative number") << 0 << -1 << QString();
    }
    void lookupEdges()
    {
        QFETCH(int, language);
        QFETCH(int, number);
        QFETCH(QString, expected);
        // QString equality treats a null string and an empty one as equal, so the QString() rows
        // pass whether message() returns null or "".
        QCOMPARE(catalogue().message(language, number), expected);
    }

    // By these comparisons, lookup(2000, n) gives English message n and lookup(9000, n) gives
    // message n of language 8, so the base is (language + 1) * 1000. For example, lookup(2000,
    // 253) resolves to language 1, number 253, "START of WORK".
    void lookupTakesTheBase()
    {
        QCOMPARE(catalogue().lookup(2000, 253), QStringLiteral("START of WORK"));
        QCOMPARE(catalogue().lookup(9000, 327), catalogue().message(8, 327));
        // Stops the previous comparison from passing only because both sides are empty.
        QVERIFY(!catalogue().message(8, 327).isEmpty());
    }

    // Message 0 of each language must be that language's own name, as selfNames() lists them in
    // index order. No message may be blank after trimming, so a text made only of spaces fails
    // too.
    void everyLanguageHasEveryMessageAndItsSelfName()
    {
        const QStringList names = MessageCatalogue::selfNames();
        // Checked first so that names[language] below stays in range for every index the loop
        // takes.
        QCOMPARE(names.size(), MessageCatalogue::LanguageCount);
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            QCOMPARE(catalogue().message(language, 0), names[language]);
            for (int number = 0; number < MessageCatalogue::MessageCount; ++number) {
                // The first blank message found stops the test, and its language and number are
                // given in the failure text.
                if (catalogue().message(language, number).trimmed().isEmpty())
                    QFAIL(qPrintable(QStringLiteral("language %1 message %2 is empty").arg(language).arg(number)));
            }
        }
    }

    // Line breaks, blanks that join a text to a name, and quoted words are what
    // the program builds its texts from; every translation keeps them as the
    // Russian text has them.
    void translationsKeepTheStructureOfTheRussianText()
    {
        // Starts at 1 because the Russian texts at language 0 are the reference every other
        // language is measured against.
        for (int language = 1; language < MessageCatalogue::LanguageCount; ++language) {
            for (int number = 0; number < MessageCatalogue::MessageCount; ++number) {
                const QString ru = catalogue().message(0, number);
                const QString text = catalogue().message(language, number);
                const QString where = QStringLiteral("language %1 message %2").arg(language).arg(number);
                // For example, Russian message 252 holds one \r\n, so every translation of 252
                // must hold exactly one; the \n\r pairs and the double quotes are counted the same
                // way.
                QVERIFY2(text.count(QStringLiteral("\r\n")) == ru.count(QStringLiteral("\r\n")), qPrintable(where));
                QVERIFY2(text.count(QStringLiteral("\n\r")) == ru.count(QStringLiteral("\n\r")), qPrintable(where));
                QVERIFY2(text.count(QLatin1Char('"')) == ru.count(QLatin1Char('"')), qPrintable(where));
                // English is still held to the counts of line breaks and quotes above, and skips
                // only the edge-blank checks.
                if (language == 1)
                    continue; // English is given as it is, edge blanks included
                // For example, Russian 253 starts with a blank, so every translation from language
                // 2 on must start with one as well; a trailing blank must be matched the same way.
                QVERIFY2(text.startsWith(QLatin1Char(' ')) == ru.startsWith(QLatin1Char(' ')), qPrintable(where));
                QVERIFY2(text.endsWith(QLatin1Char(' ')) == ru.endsWith(QLatin1Char(' ')), qPrintable(where));
            }
        }
    }

    // From language 2 on, a text equal to the Russian or the English text at the same number
    // counts as a copy. Message 0 is left out because it is the language's own name. At most 10
    // copies are allowed per language, and the failure text lists their numbers.
    void translationsAreNotCopiesOfRussianOrEnglish()
    {
        // Names, codes and words that read the same in every language.
        static const QRegularExpression universal(QStringLiteral("^[A-Za-z0-9 :!.\\-]*$"));
        for (int language = 2; language < MessageCatalogue::LanguageCount; ++language) {
            int copies = 0;
            QStringList copied;
            for (int number = 1; number < MessageCatalogue::MessageCount; ++number) {
                const QString text = catalogue().message(language, number);
                // A text that differs from both references is no copy and needs no further check.
                if (text != catalogue().message(0, number) && text != catalogue().message(1, number))
                    continue;
                // A copy is forgiven when the Russian text is made only of Latin letters, digits,
                // blanks and : ! . - characters.
                if (universal.match(catalogue().message(0, number)).hasMatch())
                    continue;
                ++copies;
                copied << QString::number(number);
            }
            // A handful of words are spelled alike in related languages ("Пароль", "Генератор").
            QVERIFY2(copies <= 10,
                     qPrintable(QStringLiteral("language %1 copies: %2").arg(language).arg(copied.join(u','))));
        }
    }

    // English texts that said something other than the Russian source.
    void englishSaysWhatTheRussianSays_data()
    {
        // Each row pins the exact English text at one message number, with case, blanks and line
        // breaks compared as written.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("english");
        QTest::newRow("edit entry, hint") << 19 << QStringLiteral("EDIT ENTRY");
        QTest::newRow("edit entry, menu") << 25 << QStringLiteral("Edit entry");
        QTest::newRow("edit entry, caption") << 44 << QStringLiteral("EDIT ENTRY");
        QTest::newRow("generate") << 110 << QStringLiteral("GENERATE PASSWORDS");
        // The \r\n inside the text is kept, matching the line-break count that
        // translationsKeepTheStructureOfTheRussianText demands.
        QTest::newRow("no update needed")
            << 202 << QStringLiteral("YOU HAVE the LATEST VERSION !\r\nNO UPDATE REQUIRED !");
        QTest::newRow("creation date") << 211 << QStringLiteral("Date: ");
        QTest::newRow("all entries") << 251 << QStringLiteral("ALL ENTRIES!");
        QTest::newRow("program password") << 270 << QStringLiteral("PROGRAM PASSWORD CREATED");
        QTest::newRow("phone number 296") << 296 << QStringLiteral("CREATE NUMBER");
        QTest::newRow("phone number 297") << 297 << QStringLiteral("REMOVE this NUMBER");
        QTest::newRow("phone number 298") << 298 << QStringLiteral("Create number");
        QTest::newRow("phone number 299") << 299 << QStringLiteral("Remove this number");
        QTest::newRow("address book") << 67 << QStringLiteral("ADDRESS BOOK");
        QTest::newRow("full name") << 70 << QStringLiteral("Full name");
        QTest::newRow("first name") << 72 << QStringLiteral("First name");
        QTest::newRow("order by first name") << 293 << QStringLiteral("Show by first name");
        QTest::newRow("order by surname") << 294 << QStringLiteral("Show by surname");
        QTest::newRow("number of passwords") << 108 << QStringLiteral("Number of passwords");
        QTest::newRow("program password") << 111 << QStringLiteral("PROGRAM PASSWORD");
        QTest::newRow("current password") << 116 << QStringLiteral("Enter the current password!");
        QTest::newRow("the group holds") << 234 << QStringLiteral("THIS GROUP HOLDS: ");
        QTest::newRow("the group taking its place") << 289 << QStringLiteral("Choose the group that takes its place");
        QTest::newRow("the entry's group") << 238
                                           << QStringLiteral("NO GROUP is SELECTED!\r\nSelect the group to which\r\n"
                                                             "your entry belongs.");
        // The two trailing blanks are part of the text, because the icon follows it directly.
        QTest::newRow("icon name, then the icon") << 244 << QStringLiteral("Icon name:  ");
        QTest::newRow("entry created, log") << 258 << QStringLiteral("ENTRY CREATED IN the BOOK of PASSWORDS");
        QTest::newRow("closed on timeout, log") << 275 << QStringLiteral("THE PASSWORD WINDOW CLOSED ON TIMEOUT");
        QTest::newRow("keep above") << 314 << QStringLiteral("KEEP ABOVE OTHER WINDOWS");
        QTest::newRow("stop keeping above") << 315 << QStringLiteral("STOP KEEPING ABOVE OTHER WINDOWS");
    }
    void englishSaysWhatTheRussianSays()
    {
        QFETCH(int, number);
        QFETCH(QString, english);
        // An exact comparison, so a change of case or of an edge blank in the English table fails
        // the row.
        QCOMPARE(catalogue().message(1, number), english);
    }

    // Each language names one idea with one word: a second word for it reads
    // as a second thing.
    void oneWordPerIdea_data()
    {
        // Each row names a word that may appear in no message of the given language. The search
        // ignores case and skips message 0, so the language's own name is exempt.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("word");
        QTest::newRow("en: an entry, not a record") << 1 << QStringLiteral("record");
        QTest::newRow("en: a hint, not a tooltip") << 1 << QStringLiteral("tooltip");
        QTest::newRow("en: a hint, not a prompt") << 1 << QStringLiteral("prompt");
        QTest::newRow("en: the address book, not a notebook") << 1 << QStringLiteral("notebook");
        QTest::newRow("en: the address book, not a phonebook") << 1 << QStringLiteral("phonebook");
        QTest::newRow("de: Passwort") << 2 << QStringLiteral("kennwort");
        QTest::newRow("de: the database file's real name") << 2 << QStringLiteral("kelmora-Datei");
        QTest::newRow("be: даных") << 3 << QStringLiteral("дадзеных");
        QTest::newRow("be: адценне") << 3 << QStringLiteral("адцень");
        QTest::newRow("be: Cancel") << 3 << QStringLiteral("адмяніць");
        // The plain ASCII apostrophe may appear nowhere in language 3; only the typographic one is
        // allowed there.
        QTest::newRow("be: the typographic apostrophe") << 3 << QStringLiteral("'");
        // The vowel and blank before "у файл" limit the match to places where the preposition
        // follows a word ending in that vowel; the next row does the same for a second vowel.
        QTest::newRow("uk: в файл after a vowel") << 4 << QStringLiteral("о у файл");
        QTest::newRow("uk: в файл after a vowel, capitals") << 4 << QStringLiteral("и у файл");
        QTest::newRow("az: Şəkil") << 5 << QStringLiteral("foto");
        QTest::newRow("az: Cancel") << 5 << QStringLiteral("imtina");
        QTest::newRow("az: nüsxə") << 5 << QStringLiteral("surət");
        QTest::newRow("kk: зақымдалған") << 7 << QStringLiteral("бүлінген");
        QTest::newRow("kk: Cancel") << 7 << QStringLiteral("бас тарту");
        QTest::newRow("kk: фотосурет") << 7 << QStringLiteral("фотоны");
        QTest::newRow("tg: рамз") << 8 << QStringLiteral("парол");
        QTest::newRow("tg: маҷалла") << 8 << QStringLiteral("журнал");
        QTest::newRow("tg: акс") << 8 << QStringLiteral("сурат");
        QTest::newRow("tg: захиравӣ") << 8 << QStringLiteral("эҳтиёт");
        QTest::newRow("tg: one verb for saving") << 8 << QStringLiteral("нигоҳ дошта нашуд");
    }
    void oneWordPerIdea()
    {
        QFETCH(int, language);
        QFETCH(QString, word);
        QStringList found;
        // Every message is scanned even after a hit, so one failure reports all the offending
        // numbers at once.
        for (int number = 1; number < MessageCatalogue::MessageCount; ++number) {
            if (catalogue().message(language, number).contains(word, Qt::CaseInsensitive))
                found << QString::number(number);
        }
        // The failure text is the comma-joined list of the numbers that contain the word.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u',')));
    }

    // Where a write fails after a change of a group, a contact or a password,
    // the disk box says the disk took no write, not that it refused an entry.
    void theDiskBoxSpeaksOfWriting_data()
    {
        // Message 357 of each listed language must not contain the given word. QString::contains
        // is case-sensitive here, unlike in oneWordPerIdea, so only the capitalised form is ruled
        // out.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("entryWord");
        QTest::newRow("hy") << 6 << QStringLiteral("ԳՐԱՌՈՒՄ");
        QTest::newRow("kk") << 7 << QStringLiteral("ЖАЗБА");
        QTest::newRow("tg") << 8 << QStringLiteral("САБТ");
    }
    void theDiskBoxSpeaksOfWriting()
    {
        QFETCH(int, language);
        QFETCH(QString, entryWord);
        // Only the absence of the word is checked; the rest of the text is free.
        QVERIFY(!catalogue().message(language, 357).contains(entryWord));
    }

    // Messages 203 and 204 or 205 are joined directly around a value, so the quote-and-blank
    // around the value must come from the messages themselves. Whatever the split between them,
    // "555-12" must come out enclosed as shown.
    void theQuotesOfAnEntryBoxEncloseItsValue()
    {
        const QString value = QStringLiteral("555-12");
        QCOMPARE(catalogue().message(1, 203) + value + catalogue().message(1, 204),
                 QStringLiteral("ENTRY \" 555-12 \" REMOVED !"));
        QCOMPARE(catalogue().message(1, 203) + value + catalogue().message(1, 205),
                 QStringLiteral("ENTRY \" 555-12 \" CREATED !"));
    }

    void webSiteAndDatabaseFileAreNamedInEveryLanguage()
    {
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            // Every language's message 171 must end with the same web address string, whatever
            // precedes it.
            QVERIFY(catalogue().message(language, 171).endsWith(QStringLiteral("HTTP://www.kelmora.org")));
            // File names are case-sensitive here: the box names the file the program looks for.
            QVERIFY(
                catalogue().message(language, 252).contains(QRegularExpression(QStringLiteral("\\bKelmora\\.ABS\\b"))));
        }
    }
};

// Builds main() on QCoreApplication, since no test needs widgets; the moc include below is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
