#pragma once

#include "storage/GroupStore.h"

#include <QList>
#include <QString>

class DriverSession;

// The driver's changes of the password book, made through its pages: groups,
// entries and their web and mail addresses. Each returns false when the page
// did not report its change done.
namespace PassBookMoves {
[[nodiscard]] bool createGroup(DriverSession& s);
[[nodiscard]] bool editGroup(DriverSession& s, const QString& old);
[[nodiscard]] bool deleteGroup(DriverSession& s, const QList<GroupStore::Group>& groups);
[[nodiscard]] bool createEntry(DriverSession& s, const QString& group);
[[nodiscard]] bool editEntry(DriverSession& s, const QList<GroupStore::Group>& groups);
[[nodiscard]] bool deleteEntry(DriverSession& s);
[[nodiscard]] bool changeAddress(DriverSession& s);
} // namespace PassBookMoves
