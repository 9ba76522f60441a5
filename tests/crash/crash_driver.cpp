// The driver of the crash harness: the real main window on a program folder,
// changed through its pages the way a user changes it, until the runner kills
// it. Every change is announced in the journal before its click and marked
// done once the page has reported it.
//
// crash_driver --folder F --journal J --scratch S [--phase P] [--seed N]
//              [--password P]... [--target PHASE] [--changes N] [--start-only]

#include "AddressBookMoves.h"
#include "DriverSession.h"
#include "PassBookMoves.h"
#include "PhaseProbe.h"

#include "platform/SingleInstance.h"
#include "storage/ContactStore.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QTabWidget>

#include <cstdio>

namespace {

QString passwordPage(DriverSession& s)
{
    return s.w<QStackedWidget>("passwordPages")->currentWidget()->objectName();
}

// Sets a program password, or removes the one in force: both re-key the database.
bool changePassword(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    s.trigger("N11");
    s.w<QTabWidget>("NASTROIKA_GLAV")->setCurrentWidget(s.w<QWidget>("sTabSheet4"));
    bool stored = false;
    if (passwordPage(s) == QLatin1String("sTabSheet11")) {
        const QString password = QStringLiteral("Pw%1k%2").arg(seq).arg(s.pick(100));
        const QString hint = s.pick(2) ? QStringLiteral("hint %1").arg(seq) : QString();
        typeText(s.w<QLineEdit>("sEdit53"), password);
        typeText(s.w<QLineEdit>("sEdit49"), password);
        typeText(s.w<QLineEdit>("sEdit57"), hint);
        s.dialogs().answers = {Dialogs::Answer::No}; // no hint wanted
        stored = s.change(
            seq, QStringLiteral("password.set"), {password, hint}, [&] { s.click("sSpeedButton106"); },
            DriverSession::Box::None, [&] { return passwordPage(s) == QLatin1String("sTabSheet13"); });
        s.dialogs().answers.clear();
        if (stored)
            s.setPassword(password);
    } else {
        const QString password = s.password();
        s.click("sSpeedButton111");
        typeText(s.w<QLineEdit>("sEdit51"), password);
        stored = s.change(
            seq, QStringLiteral("password.remove"), {password}, [&] { s.click("sSpeedButton108"); },
            DriverSession::Box::None, [&] { return passwordPage(s) == QLatin1String("sTabSheet11"); });
        if (stored)
            s.setPassword(QString());
    }
    s.showPasswordBook();
    return stored;
}

// The window closed (the log saved, the settings written) and built again.
bool restart(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    if (!s.change(seq, QStringLiteral("session.end"), {}, [&] { s.end(); }))
        return false;
    return s.start();
}

// One change chosen at random, weighted towards the writes the runner aims at.
bool oneChange(DriverSession& s)
{
    // What a user's pause lets the window do: deferred events, timers.
    QCoreApplication::processEvents();
    const QList<GroupStore::Group> groups = GroupStore(s.db()).groups();
    const qint64 entries = EntryStore(s.db()).countAll();
    const qint64 contacts = ContactStore(s.db()).count();
    enum Kind {
        NewGroup,
        EditGroup,
        DeleteGroup,
        NewEntry,
        EditEntry,
        DeleteEntry,
        Address,
        NewContact,
        EditContact,
        DeleteContact,
        Channel,
        Photo,
        Password,
        Restart,
        KindCount
    };
    int weights[KindCount] = {3, 2, 1, 6, 3, 2, 4, 4, 2, 1, 4, 3, 1, 1};
    if (groups.size() > 12)
        weights[NewGroup] = 0;
    if (entries > 60)
        weights[NewEntry] = 1;
    if (contacts > 40)
        weights[NewContact] = 1;
    if (s.options().target == CrashPhase::Rekey)
        weights[Password] = 12;
    if (s.options().target == CrashPhase::SessionEnd || s.options().target == CrashPhase::Start)
        weights[Restart] = 10;
    int total = 0;
    for (const int weight : weights)
        total += weight;
    int roll = s.pick(total);
    int kind = 0;
    while (roll >= weights[kind])
        roll -= weights[kind++];

    using namespace PassBookMoves;
    using namespace AddressBookMoves;
    if (groups.isEmpty() && kind <= Address)
        return createGroup(s);
    if (entries == 0 && kind >= EditEntry && kind <= Address)
        return createEntry(s, s.choose(groups).name);
    if (contacts == 0 && kind >= EditContact && kind <= Photo)
        return createContact(s);
    switch (kind) {
    case NewGroup: return createGroup(s);
    case EditGroup: return editGroup(s, s.choose(groups).name);
    case DeleteGroup: return deleteGroup(s, groups);
    case NewEntry: return createEntry(s, s.choose(groups).name);
    case EditEntry: return editEntry(s, groups);
    case DeleteEntry: return deleteEntry(s);
    case Address: return changeAddress(s);
    case NewContact: return createContact(s);
    case EditContact: return editContact(s);
    case DeleteContact: return deleteContact(s);
    case Channel: return changeChannel(s);
    case Photo: return changePhoto(s);
    case Password: return changePassword(s);
    default: return restart(s);
    }
}

int run(DriverSession& s)
{
    if (!s.journalOpen()) {
        DriverSession::harnessFault("cannot open the journal");
        return 2;
    }
    // The user lock lies in the harness's own folder, so that no other Kelmora on the machine meets it.
    SingleInstance guard(s.options().folder, s.options().scratch + QStringLiteral("/user-lock"));
    if (!guard.acquire()) {
        DriverSession::harnessFault("a lock left by the killed run blocks the start");
        return 3;
    }
    if (!s.start())
        return 3;
    if (!s.options().startOnly) {
        for (int done = 0; s.options().changes < 0 || done < s.options().changes; ++done) {
            if (!oneChange(s))
                return 4;
        }
    }
    s.end();
    return s.failures() == 0 ? 0 : 5;
}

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
    DriverOptions options;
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
    if (!CrashPhase::attach(options.phaseFile)) {
        std::perror("crash_driver: phase file");
        return 2;
    }
    DriverSession session(options);
    return run(session);
}
