/*
 * The main window owns settings, the event log, the program password, backups and the database,
 * and it is the PageHost that every page calls back into. Building runs in a fixed order: the
 * start list begins, helpers are installed, the form is set up, then the pages, the book, the
 * window furniture and the lock screen are built, and createWindow loads the log, applies language
 * and skin and opens the book. The first show lays out the pane and starts the damage and update
 * checks. Every way to end reaches finishSession, which works once and emits sessionEnded.
 */
#include "THome.h"
#include "ui_THome.h"

#include "BookOpening.h"
#include "LockController.h"
#include "MainMenu.h"
#include "PageStack.h"
#include "StatusLine.h"
#include "TitleBar.h"
#include "WindowGeometry.h"
#include "WindowHider.h"
#include "core/Clock.h"
#include "core/MessageCatalogue.h"
#include "core/PrivateFiles.h"
#include "passbook/PassPage.h"
#include "platform/Dialogs.h"
#include "platform/NetworkState.h"
#include "protection/LockPanel.h"
#include "protection/OlderArchives.h"
#include "shell/SettingsPage.h"
#include "shell/UpdateNotice.h"
#include "ui/AccessibleComboBox.h"
#include "ui/FailureTexts.h"
#include "ui/FieldLimit.h"
#include "ui/GuiResources.h"
#include "ui/LanguageApplier.h"
#include "ui/SlowStep.h"
#include "ui/ToolButtonKeys.h"
#include "ui/UserText.h"

#include <QCloseEvent>
#include <QDir>
#include <QSystemTrayIcon>
#include <QTimer>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct THome::Form final : Ui::THome
{
    QStackedWidget* pageStack() const { return sPageControl1; }
    QStatusBar* statusStrip() const { return sStatusBar1; }
    QLabel* titleCaption() const { return sLabelFX1; }
    QFrame* titlePanel() const { return sPanel2; }
    QFrame* windowFrame() const { return sPanel1; }
};

namespace {

// Catalogue numbers of the lines that open and close a session in the log, read through text().
constexpr int ProgramStartedLogMessage = 253;
constexpr int ProgramEndedLogMessage = 254;

} // namespace

// Members are built in declaration order: m_log and m_backups read m_settings, and
// m_programPassword and m_backups use m_database, so those two must be declared earlier in the
// class.
THome::THome(const AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Form>()), m_context(context), m_settings(context.programFolder),
      m_log(context.programFolder, m_settings.value(Keys::LogKey), context.clock),
      m_programPassword(m_database, context.programFolder + QLatin1String(PasswordSideFile::FileName),
                        m_settings.value(Keys::DatabasePassword), context.kdfParams),
      m_backups(m_settings, m_database, context.programFolder, context.dialogs, context.clock),
      m_failures(context.dialogs, *this)
{
    // The start list is later dropped at the first show, on locking, or before a restore,
    // whichever comes first.
    m_firstList.start(context.programFolder, m_settings);
    GuiResources::load();
    AccessibleComboBox::install();
    ToolButtonKeys::install();
    // setupUi must run before the pages, menu and title bar are made, because they take the form's
    // controls.
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    // The stack gets this window as its PageHost, so its pages reach the settings, log and
    // database through the methods below.
    m_pages = new PageStack(*this, m_skins, m_log, *m_ui->pageStack());
    m_book = std::make_unique<BookOpening>(*this, *this, m_database, m_programPassword, m_backups);
    connect(m_book.get(), &BookOpening::bookRestored, this, &THome::rereadPages);
    // Nothing of the book can be trusted or written: the program ends.
    connect(m_book.get(), &BookOpening::bookLost, this, [this] {
        // With zero delay, the close runs after the emitting code has returned; finishSession is
        // called directly as well, because a hidden window may get no close event.
        QTimer::singleShot(0, this, [this] {
            close();
            finishSession();
        });
    });
    buildWindowFurniture();
    buildLockScreen();
    // Every field counts characters and refuses what does not fit, and every
    // label shows user data as it is.
    FieldLimits::attachAll(*this, this);
    UserText::plainLabels(this);
    createWindow();
}

THome::~THome()
{
    // The floating button window it holds talks to this window as it goes.
    delete m_hider;
}

std::optional<EntryList> THome::takeStartList(qint64 groupId, int sortOrder)
{
    return m_firstList.take(m_database, groupId, sortOrder, m_state.languageIndex);
}

void THome::buildWindowFurniture()
{
    SettingsPage& settings = m_pages->settingsPage();
    connect(&settings, &SettingsPage::languageChosen, this, &THome::onLanguageChosen);
    connect(&settings, &SettingsPage::skinApplied, this, &THome::applySkin);

    m_mainMenu = new MainMenu(this);
    m_titleBar = new TitleBar(*this,
                              {m_ui->windowFrame(), m_ui->titlePanel(), m_ui->titleCaption(), m_ui->titleButtons,
                               m_ui->MIn_but, m_ui->Max_but, m_ui->Close_but},
                              *m_mainMenu);

    // The button is captured by pointer so that the log viewer action can disable it and
    // logViewerLeft can enable it again.
    QToolButton* menuButton = &m_titleBar->menuButton();
    connect(m_mainMenu->passwordBook(), &QAction::triggered, m_pages, &PageStack::showPasswordBook);
    connect(m_mainMenu->addressBook(), &QAction::triggered, m_pages, &PageStack::showAddressBook);
    connect(m_mainMenu->generator(), &QAction::triggered, m_pages, &PageStack::showGenerator);
    connect(m_mainMenu->settings(), &QAction::triggered, m_pages, &PageStack::showSettings);
    connect(m_mainMenu->logViewer(), &QAction::triggered, this, [this, menuButton] {
        m_pages->showLogViewer();
        // After the page has taken the focus, so that the focus does not go with the button.
        menuButton->setEnabled(false);
    });
    connect(m_pages, &PageStack::logViewerLeft, menuButton, [menuButton] { menuButton->setEnabled(true); });

    // A network state given in the context is used as it is; without one the window makes and
    // keeps its own QtNetworkState.
    NetworkState* network = m_context.network;
    if (!network) {
        m_ownNetwork = std::make_unique<QtNetworkState>();
        network = m_ownNetwork.get();
    }
    m_updateNotice = new UpdateNotice(*this, *network, m_ui->titlePanel());
    m_ui->titleLayout->addWidget(m_updateNotice);

    // The tray check uses the context's function when there is one, else Qt's check, and it is
    // asked anew each time the callback runs.
    m_hider = new WindowHider(*this, *m_ui->Close_but, *this, m_settings, [this] {
        return m_context.trayAvailable ? m_context.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    });
    connect(m_hider, &WindowHider::endRequested, this, &THome::endFromPrompt);
    connect(m_hider, &WindowHider::closeRequested, this, &QWidget::close);
    connect(m_titleBar, &TitleBar::closeClicked, m_hider, &WindowHider::onCloseButton);

    m_statusLine = new StatusLine(*m_ui->statusStrip());
}

void THome::buildLockScreen()
{
    // The lock panel lives in the window frame and stays hidden until lock or park decides
    // otherwise.
    m_lockPanel = new LockPanel(m_ui->windowFrame());
    m_lockPanel->hide();
    m_titleBar->keepBelow(m_lockPanel);
    m_lock = new LockController(*this, *this, *m_lockPanel, m_programPassword);
    connect(m_lock, &LockController::endRequested, this, &QWidget::close);
    connect(m_lock, &LockController::unlocked, this, &THome::unlockWindow);
}

QString THome::text(int number) const
{
    // Messages follow m_state.languageIndex, so they change as soon as applyLanguage sets a new
    // index.
    return message(m_state.languageIndex, number);
}

QDateTime THome::now() const
{
    return m_context.clock.now();
}

void THome::LOG_FILES(const QString& eventText)
{
    // One text goes through the list form, so each call saves the log once.
    LOG_FILES(QStringList{eventText});
}

void THome::LOG_FILES(const QStringList& eventTexts)
{
    // All lines are written before a single save: three events give three lines and one save.
    for (const QString& eventText : eventTexts)
        m_log.writeEvent(eventText);
    saveLog();
}

void THome::saveLog()
{
    const FileResult saved = m_log.save();
    // A damaged file kept in today's place was told of at the start, and the end tells it again.
    if (saved.ok() || m_log.keepsDamagedFile() || !m_failures.firstRefusal(saved))
        return;
    m_failures.report({FailureTexts::logNotSaved(m_state.languageIndex, saved, false)});
}

void THome::rereadPages()
{
    m_pages->reread();
}

void THome::bookDamaged(const QString& problem)
{
    m_book->bookDamaged(problem);
}

bool THome::restoreArchive(QWidget* parent, const QString& archive, const QString& password)
{
    // Any start list still held is dropped before the archive replaces the book.
    m_firstList.drop();
    return m_book->restoreArchive(parent, archive, password);
}

void THome::reportSettingsWrite(const FileResult& result)
{
    // A failed write is reported only when m_failures.firstRefusal accepts it.
    if (!result.ok() && m_failures.firstRefusal(result))
        m_failures.report({FailureTexts::settingsNotSaved(m_state.languageIndex, result)});
}

void THome::setTitlePanelEnabled(bool enabled)
{
    // The window's own buttons sit beside the panel and stay usable.
    m_ui->titlePanel()->setEnabled(enabled);
}

void THome::showStatusMessage(const QString& text)
{
    m_statusLine->show(text);
}

void THome::startWebProgress()
{
    m_statusLine->startWebProgress();
}

void THome::runSlowStep(const std::function<void()>& work)
{
    SlowStep::run(m_statusLine->progressBar(), work);
}

void THome::createWindow()
{
    // Files that could not be restricted are only warned about, and the start goes on.
    const QStringList open = PrivateFiles::restrictProgramFiles(m_context.programFolder, m_backups.parentFolder());
    for (const QString& path : open)
        qWarning("Cannot make %s readable by its owner only", qUtf8Printable(QDir::toNativeSeparators(path)));

    const EventLog::LoadResult loaded = m_log.load();
    const QDateTime now = m_context.clock.now();

    // The stored language index goes to the settings page, and applyLanguage reads it back from
    // there, so the warning about a damaged log appears in that language.
    m_pages->settingsPage().setLanguageIndex(m_settings.value(Keys::Language));
    applyLanguage();
    if (!loaded.ok)
        m_context.dialogs.warning(this, FailureTexts::damagedLog(m_state.languageIndex, loaded, m_log.todayFilePath()));

    // The start block is appended after the language is applied, so its message is in the chosen
    // language.
    m_log.appendStartBlock(TimeText::longTime(now.time()), TimeText::shortDate(now.date()),
                           text(ProgramStartedLogMessage));

    // Hue, saturation, folder and name are all set before the single applySkin.
    m_skins.setHue(m_settings.value(Keys::SkinsColor1));
    m_skins.setSaturation(m_settings.value(Keys::SkinsColor2));
    m_state.sortOrder = m_settings.value(Keys::Sortirovka);
    m_skins.setSkinFolder(m_context.programFolder + QStringLiteral("Skins/"));
    m_skins.setSkinByName(m_settings.value(Keys::SkinsName));
    applySkin();

    // Locked disables the window through startLocked, Open parks the lock panel and puts the
    // settings on the about tab, and NoBook does nothing here, leaving firstShow to check
    // databaseMissing.
    switch (m_book->open(m_settings.value(Keys::DatabasePassword))) {
    case BookOpening::Outcome::Locked: startLocked(); break;
    case BookOpening::Outcome::Open:
        m_lockPanel->park();
        m_pages->settingsPage().showAboutTab();
        break;
    case BookOpening::Outcome::NoBook: break;
    }
}

void THome::startLocked()
{
    // Nothing of the data is reachable until the password is given: the
    // database stays closed, and under its derived key it cannot be read.
    m_firstList.drop();
    m_titleBar->setWindowButtonsShown(false);
    m_mainMenu->setItemsEnabled(false);
    m_lock->lock();
}

void THome::unlockWindow()
{
    m_mainMenu->setItemsEnabled(true);
    m_titleBar->setWindowButtonsShown(true);
    m_pages->settingsPage().showAboutTab();
    // The stored group is shown only when the schema check passes; the password book comes forward
    // either way.
    if (m_book->checkSchema())
        m_pages->passPage().showStoredGroup(true);
    m_pages->showPasswordBook();
    m_book->startDamageCheck();
    OlderArchives::secure(*this, this);
}

void THome::askPasswordToRestore()
{
    m_hider->askPasswordToRestore();
}

void THome::endFromPrompt()
{
    // The window is put back in its saved place before closing.
    m_hider->returnToSavedPlace();
    close();
    finishSession(); // a hidden window may get no close event
}

void THome::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // m_shown makes firstShow run on the first show event only, not when the window is shown again
    // after hiding.
    if (m_shown)
        return;
    m_shown = true;
    firstShow();
}

void THome::firstShow()
{
    // Without a database, the no-book event is logged when there is one, and the close is queued;
    // nothing is laid out, so m_paneShown stays false and finishSession keeps the stored pane
    // width.
    if (m_state.databaseMissing) {
        if (!m_book->noBookEvent().isEmpty())
            LOG_FILES(m_book->noBookEvent());
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_book->windowShown();

    WindowGeometry::restore(*this, QSize(m_settings.value(Keys::FormWidth), m_settings.value(Keys::FormHeight)));
    PassPage& passPage = m_pages->passPage();
    passPage.setListPaneWidth(m_settings.value(Keys::SplitPass));
    // From here on finishSession stores the pane width.
    m_paneShown = true;

    m_pages->settingsPage().setBrowserIndex(m_settings.value(Keys::IconBraus));
    passPage.setBrowserIcon(m_settings.value(Keys::IconBraus));

    passPage.showStoredGroup(m_database.isConnected());
    // The start list is dropped once the stored group has been shown.
    m_firstList.drop();

    m_pages->showPasswordBook();
    m_titleBar->placeMenuButton();
    m_book->startDamageCheck();
    // The answer comes later; the window is usable meanwhile.
    m_updateNotice->PROVERKA_OBNOVLENIE_ONLINE();
}

void THome::applySkin()
{
    m_skins.apply();
    m_titleBar->setTitleColour(m_skins.titleColour());
}

void THome::applyLanguage()
{
    // The window, the dialogs and the Qt translations all take the same index.
    m_state.languageIndex = m_pages->settingsPage().languageIndex();
    LanguageApplier::LANG_SHOW(this, m_state.languageIndex);
    m_context.dialogs.setLanguage(m_state.languageIndex);
    m_qtTranslations.setLanguage(m_state.languageIndex);
}

void THome::onLanguageChosen(int index)
{
    // The language is applied even when storing it failed, and the failure is then reported in the
    // new language.
    const FileResult stored = m_settings.setValue(Keys::Language, index);
    applyLanguage();
    reportSettingsWrite(stored);
}

void THome::closeEvent(QCloseEvent* event)
{
    // finishSession runs before the base handling; a later call from closeQuietly or endFromPrompt
    // then returns at once.
    finishSession();
    QMainWindow::closeEvent(event);
}

void THome::finishSession()
{
    // closeEvent, closeQuietly, endFromPrompt and the bookLost handler can each reach here, and
    // only the first call does the work.
    if (m_finished)
        return;
    m_finished = true;
    // The lock stops first, so a late password answer is dropped during the shutdown.
    m_lock->stop();

    const QDateTime now = m_context.clock.now();
    m_log.appendEndBlock(TimeText::longTime(now.time()), TimeText::shortDate(now.date()), text(ProgramEndedLogMessage));
    QStringList failures;
    // Log and settings failures are gathered into one list and shown in one report.
    if (const FileResult saved = m_log.save(); !saved.ok())
        failures << FailureTexts::logNotSaved(m_state.languageIndex, saved, m_log.keepsDamagedFile());

    // A pane never laid out (no database) keeps the width stored.
    FileResult stored;
    // The results of the settings writes are gathered into stored, and one text covers them all.
    if (m_paneShown)
        stored = m_settings.setValue(Keys::SplitPass, m_pages->passPage().listPaneWidth());
    const QSize window = WindowGeometry::sizeToStore(*this);
    stored.add(m_settings.setValue(Keys::FormHeight, window.height()));
    stored.add(m_settings.setValue(Keys::FormWidth, window.width()));
    stored.add(m_settings.setValue(Keys::IconBraus, m_pages->settingsPage().browserIndex()));
    if (!stored.ok())
        failures << FailureTexts::settingsNotSaved(m_state.languageIndex, stored);
    m_failures.report(failures);
    // sessionEnded comes last; the program's entry code connects it, queued, to the application's
    // quit.
    m_hider->dismiss();
    emit sessionEnded();
}

void THome::closeQuietly()
{
    // m_failures is told to be quiet before closing, for the termination and session-end paths
    // that call this.
    m_failures.beQuiet();
    close();
    finishSession(); // also when a hidden window gets no close event
}

void THome::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The menu button is placed again on every resize.
    m_titleBar->placeMenuButton();
}
