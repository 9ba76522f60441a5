#pragma once

#include "FailureTexts.h"
#include "PageHost.h"
#include "core/SessionState.h"
#include "platform/Dialogs.h"
#include "storage/Database.h"

#include <QString>

#include <exception>

class QWidget;

// Runs one handler's work; an unforeseen error of the database or the file
// system stops it and reaches the user in the general error box with the
// error's own text (FailureTexts::unforeseen); a damaged page of the book goes
// to the host, which stops writing to the book. No exception leaves a slot.
template <class Work> bool guarded(PageHost& host, QWidget* parent, Work&& work)
{
    try {
        work();
        return true;
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::Damaged)
            host.bookDamaged(error.text());
        else
            host.dialogs().error(parent, FailureTexts::unforeseen(host.state().languageIndex, error));
        return false;
    } catch (const std::exception& error) {
        host.dialogs().error(parent, FailureTexts::unforeseen(host.state().languageIndex, error));
        return false;
    }
}
