#pragma once

#include "GroupIcons.h"
#include "ui/PageHost.h"
#include "platform/Dialogs.h"
#include "storage/GroupStore.h"
#include "ui/UserText.h"

#include <QLineEdit>

// What the create and edit tabs share when they store a group name.
namespace GroupNameCheck {

// A name taken by any group, in any mix of cases, is refused with message 245
// and the field is emptied. True when the name may be stored.
inline bool acceptName(PageHost& host, const GroupStore& groups, QLineEdit* field)
{
    if (!groups.nameTaken(field->text()))
        return true;
    host.dialogs().error(field->window(), host.text(245));
    field->clear();
    return false;
}

// The confirmation after a store: message `number`, the name, and the icon's caption.
inline QString storedText(const PageHost& host, int number, const QString& name, int icon)
{
    return host.text(number) + UserText::isolated(name) + QStringLiteral("\r\n") + host.text(244) +
           GroupIcons::caption(icon);
}

} // namespace GroupNameCheck
