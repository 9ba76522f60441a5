#pragma once

#include "ImportedBook.h"

#include <QStringView>

// The comma-separated exports of other programs, told apart by their title
// row: KeePassXC (Group, Title, Username, Password, URL, Notes, TOTP, Icon,
// Last Modified, Created), Bitwarden (folder, favorite, type, name, notes,
// fields, reprompt, login_uri, login_username, login_password, login_totp),
// Chrome and Edge (name, url, username, password, note) and Firefox (url,
// username, password, httpRealm, formActionOrigin, guid, time...). Columns
// are found by title, in any order and letter case.
namespace CsvLayouts {

enum class Layout { None, KeePassXC, Bitwarden, Chrome, Firefox };

// The layout whose title row this is.
Layout recognise(const QStringList& titles);

ImportRead read(QStringView text, const ImportLimits& limits);

} // namespace CsvLayouts
