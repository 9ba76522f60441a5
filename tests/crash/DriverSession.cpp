/*
 * Drives the real main window for the crash harness: it builds THome on the program folder with
 * fake dialogs, desktop and network, unlocks it, and wraps every user change in journal lines.
 * start has to succeed before db or change are used, since both reach the database through m_home;
 * end destroys the window. change writes "B" before the action, so a kill in the middle leaves
 * that change open, then compares the boxes that came up with what the change ought to show and
 * writes "D" or "F".
 */
#include "DriverSession.h"

#include "PhaseProbe.h"

#include "app/THome.h"
#include "core/SessionState.h"

#include <QLineEdit>
#include <QTest>

#include <cstdio>

// With an empty password list the password in force starts empty. The constructor continues
// numbering after the journal's highest sequence: if the last line has seq 41, m_seq becomes 42.
DriverSession::DriverSession(const DriverOptions& options)
    : m_options(options), m_journal(options.journal), m_random(options.seed), m_password(options.passwords.value(0))
{
    // Names stay unique over every run on the folder: they carry the change's number.
    for (const CrashJournal::Line& line : CrashJournal::read(options.journal))
        m_seq = std::max(m_seq, line.seq + 1);
}

DriverSession::~DriverSession() = default;

QWidget* DriverSession::homeWidget() const
{
    return m_home.get();
}

const Database& DriverSession::db() const
{
    return m_home->database();
}

bool DriverSession::harnessFault(const char* what)
{
    std::fprintf(stderr, "crash_driver: %s\n", what);
    return false;
}

bool DriverSession::start()
{
    const CrashPhase::Scope scope(CrashPhase::Start);
    // Clearing the record means that countWrongBoxes(0) counts only the boxes shown during this
    // start.
    m_dialogs.shown.clear();
    m_home = std::make_unique<THome>(AppContext{m_options.folder + QLatin1Char('/'), m_dialogs, m_clock, m_desktop,
                                                nullptr, KdfParams::minimal(), [] { return false; }, &m_network});
    m_home->show();
    // Error or warning boxes raised while the window is built and shown count as failures.
    countWrongBoxes(0);
    // Behind the lock panel the password in force opens it; a wrong try is no fault.
    QStringList candidates{m_password};
    candidates << m_options.passwords;
    // The password in force is tried first, and duplicates are removed so that no password is
    // typed twice.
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
            // Boxes from earlier wrong tries are skipped; only the ones from the successful try
            // onward are counted.
            countWrongBoxes(before);
        }
    }
    // Even when unlocked, the window must also report a live connection.
    if (m_home->state().locked || !m_home->connection().isConnected()) {
        std::fprintf(stderr, "crash_driver: the program did not open its database: %s\n",
                     qPrintable(m_dialogs.texts().join(QStringLiteral(" / "))));
        return false;
    }
    return true;
}

void DriverSession::countWrongBoxes(qsizetype from)
{
    for (qsizetype i = from; i < m_dialogs.shown.size(); ++i) {
        const FakeDialogs::Shown& box = m_dialogs.shown[i];
        if (box.kind == Dialogs::Kind::Error || box.kind == Dialogs::Kind::Warning) {
            std::fprintf(stderr, "crash_driver: a box at start: %s\n", qPrintable(box.text));
            ++m_failures;
        }
    }
}

void DriverSession::end()
{
    const CrashPhase::Scope scope(CrashPhase::SessionEnd);
    m_home->close();
    // Destroying the window after close lets the next start build a fresh one.
    m_home.reset();
}

bool DriverSession::change(qint64 seq, const QString& op, const QStringList& args, const std::function<void()>& act,
                           Box box, const std::function<bool()>& landed, int questions)
{
    // The "B" line is synced before `act` runs, so a kill during the action leaves a begun change
    // with neither "D" nor "F".
    m_journal.append(QStringLiteral("B"), seq, QStringList{op} + args);
    CrashPhase::countChange();
    const qsizetype before = m_dialogs.shown.size();
    act();
    QStringList wrong;
    bool informed = false;
    // The change's own questions are skipped: with before = 3 and questions = 2, boxes 3 and 4 are
    // ignored and the scan starts at 5.
    for (qsizetype i = before + questions; i < m_dialogs.shown.size(); ++i) {
        const FakeDialogs::Shown& shown = m_dialogs.shown[i];
        if (shown.kind == Dialogs::Kind::Error || shown.kind == Dialogs::Kind::Warning)
            wrong << shown.text;
        informed = informed || shown.kind == Dialogs::Kind::Information;
    }
    // A missing confirmation is reported only when nothing else went wrong.
    if (wrong.isEmpty() && box == Box::Information && !informed)
        wrong << QStringLiteral("no confirming box (page %1)").arg(currentPage());
    // The landing check runs only once the boxes have passed, so an absent check counts as
    // passing.
    if (wrong.isEmpty() && landed && !landed())
        wrong << QStringLiteral("the page did not come back as after a stored change");
    if (!wrong.isEmpty()) {
        const QString why = wrong.join(QStringLiteral(" / "));
        std::fprintf(stderr, "crash_driver: change %lld (%s) refused: %s\n", static_cast<long long>(seq),
                     qPrintable(op), qPrintable(why));
        m_journal.append(QStringLiteral("F"), seq, {why});
        return false;
    }
    m_journal.append(QStringLiteral("D"), seq);
    return true;
}
