/*
 * Lets the user set, delete and save out the photo of one contact on the edit page, writing each
 * change at once. open records the contact id and refresh reads the stored bytes, hands them to
 * the frame and enables delete and save only when bytes exist. setPhoto runs a chosen file through
 * acceptableFile before writing it through the host's finishChange, and deletePhoto writes the
 * same way; both refresh only on a stored outcome. savePhoto reads the bytes from the database
 * again and writes them out unchanged through SafeFile.
 */
#include "PhotoEditor.h"

#include "PhotoDecoder.h"
#include "PhotoFrame.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"
#include "core/SafeFile.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "storage/ContactPhoto.h"
#include "storage/ContactStore.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>

namespace {

constexpr int SetPhotoHint = 98;
constexpr int SavePhotoHint = 100;
constexpr int FileTooLarge = 246;
constexpr int PhotoSet = 247;
constexpr int PhotoDeleted = 248;
constexpr int PhotoNotShown = 348;
// The file holds no picture the frame could show: not a JPEG image, damaged,
// or claiming more pixels than the decoder takes.
constexpr int FileIsNoPhoto = 349;
constexpr int FileNotRead = 350;
constexpr int PhotoNotSaved = 351;

// Three lines joined by CR LF: the catalogue text for `number`, the path with the platform's
// separators, and the reason the file layer gave.
QString fileFailure(const PageHost& host, int number, const QString& path, const QString& reason)
{
    const QString crlf = QStringLiteral("\r\n");
    return host.text(number) + crlf + QDir::toNativeSeparators(path) + crlf + reason;
}

} // namespace

PhotoEditor::PhotoEditor(PageHost& host, const Controls& controls, QWidget* page)
    : QObject(page), m_host(host), m_controls(controls), m_page(page)
{
    connect(controls.setButton, &QAbstractButton::clicked, this, &PhotoEditor::setPhoto);
    connect(controls.deleteButton, &QAbstractButton::clicked, this, &PhotoEditor::deletePhoto);
    connect(controls.saveButton, &QAbstractButton::clicked, this, &PhotoEditor::savePhoto);
    connect(controls.helpButton, &QAbstractButton::clicked, this,
            [this] { m_host.desktop().openAddress(QLatin1String(HelpAddress)); });
    // Both stay disabled until refresh finds a stored photo.
    controls.deleteButton->setEnabled(false);
    controls.saveButton->setEnabled(false);
}

bool PhotoEditor::open(qint64 contactId)
{
    m_contactId = contactId;
    return refresh();
}

bool PhotoEditor::refresh()
{
    QByteArray bytes;
    // When the read fails, `bytes` keeps its default null value, so the frame hides and both
    // buttons are disabled.
    const bool read = guarded(m_host, m_page, [&] { bytes = ContactStore(m_host.database()).photo(m_contactId); });
    // A photo that does not decode can still be deleted or saved out.
    m_controls.frame->showPhoto(bytes, m_host.text(PhotoNotShown));
    // Only a null array counts as no photo here; a stored array that is empty but not null still
    // enables delete and save.
    m_controls.deleteButton->setEnabled(!bytes.isNull());
    m_controls.saveButton->setEnabled(!bytes.isNull());
    return read;
}

QByteArray PhotoEditor::acceptableFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_host.dialogs().error(m_page, fileFailure(m_host, FileNotRead, path, file.errorString()));
        return {};
    }
    const QString tooLarge = m_host.text(FileTooLarge) + QStringLiteral("\r\n");
    // The size is checked before anything is read, so a large file is refused without being
    // loaded.
    if (!ContactPhoto::fitsLimit(file.size())) {
        m_host.dialogs().error(m_page, tooLarge);
        return {};
    }
    // One byte beyond the limit tells a file that grew since its size was taken.
    const QByteArray bytes = file.read(ContactPhoto::MaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        m_host.dialogs().error(m_page, fileFailure(m_host, FileNotRead, path, file.errorString()));
        return {};
    }
    if (!ContactPhoto::fitsLimit(bytes.size())) {
        m_host.dialogs().error(m_page, tooLarge);
        return {};
    }
    // The full decode runs here, including the pixel limit and the end-of-image walk. A damaged or
    // oversized JPEG is therefore refused before it is stored, and the decoded picture is thrown
    // away.
    if (!PhotoDecoder::decode(bytes).ok()) {
        m_host.dialogs().error(m_page, m_host.text(FileIsNoPhoto));
        return {};
    }
    return bytes;
}

void PhotoEditor::setPhoto()
{
    const QString path = m_host.dialogs().chooseOpenFile(m_page, m_host.text(SetPhotoHint), QLatin1String(FileFilter));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const QByteArray bytes = acceptableFile(path);
    if (bytes.isNull())
        return;
    // Set when ContactStore refuses the bytes. The write then returns false, and only that refusal
    // brings the size message below; any other outcome that is not stored shows nothing here.
    bool tooLarge = false;
    const auto write = [&](const Database& db) {
        tooLarge = !ContactStore(db).setPhoto(m_contactId, bytes);
        return !tooLarge;
    };
    const PageHost::ChangeOutcome outcome = m_host.finishChange(m_page, PageChange{.write = write, .backup = false});
    if (outcome == PageHost::ChangeOutcome::Stored) {
        (void)refresh();
        m_host.dialogs().information(m_page, m_host.text(PhotoSet));
    } else if (tooLarge) {
        m_host.dialogs().error(m_page, m_host.text(FileTooLarge) + QStringLiteral("\r\n"));
    }
}

void PhotoEditor::deletePhoto()
{
    const auto write = [&](const Database& db) {
        ContactStore(db).clearPhoto(m_contactId);
        return true;
    };
    if (m_host.finishChange(m_page, PageChange{.write = write, .backup = false}) == PageHost::ChangeOutcome::Stored) {
        (void)refresh();
        m_host.dialogs().information(m_page, m_host.text(PhotoDeleted));
    }
    // After a stored deletion, refresh disables the delete button that had the focus, so the focus
    // is moved to the set button.
    m_controls.setButton->setFocus();
}

void PhotoEditor::savePhoto()
{
    QByteArray bytes;
    // The bytes are read again rather than taken from the frame, so the photo saved is the one
    // stored now.
    if (!guarded(m_host, m_page, [&] { bytes = ContactStore(m_host.database()).photo(m_contactId); }))
        return;
    if (bytes.isNull()) {
        (void)refresh(); // gone meanwhile: nothing to save
        return;
    }
    const QString path = m_host.dialogs().chooseSaveFile(m_page, m_host.text(SavePhotoHint),
                                                         QLatin1String(SuggestedFileName), QLatin1String(FileFilter));
    if (path.isEmpty())
        return;
    const FileResult written = SafeFile::write(path, bytes);
    if (!written.ok())
        m_host.dialogs().error(m_page, fileFailure(m_host, PhotoNotSaved, path, written.reason()));
}
