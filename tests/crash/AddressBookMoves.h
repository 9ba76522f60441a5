#pragma once

#include <QList>
#include <QString>

class DriverSession;

// The driver's changes of the address book, made through its pages: contacts,
// their channel values and photos. Each returns false when the page did not
// report its change done.
namespace AddressBookMoves {
[[nodiscard]] bool createContact(DriverSession& s);
[[nodiscard]] bool editContact(DriverSession& s);
[[nodiscard]] bool deleteContact(DriverSession& s);
[[nodiscard]] bool changeChannel(DriverSession& s);
[[nodiscard]] bool changePhoto(DriverSession& s);
} // namespace AddressBookMoves
