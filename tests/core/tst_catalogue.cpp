#include "core/MessageCatalogue.h"

#include <QRegularExpression>
#include <QTest>

class TestCatalogue final : public QObject
{
    Q_OBJECT

    static const MessageCatalogue& catalogue() { return MessageCatalogue::instance(); }
private slots:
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
        QTest::newRow("en 324 trailing blank") << 1 << 324 << QStringLiteral("ENTER PASSWORD: ");
        QTest::newRow("tg 0") << 8 << 0 << QStringLiteral("Тоҷикӣ");
        QTest::newRow("en 330") << 1 << 330 << QStringLiteral("COULD NOT SAVE THE PROGRAM SETTINGS TO THE FILE:");
        QTest::newRow("tg after the last") << 8 << MessageCatalogue::MessageCount << QString();
        QTest::newRow("ru 999") << 0 << 999 << QString();
        QTest::newRow("ru 1000 is en 0") << 0 << 1000 << QStringLiteral("English");
        QTest::newRow("no selection") << -1 << 5 << QString();
        QTest::newRow("no selection 0") << -1 << 0 << QString();
        QTest::newRow("beyond the last language") << 9 << 0 << QString();
        QTest::newRow("negative number") << 0 << -1 << QString();
    }
    void lookupEdges()
    {
        QFETCH(int, language);
        QFETCH(int, number);
        QFETCH(QString, expected);
        QCOMPARE(catalogue().message(language, number), expected);
    }

    void lookupTakesTheBase()
    {
        QCOMPARE(catalogue().lookup(2000, 253), QStringLiteral("START of WORK"));
        QCOMPARE(catalogue().lookup(9000, 327), catalogue().message(8, 327));
        QVERIFY(!catalogue().message(8, 327).isEmpty());
    }

    void everyLanguageHasEveryMessageAndItsSelfName()
    {
        const QStringList names = MessageCatalogue::selfNames();
        QCOMPARE(names.size(), MessageCatalogue::LanguageCount);
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            QCOMPARE(catalogue().message(language, 0), names[language]);
            for (int number = 0; number < MessageCatalogue::MessageCount; ++number) {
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
        for (int language = 1; language < MessageCatalogue::LanguageCount; ++language) {
            for (int number = 0; number < MessageCatalogue::MessageCount; ++number) {
                const QString ru = catalogue().message(0, number);
                const QString text = catalogue().message(language, number);
                const QString where = QStringLiteral("language %1 message %2").arg(language).arg(number);
                QVERIFY2(text.count(QStringLiteral("\r\n")) == ru.count(QStringLiteral("\r\n")), qPrintable(where));
                QVERIFY2(text.count(QStringLiteral("\n\r")) == ru.count(QStringLiteral("\n\r")), qPrintable(where));
                QVERIFY2(text.count(QLatin1Char('"')) == ru.count(QLatin1Char('"')), qPrintable(where));
                if (language == 1)
                    continue; // English is given as it is, edge blanks included
                QVERIFY2(text.startsWith(QLatin1Char(' ')) == ru.startsWith(QLatin1Char(' ')), qPrintable(where));
                QVERIFY2(text.endsWith(QLatin1Char(' ')) == ru.endsWith(QLatin1Char(' ')), qPrintable(where));
            }
        }
    }

    void translationsAreNotCopiesOfRussianOrEnglish()
    {
        // Names, codes and words that read the same in every language.
        static const QRegularExpression universal(QStringLiteral("^[A-Za-z0-9 :!.\\-]*$"));
        for (int language = 2; language < MessageCatalogue::LanguageCount; ++language) {
            int copies = 0;
            QStringList copied;
            for (int number = 1; number < MessageCatalogue::MessageCount; ++number) {
                const QString text = catalogue().message(language, number);
                if (text != catalogue().message(0, number) && text != catalogue().message(1, number))
                    continue;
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
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("english");
        QTest::newRow("edit entry, hint") << 19 << QStringLiteral("EDIT ENTRY");
        QTest::newRow("edit entry, menu") << 25 << QStringLiteral("Edit entry");
        QTest::newRow("edit entry, caption") << 44 << QStringLiteral("EDIT ENTRY");
        QTest::newRow("generate") << 110 << QStringLiteral("GENERATE PASSWORDS");
        QTest::newRow("no update needed")
            << 202 << QStringLiteral("YOU HAVE the LATEST VERSION !\r\nNO UPDATE REQUIRED !");
        QTest::newRow("creation date") << 211 << QStringLiteral("Date: ");
        QTest::newRow("all entries") << 251 << QStringLiteral("ALL ENTRIES!");
        QTest::newRow("program password") << 270 << QStringLiteral("PROGRAM PASSWORD CREATED");
        QTest::newRow("phone number 296") << 296 << QStringLiteral("CREATE NUMBER");
        QTest::newRow("phone number 297") << 297 << QStringLiteral("REMOVE this NUMBER");
        QTest::newRow("phone number 298") << 298 << QStringLiteral("Create number");
        QTest::newRow("phone number 299") << 299 << QStringLiteral("Remove this number");
    }
    void englishSaysWhatTheRussianSays()
    {
        QFETCH(int, number);
        QFETCH(QString, english);
        QCOMPARE(catalogue().message(1, number), english);
    }

    void theQuotesOfAnEntryBoxEncloseItsValue()
    {
        const QString value = QStringLiteral("555-12");
        QCOMPARE(catalogue().message(1, 203) + value + catalogue().message(1, 204),
                 QStringLiteral("ENTRY \" 555-12 \" REMOVED !"));
        QCOMPARE(catalogue().message(1, 203) + value + catalogue().message(1, 205),
                 QStringLiteral("ENTRY \" 555-12 \" CREATED."));
    }

    void webSiteAndDatabaseFileAreNamedInEveryLanguage()
    {
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language) {
            QVERIFY(catalogue().message(language, 171).endsWith(QStringLiteral("HTTP://www.kelmora.org")));
            QVERIFY(catalogue().message(language, 252).contains(QStringLiteral(".ABS")));
        }
        QVERIFY(catalogue().message(2, 252).contains(QStringLiteral("kelmora-Datei.ABS")));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
