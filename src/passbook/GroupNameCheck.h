#pragma once

#include "GroupIcons.h"
#include "ui/PageHost.h"
#include "platform/Dialogs.h"
#include "storage/GroupStore.h"
#include "ui/UserText.h"

#include <QLineEdit>

// What the create and edit tabs share when they store a group name.
namespace GroupNameCheck {

inline constexpr int NameTaken = 245;
inline constexpr int IconName = 244;
// The confirmations after a store, followed by the name.
inline constexpr int GroupCreated = 255;
inline constexpr int GroupEdited = 243;

// A name taken by any group, in any mix of cases, is refused with NameTaken
// and the field is emptied. True when the name may be stored.
inline bool acceptName(PageHost& host, const GroupStore& groups, QLineEdit* field)
{
    if (!groups.nameTaken(field->text()))
        return true;
    host.dialogs().error(field->window(), host.text(NameTaken));
    field->clear();
    return false;
}

// The confirmation after a store: message `number` (GroupCreated or GroupEdited), the name, and the icon's caption.
inline QString storedText(const PageHost& host, int number, const QString& name, int icon)
{
    return host.text(number) + UserText::isolated(name) + QStringLiteral("\r\n") + host.text(IconName) +
           GroupIcons::caption(icon);
}

} // namespace GroupNameCheck
