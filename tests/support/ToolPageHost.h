/*
 * Implements PageHost for page tests that need no database. Texts come from the catalogue in
 * session.languageIndex. Dialogs, desktop and clock come from a ProgramFolder, and the on-screen
 * keyboard is a scripted fake, or null when desktopKeyboard is cleared. Logging, status, title and
 * progress calls do nothing. database() throws DatabaseError, and damage that pages report is
 * collected in damagedBookProblems.
 */
#pragma once

#include "FakeOnScreenKeyboard.h"
#include "TestSupport.h"

#include "core/MessageCatalogue.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"
#include "storage/ProgramPassword.h"
#include "ui/PageHost.h"

// A host for the password tools that need no database: the catalogue in the
// chosen language, scripted boxes and a scripted desktop keyboard.
class ToolPageHost final : public PageHost
{
public:
    ProgramFolder folder;
    SessionState session;
    FakeOnScreenKeyboard keyboard;
    // Null: the desktop offers no keyboard at all.
    OnScreenKeyboard* desktopKeyboard = &keyboard;
    // What pages reported as damage of the book.
    QStringList damagedBookProblems;

    // The language is read on each call, so changing session.languageIndex in a test changes the
    // texts at once.
    QString text(int number) const override { return message(session.languageIndex, number); }
    using PageHost::LOG_FILES;
    // The using-declaration above keeps any other PageHost LOG_FILES overloads visible; overriding
    // this one alone would hide them.
    void LOG_FILES(const QString&) override {}
    bool BUCKAP_BAZA() override { return true; }
    QString programFolder() const override { return folder.path(); }
    QString backupFolder() const override { return folder.path() + QStringLiteral("BACKUP_PASS/"); }
    Dialogs& dialogs() override { return folder.dialogs; }
    DesktopServices& desktop() override { return folder.desktop; }
    OnScreenKeyboard* onScreenKeyboard() override { return desktopKeyboard; }
    const Settings& settings() const override { return m_settings; }
    void reportSettingsWrite(const FileResult&) override {}
    SessionState& state() override { return session; }
    QDateTime now() const override { return folder.clock.now(); }
    // Any page that touches the database fails with a DatabaseError instead of reaching a file.
    const Database& database() const override { throw DatabaseError(QStringLiteral("no database here")); }
    ProgramPassword& programPassword() override { return m_programPassword; }
    void setTitlePanelEnabled(bool) override {}
    void showStatusMessage(const QString&) override {}
    void startWebProgress() override {}
    void rereadPages() override {}
    void bookDamaged(const QString& problem) override { damagedBookProblems << problem; }
    bool restoreArchive(QWidget*, const QString&, const QString&) override { return false; }

private:
    // This is built after folder, because members are constructed in declaration order and the
    // public folder comes first; the settings live in its temporary path.
    Settings m_settings{folder.path()};
    DatabaseConnection m_connection;
    // The connection is never bound here, and the database password is empty.
    ProgramPassword m_programPassword{m_connection, folder.file(QLatin1String(PasswordSideFile::FileName)), QString(),
                                      KdfParams::minimal()};
};
