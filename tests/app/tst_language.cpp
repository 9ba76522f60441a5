#include "TestSupport.h"

#include "app/THome.h"
#include "core/LanguageTable.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

template <class T> T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

QString tabText(QWidget* window, const char* tab)
{
    auto* tabs = child<QTabWidget>(window, "NASTROIKA_GLAV");
    return tabs->tabText(tabs->indexOf(child<QWidget>(window, tab)));
}

void pickLanguage(QWidget* window, int index)
{
    auto* selector = child<QComboBox>(window, "sComboBox24");
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

} // namespace

class TestLanguage final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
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
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), message(language, 4));
        QCOMPARE(child<QAction>(w, "R1")->text(), message(language, 4));
        QCOMPARE(child<QAction>(w, "N12")->text(), message(language, 184));
        QCOMPARE(child<QGroupBox>(w, "sGroupBox119")->title(), message(language, 187));
        QCOMPARE(tabText(w, "sTabSheet10"), message(language, 180));
        QCOMPARE(child<QToolButton>(w, "sSpeedButton34")->statusTip(), message(language, 15));
        QCOMPARE(child<QLabel>(w, "sPanel29")->text(),
                 message(language, 249) + QStringLiteral("0") + message(language, 250));
        if (language != 0)
            QVERIFY(child<QGroupBox>(w, "sGroupBox86")->title() != message(0, 4));
    }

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

    void aTypedNameOfNoLanguageEmptiesTheTexts()
    {
        auto home = startIn(0);
        QWidget* w = home.get();
        auto* edit = child<QComboBox>(w, "sComboBox24")->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, "Klingon");
        QCOMPARE(child<QComboBox>(w, "sComboBox24")->currentIndex(), -1);
        QCOMPARE(Settings(m_folder->path()).value(Keys::Language), -1);
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), QString());
        QCOMPARE(child<QAction>(w, "R1")->text(), QString());

        pickLanguage(w, 4);
        QCOMPARE(child<QGroupBox>(w, "sGroupBox86")->title(), message(4, 4));
        QCOMPARE(Settings(m_folder->path()).value(Keys::Language), 4);
    }

    void aSavedLanguageOutOfRangeLeavesNoSelection()
    {
        auto home = startIn(42);
        QCOMPARE(child<QComboBox>(home.get(), "sComboBox24")->currentIndex(), -1);
        QCOMPARE(child<QGroupBox>(home.get(), "sGroupBox86")->title(), QString());
        QCOMPARE(home->text(253), QString());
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
        // Title buttons keep the names they were given.
        QCOMPARE(child<QToolButton>(w, "Close_but")->accessibleName(), QStringLiteral("Close"));
    }

    void everyRowOfTheBuiltPagesFindsItsControl()
    {
        auto home = startIn(0);
        const QStringList built = {
            QStringLiteral("Pass_Page"),   QStringLiteral("BLOCK"),      QStringLiteral("Glav_Popup"),
            QStringLiteral("Menu_Vibora"), QStringLiteral("sTabSheet1"), QStringLiteral("sTabSheet2"),
            QStringLiteral("sTabSheet3"),  QStringLiteral("sTabSheet4"), QStringLiteral("sTabSheet5"),
            QStringLiteral("sTabSheet6"),  QStringLiteral("sTabSheet7")};
        int checked = 0;
        for (const LanguageTable::Row& row : LanguageTable::instance().rows()) {
            if (!built.contains(row.section))
                continue;
            QVERIFY2(home->findChild<QObject*>(row.control), qPrintable(row.control));
            ++checked;
        }
        QVERIFY(checked > 30);
        QCOMPARE(LanguageTable::instance().rows().size(), 374);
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

    void hintsAreStatusTipsNotTooltips()
    {
        auto home = startIn(0);
        const auto widgets = home->findChildren<QWidget*>();
        for (QWidget* widget : widgets)
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
