#pragma once

#include "ImportedBook.h"

#include <QByteArray>

// KeePass 2 XML, as KeePass's "KeePass XML (2.x)" export and
// `keepassxc-cli export --format xml` write it: the groups under Root with
// their entries, each entry's String key/value pairs. History, attachments
// and icons are counted, not kept. A document type declaration is refused
// before anything of it is read, so that no entity is ever expanded.
namespace KeePassXmlReader {

// True when the text starts as a KeePass document does.
bool recognises(QByteArrayView start);

ImportRead read(const QByteArray& bytes, const ImportLimits& limits);

} // namespace KeePassXmlReader
