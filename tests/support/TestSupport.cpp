/*
 * Holds the helpers behind the tests. They make a fresh program folder with its database, built
 * from the schema file or an edited copy, and run SQL on it with the program's key. They start the
 * main window on that folder and set or remove the book's program password through
 * ProgramPassword. Other helpers walk a page's Tab order, read and write whole files, and show
 * permission bits. The fake print preview turns each requested printout into a PDF.
 */
#include "TestSupport.h"

#include "app/THome.h"
#include "core/PasswordSideFile.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/Printout.h"
#include "storage/Database.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseFile.h"
#include "storage/ProgramPassword.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>

void FakeDialogs::printPreview(QWidget*, const Printout& printout)
{
    // The call is counted even without a print file, so a test can check that a preview was asked
    // for without any PDF being made.
    ++printPreviews;
    if (printFile.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printout.setUp(printer);
    // PDF output and the file name are set after setUp, so they take effect whatever setUp put on
    // the printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    // As the preview's print button does.
    if (!printPrivately(printout, printer))
        qWarning("the print file was not made private");
}

QString databasePassword()
{
    return QString::fromUtf8(Keys::DatabasePassword.defaultValue);
}

bool opensWith(const QString& path, const DatabaseKey& key)
{
    // Only DatabaseError counts as not opening; any other exception passes on to the caller.
    try {
        Database db;
        db.open(path, key);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool opensWithDatabasePassword(const QString& path)
{
    return opensWith(path, DatabaseKey::passphrase(databasePassword()));
}

QByteArray schemaSql()
{
    QFile file(QStringLiteral(KELMORA_SCHEMA_PATH));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("schema not found");
    return file.readAll();
}

QByteArray olderSchema(QByteArray schema)
{
    // These are plain text replacements: when the schema no longer holds these exact lines,
    // nothing changes and the input comes back as it was.
    schema.replace("    Comments TEXT,\n    Photo BLOB\n", "    Comments TEXT\n");
    schema.replace("    BLOCK_PASS TEXT,\n    PODSKAZ TEXT\n", "    BLOCK_PASS TEXT\n");
    return schema;
}

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
}

void ProgramFolder::makeDatabase(const std::function<QByteArray(QByteArray)>& editSchema) const
{
    QByteArray schema = schemaSql();
    // The edit sees the full schema text before the file is created; an empty function leaves the
    // text as it is.
    if (editSchema)
        schema = editSchema(schema);
    const QString error =
        DatabaseFile::create(databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue), schema);
    if (!error.isEmpty())
        qFatal("%s", qPrintable(error));
}

void ProgramFolder::sql(const QString& statements) const
{
    Database db;
    db.open(databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
    // Every ';' ends a statement, so no statement may carry one inside a string literal; pieces
    // that are only whitespace, such as the text after a final ';', are skipped.
    for (const QString& statement : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!statement.trimmed().isEmpty())
            db.exec(statement);
    }
}

void typeText(QWidget* widget, const QString& text)
{
    // Key_unknown with the character as the event text lets the widget insert characters that
    // keyClicks cannot send, one UTF-16 unit per event.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QStringList unreachedByTab(QWidget* page)
{
    QList<QWidget*> stops;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        // A Tab stop here is an enabled, shown widget that takes Tab focus, hands focus to no
        // proxy, and is not a direct child of an item view.
        if (widget->isEnabled() && widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy() && !qobject_cast<QAbstractItemView*>(widget->parentWidget()))
            stops << widget;
    }
    // This marker makes a test that expects an empty list fail when the page offers nothing to
    // reach.
    if (stops.isEmpty())
        return {QStringLiteral("<no control>")};
    stops.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{stops.first()};
    // Tabs from the first stop until focus is lost or lands on a widget already seen, which closes
    // the cycle; 300 steps bound the walk.
    for (int step = 0; step < 300; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || visited.contains(now))
            break;
        visited << now;
    }
    // Tab enters a group of radio buttons once; the arrows move within it.
    const auto groupVisited = [&visited](QWidget* stop) {
        // An auto-exclusive radio button counts as reached when any radio with the same parent was
        // visited, so three such buttons in one group box need only one Tab visit.
        auto* radio = qobject_cast<QRadioButton*>(stop);
        if (!radio || !radio->autoExclusive())
            return false;
        return std::any_of(visited.begin(), visited.end(), [radio](QWidget* seen) {
            return qobject_cast<QRadioButton*>(seen) && seen->parentWidget() == radio->parentWidget();
        });
    };
    QStringList missed;
    for (QWidget* stop : std::as_const(stops)) {
        if (!visited.contains(stop) && !groupVisited(stop))
            missed << stop->objectName();
    }
    return missed;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY and QCOMPARE return from this helper only; the caller keeps running after a failure
    // unless it checks QTest::currentTestFailed().
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString modeOf(const QString& path)
{
    const QFileInfo info(path);
    const QFileDevice::Permissions p = info.permissions();
    QString mode;
    // The flags run owner, group, other, each as read, write, execute, in ls order. For example,
    // owner read and write alone give "rw-------".
    for (const auto& [flag, letter] :
         std::initializer_list<std::pair<QFileDevice::Permission, char>>{{QFileDevice::ReadOwner, 'r'},
                                                                         {QFileDevice::WriteOwner, 'w'},
                                                                         {QFileDevice::ExeOwner, 'x'},
                                                                         {QFileDevice::ReadGroup, 'r'},
                                                                         {QFileDevice::WriteGroup, 'w'},
                                                                         {QFileDevice::ExeGroup, 'x'},
                                                                         {QFileDevice::ReadOther, 'r'},
                                                                         {QFileDevice::WriteOther, 'w'},
                                                                         {QFileDevice::ExeOther, 'x'}})
        mode += p.testFlag(flag) ? QLatin1Char(letter) : QLatin1Char('-');
    return mode;
}

bool startProgram(std::unique_ptr<ProgramFolder>& folder, std::unique_ptr<THome>& home, std::optional<int> language,
                  const std::function<void(const ProgramFolder&)>& prepare)
{
    // The old window goes first, because its context refers to the old folder's dialogs, clock,
    // desktop and network, which the next line destroys.
    home.reset();
    folder = std::make_unique<ProgramFolder>();
    folder->makeDatabase();
    // prepare runs once the database exists, so it may call sql() or write files before the window
    // reads them.
    if (prepare)
        prepare(*folder);
    // The language is written before the window is built, so the window reads it at start; a
    // refused write ends the start with false.
    if (language && !Settings(folder->path()).setValue(Keys::Language, *language).ok())
        return false;
    home = std::make_unique<THome>(folder->context());
    home->show();
    // Returns true only when the window became active, which Tab and key tests need.
    return QTest::qWaitForWindowActive(home.get());
}

void setProgramPassword(const ProgramFolder& folder, const QString& password)
{
    DatabaseConnection connection;
    connection.bind(folder.databasePath(), databasePassword());
    ProgramPassword protection(connection, folder.file(QLatin1String(PasswordSideFile::FileName)), databasePassword(),
                               KdfParams::minimal());
    // start() must report Open; any other state stops the whole run before set() is tried.
    if (protection.start() != ProgramPassword::Start::Open)
        qFatal("the book is locked already");
    protection.set(password, std::nullopt);
}

void removeProgramPassword(const ProgramFolder& folder, const QString& password)
{
    DatabaseConnection connection;
    connection.bind(folder.databasePath(), databasePassword());
    ProgramPassword protection(connection, folder.file(QLatin1String(PasswordSideFile::FileName)), databasePassword(),
                               KdfParams::minimal());
    // The run stops unless the book starts Locked and accepts the password, so remove() only runs
    // on an unlocked book.
    if (protection.start() != ProgramPassword::Start::Locked || !protection.unlock(password).ok)
        qFatal("the book is not locked with that password");
    protection.remove();
}
