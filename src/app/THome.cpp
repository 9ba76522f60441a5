#include "THome.h"
#include "ui_THome.h"

#include "ArchiveRestore.h"
#include "BackupService.h"
#include "DamagedBookRescue.h"
#include "MainMenu.h"
#include "WebProgress.h"
#include "WindowGeometry.h"
#include "WindowHider.h"
#include "addressbook/AddressBookPage.h"
#include "core/AccessibleTexts.h"
#include "core/BookMessages.h"
#include "core/Clock.h"
#include "core/MessageCatalogue.h"
#include "core/PrivateFiles.h"
#include "generator/GeneratorPage.h"
#include "passbook/EntryCreatePage.h"
#include "passbook/EntryEditPage.h"
#include "passbook/GroupsPage.h"
#include "passbook/PassPage.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/NetworkState.h"
#include "protection/LockPanel.h"
#include "protection/LogViewerPage.h"
#include "protection/OlderArchives.h"
#include "protection/PasswordPromptWindow.h"
#include "protection/PasswordTab.h"
#include "shell/FloatingButtonWindow.h"
#include "shell/SettingsPage.h"
#include "shell/TrayIcon.h"
#include "shell/UpdateNotice.h"
#include "storage/ArchiveBook.h"
#include "storage/BackupArchive.h"
#include "storage/BlockStore.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseMaintenance.h"
#include "ui/AccessibleComboBox.h"
#include "ui/FailureTexts.h"
#include "ui/FieldLimit.h"
#include "ui/Guarded.h"
#include "ui/GuiResources.h"
#include "ui/LanguageApplier.h"
#include "ui/ToolButtonKeys.h"
#include "ui/UserText.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int ClosedOnTimeoutLogMessage = 275;
constexpr int ClosedByF12LogMessage = 278;
constexpr int ProgramStartedLogMessage = 253;
constexpr int NoDatabaseLogMessage = 261;
constexpr int NoDatabaseMessage = 252;
constexpr int WrongPasswordLogMessage = 276;
constexpr int WrongPasswordMessage = 192;
constexpr int RightPasswordLogMessage = 277;
constexpr int NoHintSetMessage = 213;
constexpr int HintCaptionMessage = 212;
constexpr int ProgramEndedLogMessage = 254;

constexpr int FloatingButtonSize = 64;

// The values of Close_Windows.
namespace CloseAction {
[[maybe_unused]] constexpr int IntoButton = 0;
constexpr int IntoTray = 1;
constexpr int End = 2;
} // namespace CloseAction

// A menu opened from its button, by mouse or keyboard, drops down from the button.
void popUpBelow(QMenu* menu, const QWidget* button)
{
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace

THome::THome(const AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::THome>()), m_context(context), m_settings(context.programFolder),
      m_log(context.programFolder, m_settings.value(Keys::LogKey), context.clock),
      m_programPassword(m_database, context.programFolder + QLatin1String(PasswordSideFile::FileName),
                        m_settings.value(Keys::DatabasePassword), context.kdfParams),
      m_backups(m_settings, m_database, context.programFolder, context.dialogs, context.clock)
{
    startReadingTheList();
    GuiResources::load();
    AccessibleComboBox::install();
    ToolButtonKeys::install();
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    buildPages();
    buildWindowFurniture();
    createWindow();
}

THome::~THome()
{
    // The floating button window it holds talks to this window as it goes.
    delete m_hider;
}

void THome::startReadingTheList()
{
    const QString path = m_context.programFolder + QStringLiteral("Kelmora.ABS");
    // With a program password the file is under a key derived from it, and
    // the list waits for the password anyway.
    if (!QFileInfo(path).isFile() ||
        QFileInfo::exists(m_context.programFolder + QLatin1String(PasswordSideFile::FileName)))
        return;
    EntryListPrefetch::Request request;
    request.databasePath = path;
    request.groupId = m_settings.value(Keys::Gruppa);
    request.sortOrder = m_settings.value(Keys::Sortirovka);
    request.languageIndex = m_settings.value(Keys::Language);
    m_startList = std::make_unique<EntryListPrefetch>(
        std::move(request), DatabaseKey::passphrase(m_settings.value(Keys::DatabasePassword)));
}

std::optional<EntryList> THome::takeStartList(qint64 groupId, int sortOrder)
{
    const std::unique_ptr<EntryListPrefetch> prefetch = std::move(m_startList);
    // The list was read beside this connection: a row this one has changed
    // since it opened may be missing from it.
    if (!prefetch || !m_database.isConnected() || m_database.db().rowsChangedSinceOpen() != 0)
        return std::nullopt;
    return prefetch->take(groupId, sortOrder, m_state.languageIndex);
}

void THome::buildPages()
{
    QStackedWidget* stack = m_ui->sPageControl1;
    m_passPage = new PassPage(*this, stack);
    m_groupsPage = new GroupsPage(*this, stack);
    m_settingsPage = new SettingsPage(*this, m_skins, stack);
    auto* passwordTab = new PasswordTab(*this);
    m_settingsPage->holdPasswordTab(passwordTab);
    connect(passwordTab, &PasswordTab::passwordSet, m_settingsPage, &SettingsPage::passwordSet);
    connect(passwordTab, &PasswordTab::passwordRemoved, m_settingsPage, &SettingsPage::passwordRemoved);
    stack->addWidget(m_passPage);
    m_addressBookPage = new AddressBookPage(*this, stack);
    stack->addWidget(m_addressBookPage);
    connect(m_addressBookPage, &AddressBookPage::showAllGroupsRequested, m_passPage, &PassPage::showAllEntries);
    m_entryCreatePage = new EntryCreatePage(*this, stack);
    stack->addWidget(m_entryCreatePage);
    stack->addWidget(m_groupsPage);
    m_entryEditPage = new EntryEditPage(*this, stack);
    stack->addWidget(m_entryEditPage);
    stack->addWidget(m_settingsPage);
    m_generatorPage = new GeneratorPage(*this, stack);
    stack->addWidget(m_generatorPage);
    m_logPage = new LogViewerPage(*this, m_log, stack);
    stack->addWidget(m_logPage);
    connect(m_logPage, &LogViewerPage::exitRequested, this, [this] {
        showPasswordBook();
        m_floatingButton->setEnabled(true);
    });
    connect(m_settingsPage, &SettingsPage::languageChosen, this, &THome::onLanguageChosen);
    connect(m_settingsPage, &SettingsPage::skinApplied, this, &THome::applySkin);
    connect(m_settingsPage, &SettingsPage::sortOrderChosen, this, [this](int order) {
        m_state.sortOrder = order;
        m_passPage->showAllEntries();
    });
    connect(m_settingsPage, &SettingsPage::browserChosen, m_passPage, &PassPage::setBrowserIcon);

    connect(m_passPage, &PassPage::createGroupRequested, this, [this] { m_groupsPage->openCreate(true); });
    connect(m_passPage, &PassPage::editGroupRequested, m_groupsPage, &GroupsPage::openEdit);
    connect(m_passPage, &PassPage::deleteGroupRequested, m_groupsPage, &GroupsPage::openDelete);
    connect(m_groupsPage, &GroupsPage::tabOpened, this, [this] {
        m_ui->sPageControl1->setCurrentWidget(m_groupsPage);
        setTitlePanelEnabled(false);
    });
    connect(m_groupsPage, &GroupsPage::finished, this, &THome::returnFromGroups);
    connect(m_groupsPage, &GroupsPage::passwordBookCleared, m_passPage, &PassPage::clearDetails);
    connectEntryPages();
}

void THome::connectEntryPages()
{
    connect(m_passPage, &PassPage::newEntryRequested, this, [this] {
        if (m_entryCreatePage->open(m_passPage->shownGroupName()))
            showEditingPage(m_entryCreatePage);
    });
    connect(m_passPage, &PassPage::editEntryRequested, this, [this] {
        const qint64 entry = m_passPage->currentEntryId();
        if (entry != 0 && m_entryEditPage->open(entry, m_passPage->shownGroupName()))
            showEditingPage(m_entryEditPage);
    });
    const auto backWithEntry = [this](qint64 groupId, const QString& groupName, qint64 entryId,
                                      const QString& account) {
        showPasswordBook();
        m_passPage->showStoredEntry(groupId, groupName, entryId, account);
        m_passPage->focusEntryList();
    };
    connect(m_entryCreatePage, &EntryCreatePage::stored, this, backWithEntry);
    connect(m_entryEditPage, &EntryEditPage::stored, this, backWithEntry);
    connect(m_entryCreatePage, &EntryCreatePage::cancelled, this, &THome::showPasswordBook);
    connect(m_entryEditPage, &EntryEditPage::left, this, [this](qint64 entryId) {
        showPasswordBook();
        m_passPage->showEntryAgain(entryId);
        m_passPage->focusEntryList();
    });
    // A group made from an entry page ends on the password book, like every group tab.
    connect(m_entryCreatePage, &EntryCreatePage::createGroupRequested, this,
            [this] { m_groupsPage->openCreate(false); });
    connect(m_entryEditPage, &EntryEditPage::createGroupRequested, this, [this] { m_groupsPage->openCreate(false); });
}

void THome::showEditingPage(QWidget* page)
{
    m_ui->sPageControl1->setCurrentWidget(page);
    setTitlePanelEnabled(false);
}

void THome::returnFromGroups(bool showAllEntries)
{
    showPasswordBook();
    if (showAllEntries)
        m_passPage->showAllEntries();
    m_passPage->focusEntryList();
}

void THome::buildWindowFurniture()
{
    m_mainMenu = new MainMenu(this);
    connect(m_mainMenu->passwordBook(), &QAction::triggered, this, &THome::showPasswordBook);
    connect(m_mainMenu->addressBook(), &QAction::triggered, this, [this] {
        m_addressBookPage->open();
        showPage(m_addressBookPage);
    });
    connect(m_mainMenu->generator(), &QAction::triggered, this, [this] { showPage(m_generatorPage); });
    connect(m_mainMenu->settings(), &QAction::triggered, this, [this] {
        m_settingsPage->showAboutTab();
        showPage(m_settingsPage);
    });
    connect(m_mainMenu->logViewer(), &QAction::triggered, this, [this] {
        m_logPage->prepareOpening();
        showPage(m_logPage);
        // After the page has taken the focus, so that the focus does not go with the button.
        m_floatingButton->setEnabled(false);
    });

    NetworkState* network = m_context.network;
    if (!network) {
        m_ownNetwork = std::make_unique<QtNetworkState>();
        network = m_ownNetwork.get();
    }
    m_updateNotice = new UpdateNotice(*this, *network, m_ui->sPanel2);
    m_ui->titleLayout->addWidget(m_updateNotice);

    m_hider = new WindowHider(*this, *m_ui->Close_but, *this, m_settings, [this] {
        return m_context.trayAvailable ? m_context.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
    });
    connect(m_hider, &WindowHider::endRequested, this, &THome::endFromPrompt);

    m_floatingButton = new QToolButton(m_ui->sPanel1);
    m_floatingButton->setObjectName(QStringLiteral("sFloatButtons1"));
    LanguageApplier::nameByMessage(m_floatingButton, AccessibleTexts::MainMenu);
    m_floatingButton->setIcon(QIcon(QStringLiteral(":/icons/menu.svg")));
    m_floatingButton->setIconSize(QSize(FloatingButtonSize - 8, FloatingButtonSize - 8));
    m_floatingButton->setFixedSize(FloatingButtonSize, FloatingButtonSize);
    m_floatingButton->setAutoRaise(true);
    connect(m_floatingButton, &QToolButton::clicked, this, [this] { popUpBelow(m_mainMenu, m_floatingButton); });

    LanguageApplier::nameByMessage(m_ui->MIn_but, AccessibleTexts::RestoreWindow);
    LanguageApplier::nameByMessage(m_ui->Max_but, AccessibleTexts::MaximizeWindow);
    LanguageApplier::nameByMessage(m_ui->Close_but, AccessibleTexts::CloseWindow);
    connect(m_ui->MIn_but, &QToolButton::clicked, this, [this] {
        if (isMaximized())
            showNormal();
    });
    connect(m_ui->Max_but, &QToolButton::clicked, this, &QWidget::showMaximized);
    connect(m_ui->Close_but, &QToolButton::clicked, this, &THome::onCloseButton);

    // The captionless window is dragged by its own panels.
    for (QWidget* handle : {static_cast<QWidget*>(m_ui->sPanel1), static_cast<QWidget*>(m_ui->sPanel2),
                            static_cast<QWidget*>(m_ui->sLabelFX1)})
        handle->installEventFilter(this);

    // A label rather than a temporary message: a screen reader hears each new text.
    m_statusText = new QLabel(m_ui->sStatusBar1);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_ui->sStatusBar1->addWidget(m_statusText, 1);

    auto* progress = new QProgressBar(m_ui->sStatusBar1);
    progress->setObjectName(QStringLiteral("sProgressBar1"));
    progress->setMaximumWidth(160);
    progress->setTextVisible(false);
    m_ui->sStatusBar1->addPermanentWidget(progress);
    m_webProgress = new WebProgress(progress, this);
    m_progressBar = progress;

    m_lockPanel = new LockPanel(m_ui->sPanel1);
    m_lockPanel->hide();
    connect(m_lockPanel, &LockPanel::countdownExpired, this, [this] {
        LOG_FILES(text(ClosedOnTimeoutLogMessage));
        close();
    });
    connect(m_lockPanel, &LockPanel::closeRequested, this, [this] {
        LOG_FILES(text(ClosedByF12LogMessage));
        m_lockPanel->stopCountdown();
        close();
    });
    connect(m_lockPanel, &LockPanel::passwordEntered, this, &THome::onLockPanelPassword);
    connect(m_lockPanel, &LockPanel::hintRequested, this, &THome::onLockPanelHint);

    // Every field counts characters and refuses what does not fit, and every
    // label shows user data as it is.
    FieldLimits::attachAll(*this, this);
    UserText::plainLabels(this);
}

QString THome::text(int number) const
{
    return message(m_state.languageIndex, number);
}

QDateTime THome::now() const
{
    return m_context.clock.now();
}

void THome::LOG_FILES(const QString& eventText)
{
    LOG_FILES(QStringList{eventText});
}

void THome::LOG_FILES(const QStringList& eventTexts)
{
    for (const QString& eventText : eventTexts)
        m_log.writeEvent(eventText);
    saveLog();
}

void THome::saveLog()
{
    const FileResult saved = m_log.save();
    // A damaged file kept in today's place was told of at the start, and the end tells it again.
    if (saved.ok() || m_log.keepsDamagedFile() || !firstRefusal(saved))
        return;
    reportFailures({FailureTexts::logNotSaved(m_state.languageIndex, saved, false)});
}

QString THome::backupFolder() const
{
    return m_backups.folder();
}

bool THome::BUCKAP_BAZA()
{
    return m_backups.BUCKAP_BAZA(this, m_state.languageIndex);
}

void THome::rereadPages()
{
    m_passPage->reread();
    m_addressBookPage->reread();
}

void THome::reportSettingsWrite(const FileResult& result)
{
    if (result.ok())
        return;
    if (firstRefusal(result))
        reportFailures({FailureTexts::settingsNotSaved(m_state.languageIndex, result)});
}

bool THome::firstRefusal(const FileResult& result)
{
    // A full or read-only disk refuses every later write alike: the user
    // hears of each refusal once, not at every click. The end reports again.
    const QString refusal = result.path() + QLatin1Char('\n') + result.reason();
    if (m_refusalsTold.contains(refusal))
        return false;
    m_refusalsTold << refusal;
    return true;
}

void THome::reportFailures(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const QString all = texts.join(QStringLiteral("\r\n\r\n"));
    if (m_quiet)
        qWarning("%s", qUtf8Printable(all));
    else
        m_context.dialogs.error(this, all);
}

void THome::setTitlePanelEnabled(bool enabled)
{
    // The window's own buttons sit beside the panel and stay usable.
    m_ui->sPanel2->setEnabled(enabled);
}

void THome::showStatusMessage(const QString& text)
{
    m_statusText->setText(text);
    m_statusText->setAccessibleName(text);
    QAccessibleEvent changed(m_statusText, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void THome::startWebProgress()
{
    m_webProgress->start();
}

void THome::runSlowStep(const std::function<void()>& work)
{
    SlowStep::run(m_progressBar, work);
}

void THome::createWindow()
{
    const QStringList open = PrivateFiles::restrictProgramFiles(m_context.programFolder, m_backups.parentFolder());
    for (const QString& path : open)
        qWarning("Cannot make %s readable by its owner only", qUtf8Printable(QDir::toNativeSeparators(path)));

    const EventLog::LoadResult loaded = m_log.load();

    const QDateTime now = m_context.clock.now();
    const QString time = TimeText::longTime(now.time());
    const QString date = TimeText::shortDate(now.date());

    m_settingsPage->setLanguageIndex(m_settings.value(Keys::Language));
    applyLanguage();
    if (!loaded.ok)
        m_context.dialogs.warning(this, FailureTexts::damagedLog(m_state.languageIndex, loaded, m_log.todayFilePath()));

    m_log.appendStartBlock(time, date, text(ProgramStartedLogMessage));

    const QString databasePassword = m_settings.value(Keys::DatabasePassword);
    m_database.bind(m_context.programFolder + QStringLiteral("Kelmora.ABS"), databasePassword);

    m_skins.setHue(m_settings.value(Keys::SkinsColor1));
    m_skins.setSaturation(m_settings.value(Keys::SkinsColor2));
    m_state.sortOrder = m_settings.value(Keys::Sortirovka);
    m_skins.setSkinFolder(m_context.programFolder + QStringLiteral("Skins/"));
    m_skins.setSkinByName(m_settings.value(Keys::SkinsName));
    applySkin();

    if (const Database::FileKind kind = m_database.fileKind(); kind != Database::FileKind::File) {
        m_state.databaseMissing = true;
        if (kind == Database::FileKind::Missing) {
            m_noDatabaseEvent = text(NoDatabaseLogMessage);
            m_context.dialogs.error(this, text(NoDatabaseMessage));
        } else {
            const QString box = FailureTexts::databaseNotAFile(m_state.languageIndex, kind, m_database.filePath());
            m_noDatabaseEvent = QString(box).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            m_context.dialogs.error(this, box);
        }
        return;
    }
    // An empty database password opens nothing, and the engine refuses it without a word of its own.
    if (databasePassword.isEmpty()) {
        m_context.dialogs.error(this,
                                FailureTexts::emptyDatabasePassword(m_state.languageIndex, m_settings.filePath(),
                                                                    QString::fromLatin1(Keys::DatabasePassword.name)));
        return;
    }

    // Archives cut off by an earlier run that was killed are only clutter, and
    // so are the books a killed restore or re-keying left unpacked.
    DatabaseBackup::removeLeftovers(backupFolder());
    for (const char* scratch : {OlderArchives::ScratchFileName, DamagedBookRescue::ScratchFileName})
        QFile::remove(m_context.programFolder + QLatin1String(scratch));
    for (const char* scratch : {ArchiveBook::CountingFileName, ArchiveBook::LookingFileName})
        QFile::remove(backupFolder() + QLatin1String(scratch));

    ProgramPassword::Start start = ProgramPassword::Start::Open;
    try {
        try {
            start = m_programPassword.start();
        } catch (const DatabaseError& error) {
            if (!rescueUnopenedBook(error))
                throw;
            start = m_programPassword.start();
        }
    } catch (const DatabaseError& error) {
        if (!m_bookDamaged)
            reportUnopenedDatabase(error);
        return;
    } catch (const ProtectionFileError& error) {
        m_database.close();
        m_context.dialogs.error(this, FailureTexts::damagedSideFile(m_state.languageIndex, error.path()));
        return;
    }
    if (const auto& damaged = m_programPassword.damagedSideFile())
        m_context.dialogs.warning(
            this, FailureTexts::unneededSideFile(m_state.languageIndex, *damaged,
                                                 m_context.programFolder + QLatin1String(PasswordSideFile::FileName)));
    if (start == ProgramPassword::Start::Locked)
        startLocked();
    else if (checkSchema())
        startNormally();
}

bool THome::checkSchema()
{
    try {
        DatabaseMaintenance::PROVERKA_STOLBZA(m_database.db());
        static_cast<void>(DatabaseMaintenance::SOZDANIE_NOVIH_POLEY(m_database.db()));
        if (!DatabaseMaintenance::addMissingIndexes(m_database.db()))
            qWarning("The database file cannot be given its indexes; lists may be slower.");
        return true;
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::Damaged) {
            bookDamaged(error.text());
            return !m_bookDamaged && checkSchema(); // the restored book is checked in turn
        }
        reportUnopenedDatabase(error);
        return false;
    }
}

bool THome::rescueUnopenedBook(const DatabaseError& error)
{
    if (sideFileWentMissing())
        return false;
    const QString backups = DatabaseBackup::folderUnder(m_backups.parentFolder());
    const bool damaged =
        error.kind() == DatabaseError::Kind::Damaged ||
        (error.kind() == DatabaseError::Kind::Unreadable && DamagedBookRescue::hasSoundBackup(m_database, backups));
    if (!damaged)
        return false;
    m_bookDamaged = true;
    if (DamagedBookRescue::offer(*this, m_database, backups, this, error.text())) {
        m_bookDamaged = false;
        return true;
    }
    // The program ends at its first showing; the file stays as it is.
    m_state.databaseMissing = true;
    return false;
}

void THome::bookDamaged(const QString& problem)
{
    if (m_bookDamaged)
        return;
    m_bookDamaged = true;
    m_damageCheck.reset();
    if (DamagedBookRescue::offer(*this, m_database, DatabaseBackup::folderUnder(m_backups.parentFolder()), this,
                                 problem)) {
        m_bookDamaged = false;
        rereadPages();
        return;
    }
    if (!m_shown) {
        m_state.databaseMissing = true;
        return;
    }
    // Nothing of the book can be trusted or written: the program ends.
    QTimer::singleShot(0, this, [this] {
        close();
        finishSession();
    });
}

bool THome::restoreArchive(QWidget* parent, const QString& archive, const QString& password)
{
    // The check reads the book that is about to be replaced.
    m_damageCheck.reset();
    m_startList.reset();
    const bool restored = ArchiveRestore::run(*this, m_database, parent, archive, password);
    if (restored) {
        // The ids the pages held are the replaced book's: the list opens on every entry.
        m_state.shownGroupId = 0;
        m_state.currentEntryId = 0;
        m_state.currentContactId = 0;
        reportSettingsWrite(m_settings.setValue(Keys::Gruppa, 0));
    }
    if (m_database.isConnected() && checkSchema()) {
        rereadPages();
        startDamageCheck();
    }
    if (restored)
        OlderArchives::secure(*this, this);
    return restored;
}

bool THome::sideFileWentMissing() const
{
    // Archives of a book under a program password carry its side file as their comment.
    if (QFileInfo::exists(m_context.programFolder + QLatin1String(PasswordSideFile::FileName)))
        return false;
    const QStringList archives = BackupArchive::newestFirst(DatabaseBackup::folderUnder(m_backups.parentFolder()));
    return !archives.isEmpty() && PasswordSideFile::parse(BackupArchive::comment(archives.first())).has_value();
}

void THome::startDamageCheck()
{
    if (!m_database.isConnected() || m_bookDamaged)
        return;
    m_damageCheck = std::make_unique<BackgroundDamageCheck>(m_database.filePath(), m_database.key(), this,
                                                            [this](const QString& problem) { bookDamaged(problem); });
}

void THome::reportUnopenedDatabase(const DatabaseError& error)
{
    m_database.close();
    if (const Database::FileKind kind = m_database.fileKind(); error.kind() == DatabaseError::Kind::NotAFile &&
                                                               kind != Database::FileKind::File &&
                                                               kind != Database::FileKind::Missing) {
        m_context.dialogs.error(this,
                                FailureTexts::databaseNotAFile(m_state.languageIndex, kind, m_database.filePath()));
        return;
    }
    if (error.kind() == DatabaseError::Kind::Unreadable && sideFileWentMissing()) {
        m_context.dialogs.error(
            this, FailureTexts::missingSideFile(m_state.languageIndex,
                                                m_context.programFolder + QLatin1String(PasswordSideFile::FileName)));
        return;
    }
    const QString unreadable = FailureTexts::unreadableDatabase(m_state.languageIndex, m_database.filePath());
    const bool explained = error.kind() == DatabaseError::Kind::Unreadable && !unreadable.isEmpty();
    m_context.dialogs.error(this, explained ? unreadable : FailureTexts::unforeseen(m_state.languageIndex, error));
}

void THome::startNormally()
{
    m_lockPanel->park();
    m_settingsPage->showAboutTab();
}

void THome::startLocked()
{
    // Nothing of the data is reachable until the password is given: the
    // database stays closed, and under its derived key it cannot be read.
    m_state.locked = true;
    m_startList.reset();
    for (QToolButton* button : {m_ui->Close_but, m_ui->Max_but, m_ui->MIn_but})
        button->hide();
    m_mainMenu->setItemsEnabled(false);
    m_lockPanel->lock();
}

void THome::onLockPanelPassword(const QString& typed)
{
    // Enter pressed again while the key is derived is the same attempt.
    if (SlowStep::isRunning())
        return;
    ProgramPassword::Unlocked unlocked;
    if (!guarded(*this, this, [&] { runSlowStep([&] { unlocked = m_programPassword.unlock(typed); }); }))
        return;
    if (m_finished) // F12 or the countdown ended the program meanwhile
        return;
    if (!unlocked.ok) {
        // The typed text never reaches the log.
        LOG_FILES(text(WrongPasswordLogMessage));
        m_context.dialogs.error(this, text(WrongPasswordMessage));
        return;
    }
    if (!unlocked.conversionError.isEmpty())
        m_context.dialogs.error(this, unlocked.conversionError);
    unlockWindow();
}

void THome::unlockWindow()
{
    m_mainMenu->setItemsEnabled(true);
    for (QToolButton* button : {m_ui->Close_but, m_ui->Max_but, m_ui->MIn_but})
        button->show();
    LOG_FILES(text(RightPasswordLogMessage));
    m_lockPanel->park();
    m_state.locked = false;
    m_settingsPage->showAboutTab();
    if (checkSchema())
        m_passPage->showStoredGroup(true);
    showPasswordBook();
    startDamageCheck();
    OlderArchives::secure(*this, this);
}

void THome::askPasswordToRestore()
{
    m_hider->askPasswordToRestore();
}

void THome::endFromPrompt()
{
    m_hider->returnToSavedPlace();
    close();
    finishSession(); // a hidden window may get no close event
}

void THome::onLockPanelHint()
{
    const QString& hint = m_programPassword.hint();
    m_lockPanel->showHint(hint.isEmpty() ? text(NoHintSetMessage) : text(HintCaptionMessage) + hint);
}

void THome::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    firstShow();
}

void THome::firstShow()
{
    if (m_state.databaseMissing) {
        if (!m_noDatabaseEvent.isEmpty())
            LOG_FILES(m_noDatabaseEvent);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }

    restoreWindowGeometry();
    m_passPage->setListPaneWidth(m_settings.value(Keys::SplitPass));
    m_paneShown = true;

    m_settingsPage->setBrowserIndex(m_settings.value(Keys::IconBraus));
    m_passPage->setBrowserIcon(m_settings.value(Keys::IconBraus));

    m_passPage->showStoredGroup(m_database.isConnected());
    m_startList.reset();

    showPasswordBook();
    placeFloatingButton();
    startDamageCheck();
    // The answer comes later; the window is usable meanwhile.
    m_updateNotice->PROVERKA_OBNOVLENIE_ONLINE();
}

QRect THome::availableArea() const
{
    const QScreen* display = screen();
    return display ? display->availableGeometry() : QRect();
}

void THome::restoreWindowGeometry()
{
    const QSize stored(m_settings.value(Keys::FormWidth), m_settings.value(Keys::FormHeight));
    setGeometry(WindowGeometry::fit(stored, minimumSize(), availableArea()));
}

QSize THome::sizeToStore() const
{
    // A maximised or minimised window comes back in its normal size.
    const QSize normal = isMaximized() || isMinimized() || isFullScreen() ? normalGeometry().size() : size();
    return WindowGeometry::toStore(normal.isValid() ? normal : size(), minimumSize(), availableArea());
}

void THome::showPasswordBook()
{
    // Every way back to the password book leaves the pages that lock the title panel.
    setTitlePanelEnabled(true);
    // A page brought forward reads its view settings as it is shown; one already in front reads them here.
    if (m_ui->sPageControl1->currentWidget() == m_passPage)
        m_passPage->applyViewSettings();
    else
        m_ui->sPageControl1->setCurrentWidget(m_passPage);
    m_passPage->focusEntryList();
}

void THome::showPage(QWidget* page)
{
    if (page == m_passPage)
        showPasswordBook();
    else if (page)
        m_ui->sPageControl1->setCurrentWidget(page);
}

void THome::applySkin()
{
    m_skins.apply();
    // The floating button stands on the title panel, though it is no child of it.
    for (QWidget* panel : {static_cast<QWidget*>(m_ui->sPanel2), static_cast<QWidget*>(m_ui->titleButtons),
                           static_cast<QWidget*>(m_floatingButton)}) {
        QPalette title = panel->palette();
        title.setColor(QPalette::Window, m_skins.titleColour());
        panel->setPalette(title);
    }
}

void THome::applyLanguage()
{
    m_state.languageIndex = m_settingsPage->languageIndex();
    LanguageApplier::LANG_SHOW(this, m_state.languageIndex);
    m_context.dialogs.setLanguage(m_state.languageIndex);
    m_qtTranslations.setLanguage(m_state.languageIndex);
}

void THome::onLanguageChosen(int index)
{
    const FileResult stored = m_settings.setValue(Keys::Language, index);
    applyLanguage();
    reportSettingsWrite(stored);
}

void THome::onCloseButton()
{
    const int action = m_settings.value(Keys::CloseWindows);
    if (action == CloseAction::End) {
        close();
        return;
    }
    m_hider->hideIntoTrayOrButton(action == CloseAction::IntoTray);
}

void THome::closeEvent(QCloseEvent* event)
{
    finishSession();
    QMainWindow::closeEvent(event);
}

void THome::finishSession()
{
    if (m_finished)
        return;
    m_finished = true;
    m_lockPanel->stopCountdown();

    const QDateTime now = m_context.clock.now();
    m_log.appendEndBlock(TimeText::longTime(now.time()), TimeText::shortDate(now.date()), text(ProgramEndedLogMessage));
    QStringList failures;
    if (const FileResult saved = m_log.save(); !saved.ok())
        failures << FailureTexts::logNotSaved(m_state.languageIndex, saved, m_log.keepsDamagedFile());

    // A pane never laid out (no database) keeps the width stored.
    FileResult stored;
    if (m_paneShown)
        stored = m_settings.setValue(Keys::SplitPass, m_passPage->listPaneWidth());
    const QSize window = sizeToStore();
    stored.add(m_settings.setValue(Keys::FormHeight, window.height()));
    stored.add(m_settings.setValue(Keys::FormWidth, window.width()));
    stored.add(m_settings.setValue(Keys::IconBraus, m_settingsPage->browserIndex()));
    if (!stored.ok())
        failures << FailureTexts::settingsNotSaved(m_state.languageIndex, stored);
    reportFailures(failures);
    m_hider->dismiss();
    emit sessionEnded();
}

void THome::closeQuietly()
{
    m_quiet = true;
    close();
    finishSession(); // also when a hidden window gets no close event
}

void THome::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeFloatingButton();
}

void THome::placeFloatingButton()
{
    // It floats over the title panel beside the title, where no page draws
    // anything, and no lower than the panel.
    const QRect title = m_ui->sPanel2->geometry();
    const int side = std::min(FloatingButtonSize, title.height());
    m_floatingButton->setFixedSize(side, side);
    m_floatingButton->setIconSize(QSize(side - 8, side - 8));
    m_floatingButton->move(m_ui->sPanel2->mapTo(m_ui->sPanel1, m_ui->sLabelFX1->geometry().topRight()).x() + 40,
                           title.top());
    m_floatingButton->raise();
    if (!m_lockPanel->isHidden())
        m_lockPanel->raise();
}

bool THome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->sPanel2 && event->type() == QEvent::Resize)
        placeFloatingButton();
    if (event->type() == QEvent::MouseButtonPress && windowHandle() &&
        (watched == m_ui->sPanel1 || watched == m_ui->sPanel2 || watched == m_ui->sLabelFX1)) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
