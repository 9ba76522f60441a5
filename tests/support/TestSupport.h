#pragma once

#include "FakeNetworkState.h"

#include "app/AppContext.h"
#include "core/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "storage/DatabaseKey.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class THome;

class QWidget;

// Records every box and answers from a script (OK / Cancel when none is scripted).
class FakeDialogs final : public Dialogs
{
public:
    struct Shown
    {
        Kind kind;
        QString text;
    };
    QList<Shown> shown;
    std::deque<Answer> answers;
    std::deque<QString> folders;
    // The answers of the open-file and save-file dialogs, and what each was asked.
    std::deque<QString> openFiles;
    std::deque<QString> saveFiles;
    struct FileQuestion
    {
        QString caption;
        QString suggestedName;
        QString filter;
    };
    QList<FileQuestion> fileQuestions;

    void show(QWidget*, Kind kind, const QString& text) override { shown.append({kind, text}); }
    Answer askYesNo(QWidget*, Kind kind, const QString& text) override
    {
        shown.append({kind, text});
        return next(Answer::Cancel);
    }
    Answer askOkCancel(QWidget*, Kind kind, const QString& text) override
    {
        shown.append({kind, text});
        return next(Answer::Cancel);
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return take(folders); }
    QString chooseOpenFile(QWidget*, const QString& caption, const QString& filter) override
    {
        fileQuestions.append({caption, QString(), filter});
        return take(openFiles);
    }
    QString chooseSaveFile(QWidget*, const QString& caption, const QString& suggestedName,
                           const QString& filter) override
    {
        fileQuestions.append({caption, suggestedName, filter});
        return take(saveFiles);
    }
    // The print previews asked for. Each is printed as PDF into `printFile`
    // when one is set, as the preview's print button would.
    int printPreviews = 0;
    QString printFile;
    void printPreview(QWidget*, const Printout& printout) override;

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& s : shown)
            all << s.text;
        return all;
    }

private:
    static QString take(std::deque<QString>& scripted)
    {
        if (scripted.empty())
            return {};
        QString answer = scripted.front();
        scripted.pop_front();
        return answer;
    }
    Answer next(Answer fallback)
    {
        if (answers.empty())
            return fallback;
        Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FixedClock final : public Clock
{
public:
    QDateTime time = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7));
    QDateTime now() const override { return time; }
};

class FakeDesktop final : public DesktopServices
{
public:
    QStringList opened;
    // False: the desktop has no program for addresses.
    bool opens = true;
    bool openAddress(const QString& address) override
    {
        if (opens)
            opened << address;
        return opens;
    }
};

// A fresh program folder with its own database, removed after the test.
class ProgramFolder final
{
public:
    ProgramFolder();
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }
    QString databasePath() const { return file(QStringLiteral("Kelmora.ABS")); }

    // Makes Kelmora.ABS from the program's schema, optionally edited first.
    void makeDatabase(const std::function<QByteArray(QByteArray)>& editSchema = {}) const;
    // Runs SQL on the database directly (the program's key).
    void sql(const QString& statements) const;

    FakeDialogs dialogs;
    FixedClock clock;
    FakeDesktop desktop;
    // Key derivations at the library's minimum cost: tests derive many.
    // No connection: the start-up update check asks nothing of the network.
    FakeNetworkState network;
    // Whether the desktop offers a tray; offscreen it offers none.
    std::function<bool()> trayAvailable = [] { return false; };
    AppContext context()
    {
        return AppContext{path(), dialogs, clock, desktop, nullptr, KdfParams::minimal(), trayAvailable, &network};
    }

private:
    QTemporaryDir m_dir;
};

// A named child that must exist.
template <class T> T* childNamed(QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// The enabled, shown controls of `page` that take focus by Tab and that a Tab
// cycle starting at its first such control never reaches (object names).
// The window must be active.
QStringList unreachedByTab(QWidget* page);

// The whole content of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Replaces the content of a file; fails the running test when it cannot.
void writeFileBytes(const QString& path, const QByteArray& bytes);

// The mode bits of a file as `ls` shows them ("rw-------"), for readable failures.
QString modeOf(const QString& path);

// Types any text, one key event per character (keyClicks is Latin-1 only).
void typeText(QWidget* widget, const QString& text);

// The program's database password (the settings default).
QString databasePassword();
// Whether the database file opens with `key` (and reads its schema).
bool opensWith(const QString& path, const DatabaseKey& key);
bool opensWithDatabasePassword(const QString& path);

// Sets the program password of the folder's book (cheap key derivations), as
// the password tab does; the side file is written beside it.
void setProgramPassword(const ProgramFolder& folder, const QString& password);
// Unlocks the folder's book with `password` and removes its program password.
void removeProgramPassword(const ProgramFolder& folder, const QString& password);

// The program's schema text.
QByteArray schemaSql();
// The schema of an older database file: no Book.Photo, no BLOCK.PODSKAZ.
QByteArray olderSchema(QByteArray schema);

// Makes a fresh program folder with its database, lets `prepare` add to it
// (rows, settings, files), writes the interface language when one is given,
// then starts the main window on it, shown and active. False when a step
// failed or the window did not become active.
[[nodiscard]] bool startProgram(std::unique_ptr<ProgramFolder>& folder, std::unique_ptr<THome>& home,
                                std::optional<int> language = std::nullopt,
                                const std::function<void(const ProgramFolder&)>& prepare = {});
