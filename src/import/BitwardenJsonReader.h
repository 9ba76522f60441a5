#pragma once

#include "ImportedBook.h"

#include <QByteArray>

// Bitwarden's unencrypted JSON export: folders, and items of four kinds.
// A login gives its name, user name, password, every URI and its TOTP; a
// secure note its text; a card or an identity its filled-in values as named
// fields. Custom fields of every item become named fields, password history
// and attachments are counted.
namespace BitwardenJsonReader {

bool recognises(QStringView start);

ImportRead read(const QByteArray& bytes, const ImportLimits& limits);

} // namespace BitwardenJsonReader
