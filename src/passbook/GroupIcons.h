#pragma once

#include <QIcon>
#include <QString>

// The 184 group icons, numbered 0 to 183, compiled into the program.
namespace GroupIcons {

inline constexpr int Count = 184;
inline constexpr int PickerSize = 28;
inline constexpr int MenuSize = 24;

// The icon of a number; numbers outside the set give icon 0.
QIcon icon(int number);
// The picker caption: "Icon" and the 1-based number.
QString caption(int number);

} // namespace GroupIcons
