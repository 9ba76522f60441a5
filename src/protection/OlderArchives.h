#pragma once

class PageHost;
class QWidget;

// Once a program password guards the book, no archive of it may open under
// the built-in database password that every installation shares: those
// written before are brought under the password's key, beside the window.
// Run after the password is set and after each unlock, which finishes what a
// kill cut short; it costs little when there is nothing to do.
namespace OlderArchives {

// Tells the user of archives that could not be brought under the key; they
// are tried again at the next unlock.
void secure(PageHost& host, QWidget* parent);

// The file that holds one archive's book at a time while it is re-keyed.
inline constexpr const char* ScratchFileName = "Kelmora.ABS.rekeying";

} // namespace OlderArchives
