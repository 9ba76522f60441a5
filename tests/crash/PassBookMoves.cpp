/*
 * Random user moves on the password book, made through the window's controls. Each move takes a
 * sequence number, picks its names and values (names carry that number, such as "GRP<seq>",
 * "REN<seq>" or "acct <seq>", so they never repeat), fills the page's fields found by object name,
 * and hands the final click to DriverSession::change together with the journal's operation name
 * and arguments. The entry to work on is chosen through EntryStore before the window is touched.
 * Each move returns what change returned, or false through harnessFault when the grid does not
 * list the entry.
 */
#include "PassBookMoves.h"

#include "DriverSession.h"

#include "app/THome.h"
#include "passbook/PassPage.h"
#include "storage/AddressStore.h"
#include "storage/EntryStore.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace PassBookMoves {

namespace {

QString newPassword(DriverSession& s, qint64 seq)
{
    // For seq 17 with a pick of 423, this gives "Zq17-423x".
    return QStringLiteral("Zq%1-%2x").arg(seq).arg(s.pick(1000));
}

// The entry list of all groups, with `account` current.
bool selectEntry(DriverSession& s, const QString& account)
{
    s.showPasswordBook();
    // Showing all entries lets the grid list accounts from every group; the first row whose first
    // column equals the account becomes current.
    s.home().findChild<PassPage*>()->showAllEntries();
    auto* grid = s.w<QAbstractItemView>("sDBGrid1");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        if (grid->model()->index(row, 0).data().toString() == account) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return true;
        }
    }
    return false;
}

EntryStore::Entry someEntry(DriverSession& s)
{
    const EntryList rows = EntryStore(s.db()).list(2, s.home().alphabet(), 0);
    // A random row of the list is picked, so at least one entry has to exist.
    return EntryStore(s.db()).entry(rows.idAt(s.pick(int(rows.size()))));
}

} // namespace

bool createGroup(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const QString name = QStringLiteral("GRP%1").arg(seq);
    // The icon is a row index from 0 to 183 in the icon list.
    const int icon = s.pick(184);
    s.showPasswordBook();
    s.trigger("N5");
    auto* field = s.w<QLineEdit>("sEdit1");
    field->clear();
    QTest::keyClicks(field, name);
    s.w<QListWidget>("sListView1")->setCurrentRow(icon);
    return s.change(
        seq, QStringLiteral("group.create"), {name, QString::number(icon)}, [&] { s.click("sSpeedButton13"); },
        DriverSession::Box::Information);
}

bool editGroup(DriverSession& s, const QString& old)
{
    const qint64 seq = s.nextSeq();
    const QString name = QStringLiteral("REN%1").arg(seq);
    const int icon = s.pick(184);
    s.showPasswordBook();
    s.trigger("N6");
    auto* selector = s.w<QComboBox>("sComboBox1");
    selector->setCurrentIndex(selector->findText(old));
    auto* field = s.w<QLineEdit>("sEdit2");
    field->clear();
    QTest::keyClicks(field, name);
    s.w<QListWidget>("sListView2")->setCurrentRow(icon);
    return s.change(
        seq, QStringLiteral("group.edit"), {old, name, QString::number(icon)}, [&] { s.click("sSpeedButton15"); },
        DriverSession::Box::Information);
}

bool deleteGroup(DriverSession& s, const QList<GroupStore::Group>& groups)
{
    const qint64 seq = s.nextSeq();
    s.showPasswordBook();
    // The last group is deleted through the same action, but by way of questions rather than the
    // delete page.
    if (groups.size() == 1) {
        // The last group: with entries the whole password book goes, after two questions.
        const bool full = EntryStore(s.db()).countAll() > 0;
        // Answers are given in order to the questions asked; the `questions` count passed to
        // change (2 or 1) keeps them out of the box check.
        s.dialogs().answers = full ? std::deque<Dialogs::Answer>{Dialogs::Answer::Cancel, Dialogs::Answer::Ok}
                                   : std::deque<Dialogs::Answer>{Dialogs::Answer::Ok};
        if (full)
            return s.change(
                seq, QStringLiteral("book.clear"), {}, [&] { s.trigger("N7"); }, DriverSession::Box::None,
                [&] { return GroupStore(s.db()).groups().isEmpty(); }, 2);
        return s.change(
            seq, QStringLiteral("group.delete"), {groups[0].name, QString()}, [&] { s.trigger("N7"); },
            DriverSession::Box::None, [&] { return GroupStore(s.db()).groups().isEmpty(); }, 1);
    }
    // With more than one group, a random group is chosen to be deleted.
    const GroupStore::Group& victim = s.choose(groups);
    QString target;
    s.trigger("N7");
    auto* source = s.w<QComboBox>("sComboBox9");
    const int at = source->findText(victim.name);
    source->setCurrentIndex(at);
    // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
    // page's reaction is triggered by hand.
    emit source->activated(at);
    auto* targets = s.w<QComboBox>("sComboBox10");
    // While the target box is enabled, a target different from the victim is drawn; more than one
    // group exists here, so the loop ends. When it is disabled, the journal records an empty
    // target.
    if (targets->isEnabled()) {
        do
            target = s.choose(groups).name;
        while (target == victim.name);
        targets->setCurrentIndex(targets->findText(target));
        QTest::keyClick(targets, Qt::Key_Return);
    }
    return s.change(
        seq, QStringLiteral("group.delete"), {victim.name, target}, [&] { s.click("sSpeedButton50"); },
        DriverSession::Box::Information);
}

bool createEntry(DriverSession& s, const QString& group)
{
    const qint64 seq = s.nextSeq();
    const QString account = QStringLiteral("acct %1").arg(seq);
    const QString login = QStringLiteral("login%1").arg(s.pick(100));
    const QString password = newPassword(s, seq);
    // A comment is added half the time and a mail address two times in three (a pick of 1 or 2).
    const QString comment = s.pick(2) ? QStringLiteral("note %1").arg(seq) : QString();
    const QString web = QStringLiteral("https://w%1.example").arg(seq);
    const QString mail = s.pick(3) ? QStringLiteral("m%1@mail.example").arg(seq) : QString();
    s.showPasswordBook();
    s.trigger("N1");
    auto* groups = s.w<QComboBox>("sComboBox2");
    groups->setCurrentIndex(groups->findText(group));
    s.w<QLineEdit>("sEdit6")->setText(account);
    s.w<QLineEdit>("sEdit5")->setText(login);
    s.w<QLineEdit>("sEdit4")->setText(password);
    s.w<QPlainTextEdit>("sMemo1")->setPlainText(comment);
    s.w<QLineEdit>("sEdit7")->setText(mail);
    s.w<QLineEdit>("sEdit8")->setText(web);
    return s.change(
        seq, QStringLiteral("entry.create"), {account, group, login, password, comment, web, mail},
        [&] { s.click("sSpeedButton20"); }, DriverSession::Box::None,
        [&] { return s.currentPage() == QLatin1String("Pass_Page"); });
}

bool editEntry(DriverSession& s, const QList<GroupStore::Group>& groups)
{
    const qint64 seq = s.nextSeq();
    const EntryStore::Entry entry = someEntry(s);
    // The account is renamed half the time and the password changed half the time; the login and
    // comment always change. The old account comes first in the journal so the entry can be found.
    const QString account = s.pick(2) ? QStringLiteral("acct %1").arg(seq) : entry.akkaunt;
    const QString group = s.choose(groups).name;
    const QString login = QStringLiteral("login%1").arg(seq);
    const QString password = s.pick(2) ? newPassword(s, seq) : entry.password;
    const QString comment = QStringLiteral("edited %1").arg(seq);
    if (!selectEntry(s, entry.akkaunt))
        return DriverSession::harnessFault("the entry is not listed");
    s.trigger("N2");
    s.w<QLineEdit>("sEdit10")->setText(account);
    s.w<QLineEdit>("sEdit9")->setText(login);
    s.w<QLineEdit>("sEdit3")->setText(password);
    s.w<QPlainTextEdit>("sMemo2")->setPlainText(comment);
    auto* groupsBox = s.w<QComboBox>("sComboBox3");
    groupsBox->setCurrentIndex(groupsBox->findText(group));
    return s.change(
        seq, QStringLiteral("entry.edit"), {entry.akkaunt, account, group, login, password, comment},
        [&] { s.click("sSpeedButton22"); }, DriverSession::Box::None,
        [&] { return s.currentPage() == QLatin1String("Pass_Page"); });
}

bool deleteEntry(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const EntryStore::Entry entry = someEntry(s);
    if (!selectEntry(s, entry.akkaunt))
        return DriverSession::harnessFault("the entry is not listed");
    // A single Ok answers the confirmation that the delete asks for.
    s.dialogs().answers = {Dialogs::Answer::Ok};
    return s.change(
        seq, QStringLiteral("entry.delete"), {entry.akkaunt}, [&] { s.trigger("N3"); }, DriverSession::Box::None,
        [&] { return EntryStore(s.db()).entry(entry.id).id == 0; });
}

// Creates, edits or deletes a web or mail address on the edit page, then leaves it.
bool changeAddress(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const EntryStore::Entry entry = someEntry(s);
    // Web and mail addresses are each chosen half the time.
    const bool web = s.pick(2);
    const char* kind = web ? "web" : "mail";
    const QStringList present =
        AddressStore(s.db()).addresses(web ? AddressStore::Kind::Web : AddressStore::Kind::Mail, entry.id);
    if (!selectEntry(s, entry.akkaunt))
        return DriverSession::harnessFault("the entry is not listed");
    s.trigger("N2");
    const QString value =
        web ? QStringLiteral("http://a%1.example").arg(seq) : QStringLiteral("a%1@mail.example").arg(seq);
    // With no address of that kind only adding is possible; otherwise adding, editing and deleting
    // are each chosen one time in three.
    const int action = present.isEmpty() ? 0 : s.pick(3);
    bool stored = false;
    if (action == 0) {
        s.click(web ? "sSpeedButton49" : "sSpeedButton57");
        s.w<QLineEdit>(web ? "sEdit15" : "sEdit12")->setText(value);
        stored = s.change(
            seq, QStringLiteral("address.add"), {entry.akkaunt, QLatin1String(kind), value},
            [&] { s.click(web ? "sSpeedButton46" : "sSpeedButton54"); }, DriverSession::Box::Information);
    } else if (action == 1) {
        const QString old = s.choose(present);
        s.click(web ? "sSpeedButton48" : "sSpeedButton56");
        auto* selector = s.w<QComboBox>(web ? "sComboBox4" : "sComboBox12");
        selector->setCurrentIndex(selector->findText(old));
        s.w<QLineEdit>(web ? "sEdit11" : "sEdit17")->setText(value);
        stored = s.change(seq, QStringLiteral("address.edit"), {entry.akkaunt, QLatin1String(kind), old, value},
                          [&] { s.click(web ? "sSpeedButton27" : "sSpeedButton52"); });
    } else {
        const QString old = s.choose(present);
        s.click(web ? "sSpeedButton47" : "sSpeedButton55");
        auto* selector = s.w<QComboBox>(web ? "sComboBox8" : "sComboBox11");
        selector->setCurrentIndex(selector->findText(old));
        stored = s.change(seq, QStringLiteral("address.delete"), {entry.akkaunt, QLatin1String(kind), old},
                          [&] { s.click(web ? "sSpeedButton45" : "sSpeedButton53"); });
    }
    // The edit page is left whatever the outcome, and the result of the change is returned.
    s.click("sSpeedButton21");
    return stored;
}

} // namespace PassBookMoves
