#pragma once

#include <QString>

// The check a web address of an entry must pass before it is stored: it begins
// with one of six fixed forms of "http://" or "https://", each with its letter
// case exactly as written. Any other mixture of case, or the form found only
// after other characters, fails.
namespace WebAddressCheck {

bool passes(const QString& address);

} // namespace WebAddressCheck
