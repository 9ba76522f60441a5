#pragma once

// Catalogue numbers of the texts about a book found damaged and brought back
// from a backup, kept together so that they are numbered in one place.
namespace BookMessages {

// The book is damaged (%1 the file, %2 the engine's words); nothing more is written to it.
inline constexpr int DamagedBook = 385;
// The offer of the newest sound archive (%1 the archive, %2 its time of writing).
inline constexpr int RestoreOffer = 386;
// No archive of the backup folder (%1) holds a sound book under this key.
inline constexpr int NoSoundBackup = 387;
// Restored from %1; the damaged file kept as %2.
inline constexpr int Restored = 388;
// The restored book could not be put in place (%1 the system's reason).
inline constexpr int RestoreFailed = 389;
// Log lines: the book found damaged; the book restored from an archive (its name follows).
inline constexpr int DamagedBookEvent = 390;
inline constexpr int RestoredEvent = 391;
// The side file of a book under a program password is missing (%1 the side file).
inline constexpr int MissingSideFile = 392;
// Archives written before the program password was set that could not be
// brought under its key; each failing archive follows on a line of its own.
inline constexpr int ArchivesNotSecured = 393;

// Log files the log viewer could not delete; each follows with the system's reason.
inline constexpr int LogFilesNotDeleted = 437;

} // namespace BookMessages
