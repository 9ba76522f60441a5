/*
 * Shows one entry read-only and copies its fields: show fills the fields and address lists from
 * the database and records the entry as current in the session state, while clear empties
 * everything and sets the current entry to 0. The password is kept aside as SecretBytes so it can
 * be copied while the field masks it; copying it goes through PasswordClipboard, whose clearing is
 * switched by applyViewSettings.
 */
#include "EntryDetails.h"

#include "core/SessionState.h"
#include "platform/Clipboard.h"
#include "storage/AddressStore.h"
#include "storage/EntryStore.h"
#include "ui/FieldRules.h"
#include "ui/PageHost.h"
#include "ui/PasswordClipboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

constexpr int CopiedMessage = 194;

} // namespace

EntryDetails::EntryDetails(PageHost& host, QWidget& page, const Parts& parts)
    : QObject(&page), m_host(host), m_parts(parts), m_clipboard(new PasswordClipboard(this)), m_addresses(host, page)
{
    for (QLineEdit* field : {parts.account, parts.login, parts.password})
        field->setReadOnly(true);
    parts.comment->setReadOnly(true);
    parts.password->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'

    connect(parts.copyAccount, &QToolButton::clicked, this, [this] { copy(m_parts.account->text()); });
    connect(parts.copyLogin, &QToolButton::clicked, this, [this] { copy(m_parts.login->text()); });
    connect(parts.copyPassword, &QToolButton::clicked, this, &EntryDetails::copyPassword);
    connect(parts.copyWebAddress, &QToolButton::clicked, this, [this] { copy(m_parts.webAddresses->currentText()); });
    connect(parts.copyMailAddress, &QToolButton::clicked, this, [this] { copy(m_parts.mailAddresses->currentText()); });
    connect(parts.openWebPage, &QToolButton::clicked, this,
            [this] { m_addresses.openWebPage(m_parts.webAddresses->currentText()); });
    connect(parts.openMailService, &QToolButton::clicked, this,
            [this] { m_addresses.openMailService(m_parts.mailAddresses->currentText()); });
    // Disabled until show finds an address to open.
    parts.openWebPage->setEnabled(false);
    parts.openMailService->setEnabled(false);
}

void EntryDetails::show(qint64 entryId)
{
    // Nothing here is guarded: a failed read propagates as the DatabaseError the header names, so
    // callers must catch it.
    const AddressStore addresses(m_host.database());
    m_host.state().currentEntryId = entryId;
    m_parts.webAddresses->clear();
    m_parts.webAddresses->addItems(addresses.webAddresses(entryId));
    m_parts.mailAddresses->clear();
    m_parts.mailAddresses->addItems(addresses.mailAddresses(entryId));

    const EntryStore::Entry entry = EntryStore(m_host.database()).entry(entryId);
    m_parts.comment->clear();
    m_parts.account->setText(entry.akkaunt);
    m_parts.login->setText(entry.logined);
    m_password = SecretBytes::fromUtf8(entry.password);
    m_parts.password->setText(entry.password);
    // A long text shows its beginning.
    for (QLineEdit* field : {m_parts.account, m_parts.login, m_parts.password})
        field->setCursorPosition(0);
    FieldRules::showComment(m_parts.comment, entry.kommentariy);
    // A freshly filled combo shows its first item, so each open button is enabled only when that
    // list's first address is not empty.
    m_parts.openWebPage->setEnabled(!m_parts.webAddresses->currentText().isEmpty());
    m_parts.openMailService->setEnabled(!m_parts.mailAddresses->currentText().isEmpty());
}

void EntryDetails::clear()
{
    m_host.state().currentEntryId = 0;
    for (QLineEdit* field : {m_parts.account, m_parts.login, m_parts.password})
        field->clear();
    m_password = SecretBytes();
    m_parts.comment->clear();
    m_parts.webAddresses->clear();
    m_parts.mailAddresses->clear();
    m_parts.openWebPage->setEnabled(false);
    m_parts.openMailService->setEnabled(false);
}

void EntryDetails::applyViewSettings(bool maskPassword, bool clearCopiedPassword)
{
    m_parts.password->setEchoMode(maskPassword ? QLineEdit::Password : QLineEdit::Normal);
    m_clearCopiedPassword = clearCopiedPassword;
}

void EntryDetails::copy(const QString& text)
{
    // Other fields are put on the clipboard as plain text and shown in full in the status line;
    // only the password goes through m_clipboard.
    Clipboard::setText(text);
    m_host.showStatusMessage(m_host.text(CopiedMessage) + text);
}

void EntryDetails::copyPassword()
{
    // Any echo mode other than Normal counts as masked, and the status line then shows a row of #
    // in place of the password.
    const bool masked = m_parts.password->echoMode() != QLineEdit::Normal;
    m_clipboard->copy(m_password, m_clearCopiedPassword);
    m_host.showStatusMessage(m_host.text(CopiedMessage) + (masked ? QStringLiteral(" ########") : m_password.toText()));
}
