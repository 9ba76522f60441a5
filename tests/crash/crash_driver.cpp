// The driver of the crash harness: the real main window on a program folder,
// changed through its pages the way a user changes it, until the runner kills
// it. Every change is announced in the journal before its click and marked
// done once the page has reported it.
//
// crash_driver --folder F --journal J --phase P --seed N [--password P]...
//              [--target PHASE] [--changes N] [--start-only]

#include "BookState.h"
#include "CrashJournal.h"
#include "FakeNetworkState.h"
#include "Phase.h"
#include "TestSupport.h"

#include "app/THome.h"
#include "core/SessionState.h"
#include "passbook/PassPage.h"
#include "platform/Clock.h"
#include "platform/SingleInstance.h"
#include "storage/AddressStore.h"
#include "storage/BlockStore.h"
#include "storage/ChannelStore.h"
#include "storage/ContactStore.h"
#include "storage/Database.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>
#include <zip.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

CrashPhase::Shared* shared = nullptr;

// Sets the shared phase for a scope and puts back the one before.
class PhaseScope final
{
public:
    explicit PhaseScope(int phase) : m_before(shared ? shared->phase : 0)
    {
        if (shared) {
            shared->phase = phase;
            shared->entered[phase] = shared->entered[phase] + 1;
        }
    }
    ~PhaseScope()
    {
        if (shared)
            shared->phase = m_before;
    }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    std::int32_t m_before;
};

bool startsWith(const char* sql, const char* word)
{
    return sql && sqlite3_strnicmp(sql, word, int(std::strlen(word))) == 0;
}

} // namespace

// The link wraps these calls of the program (-Wl,--wrap): each names its phase.
extern "C" {
int __real_sqlite3_step(sqlite3_stmt* statement);
int __wrap_sqlite3_step(sqlite3_stmt* statement)
{
    const char* sql = sqlite3_sql(statement);
    int phase = CrashPhase::Read;
    if (startsWith(sql, "COMMIT") || startsWith(sql, "RELEASE"))
        phase = CrashPhase::Commit;
    else if (!sqlite3_get_autocommit(sqlite3_db_handle(statement)) || startsWith(sql, "BEGIN"))
        phase = CrashPhase::Transaction;
    const PhaseScope scope(phase);
    return __real_sqlite3_step(statement);
}
int __real_sqlite3_rekey(sqlite3* db, const void* key, int size);
int __wrap_sqlite3_rekey(sqlite3* db, const void* key, int size)
{
    const PhaseScope scope(CrashPhase::Rekey);
    return __real_sqlite3_rekey(db, key, size);
}
int __real_zip_close(zip_t* archive);
int __wrap_zip_close(zip_t* archive)
{
    const PhaseScope scope(CrashPhase::Backup);
    return __real_zip_close(archive);
}
}

namespace {

struct Options
{
    QString folder;
    QString journal;
    QString phaseFile;
    QString scratch; // photos to choose, outside the program folder
    quint64 seed = 1;
    QStringList passwords;
    int target = -1;
    int changes = -1; // -1: until killed
    bool startOnly = false;
};

class Driver final
{
public:
    explicit Driver(const Options& options)
        : m_options(options), m_journal(options.journal), m_random(options.seed), m_password(options.passwords.value(0))
    {
        for (const CrashJournal::Line& line : CrashJournal::read(options.journal))
            m_seq = std::max(m_seq, line.seq + 1);
    }

    int run()
    {
        if (!m_journal.isOpen())
            return fail("cannot open the journal");
        SingleInstance guard(m_options.folder, m_options.scratch + QStringLiteral("/user-lock"));
        if (!guard.acquire())
            return fail("a lock left by the killed run blocks the start");
        if (!startSession())
            return 3;
        if (m_options.startOnly) {
            endSession();
            return m_failures;
        }
        for (int done = 0; m_options.changes < 0 || done < m_options.changes; ++done) {
            if (!oneChange())
                return 4;
        }
        endSession();
        return 0;
    }

private:
    int fail(const char* what)
    {
        std::fprintf(stderr, "crash_driver: %s\n", what);
        return 2;
    }

    template <class T> T* w(const char* name) { return childNamed<T>(m_home.get(), name); }
    void trigger(const char* action) { w<QAction>(action)->trigger(); }
    void click(const char* button) { w<QToolButton>(button)->click(); }
    QString currentPage() { return w<QStackedWidget>("sPageControl1")->currentWidget()->objectName(); }
    QString bookPage() { return w<QStackedWidget>("BOOKS_HOME")->currentWidget()->objectName(); }
    const Database& db() { return m_home->database(); }
    int pick(int count) { return int(m_random.bounded(count)); }
    template <class List> auto choose(const List& list) { return list.at(pick(int(list.size()))); }

    bool startSession()
    {
        const PhaseScope scope(CrashPhase::Start);
        m_dialogs.shown.clear();
        m_home = std::make_unique<THome>(AppContext{m_options.folder + QLatin1Char('/'), m_dialogs, m_clock, m_desktop,
                                                    nullptr, KdfParams::minimal(), [] { return false; }, &m_network});
        m_home->show();
        countWrongBoxes(0);
        // Behind the lock panel: the password in force opens it; a wrong try is no fault.
        QStringList candidates{m_password};
        candidates << m_options.passwords;
        candidates.removeDuplicates();
        for (const QString& password : std::as_const(candidates)) {
            if (!m_home->state().locked)
                break;
            const qsizetype before = m_dialogs.shown.size();
            auto* field = w<QLineEdit>("sEdit55");
            field->clear();
            typeText(field, password);
            QTest::keyClick(field, Qt::Key_Return);
            if (!m_home->state().locked) {
                m_password = password;
                countWrongBoxes(before);
            }
        }
        if (m_home->state().locked || !m_home->connection().isConnected()) {
            std::fprintf(stderr, "crash_driver: the program did not open its database: %s\n",
                         qPrintable(m_dialogs.texts().join(QStringLiteral(" / "))));
            return false;
        }
        return true;
    }

    // Error and warning boxes from `from` on are faults: the harness makes no mistakes.
    void countWrongBoxes(qsizetype from)
    {
        for (qsizetype i = from; i < m_dialogs.shown.size(); ++i) {
            const FakeDialogs::Shown& box = m_dialogs.shown[i];
            if (box.kind == Dialogs::Kind::Error || box.kind == Dialogs::Kind::Warning) {
                std::fprintf(stderr, "crash_driver: a box at start: %s\n", qPrintable(box.text));
                ++m_failures;
            }
        }
    }

    void endSession()
    {
        const PhaseScope scope(CrashPhase::SessionEnd);
        m_home->close();
        m_home.reset();
    }

    // One change: announced, made by `act`, then marked done when no error
    // came up, a confirming box came where one belongs, and `landed` agrees.
    enum class Box { None, Information };
    bool change(qint64 seq, const QString& op, const QStringList& args, const std::function<void()>& act,
                Box box = Box::None, const std::function<bool()>& landed = {})
    {
        m_journal.append(QStringLiteral("B"), seq, QStringList{op} + args);
        shared->changes = shared->changes + 1;
        const qsizetype before = m_dialogs.shown.size();
        act();
        QStringList wrong;
        bool informed = false;
        for (qsizetype i = before; i < m_dialogs.shown.size(); ++i) {
            const FakeDialogs::Shown& shown = m_dialogs.shown[i];
            if (shown.kind == Dialogs::Kind::Error || shown.kind == Dialogs::Kind::Warning)
                wrong << shown.text;
            informed = informed || shown.kind == Dialogs::Kind::Information;
        }
        if (wrong.isEmpty() && box == Box::Information && !informed)
            wrong << QStringLiteral("no confirming box (page %1, boxes %2)")
                         .arg(currentPage(), m_dialogs.texts().mid(before).join(QLatin1Char('|')));
        if (wrong.isEmpty() && landed && !landed())
            wrong << QStringLiteral("the page did not come back as after a stored change");
        if (!wrong.isEmpty()) {
            std::fprintf(stderr, "crash_driver: change %lld (%s) refused: %s\n", static_cast<long long>(seq),
                         qPrintable(op), qPrintable(wrong.join(QStringLiteral(" / "))));
            m_journal.append(QStringLiteral("F"), seq, {wrong.join(QStringLiteral(" / "))});
            return false;
        }
        m_journal.append(QStringLiteral("D"), seq);
        return true;
    }

    bool oneChange()
    {
        // What a user's pause lets the window do: deferred events, timers.
        QCoreApplication::processEvents();
        const QList<GroupStore::Group> groups = GroupStore(db()).groups();
        const qint64 entries = EntryStore(db()).countAll();
        const qint64 contacts = ContactStore(db()).count();
        // Weights: [group create, edit, delete, entry create, edit, delete, address, contact create, edit,
        // delete, channel, photo, password, session end]
        QList<int> weights{3, 2, 1, 6, 3, 2, 4, 4, 2, 1, 4, 3, 1, 1};
        if (groups.size() > 12)
            weights[0] = 0;
        if (entries > 60)
            weights[3] = 1;
        if (contacts > 40)
            weights[7] = 1;
        if (m_options.target == CrashPhase::Rekey)
            weights[12] = 12;
        if (m_options.target == CrashPhase::SessionEnd || m_options.target == CrashPhase::Start)
            weights[13] = 10;
        int total = 0;
        for (int weight : std::as_const(weights))
            total += weight;
        int roll = pick(total);
        int kind = 0;
        while (roll >= weights[kind])
            roll -= weights[kind++];

        switch (kind) {
        case 0: return createGroup();
        case 1: return groups.isEmpty() ? createGroup() : editGroup(choose(groups).name);
        case 2: return groups.isEmpty() ? createGroup() : deleteGroup(groups);
        case 3: return groups.isEmpty() ? createGroup() : createEntry(choose(groups).name);
        case 4: return entries == 0 ? createGroupOrEntry(groups) : editEntry(groups);
        case 5: return entries == 0 ? createGroupOrEntry(groups) : deleteEntry();
        case 6: return entries == 0 ? createGroupOrEntry(groups) : changeAddress();
        case 7: return createContact();
        case 8: return contacts == 0 ? createContact() : editContact();
        case 9: return contacts == 0 ? createContact() : deleteContact();
        case 10: return contacts == 0 ? createContact() : changeChannel();
        case 11: return contacts == 0 ? createContact() : changePhoto();
        case 12: return changePassword();
        default: return restart();
        }
    }

    bool createGroupOrEntry(const QList<GroupStore::Group>& groups)
    {
        return groups.isEmpty() ? createGroup() : createEntry(choose(groups).name);
    }

    void showBook() { trigger("R1"); }

    bool createGroup()
    {
        const qint64 seq = m_seq++;
        const QString name = QStringLiteral("GRP%1").arg(seq);
        const int icon = pick(184);
        showBook();
        trigger("N5");
        auto* field = w<QLineEdit>("sEdit1");
        field->clear();
        QTest::keyClicks(field, name);
        w<QListWidget>("sListView1")->setCurrentRow(icon);
        return change(
            seq, QStringLiteral("group.create"), {name, QString::number(icon)}, [&] { click("sSpeedButton13"); },
            Box::Information);
    }

    bool editGroup(const QString& old)
    {
        const qint64 seq = m_seq++;
        const QString name = QStringLiteral("REN%1").arg(seq);
        const int icon = pick(184);
        showBook();
        trigger("N6");
        auto* selector = w<QComboBox>("sComboBox1");
        selector->setCurrentIndex(selector->findText(old));
        auto* field = w<QLineEdit>("sEdit2");
        field->clear();
        QTest::keyClicks(field, name);
        w<QListWidget>("sListView2")->setCurrentRow(icon);
        return change(
            seq, QStringLiteral("group.edit"), {old, name, QString::number(icon)}, [&] { click("sSpeedButton15"); },
            Box::Information);
    }

    bool deleteGroup(const QList<GroupStore::Group>& groups)
    {
        const qint64 seq = m_seq++;
        showBook();
        if (groups.size() == 1) {
            // The last group: with entries the whole password book goes, after two questions.
            const bool full = EntryStore(db()).countAll() > 0;
            m_dialogs.answers = full ? std::deque<Dialogs::Answer>{Dialogs::Answer::Cancel, Dialogs::Answer::Ok}
                                     : std::deque<Dialogs::Answer>{Dialogs::Answer::Ok};
            if (full)
                return change(
                    seq, QStringLiteral("book.clear"), {}, [&] { trigger("N7"); }, Box::None,
                    [&] { return GroupStore(db()).groups().isEmpty(); });
            return change(
                seq, QStringLiteral("group.delete"), {groups[0].name, QString()}, [&] { trigger("N7"); }, Box::None,
                [&] { return GroupStore(db()).groups().isEmpty(); });
        }
        const GroupStore::Group& victim = choose(groups);
        QString target;
        trigger("N7");
        auto* source = w<QComboBox>("sComboBox9");
        const int at = source->findText(victim.name);
        source->setCurrentIndex(at);
        emit source->activated(at);
        auto* targets = w<QComboBox>("sComboBox10");
        if (targets->isEnabled()) {
            do
                target = choose(groups).name;
            while (target == victim.name);
            targets->setCurrentIndex(targets->findText(target));
            QTest::keyClick(targets, Qt::Key_Return);
        }
        return change(
            seq, QStringLiteral("group.delete"), {victim.name, target}, [&] { click("sSpeedButton50"); },
            Box::Information);
    }

    QString newPassword(qint64 seq) { return QStringLiteral("Zq%1-%2x").arg(seq).arg(pick(1000)); }

    bool createEntry(const QString& group)
    {
        const qint64 seq = m_seq++;
        const QString account = QStringLiteral("acct %1").arg(seq);
        const QString login = QStringLiteral("login%1").arg(pick(100));
        const QString password = newPassword(seq);
        const QString comment = pick(2) ? QStringLiteral("note %1").arg(seq) : QString();
        const QString web = QStringLiteral("https://w%1.example").arg(seq);
        const QString mail = pick(3) ? QStringLiteral("m%1@mail.example").arg(seq) : QString();
        showBook();
        trigger("N1");
        auto* groups = w<QComboBox>("sComboBox2");
        groups->setCurrentIndex(groups->findText(group));
        w<QLineEdit>("sEdit6")->setText(account);
        w<QLineEdit>("sEdit5")->setText(login);
        w<QLineEdit>("sEdit4")->setText(password);
        w<QPlainTextEdit>("sMemo1")->setPlainText(comment);
        w<QLineEdit>("sEdit7")->setText(mail);
        w<QLineEdit>("sEdit8")->setText(web);
        return change(
            seq, QStringLiteral("entry.create"), {account, group, login, password, comment, web, mail},
            [&] { click("sSpeedButton20"); }, Box::None, [&] { return currentPage() == QLatin1String("Pass_Page"); });
    }

    // The entry list of all groups, with `account` current.
    bool selectEntry(const QString& account)
    {
        showBook();
        m_home->findChild<PassPage*>()->showAllEntries();
        auto* grid = w<QAbstractItemView>("sDBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == account) {
                grid->setCurrentIndex(grid->model()->index(row, 0));
                return true;
            }
        }
        return false;
    }

    EntryStore::Entry someEntry()
    {
        const QList<EntryStore::ListRow> rows = EntryStore(db()).list(2, m_home->alphabet(), 0);
        return EntryStore(db()).entry(choose(rows).id);
    }

    bool editEntry(const QList<GroupStore::Group>& groups)
    {
        const qint64 seq = m_seq++;
        const EntryStore::Entry entry = someEntry();
        const QString account = pick(2) ? QStringLiteral("acct %1").arg(seq) : entry.akkaunt;
        const QString group = choose(groups).name;
        const QString login = QStringLiteral("login%1").arg(seq);
        const QString password = pick(2) ? newPassword(seq) : entry.password;
        const QString comment = QStringLiteral("edited %1").arg(seq);
        if (!selectEntry(entry.akkaunt))
            return noteHarnessFault("the entry is not listed");
        trigger("N2");
        w<QLineEdit>("sEdit10")->setText(account);
        w<QLineEdit>("sEdit9")->setText(login);
        w<QLineEdit>("sEdit3")->setText(password);
        w<QPlainTextEdit>("sMemo2")->setPlainText(comment);
        auto* groupsBox = w<QComboBox>("sComboBox3");
        groupsBox->setCurrentIndex(groupsBox->findText(group));
        return change(
            seq, QStringLiteral("entry.edit"), {entry.akkaunt, account, group, login, password, comment},
            [&] { click("sSpeedButton22"); }, Box::None, [&] { return currentPage() == QLatin1String("Pass_Page"); });
    }

    bool deleteEntry()
    {
        const qint64 seq = m_seq++;
        const EntryStore::Entry entry = someEntry();
        if (!selectEntry(entry.akkaunt))
            return noteHarnessFault("the entry is not listed");
        m_dialogs.answers = {Dialogs::Answer::Ok};
        return change(
            seq, QStringLiteral("entry.delete"), {entry.akkaunt}, [&] { trigger("N3"); }, Box::None,
            [&] { return EntryStore(db()).entry(entry.id).id == 0; });
    }

    // Creates, edits or deletes a web or mail address on the edit page, then leaves it.
    bool changeAddress()
    {
        const qint64 seq = m_seq++;
        const EntryStore::Entry entry = someEntry();
        const bool web = pick(2);
        const char* kind = web ? "web" : "mail";
        const QStringList present =
            AddressStore(db()).addresses(web ? AddressStore::Kind::Web : AddressStore::Kind::Mail, entry.id);
        if (!selectEntry(entry.akkaunt))
            return noteHarnessFault("the entry is not listed");
        trigger("N2");
        const QString value =
            web ? QStringLiteral("http://a%1.example").arg(seq) : QStringLiteral("a%1@mail.example").arg(seq);
        const int action = present.isEmpty() ? 0 : pick(3);
        bool stored = false;
        if (action == 0) {
            click(web ? "sSpeedButton49" : "sSpeedButton57");
            w<QLineEdit>(web ? "sEdit15" : "sEdit12")->setText(value);
            stored = change(
                seq, QStringLiteral("address.add"), {entry.akkaunt, QLatin1String(kind), value},
                [&] { click(web ? "sSpeedButton46" : "sSpeedButton54"); }, Box::Information);
        } else if (action == 1) {
            const QString old = choose(present);
            click(web ? "sSpeedButton48" : "sSpeedButton56");
            auto* selector = w<QComboBox>(web ? "sComboBox4" : "sComboBox12");
            selector->setCurrentIndex(selector->findText(old));
            w<QLineEdit>(web ? "sEdit11" : "sEdit17")->setText(value);
            stored = change(seq, QStringLiteral("address.edit"), {entry.akkaunt, QLatin1String(kind), old, value},
                            [&] { click(web ? "sSpeedButton27" : "sSpeedButton52"); });
        } else {
            const QString old = choose(present);
            click(web ? "sSpeedButton47" : "sSpeedButton55");
            auto* selector = w<QComboBox>(web ? "sComboBox8" : "sComboBox11");
            selector->setCurrentIndex(selector->findText(old));
            stored = change(seq, QStringLiteral("address.delete"), {entry.akkaunt, QLatin1String(kind), old},
                            [&] { click(web ? "sSpeedButton45" : "sSpeedButton53"); });
        }
        click("sSpeedButton21");
        return stored;
    }

    std::array<QString, 8> contactFields(qint64 seq)
    {
        return {pick(2) ? QStringLiteral("Отчество%1").arg(seq) : QString(),
                QStringLiteral("Фамилия%1").arg(seq),
                pick(2) ? QStringLiteral("City%1").arg(pick(50)) : QString(),
                pick(2) ? QStringLiteral("Street %1").arg(pick(50)) : QString(),
                QString::number(pick(300)),
                pick(3) ? QString() : QString::number(pick(9)),
                QString::number(pick(999)),
                pick(2) ? QStringLiteral("comment %1").arg(seq) : QString()};
    }

    bool createContact()
    {
        const qint64 seq = m_seq++;
        const QString name = QStringLiteral("Имя%1").arg(seq);
        const std::array<QString, 8> fields = contactFields(seq);
        QStringList channels;
        for (int c = 0; c < 5; ++c)
            channels << (pick(2) ? channelValue(c, seq) : QString());
        trigger("N9");
        trigger("N16");
        const char* names[] = {"sEdit29", "sEdit28", "sEdit31", "sEdit32", "sEdit33", "sEdit34", "sEdit35"};
        w<QLineEdit>("sEdit30")->setText(name);
        for (int i = 0; i < 7; ++i)
            w<QLineEdit>(names[i])->setText(fields[size_t(i)]);
        w<QPlainTextEdit>("sMemo4")->setPlainText(fields[7]);
        const char* channelFields[] = {"sEdit36", "sEdit37", "sEdit38", "sEdit39", "sEdit40"};
        for (int c = 0; c < 5; ++c)
            w<QLineEdit>(channelFields[c])->setText(channels[c]);
        QStringList args{name};
        for (const QString& field : fields)
            args << field;
        args << channels;
        const bool stored = change(
            seq, QStringLiteral("contact.create"), args, [&] { click("sSpeedButton92"); }, Box::None,
            [&] { return bookPage() == QLatin1String("BOOK"); });
        showBook();
        return stored;
    }

    static QString channelValue(int channel, qint64 seq)
    {
        if (channel < 3)
            return QStringLiteral("7%1%2").arg(channel).arg(seq);
        return channel == 3 ? QStringLiteral("c%1@book.example").arg(seq) : QStringLiteral("%1").arg(100000 + seq);
    }

    ContactStore::ListRow someContact()
    {
        return choose(ContactStore(db()).list(ContactStore::Order::ByName, m_home->state().languageIndex));
    }

    // The address book with `row` current.
    void selectContact(const ContactStore::ListRow& row)
    {
        trigger("N9");
        auto* list = w<QAbstractItemView>("sDBGrid2");
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            if (list->model()->index(i, 0).data().toString() == row.shown)
                list->setCurrentIndex(list->model()->index(i, 0));
        }
    }

    bool editContact()
    {
        const qint64 seq = m_seq++;
        const ContactStore::ListRow row = someContact();
        const QString name = pick(2) ? QStringLiteral("Имя%1").arg(seq) : row.shown;
        const std::array<QString, 8> fields = contactFields(seq);
        selectContact(row);
        trigger("N17");
        if (w<QLineEdit>("sEdit43")->text() != row.shown)
            return noteHarnessFault("the contact did not open");
        const char* names[] = {"sEdit42", "sEdit41", "sEdit44", "sEdit45", "sEdit46", "sEdit47", "sEdit48"};
        w<QLineEdit>("sEdit43")->setText(name);
        for (int i = 0; i < 7; ++i)
            w<QLineEdit>(names[i])->setText(fields[size_t(i)]);
        w<QPlainTextEdit>("sMemo5")->setPlainText(fields[7]);
        QStringList args{row.shown, name};
        for (const QString& field : fields)
            args << field;
        const bool stored = change(
            seq, QStringLiteral("contact.edit"), args, [&] { click("sSpeedButton98"); }, Box::None,
            [&] { return bookPage() == QLatin1String("BOOK"); });
        showBook();
        return stored;
    }

    bool deleteContact()
    {
        const qint64 seq = m_seq++;
        const ContactStore::ListRow row = someContact();
        selectContact(row);
        m_dialogs.answers = {Dialogs::Answer::Ok};
        const bool stored = change(
            seq, QStringLiteral("contact.delete"), {row.shown}, [&] { trigger("N18"); }, Box::None,
            [&] { return ContactStore(db()).contact(row.id).id == 0; });
        showBook();
        return stored;
    }

    // On the edit page: one value of a channel created or deleted, then the page left (which archives).
    bool changeChannel()
    {
        const qint64 seq = m_seq++;
        const ContactStore::ListRow row = someContact();
        const int channel = pick(5);
        const QStringList present = ChannelStore(db()).values(ChannelStore::All[size_t(channel)], row.id);
        struct Editor
        {
            const char* item;
            const char* create;
            const char* field;
            const char* store;
            const char* remove;
            const char* selector;
            const char* removeButton;
        };
        static const Editor editors[] = {
            {"N13", "sSpeedButton88", "sEdit59", "sSpeedButton90", "sSpeedButton87", "sComboBox18", "sSpeedButton86"},
            {"N14", "sSpeedButton66", "sEdit60", "sSpeedButton64", "sSpeedButton65", "sComboBox19", "sSpeedButton62"},
            {"N15", "sSpeedButton70", "sEdit61", "sSpeedButton72", "sSpeedButton69", "sComboBox20", "sSpeedButton68"},
            {"EMail1", "sSpeedButton76", "sEdit62", "sSpeedButton78", "sSpeedButton75", "sComboBox21",
             "sSpeedButton74"},
            {"ICQ1", "sSpeedButton82", "sEdit63", "sSpeedButton84", "sSpeedButton81", "sComboBox25", "sSpeedButton80"}};
        const Editor& e = editors[channel];
        selectContact(row);
        trigger("N17");
        click("sSpeedButton91");
        trigger(e.item);
        w<QMenu>("REDAKT_BOOKS")->close();
        bool stored = false;
        const QString channelName = QLatin1String(ChannelNames[size_t(channel)]);
        if (present.isEmpty() || pick(2)) {
            const QString value = channelValue(channel, seq);
            click(e.create);
            w<QLineEdit>(e.field)->setText(value);
            stored = change(
                seq, QStringLiteral("channel.add"), {row.shown, channelName, value}, [&] { click(e.store); },
                Box::Information);
        } else {
            const QString value = choose(present);
            click(e.remove);
            auto* selector = w<QComboBox>(e.selector);
            selector->setCurrentIndex(selector->findText(value));
            stored = change(
                seq, QStringLiteral("channel.delete"), {row.shown, channelName, value}, [&] { click(e.removeButton); },
                Box::Information);
        }
        return stored && leaveContact(row.shown);
    }

    bool leaveContact(const QString& name)
    {
        const qint64 seq = m_seq++;
        const bool left = change(
            seq, QStringLiteral("contact.leave"), {name}, [&] { click("sSpeedButton97"); }, Box::None,
            [&] { return bookPage() == QLatin1String("BOOK"); });
        showBook();
        return left;
    }

    // A photo of noise, which no archive compresses, within the 30000 bytes a photo may have.
    QByteArray noisePhoto()
    {
        for (int side = 60 + pick(40);; side -= 10) {
            QImage image(side, side, QImage::Format_RGB32);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    image.setPixel(x, y, m_random.generate() | 0xFF000000u);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPG", 90);
            if (bytes.size() <= 30000)
                return bytes;
        }
    }

    bool changePhoto()
    {
        const qint64 seq = m_seq++;
        const ContactStore::ListRow row = someContact();
        const bool has = !ContactStore(db()).photo(row.id).isNull();
        selectContact(row);
        trigger("N17");
        bool stored = false;
        if (!has || pick(3)) {
            const QByteArray photo = noisePhoto();
            const QString path = m_options.scratch + QStringLiteral("/photo.jpg");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(photo) != photo.size())
                return noteHarnessFault("cannot write the photo file");
            file.close();
            m_dialogs.openFiles = {path};
            const QString hash =
                QString::fromLatin1(QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex());
            stored = change(
                seq, QStringLiteral("photo.set"), {row.shown, hash}, [&] { click("sSpeedButton135"); },
                Box::Information);
        } else {
            stored = change(
                seq, QStringLiteral("photo.delete"), {row.shown}, [&] { click("sSpeedButton134"); }, Box::Information);
        }
        return stored && leaveContact(row.shown);
    }

    QString passwordPage() { return w<QStackedWidget>("passwordPages")->currentWidget()->objectName(); }

    bool changePassword()
    {
        const qint64 seq = m_seq++;
        trigger("N11");
        w<QTabWidget>("NASTROIKA_GLAV")->setCurrentWidget(w<QWidget>("sTabSheet4"));
        bool stored = false;
        if (passwordPage() == QLatin1String("sTabSheet11")) {
            const QString password = QStringLiteral("Pw%1k%2").arg(seq).arg(pick(100));
            const QString hint = pick(2) ? QStringLiteral("hint %1").arg(seq) : QString();
            typeText(w<QLineEdit>("sEdit53"), password);
            typeText(w<QLineEdit>("sEdit49"), password);
            typeText(w<QLineEdit>("sEdit57"), hint);
            m_dialogs.answers = {Dialogs::Answer::No}; // no hint wanted
            stored = change(
                seq, QStringLiteral("password.set"), {password, hint}, [&] { click("sSpeedButton106"); }, Box::None,
                [&] { return passwordPage() == QLatin1String("sTabSheet13"); });
            m_dialogs.answers.clear();
            if (stored)
                m_password = password;
        } else {
            click("sSpeedButton111");
            typeText(w<QLineEdit>("sEdit51"), m_password);
            stored = change(
                seq, QStringLiteral("password.remove"), {m_password}, [&] { click("sSpeedButton108"); }, Box::None,
                [&] { return passwordPage() == QLatin1String("sTabSheet11"); });
            if (stored)
                m_password.clear();
        }
        showBook();
        return stored;
    }

    bool restart()
    {
        const qint64 seq = m_seq++;
        m_journal.append(QStringLiteral("B"), seq, {QStringLiteral("session.end")});
        endSession();
        m_journal.append(QStringLiteral("D"), seq);
        return startSession();
    }

    bool noteHarnessFault(const char* what)
    {
        std::fprintf(stderr, "crash_driver: %s\n", what);
        return false;
    }

    const Options m_options;
    CrashJournal::Writer m_journal;
    QRandomGenerator m_random;
    QString m_password;
    qint64 m_seq = 1;
    int m_failures = 0;

    FakeDialogs m_dialogs;
    SystemClock m_clock;
    FakeDesktop m_desktop;
    FakeNetworkState m_network;
    std::unique_ptr<THome> m_home;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("folder"), QStringLiteral("program folder"), QStringLiteral("path")},
         {QStringLiteral("journal"), QStringLiteral("journal file"), QStringLiteral("path")},
         {QStringLiteral("phase"), QStringLiteral("shared phase file"), QStringLiteral("path")},
         {QStringLiteral("scratch"), QStringLiteral("folder for photo files"), QStringLiteral("path")},
         {QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("n")},
         {QStringLiteral("password"), QStringLiteral("a program password to unlock with"), QStringLiteral("text")},
         {QStringLiteral("target"), QStringLiteral("phase the runner aims at"), QStringLiteral("name")},
         {QStringLiteral("changes"), QStringLiteral("stop after n changes"), QStringLiteral("n")},
         {QStringLiteral("start-only"), QStringLiteral("start, unlock and end")}});
    parser.process(app);
    Options options;
    options.folder = parser.value(QStringLiteral("folder"));
    options.journal = parser.value(QStringLiteral("journal"));
    options.phaseFile = parser.value(QStringLiteral("phase"));
    options.scratch = parser.value(QStringLiteral("scratch"));
    options.seed = parser.value(QStringLiteral("seed")).toULongLong();
    options.passwords = parser.values(QStringLiteral("password"));
    options.target = CrashPhase::fromName(parser.value(QStringLiteral("target")));
    if (parser.isSet(QStringLiteral("changes")))
        options.changes = parser.value(QStringLiteral("changes")).toInt();
    options.startOnly = parser.isSet(QStringLiteral("start-only"));

    static CrashPhase::Shared local{};
    shared = &local;
    if (!options.phaseFile.isEmpty()) {
        const int fd = ::open(QFile::encodeName(options.phaseFile).constData(), O_RDWR);
        void* page = fd < 0 ? MAP_FAILED
                            : ::mmap(nullptr, sizeof(CrashPhase::Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (page == MAP_FAILED) {
            std::perror("crash_driver: phase file");
            return 2;
        }
        shared = static_cast<CrashPhase::Shared*>(page);
    }
    shared->phase = CrashPhase::Idle;
    Driver driver(options);
    return driver.run();
}
