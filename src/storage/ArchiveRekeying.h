#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class DatabaseKey;

// Bringing the backup archives written before a program password was set
// under the key derived from it: an archive still under the built-in key would
// open on any installation.
namespace ArchiveRekeying {

struct Outcome
{
    int rekeyed = 0;
    // Archives that should have been brought under the new key and were not, with the reason.
    QStringList failures;
};

// Every archive of `folder` whose book opens under `from` gets its book under
// `to` and `comment` as its comment (the side file that key needs). An archive
// that carries a comment already is under a program password's key and is
// passed over unread, so that a call with nothing to do costs little. Each
// archive is replaced whole in one rename, keeping its time of writing, so a
// kill leaves every archive under one key or the other, and a later call
// finishes the rest. `scratchFile` holds one book at a time and is removed.
Outcome bringUnder(const QString& folder, const DatabaseKey& from, const DatabaseKey& to, const QByteArray& comment,
                   const QString& scratchFile);

} // namespace ArchiveRekeying
