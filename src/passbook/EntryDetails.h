#pragma once

#include "EntryAddressOpener.h"
#include "core/SecretBytes.h"

#include <QObject>

class PageHost;
class PasswordClipboard;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

// The details of the current entry beside the list: account, login, password
// (masked or not), comment and the address lists, each with its copy button,
// and the buttons that open the web page and the mail service. They are
// shown, never typed into.
class EntryDetails final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QLineEdit* account;
        QLineEdit* login;
        QLineEdit* password;
        QPlainTextEdit* comment;
        QComboBox* webAddresses;
        QComboBox* mailAddresses;
        QToolButton* copyAccount;
        QToolButton* copyLogin;
        QToolButton* copyPassword;
        QToolButton* copyWebAddress;
        QToolButton* copyMailAddress;
        QToolButton* openWebPage;
        QToolButton* openMailService;
    };

    EntryDetails(PageHost& host, QWidget& page, const Parts& parts);

    // Reads the entry and its addresses; throws DatabaseError.
    void show(qint64 entryId);
    void clear();
    // The view settings: the password masked, and a copied password cleared after a while.
    void applyViewSettings(bool maskPassword, bool clearCopiedPassword);

private:
    void copy(const QString& text);
    void copyPassword();

    PageHost& m_host;
    const Parts m_parts;
    PasswordClipboard* m_clipboard;
    EntryAddressOpener m_addresses;
    SecretBytes m_password; // the shown entry's password, also while masked
    bool m_clearCopiedPassword = false;
};
