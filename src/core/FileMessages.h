#pragma once

// Catalogue numbers of the texts about program files found other than the
// program left them, kept together so that they are numbered in one place.
namespace FileMessages {

// Kelmora.ABS names no file: a folder, a link that cannot be resolved, or a device, pipe or socket.
inline constexpr int DatabaseNameIsAFolder = 370;
inline constexpr int DatabaseNameIsABrokenLink = 371;
inline constexpr int DatabaseNameIsNoFile = 372;
// The database password setting is empty (%1 the settings file, %2 the key).
inline constexpr int EmptyDatabasePassword = 373;
// Today's log file is far larger than any day's log: set aside unread.
inline constexpr int HugeLogSetAside = 374;
// The log viewer's text for such a file of another day.
inline constexpr int HugeLogNotShown = 375;
// A damaged side file beside a database without a program password: set aside, or kept where it could not be moved.
inline constexpr int DamagedSideFileSetAside = 376;
inline constexpr int DamagedSideFileKept = 377;

} // namespace FileMessages
