/*
 * Drives the address book through its widgets to make one random change at a time: create, edit or
 * delete a contact, add or delete one channel value, or set or delete a photo. Each move takes a
 * fresh sequence number, builds values from it, fills the page's fields by object name, and hands
 * DriverSession::change an operation name with its arguments, the click that commits it, the kind
 * of message box it expects and, for some moves, a condition showing the change is done. The
 * operation names and argument orders are the ones BookState::apply accepts. Most moves end by
 * showing the password book again.
 */
#include "AddressBookMoves.h"

#include "BookState.h"
#include "DriverSession.h"

#include "app/THome.h"
#include "core/SessionState.h"
#include "storage/ChannelStore.h"
#include "storage/ContactStore.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace AddressBookMoves {

namespace {

// Eight fields in the order BookState reads a contact: patronymic, surname, city, street, house,
// housing, apartment, comment. Surname, house and apartment are always filled, while the others
// are left empty on some picks so that empty fields are exercised too.
std::array<QString, 8> contactFields(DriverSession& s, qint64 seq)
{
    return {s.pick(2) ? QStringLiteral("Отчество%1").arg(seq) : QString(),
            QStringLiteral("Фамилия%1").arg(seq),
            s.pick(2) ? QStringLiteral("City%1").arg(s.pick(50)) : QString(),
            s.pick(2) ? QStringLiteral("Street %1").arg(s.pick(50)) : QString(),
            QString::number(s.pick(300)),
            s.pick(3) ? QString() : QString::number(s.pick(9)),
            QString::number(s.pick(999)),
            s.pick(2) ? QStringLiteral("comment %1").arg(seq) : QString()};
}

QString channelValue(int channel, qint64 seq)
{
    if (channel < 3)
        return QStringLiteral("7%1%2").arg(channel).arg(seq);
    return channel == 3 ? QStringLiteral("c%1@book.example").arg(seq) : QStringLiteral("%1").arg(100000 + seq);
}

ContactStore::ListRow someContact(DriverSession& s)
{
    // Picks one row of the contact list read from the database in name order, using the home
    // window's language index.
    return s.choose(ContactStore(s.db()).list(ContactStore::Order::ByName, s.home().state().languageIndex));
}

// The address book with `row` current.
void selectContact(DriverSession& s, const ContactStore::ListRow& row)
{
    // Opens the address book, then makes current the last grid row whose first column shows
    // row.shown; if no row shows it, the current row stays as it was.
    s.trigger("N9");
    auto* list = s.w<QAbstractItemView>("sDBGrid2");
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        if (list->model()->index(i, 0).data().toString() == row.shown)
            list->setCurrentIndex(list->model()->index(i, 0));
    }
}

bool leaveContact(DriverSession& s, const QString& name)
{
    const qint64 seq = s.nextSeq();
    // The change counts as done once the book page is shown again; the password book is shown
    // afterwards whether or not that happened.
    const bool left = s.change(
        seq, QStringLiteral("contact.leave"), {name}, [&] { s.click("sSpeedButton97"); }, DriverSession::Box::None,
        [&] { return s.bookPage() == QLatin1String("BOOK"); });
    s.showPasswordBook();
    return left;
}

// A photo of noise, which no archive compresses, within the 30000 bytes a photo may have.
QByteArray noisePhoto(DriverSession& s)
{
    // The side starts at 60 plus s.pick(40) pixels and shrinks by 10 until the JPEG at quality 90
    // fits in 30000 bytes.
    for (int side = 60 + s.pick(40);; side -= 10) {
        QImage image(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, s.randomWord() | 0xFF000000u);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 90);
        if (bytes.size() <= 30000)
            return bytes;
    }
}

} // namespace

bool createContact(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const QString name = QStringLiteral("Имя%1").arg(seq);
    const std::array<QString, 8> fields = contactFields(s, seq);
    QStringList channels;
    // Each of the five channels is filled or left as an empty string on a pick, and
    // BookState::apply skips the empty ones.
    for (int c = 0; c < 5; ++c)
        channels << (s.pick(2) ? channelValue(c, seq) : QString());
    // N9 opens the address book and N16 opens the page for a new contact.
    s.trigger("N9");
    s.trigger("N16");
    const char* names[] = {"sEdit29", "sEdit28", "sEdit31", "sEdit32", "sEdit33", "sEdit34", "sEdit35"};
    s.w<QLineEdit>("sEdit30")->setText(name);
    for (int i = 0; i < 7; ++i)
        s.w<QLineEdit>(names[i])->setText(fields[size_t(i)]);
    s.w<QPlainTextEdit>("sMemo4")->setPlainText(fields[7]);
    const char* channelFields[] = {"sEdit36", "sEdit37", "sEdit38", "sEdit39", "sEdit40"};
    for (int c = 0; c < 5; ++c)
        s.w<QLineEdit>(channelFields[c])->setText(channels[c]);
    // 1 + 8 + 5 = 14 arguments, the count contact.create requires: the name, the eight fields in
    // order, then the five channel values.
    QStringList args{name};
    for (const QString& field : fields)
        args << field;
    args << channels;
    const bool stored = s.change(
        seq, QStringLiteral("contact.create"), args, [&] { s.click("sSpeedButton92"); }, DriverSession::Box::None,
        [&] { return s.bookPage() == QLatin1String("BOOK"); });
    s.showPasswordBook();
    return stored;
}

bool editContact(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const ContactStore::ListRow row = someContact(s);
    // About half the time the old name is kept, which tests an edit that does not rename.
    const QString name = s.pick(2) ? QStringLiteral("Имя%1").arg(seq) : row.shown;
    const std::array<QString, 8> fields = contactFields(s, seq);
    selectContact(s, row);
    s.trigger("N17");
    // The edit page must show the chosen contact before anything is typed; otherwise the move ends
    // through DriverSession::harnessFault.
    if (s.w<QLineEdit>("sEdit43")->text() != row.shown)
        return DriverSession::harnessFault("the contact did not open");
    const char* names[] = {"sEdit42", "sEdit41", "sEdit44", "sEdit45", "sEdit46", "sEdit47", "sEdit48"};
    s.w<QLineEdit>("sEdit43")->setText(name);
    for (int i = 0; i < 7; ++i)
        s.w<QLineEdit>(names[i])->setText(fields[size_t(i)]);
    s.w<QPlainTextEdit>("sMemo5")->setPlainText(fields[7]);
    // Old name, new name and the eight fields make the ten arguments contact.edit needs; the
    // channels and photo are not part of the edit.
    QStringList args{row.shown, name};
    for (const QString& field : fields)
        args << field;
    const bool stored = s.change(
        seq, QStringLiteral("contact.edit"), args, [&] { s.click("sSpeedButton98"); }, DriverSession::Box::None,
        [&] { return s.bookPage() == QLatin1String("BOOK"); });
    s.showPasswordBook();
    return stored;
}

bool deleteContact(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const ContactStore::ListRow row = someContact(s);
    selectContact(s, row);
    // Ok is queued as the answer to the confirmation before N18 triggers the delete.
    s.dialogs().answers = {Dialogs::Answer::Ok};
    // The delete counts as done once the store returns id 0 for the removed contact's id.
    const bool stored = s.change(
        seq, QStringLiteral("contact.delete"), {row.shown}, [&] { s.trigger("N18"); }, DriverSession::Box::None,
        [&] { return ContactStore(s.db()).contact(row.id).id == 0; });
    s.showPasswordBook();
    return stored;
}

// On the edit page: one value of a channel created or deleted, then the page left (which archives).
bool changeChannel(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const ContactStore::ListRow row = someContact(s);
    const int channel = s.pick(5);
    // The values already stored for the chosen channel decide the move: when there are none, only
    // adding is possible.
    const QStringList present = ChannelStore(s.db()).values(ChannelStore::All[size_t(channel)], row.id);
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
    // One row per channel, in ChannelStore::All order, naming the menu item that opens its editor
    // and the buttons, field and selector used to add and remove a value.
    static const Editor editors[] = {
        {"N13", "sSpeedButton88", "sEdit59", "sSpeedButton90", "sSpeedButton87", "sComboBox18", "sSpeedButton86"},
        {"N14", "sSpeedButton66", "sEdit60", "sSpeedButton64", "sSpeedButton65", "sComboBox19", "sSpeedButton62"},
        {"N15", "sSpeedButton70", "sEdit61", "sSpeedButton72", "sSpeedButton69", "sComboBox20", "sSpeedButton68"},
        {"EMail1", "sSpeedButton76", "sEdit62", "sSpeedButton78", "sSpeedButton75", "sComboBox21", "sSpeedButton74"},
        {"ICQ1", "sSpeedButton82", "sEdit63", "sSpeedButton84", "sSpeedButton81", "sComboBox25", "sSpeedButton80"}};
    const Editor& e = editors[channel];
    selectContact(s, row);
    s.trigger("N17");
    s.click("sSpeedButton91");
    s.trigger(e.item);
    s.w<QMenu>("REDAKT_BOOKS")->close();
    bool stored = false;
    const QString channelName = QLatin1String(ChannelNames[size_t(channel)]);
    // Adds a new value when none is stored or when s.pick(2) is non-zero; otherwise picks a stored
    // value, selects it and removes it.
    if (present.isEmpty() || s.pick(2)) {
        const QString value = channelValue(channel, seq);
        s.click(e.create);
        s.w<QLineEdit>(e.field)->setText(value);
        stored = s.change(
            seq, QStringLiteral("channel.add"), {row.shown, channelName, value}, [&] { s.click(e.store); },
            DriverSession::Box::Information);
    } else {
        const QString value = s.choose(present);
        s.click(e.remove);
        auto* selector = s.w<QComboBox>(e.selector);
        selector->setCurrentIndex(selector->findText(value));
        stored = s.change(
            seq, QStringLiteral("channel.delete"), {row.shown, channelName, value}, [&] { s.click(e.removeButton); },
            DriverSession::Box::Information);
    }
    // leaveContact runs only when the change succeeded, and leaving the page is what writes the
    // archive.
    return stored && leaveContact(s, row.shown);
}

bool changePhoto(DriverSession& s)
{
    const qint64 seq = s.nextSeq();
    const ContactStore::ListRow row = someContact(s);
    // A null photo blob means the contact has no photo, so the move must set one.
    const bool has = !ContactStore(s.db()).photo(row.id).isNull();
    selectContact(s, row);
    s.trigger("N17");
    bool stored = false;
    // When a photo exists, a non-zero s.pick(3) replaces it and zero deletes it.
    if (!has || s.pick(3)) {
        const QByteArray photo = noisePhoto(s);
        const QString path = s.options().scratch + QStringLiteral("/photo.jpg");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(photo) != photo.size())
            return DriverSession::harnessFault("cannot write the photo file");
        file.close();
        // The file dialog's answer is queued so the program opens this file.
        s.dialogs().openFiles = {path};
        // A hex SHA-256 is how BookState::read records a photo, so the expected state and the
        // state read back compare equal.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash(photo, QCryptographicHash::Sha256).toHex());
        stored = s.change(
            seq, QStringLiteral("photo.set"), {row.shown, hash}, [&] { s.click("sSpeedButton135"); },
            DriverSession::Box::Information);
    } else {
        stored = s.change(
            seq, QStringLiteral("photo.delete"), {row.shown}, [&] { s.click("sSpeedButton134"); },
            DriverSession::Box::Information);
    }
    return stored && leaveContact(s, row.shown);
}

} // namespace AddressBookMoves
