/*
 * Drives the program's about tab through its real main window, with a local version server and a
 * fake network state standing in for the outside world. Each test calls start first, which opens
 * the settings page on the about tab and points its update check at the fake network with a short
 * timeout. serve must come after start, because it writes the site address into the settings of
 * the folder start created. Link buttons are judged by the addresses handed to the fake desktop,
 * and the update check by the boxes the fake dialogs record and the requests the server counts.
 * cleanup clears all of this shared state between rows.
 */
#include "FakeNetworkState.h"
#include "TestSupport.h"
#include "VersionServer.h"

#include "ui/LanguageApplier.h"
#include "app/THome.h"
#include "core/FailureMessages.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "shell/AboutTab.h"
#include "shell/UpdateNotice.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using Outcome = UpdateCheck::Outcome;
using Kind = Dialogs::Kind;
using Answer = Dialogs::Answer;

namespace {

// Every check the tests create gets this timeout, so rows where the server never answers end as
// failures after 300 ms, well inside the 10 s signal waits below.
constexpr std::chrono::milliseconds ShortTimeout{300};

// Stands in a table for Qt's word for a timeout, which follows the interface language.
const QString TimedOut = QStringLiteral("<timed out>");

// Maps the TimedOut marker to the timeout text Qt gives under the QAbstractSocket context,
// translated into the current interface language. Any other error part comes back unchanged, so
// rows can name a server reason such as "Not Found" literally.
QString expectedPart(const QString& errorPart)
{
    return errorPart == TimedOut ? QCoreApplication::translate("QAbstractSocket", "Socket operation timed out")
                                 : errorPart;
}

// A server's answer, or none; "offline" stands for a failed connection test.
struct Serving
{
    // True makes serve report no network connection, and the rows then expect the server to
    // receive no request at all.
    bool offline = false;
    // Full reply built by VersionServer::ok or VersionServer::status; rows that leave it empty
    // with offline false expect the request to time out.
    QByteArray response;
};

} // namespace

// Registers Serving with QMetaType, which QTest::addColumn<Serving> and QFETCH need to carry it in
// the data tables.
Q_DECLARE_METATYPE(Serving)

class TestAboutTab final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    // The main window under test; cleanup resets it before m_folder, so the window goes before the
    // folder it was started in.
    std::unique_ptr<THome> m_home;
    // One server for the whole test case: it listens once in initTestCase, and between rows only
    // its response and request log change.
    VersionServer m_server;
    // Handed to each update check in place of the real network; cleanup clears its connected and
    // asked fields.
    FakeNetworkState m_network;

    // Starts the program in the given language, triggers action N11 and switches NASTROIKA_GLAV to
    // sTabSheet10, where the AboutTab lives. Only after that can about() find the tab and give its
    // check the fake network and the short timeout. QVERIFY here returns only from this helper,
    // but the failure is still recorded against the test.
    void start(int language = 0)
    {
        QVERIFY(startProgram(m_folder, m_home, language));
        m_home->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        auto* tabs = childNamed<QTabWidget>(m_home.get(), "NASTROIKA_GLAV");
        tabs->setCurrentWidget(childNamed<QWidget>(m_home.get(), "sTabSheet10"));
        about()->updateCheck().setNetworkState(m_network);
        about()->updateCheck().setTimeout(ShortTimeout);
    }
    AboutTab* about() const { return childNamed<AboutTab>(m_home.get(), "AboutTab"); }
    // Finds a control by object name anywhere under the main window, typed as a button unless
    // another class is given.
    template <class T = QAbstractButton> T* w(const char* name) const { return childNamed<T>(m_home.get(), name); }
    // Opens the settings of the test folder anew on each call, so values written here are the ones
    // the program reads.
    Settings settings() const { return Settings(m_folder->path()); }

    // Sets up one row's network: whether a connection is reported, what the server answers, and
    // the site address in settings so the check asks this local server.
    void serve(const Serving& serving)
    {
        m_network.connected = !serving.offline;
        m_server.response = serving.response;
        QVERIFY(settings().setValue(Keys::SiteAddress, m_server.siteAddress()).ok());
    }

private slots:
    void initTestCase() { QVERIFY(m_server.listen()); }

    // Resetting the window before its folder, then clearing the request log and the fake network,
    // keeps each row from seeing the previous row's requests or connection.
    void cleanup()
    {
        m_home.reset();
        m_folder.reset();
        m_server.requests.clear();
        m_network.connected = false;
        m_network.asked = 0;
    }

    // Each row pairs a control with the address one click must open; the social buttons expect the
    // default value of their settings key.
    void theLinksOpenTheirAddresses_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("address");
        QTest::newRow("thanks") << QByteArray("sPanel71") << QStringLiteral("https://www.kelmora.org/money_help/");
        QTest::newRow("site") << QByteArray("sWebLabel3") << QStringLiteral("https://www.kelmora.org");
        QTest::newRow("YouTube") << QByteArray("youTubeButton") << QString::fromUtf8(Keys::YouTubeAddress.defaultValue);
        QTest::newRow("VKontakte") << QByteArray("vKontakteButton")
                                   << QString::fromUtf8(Keys::VKontakteAddress.defaultValue);
        QTest::newRow("Twitter") << QByteArray("twitterButton") << QString::fromUtf8(Keys::TwitterAddress.defaultValue);
        QTest::newRow("Facebook") << QByteArray("facebookButton")
                                  << QString::fromUtf8(Keys::FacebookAddress.defaultValue);
        QTest::newRow("Moy Mir") << QByteArray("moyMirButton") << QString::fromUtf8(Keys::MoyMirAddress.defaultValue);
    }
    // One click must open exactly one address through the fake desktop and show no box; the https
    // check covers every expected address, defaults included.
    void theLinksOpenTheirAddresses()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, address);
        start();
        auto* button = w(control.constData());
        QVERIFY(button->isVisible());
        button->click();
        QCOMPARE(m_folder->desktop.opened, QStringList{address});
        QVERIFY(address.startsWith(QLatin1String("https://")));
        QCOMPARE(m_folder->dialogs.shown.size(), 0);
    }

    // The addresses are written after start and the clicks still follow them, so the tab reads
    // settings at click time. A site address ending in a slash opens without that slash, while the
    // thanks link adds its own path after it.
    void theAddressesFollowTheSettings()
    {
        start();
        QVERIFY(settings().setValue(Keys::SiteAddress, QStringLiteral("https://example.org/kelmora/")).ok());
        QVERIFY(settings().setValue(Keys::TwitterAddress, QStringLiteral("https://x.com/kelmora")).ok());
        w("sPanel71")->click();
        w("sWebLabel3")->click();
        w("twitterButton")->click();
        const QStringList expected{QStringLiteral("https://example.org/kelmora/money_help/"),
                                   QStringLiteral("https://example.org/kelmora"),
                                   QStringLiteral("https://x.com/kelmora")};
        QCOMPARE(m_folder->desktop.opened, expected);
    }

    // Image9 is a QLabel rather than a button, so it gets a real mouse click, and it must open the
    // same thanks address as sPanel71.
    void aClickOnAPictureThanksToo()
    {
        start();
        QTest::mouseClick(w<QLabel>("Image9"), Qt::LeftButton);
        QCOMPARE(m_folder->desktop.opened, QStringList{QStringLiteral("https://www.kelmora.org/money_help/")});
    }

    // The check on request answers every outcome with a box; the site opens
    // only when the user accepts the upgrade.
    void theCheckOnRequestAnswers_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<Serving>("serving");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("errorPart");
        QTest::addColumn<bool>("siteOpened");
        // Wraps a body into a successful reply from a connected server.
        const auto ok = [](const QByteArray& body) { return Serving{false, VersionServer::ok(body)}; };
        // message is the catalogue number the whole box must equal, or -1 for a failure box that
        // is checked by its lead and error part instead. For example, a body of 4000 expects
        // message 202 and no site, while 4000 with a line break, 4001 or an empty body expect 201.
        // In those rows the site opens only when the box is answered Ok.
        QTest::newRow("4000") << 0 << ok("4000") << Answer::Ok << Kind::Information << 202 << QString() << false;
        QTest::newRow("4000 in English") << 1 << ok("4000") << Answer::Ok << Kind::Information << 202 << QString()
                                         << false;
        QTest::newRow("4000 and a line break, upgrade")
            << 0 << ok("4000\n") << Answer::Ok << Kind::Information << 201 << QString() << true;
        QTest::newRow("4001, not now") << 1 << ok("4001") << Answer::Cancel << Kind::Information << 201 << QString()
                                       << false;
        QTest::newRow("an empty body") << 0 << ok("") << Answer::Ok << Kind::Information << 201 << QString() << true;
        // The reason phrase of the status line must show up in the client's error text; the reply
        // body is empty.
        QTest::newRow("404") << 0 << Serving{false, VersionServer::status("404 Not Found", "")} << Answer::Ok
                             << Kind::Error << -1 << QStringLiteral("Not Found") << false;
        QTest::newRow("no answer at all") << 0 << Serving{} << Answer::Ok << Kind::Error << -1 << TimedOut << false;
        QTest::newRow("404 in German") << 2 << Serving{false, VersionServer::status("404 Not Found", "")} << Answer::Ok
                                       << Kind::Error << -1 << QStringLiteral("Not Found") << false;
        QTest::newRow("404 in English") << 1 << Serving{false, VersionServer::status("404 Not Found", "")} << Answer::Ok
                                        << Kind::Error << -1 << QStringLiteral("Not Found") << false;
        QTest::newRow("no answer in Kazakh") << 7 << Serving{} << Answer::Ok << Kind::Error << -1 << TimedOut << false;
        // The server would answer 4001, but offline is true: the box must be message 200 of kind
        // Error, and no request may reach the server.
        QTest::newRow("no connection") << 1 << Serving{true, VersionServer::ok("4001")} << Answer::Ok << Kind::Error
                                       << 200 << QString() << false;
    }
    // Starts in the row's language, serves the row, clicks sWebLabel2 twice and waits up to 10 s
    // for checkAnswered. It then checks the single box's kind and text, the site opened, the
    // requests the server counted and that the signal fired once.
    void theCheckOnRequestAnswers()
    {
        QFETCH(int, language);
        QFETCH(Serving, serving);
        QFETCH(Answer, answer);
        QFETCH(Kind, kind);
        QFETCH(int, message);
        QFETCH(QString, errorPart);
        QFETCH(bool, siteOpened);

        start(language);
        serve(serving);
        // The fake dialogs give this answer to the first box they show.
        m_folder->dialogs.answers = {answer};
        QSignalSpy answered(about(), &AboutTab::checkAnswered);
        w("sWebLabel2")->click();
        // A second click while the first check runs asks nothing more.
        w("sWebLabel2")->click();
        QVERIFY(answered.wait(10000));

        QCOMPARE(m_folder->dialogs.shown.size(), 1);
        QCOMPARE(m_folder->dialogs.shown.first().kind, kind);
        const QString text = m_folder->dialogs.shown.first().text;
        // A non-negative message means the box text must equal that catalogue entry exactly.
        if (message >= 0) {
            QCOMPARE(text, ::message(language, message));
        } else {
            // A failed request is told in the interface language first; the client's own text follows.
            const QString lead = ::message(language, FailureMessages::UpdateCheckFailed);
            QVERIFY(!lead.isEmpty());
            QVERIFY2(text.startsWith(lead + QStringLiteral("\r\n")), qPrintable(text));
            // mid skips the lead, so the error part must appear after it rather than inside the
            // lead's own words.
            QVERIFY2(text.mid(lead.size()).contains(expectedPart(errorPart)), qPrintable(text));
        }
        // The site expected is the local server's address as written by serve, or nothing.
        const QStringList opened = siteOpened ? QStringList{m_server.siteAddress()} : QStringList{};
        QCOMPARE(m_folder->desktop.opened, opened);
        // One request per check, even after the double click, and none when no connection is
        // reported.
        QCOMPARE(m_server.requests.size(), serving.offline ? 0 : 1);
        QCOMPARE(answered.count(), 1);
    }

    void everyControlIsReachedByTabAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << 0;
        QTest::newRow("English") << 1;
    }
    // Walks the about tab in the given language: every control must be reachable by Tab and carry
    // an accessible name, and captions must come from the message catalogue.
    void everyControlIsReachedByTabAndNamed()
    {
        QFETCH(int, language);
        start(language);
        // Applies the language to the whole window explicitly before captions are compared.
        LanguageApplier::LANG_SHOW(m_home.get(), language);
        m_home->activateWindow();
        // The window must be the active one before unreachedByTab can move the keyboard focus
        // through the tab.
        QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
        QCOMPARE(unreachedByTab(about()), QStringList{});

        QCOMPARE(w<QGroupBox>("sGroupBox93")->title(), ::message(language, 167));
        // The version the command line prints and the release archive is named after.
        QCOMPARE(childNamed<QLabel>(m_home.get(), "aboutVersion")->text(), QLatin1String(Version::Text));
        QCOMPARE(w("sWebLabel3")->text(), ::message(language, 171));
        QCOMPARE(w("sWebLabel2")->statusTip(), ::message(language, 174));
        QCOMPARE(w("sPanel71")->accessibleName(), ::message(language, 169).trimmed());
        QCOMPARE(w("sWebLabel2")->accessibleName(), ::message(language, 173).trimmed());
        QCOMPARE(w("youTubeButton")->accessibleName(), QStringLiteral("YOU TUBE"));
        // Counts every control under the tab that accepts Tab focus; each must have an accessible
        // name, and exactly eight must be found, so adding or removing a focusable control changes
        // this number.
        int reached = 0;
        for (QWidget* control : about()->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus))
                continue;
            ++reached;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
        QCOMPARE(reached, 8);
        // The nested group boxes are named after their own captions.
        QCOMPARE(w<QGroupBox>("sGroupBox110")->accessibleName(), ::message(language, 168).trimmed());
        QCOMPARE(w<QGroupBox>("sGroupBox111")->accessibleName(), ::message(language, 170).trimmed());
    }

    // The check at start shows the notice for a newer version, says nothing
    // without a connection, and shows the client's error when a request fails.
    void theCheckAtStartShowsTheNotice_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<Serving>("serving");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("noticeShown");
        QTest::addColumn<QString>("errorPart");
        const auto ok = [](const QByteArray& body) { return Serving{false, VersionServer::ok(body)}; };
        QTest::newRow("4000") << 0 << ok("4000") << Outcome::UpToDate << false << QString();
        QTest::newRow("4000 and a line break") << 0 << ok("4000\n") << Outcome::NewerVersion << true << QString();
        QTest::newRow("4001 in English") << 1 << ok("4001") << Outcome::NewerVersion << true << QString();
        QTest::newRow("an empty body") << 0 << ok("") << Outcome::NewerVersion << true << QString();
        // A failure at start is not worth a box: nobody asked.
        QTest::newRow("404") << 0 << Serving{false, VersionServer::status("404 Not Found", "4001")} << Outcome::Failed
                             << false << QString();
        QTest::newRow("no answer at all") << 0 << Serving{} << Outcome::Failed << false << QString();
        QTest::newRow("no connection") << 0 << Serving{true, VersionServer::ok("4001")} << Outcome::NoConnection
                                       << false << QString();
    }
    // Builds a notice on its own, runs its start-up check and compares the outcome it reports,
    // whether it is visible, the boxes shown and, when visible, its label and site button.
    void theCheckAtStartShowsTheNotice()
    {
        QFETCH(int, language);
        QFETCH(Serving, serving);
        QFETCH(Outcome, outcome);
        QFETCH(bool, noticeShown);
        QFETCH(QString, errorPart);

        start(language);
        serve(serving);
        // The notice takes the main window, the fake network state and sPanel2 as its parent; it
        // has its own check, so the short timeout is set on that one too.
        auto* notice = new UpdateNotice(*m_home, m_network, childNamed<QWidget>(m_home.get(), "sPanel2"));
        notice->updateCheck().setTimeout(ShortTimeout);
        QSignalSpy ended(notice, &UpdateNotice::checkEnded);
        // Starts the check; checkEnded carries the outcome as its first argument, read back below.
        notice->PROVERKA_OBNOVLENIE_ONLINE();
        QVERIFY(ended.wait(10000));
        QCOMPARE(ended.first().first().value<Outcome>(), outcome);

        // isVisibleTo the parent reports the notice's own shown state, whatever the state of the
        // window around it.
        QCOMPARE(notice->isVisibleTo(notice->parentWidget()), noticeShown);
        // An empty error part means the check must show no box at all.
        if (errorPart.isEmpty()) {
            QCOMPARE(m_folder->dialogs.shown.size(), 0);
        } else {
            QCOMPARE(m_folder->dialogs.shown.size(), 1);
            QCOMPARE(m_folder->dialogs.shown.first().kind, Kind::Error);
            QVERIFY2(m_folder->dialogs.shown.first().text.contains(expectedPart(errorPart)),
                     qPrintable(m_folder->dialogs.shown.first().text));
        }
        // A hidden notice has nothing further to check; a shown one must carry message 327, a site
        // button named by message 172, and open the served site address.
        if (!noticeShown)
            return;
        QCOMPARE(childNamed<QLabel>(notice, "updateNoticeLabel")->text(), ::message(language, 327));
        auto* siteButton = childNamed<QAbstractButton>(notice, "updateSiteButton");
        QCOMPARE(siteButton->accessibleName(), ::message(language, 172));
        siteButton->click();
        QCOMPARE(m_folder->desktop.opened, QStringList{m_server.siteAddress()});
    }
};

QTEST_MAIN(TestAboutTab)
#include "tst_abouttab.moc"
