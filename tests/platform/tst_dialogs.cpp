/*
 * Drives the message boxes of QtDialogs through a zero-delay timer that reads the open modal box
 * and presses one of its buttons, so each test sees the button texts, the text format and the
 * answer the asking call returned. Data rows pair a language number with the expected button
 * texts, including languages for which Qt ships no translation of its own. Another test checks
 * that QtTranslations switches Qt's own strings, such as the line edit's Copy item, and reports
 * whether it could. The last test changes the language through the main window's selector and
 * expects the next box to follow.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// What readBox saw; opened stays false when the active modal widget was not a message box at the
// moment the timer fired.
struct SeenBox
{
    QStringList buttons; // in the box's order
    bool opened = false;
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

// Reads the button texts of the box `open` shows, then presses `press` on it.
SeenBox readBox(const std::function<void()>& open, QMessageBox::StandardButton press)
{
    SeenBox seen;
    // The zero-delay timer fires only after open() has entered the box's own event loop, so the
    // lambda finds the box already modal; seen is captured by reference and is still alive because
    // open() returns only after the box closes.
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.opened = true;
        seen.format = box->textFormat();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // Sorting makes the comparison independent of the platform's button order; the expected
        // lists pass through sorted() for the same reason.
        seen.buttons.sort();
        // If the box lacks the requested button it is rejected, so open() still returns and the
        // test fails on the compared values instead of hanging.
        if (QAbstractButton* button = box->button(press))
            button->click();
        else
            box->reject();
    });
    open();
    return seen;
}

QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

} // namespace

class TestDialogs final : public QObject
{
    Q_OBJECT

private slots:
    void theButtonsSpeakTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("okCancel");
        QTest::addColumn<QStringList>("yesNo");
        // The ampersand marks the mnemonic letter Qt puts on Yes and No buttons, so the expected
        // texts include it.
        QTest::newRow("Russian") << 0 << QStringList{QStringLiteral("ОК"), QStringLiteral("Отмена")}
                                 << QStringList{QStringLiteral("&Да"), QStringLiteral("&Нет")};
        QTest::newRow("English") << 1 << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}
                                 << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")};
        QTest::newRow("German") << 2 << QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen")}
                                << QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")};
        // Languages Qt's own translations do not have.
        QTest::newRow("Armenian") << 6 << QStringList{QStringLiteral("Լավ"), QStringLiteral("Չեղարկել")}
                                  << QStringList{QStringLiteral("&Այո"), QStringLiteral("&Ոչ")};
        QTest::newRow("Tajik") << 8 << QStringList{QStringLiteral("Хуб"), QStringLiteral("Бекор кардан")}
                               << QStringList{QStringLiteral("&Ҳа"), QStringLiteral("&Не")};
    }
    void theButtonsSpeakTheInterfaceLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, okCancel);
        QFETCH(QStringList, yesNo);
        QtDialogs dialogs;
        dialogs.setLanguage(language);

        Dialogs::Answer answer = Dialogs::Answer::Cancel;
        SeenBox box =
            readBox([&] { answer = dialogs.askOkCancel(nullptr, Dialogs::Kind::Confirmation, QStringLiteral("?")); },
                    QMessageBox::Ok);
        QVERIFY(box.opened);
        QCOMPARE(box.buttons, sorted(okCancel));
        // The answer starts as Cancel, so only a result taken from the pressed Ok button passes.
        QCOMPARE(answer, Dialogs::Answer::Ok);

        box = readBox([&] { answer = dialogs.askYesNo(nullptr, Dialogs::Kind::Confirmation, QStringLiteral("?")); },
                      QMessageBox::No);
        QVERIFY(box.opened);
        QCOMPARE(box.buttons, sorted(yesNo));
        QCOMPARE(answer, Dialogs::Answer::No);

        box = readBox([&] { dialogs.error(nullptr, QStringLiteral("!")); }, QMessageBox::Ok);
        QVERIFY(box.opened);
        // An error box offers a single button, whose text equals the first of the row's OK/Cancel
        // pair.
        QCOMPARE(box.buttons, QStringList{okCancel[0]});
    }

    // Qt's own texts, such as a field's context menu, where Qt has the language.
    void qtsOwnTextsFollowTheLanguageWhereQtHasIt_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("copy");
        QTest::newRow("Russian") << 0 << QStringLiteral("&Копировать");
        QTest::newRow("German") << 2 << QStringLiteral("&Kopieren");
        QTest::newRow("Ukrainian") << 4 << QStringLiteral("&Копіювати");
        QTest::newRow("Armenian: none in Qt") << 6 << QStringLiteral("&Copy");
        QTest::newRow("Kazakh: none in Qt") << 7 << QStringLiteral("&Copy");
        QTest::newRow("no language") << -1 << QStringLiteral("&Copy");
    }
    void qtsOwnTextsFollowTheLanguageWhereQtHasIt()
    {
        QFETCH(int, language);
        QFETCH(QString, copy);
        QtTranslations translations;
        // Loading Russian first means the rows without a Qt translation also prove that the
        // earlier translation is removed, since Copy must fall back to its English source text.
        QVERIFY(translations.setLanguage(0));
        // setLanguage returns true only where Qt has its own translation; every row expecting the
        // untranslated text, language -1 included, expects false.
        QCOMPARE(translations.setLanguage(language), copy != QStringLiteral("&Copy"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), copy);
    }

    // A box shows user data as it is: markup in a group name is no markup,
    // and the box's own line breaks stay.
    void aBoxShowsItsTextAsPlainText()
    {
        QtDialogs dialogs;
        // Under rich or auto text the tags would turn into underline and italic; the CRLF pair
        // must survive unchanged as well.
        const QString text = QStringLiteral("GROUP <u>GRP</u><i>X</i>\r\nICON: Icon1");
        const SeenBox box = readBox([&] { dialogs.information(nullptr, text); }, QMessageBox::Ok);
        QVERIFY(box.opened);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.text, text);
    }

    void choosingAnotherLanguageRewordsTheNextBox()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        // Language 0 stored in the settings makes the window start in Russian, as the first box's
        // buttons confirm.
        QVERIFY(Settings(folder.path()).setValue(Keys::Language, 0).ok());
        QtDialogs dialogs;
        THome home(AppContext{folder.path(), dialogs, folder.clock, folder.desktop});
        home.show();
        const auto ask = [&] { (void)dialogs.askYesNo(&home, Dialogs::Kind::Confirmation, QStringLiteral("?")); };
        QCOMPARE(readBox(ask, QMessageBox::Yes).buttons, sorted({QStringLiteral("&Да"), QStringLiteral("&Нет")}));

        // sComboBox24 is the language selector inside THome; index 4 gives the Ukrainian button
        // texts.
        auto* selector = childNamed<QComboBox>(&home, "sComboBox24");
        selector->setCurrentIndex(4);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // test emits it to run the window's handler.
        emit selector->activated(4);
        QCOMPARE(readBox(ask, QMessageBox::Yes).buttons, sorted({QStringLiteral("&Так"), QStringLiteral("&Ні")}));
        // The switch reloads Qt's own translations too, not only the dialog buttons.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Копіювати"));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
