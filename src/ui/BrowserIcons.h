#pragma once

#include <QIcon>
#include <QStringList>

// The pictures the web-page button of the password book may wear, in the
// order of the setting Icon_Braus.
namespace BrowserIcons {

inline constexpr int Count = 7;

// The browsers' names as the list shows them.
QStringList names();
// Picture `index`; the plain web picture for an index outside the list.
QIcon icon(int index);

} // namespace BrowserIcons
