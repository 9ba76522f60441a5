#pragma once

#include "core/SecretBytes.h"

#include <QObject>

class QTimer;

// A password put on the clipboard, marked as a secret for clipboard managers
// and taken off again after the given time unless the user has copied
// something else since. The program's own copy of it lives in wiped memory
// and is wiped when the clipboard is cleared or this object goes.
class PasswordClipboard final : public QObject
{
    Q_OBJECT
public:
    static constexpr int ClearAfterMs = 30000;

    explicit PasswordClipboard(QObject* parent = nullptr);

    // With `clearLater`, a timer already running keeps its first 30 seconds;
    // without, a running timer stops and the password stays.
    void copy(const SecretBytes& password, bool clearLater);
    // Takes the password off the clipboard if it is still there.
    void clear();

private:
    QTimer* m_timer;
    SecretBytes m_copied;
};
