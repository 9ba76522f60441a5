#pragma once

#include "ImportedBook.h"

#include <QByteArray>

class QIODevice;

// KeePass 2 XML, as KeePass's "KeePass XML (2.x)" export and
// `keepassxc-cli export --format xml` write it: the groups under Root with
// their entries, each entry's String key/value pairs. History, attachments
// and icons are counted, not kept. A document type declaration is refused
// before anything of it is read, so that no entity is ever expanded.
namespace KeePassXmlReader {

// True when the text starts as a KeePass document does.
bool recognises(QByteArrayView start);

// Reads the document from `device` a block at a time, so that memory holds
// what was read into entries and never the whole file as text.
ImportRead read(QIODevice& device, const ImportLimits& limits);
ImportRead read(const QByteArray& bytes, const ImportLimits& limits);

} // namespace KeePassXmlReader
