/*
 * Qt Test suite that starts the main THome window in a fresh ProgramFolder with a stored language
 * and checks that captions, hints, accessible names and tab captions come from the
 * MessageCatalogue texts of that language. Each test calls startIn first, which builds the folder
 * and stores the language before the window exists, then reads controls back through the helpers
 * in the anonymous namespace. Those helpers find controls by object name and read a control's text
 * the way the user or a screen reader meets it. They also judge which script a text is written in.
 * A control that cannot be found aborts the whole run through qFatal.
 */
#include "TestSupport.h"

#include "ui/LanguageApplier.h"
#include "app/THome.h"
#include "core/AccessibleTexts.h"
#include "core/LanguageTable.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// Finds a descendant by type and object name; qFatal stops the entire test run rather than failing
// one test, so a renamed control halts everything at its first lookup.
template <class T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// If the named widget is not a page of the tab widget, indexOf gives -1 and tabText yields an
// empty string, which the comparison then reports.
QString tabText(QWidget* window, const char* tab)
{
    auto* tabs = child<QTabWidget>(window, "NASTROIKA_GLAV");
    return tabs->tabText(tabs->indexOf(child<QWidget>(window, tab)));
}

// Emits activated by hand because setCurrentIndex alone does not emit it, and activated is the
// signal that carries a user's choice.
void pickLanguage(QWidget* window, int index)
{
    auto* selector = child<QComboBox>(window, "sComboBox24");
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

// What a row of the language table put into its control, read back the way
// the user sees it.
QString shownText(QObject* control, const LanguageTable::Row& row)
{
    switch (row.property) {
    case LanguageTable::Property::Hint:
        if (auto* action = qobject_cast<QAction*>(control))
            return action->statusTip();
        return qobject_cast<QWidget*>(control)->statusTip();
    // Item rows point at the row.item-th radio button directly under the control, counted in
    // findChildren order; an index past the last button yields an empty string, later reported as
    // a fault.
    case LanguageTable::Property::Item: {
        const auto options = control->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        return row.item < options.size() ? options[row.item]->text() : QString();
    }
    // Slider captions live in the dynamic properties captionOn and captionOff rather than in a
    // widget text.
    case LanguageTable::Property::SliderOn: return control->property("captionOn").toString();
    case LanguageTable::Property::SliderOff: return control->property("captionOff").toString();
    // Text rows fall through to the lookup below, which tries action, group box, label and button
    // in that order.
    case LanguageTable::Property::Text: break;
    }
    if (auto* action = qobject_cast<QAction*>(control))
        return action->text();
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return box->title();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    auto* page = qobject_cast<QWidget*>(control);
    // A control of none of those kinds is taken as a tab page: the walk climbs its ancestors until
    // some QTabWidget lists it, so a page nested inside the tab widget's own stack still finds its
    // caption.
    for (QWidget* up = page ? page->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs && tabs->indexOf(page) >= 0)
            return tabs->tabText(tabs->indexOf(page));
    }
    // An empty result marks a control whose text could not be read and counts as a fault for the
    // caller.
    return {};
}

bool hasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

bool writtenIn(const QString& text, QChar::Script script)
{
    // Non-letters are ignored, so "Ok 2" counts as Latin and an empty text counts as written in
    // any script.
    return std::all_of(text.begin(), text.end(), [script](QChar c) { return !c.isLetter() || c.script() == script; });
}

// A word of Latin letters only, such as a leftover English name.
bool isLatinWords(const QString& text)
{
    // Needs at least three characters, a letter first and only letters or spaces: "Save" matches,
    // "OK" is too short, "ab1" fails on the digit.
    static const QRegularExpression latin(QStringLiteral("^[A-Za-z][A-Za-z ]{2,}$"));
    return latin.match(text).hasMatch();
}

// Normalises each catalogue message as controls show it: asLines applied, ampersands removed and
// whitespace trimmed. Numbering starts at 1, so message 0 is not in the set.
QSet<QString> ownTexts(int language)
{
    QSet<QString> texts;
    for (int number = 1; number < MessageCatalogue::MessageCount; ++number)
        texts << LanguageApplier::asLines(message(language, number)).remove(QLatin1Char('&')).trimmed();
    return texts;
}

// What the status bar and a screen reader say of each control and menu item,
// split where a name joins a hint to a caption.
QList<QPair<QString, QString>> tipsAndNames(QWidget* window)
{
    QList<QPair<QString, QString>> said;
    // A composite name such as "Copy: Logins" yields two entries, "Copy" and "Logins", each
    // checked on its own; blank parts are dropped.
    const auto add = [&said](const QString& where, const QString& text) {
        for (const QString& part : text.split(QStringLiteral(": "), Qt::SkipEmptyParts)) {
            if (!part.trimmed().isEmpty())
                said.append({where, part.trimmed()});
        }
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        add(widget->objectName() + QStringLiteral(" hint"), widget->statusTip());
        add(widget->objectName() + QStringLiteral(" name"), widget->accessibleName());
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        add(action->objectName() + QStringLiteral(" hint"), action->statusTip());
        // Ampersands are removed from action texts so they compare with the normalised catalogue
        // texts.
        add(action->objectName() + QStringLiteral(" text"), QString(action->text()).remove(QLatin1Char('&')));
    }
    return said;
}

} // namespace

class TestLanguage final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The folder and its database are made and the language is written before THome is built,
    // because the window takes its language at start. Replacing m_folder releases the previous
    // test's folder, and showing the window makes visibility checks meaningful.
    std::unique_ptr<THome> startIn(int language)
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        if (!Settings(m_folder->path()).setValue(Keys::Language, language).ok())
            qFatal("cannot store the language");
        auto home = std::make_unique<THome>(m_folder->context());
        home->show();
        return home;
    }

private slots:
    // Expects exactly nine entries in catalogue order, with index 0 selected when language 0 is
    // stored.
    void theSelectorHoldsTheNineSelfNames()
    {
        auto home = startIn(0);
        auto* selector = child<QComboBox>(home.get(), "sComboBox24");
        QCOMPARE(selector->count(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(selector->itemText(i), MessageCatalogue::selfNames()[i]);
        QCOMPARE(selector->currentIndex(), 0);
    }

    void aStartShowsTheTextsOfTheSavedLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language)
            QTest::newRow(qPrintable(MessageCatalogue::selfNames()[language])) << language;
    }
    void aStartShowsTheTextsOfTheSavedLanguage()
    {
        QFETCH(int, language);
        auto home = startIn(language);
        QWidget* w = home.get();
        // Samples one control of each kind: a group box title, action texts, a tab caption, a
        // status tip and a label composed from messages 249 and 250 around the count "0".
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), message(language, 4));
        QCOMPARE(child<QAction>(w, "R1")->text(), message(language, 4));
        QCOMPARE(child<QAction>(w, "N12")->text(), message(language, 184));
        QCOMPARE(child<QGroupBox>(w, "sGroupBox119")->title(), message(language, 187));
        QCOMPARE(tabText(w, "sTabSheet10"), message(language, 180));
        QCOMPARE(child<QToolButton>(w, "sSpeedButton34")->statusTip(), message(language, 15));
        QCOMPARE(child<QLabel>(w, "sPanel29")->text(),
                 message(language, 249) + QStringLiteral("0") + message(language, 250));
        // Guards against a language whose text merely equals the Russian one at index 0.
        if (language != 0)
            QVERIFY(child<QGroupBox>(w, "sGroupBox86")->title() != message(0, 4));
    }

    // The group box caption changes without a restart and the choice is written to Settings. The
    // status label keeps its old text until it is recomposed, while home->text already answers in
    // the new language.
    void pickingALanguageSwitchesAtOnceAndIsStored()
    {
        auto home = startIn(0);
        QWidget* w = home.get();
        const QString statusBefore = child<QLabel>(w, "sPanel29")->text();
        pickLanguage(w, 1);
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), QStringLiteral("THE BOOK OF PASSWORDS"));
        QCOMPARE(Settings(m_folder->path()).value(Keys::Language), 1);
        // Texts composed at run time wait for their next composition.
        QCOMPARE(child<QLabel>(w, "sPanel29")->text(), statusBefore);
        QCOMPARE(home->text(253), QStringLiteral("START of WORK"));
    }

    void theSelectorIsAListWithoutTyping()
    {
        auto home = startIn(0);
        auto* selector = child<QComboBox>(home.get(), "sComboBox24");
        QVERIFY(!selector->isEditable());
        QVERIFY(!selector->lineEdit());
    }

    // Each value outside 0..8 (-1, 9, 42, -7) must fall back to index 0 and Russian texts, and
    // picking a language afterwards must still work and be stored.
    void aSavedValueNamingNoLanguageOpensInRussian_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("none selected") << -1;
        QTest::newRow("one past the last") << 9;
        QTest::newRow("far out") << 42;
        QTest::newRow("negative") << -7;
    }
    void aSavedValueNamingNoLanguageOpensInRussian()
    {
        QFETCH(int, stored);
        auto home = startIn(stored);
        QWidget* w = home.get();
        QCOMPARE(child<QComboBox>(w, "sComboBox24")->currentIndex(), 0);
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), message(0, 4));
        QCOMPARE(child<QAction>(w, "R1")->text(), message(0, 4));
        QCOMPARE(home->text(253), message(0, 253));
        QVERIFY(!home->text(253).isEmpty());

        pickLanguage(w, 1);
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), QStringLiteral("THE BOOK OF PASSWORDS"));
        QCOMPARE(Settings(m_folder->path()).value(Keys::Language), 1);
    }

    void accessibleNamesFollowTheTexts()
    {
        auto home = startIn(1);
        QWidget* w = home.get();
        // An icon-only button is announced by its hint (made specific by its box's
        // caption where several share it), a field by its box's caption.
        QCOMPARE(child<QToolButton>(w, "sSpeedButton34")->accessibleName(),
                 message(1, 15) + QStringLiteral(": ") + message(1, 5));
        QCOMPARE(child<QLineEdit>(w, "sEdit13")->accessibleName(), message(1, 1));
        QCOMPARE(child<QWidget>(w, "sSpinEdit1")->accessibleName(), message(1, 2));
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->accessibleName(), message(1, 4));
        QCOMPARE(child<QLabel>(w, "sPanel13")->accessibleDescription(), message(1, 13));
        pickLanguage(w, 2);
        QCOMPARE(child<QToolButton>(w, "sSpeedButton34")->accessibleName(),
                 message(2, 15) + QStringLiteral(": ") + message(2, 5).trimmed());
        QCOMPARE(child<QLineEdit>(w, "sEdit13")->accessibleName(), message(2, 1));
        // Title buttons say what they do, in the language chosen.
        QCOMPARE(child<QToolButton>(w, "Close_but")->accessibleName(), message(2, AccessibleTexts::CloseWindow));
    }

    void theWholeTableReachesItsControlsInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language)
            QTest::newRow(qPrintable(MessageCatalogue::selfNames()[language])) << language;
    }
    void theWholeTableReachesItsControlsInEveryLanguage()
    {
        QFETCH(int, language);
        auto home = startIn(language);
        QStringList faults;
        // Faults are collected instead of asserted one by one, so a single run lists every row
        // whose control is missing, shows nothing or differs from asLines of its message.
        for (const LanguageTable::Row& row : LanguageTable::instance().rows()) {
            const QString where = row.section + QLatin1Char('/') + row.control;
            QObject* control = home->findChild<QObject*>(row.control);
            if (!control) {
                faults << where + QStringLiteral(" is missing");
                continue;
            }
            const QString shown = shownText(control, row);
            if (shown.isEmpty() || shown != LanguageApplier::asLines(message(language, row.message)))
                faults << where + QStringLiteral(" shows \"") + shown + QLatin1Char('"');
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Walking every page, the status bar and a screen reader say nothing in
    // Russian or English where the language has its own text.
    void noControlSpeaksAnotherLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 0; language < MessageCatalogue::LanguageCount; ++language)
            QTest::newRow(qPrintable(MessageCatalogue::selfNames()[language])) << language;
    }
    void noControlSpeaksAnotherLanguage()
    {
        QFETCH(int, language);
        auto home = startIn(language);
        QWidget* w = home.get();
        // Opens every page and settings tab so texts set only when a page is first shown are
        // present before reading.
        for (const char* page : {"R1", "N9", "N10", "N11", "N12", "N5", "N6", "N7", "N1", "N2"})
            child<QAction>(w, page)->trigger();
        auto* settingsTabs = child<QTabWidget>(w, "NASTROIKA_GLAV");
        for (int tab = 0; tab < settingsTabs->count(); ++tab)
            settingsTabs->setCurrentIndex(tab);

        // The prompt that asks for the program password before the hidden window comes back.
        home->programPassword().set(QStringLiteral("secret"), std::nullopt);
        home->hide();
        home->askPasswordToRestore();
        std::unique_ptr<QWidget> prompt;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("AUT") && window->isVisible())
                prompt.reset(window);
        }
        QVERIFY(prompt);
        QVERIFY(!childNamed<QWidget>(prompt.get(), "sEdit1")->accessibleName().isEmpty());

        const QSet<QString> own = ownTexts(language);
        const QSet<QString> russian = ownTexts(0);
        const QSet<QString> english = ownTexts(1);
        // The names of sites and the letters of a character class read alike in every language.
        const QSet<QString> everyLanguage{QStringLiteral("YOU TUBE"), QStringLiteral("V KONTAKTE"),
                                          QStringLiteral("TWITTER"),  QStringLiteral("FACEBOOK"),
                                          QStringLiteral("MOY MIR"),  QStringLiteral("а-я"),
                                          QStringLiteral("А-Я")};
        // The language's script is judged from message 0: Cyrillic if any character is Cyrillic,
        // Latin if every letter is Latin.
        const bool cyrillicScript = hasCyrillic(message(language, 0));
        const bool latinScript = writtenIn(message(language, 0), QChar::Script_Latin);
        QStringList faults;
        for (const auto& [where, text] : tipsAndNames(w) + tipsAndNames(prompt.get())) {
            if (own.contains(text) || everyLanguage.contains(text))
                continue;
            // A text is reported as Russian if it is a Russian catalogue text or contains Cyrillic
            // in a language without Cyrillic script. Otherwise it is reported as English if it is
            // an English text or, in a non-Latin language, a plain Latin word such as "Delete".
            if (russian.contains(text) || (!cyrillicScript && hasCyrillic(text)))
                faults << where + QStringLiteral(" in Russian: ") + text;
            else if (english.contains(text) || (!latinScript && isLatinWords(text)))
                faults << where + QStringLiteral(" in English: ") + text;
        }
        // Unnamed controls all report under the bare " hint" or " name" label, so identical texts
        // from several of them collapse into one fault.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void settingsTabCaptionsAreWholeInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (int language = 0; language < 9; ++language)
            QTest::newRow(qPrintable(QString::number(language))) << language;
    }
    void settingsTabCaptionsAreWholeInEveryLanguage()
    {
        QFETCH(int, language);
        auto home = startIn(language);
        // Triggering N11 shows the settings page, so its tab bar is laid out and visible before
        // geometry is measured.
        home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        auto* tabs = child<QTabWidget>(home.get(), "NASTROIKA_GLAV");
        QTabBar* bar = tabs->tabBar();
        QVERIFY(bar->isVisible());
        for (int index = 0; index < bar->count(); ++index) {
            if (!bar->isTabVisible(index))
                continue;
            const QRect tab = bar->tabRect(index);
            const QString caption = bar->tabText(index);
            QVERIFY(!caption.isEmpty());
            // Written across, whole, and inside the bar that is shown.
            QVERIFY2(tab.width() > bar->fontMetrics().horizontalAdvance(caption), qPrintable(caption));
            QVERIFY2(tab.width() > tab.height(), qPrintable(caption));
            QVERIFY2(bar->rect().contains(tab), qPrintable(caption));
            QVERIFY2(tabs->rect().contains(bar->geometry()), qPrintable(caption));
        }
    }

    // Hints must live only in status tips; any widget carrying a tooltip fails with its object
    // name.
    void hintsAreStatusTipsNotTooltips()
    {
        auto home = startIn(0);
        const auto widgets = home->findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
