#pragma once

#include <QString>

class PageHost;
class QWidget;

// The weak-password step of saving an entry: looks the password up in the
// program folder's list and, when it is there, asks whether to change it.
namespace WeakPasswordPrompt {

inline constexpr int WeakPasswordQuestion = 237;
// "Could not read the file:", before the list's path and the system's reason.
inline constexpr int FileNotReadMessage = 350;

enum class [[nodiscard]] Decision{
    Store,          // not on the list, or the user keeps it
    ChangePassword, // on the list and the user answered Yes: clear the field
    Stop,           // the question was closed, or the list could not be read
};

// A list that cannot be read is reported in an error box, in the interface
// language, and stops the save.
Decision ask(PageHost& host, QWidget* parent, const QString& password);

} // namespace WeakPasswordPrompt
