#pragma once

// Catalogue numbers of the texts about the list of backup archives, a look
// into one and going back to one, kept together so that they are numbered in
// one place.
namespace BackupMessages {

// The button on the backup tab and the title of the archive list it opens;
// the button's hint; the list's columns.
inline constexpr int ArchivesCaption = 438;
inline constexpr int ArchivesHint = 461;
inline constexpr int WrittenColumn = 439;
inline constexpr int SizeColumn = 440;
inline constexpr int GroupsColumn = 441;
inline constexpr int EntriesColumn = 442;
inline constexpr int ContactsColumn = 443;
// The column that marks an archive under a program password, and its mark.
inline constexpr int ProtectedColumn = 444;
inline constexpr int ProtectedMark = 445;
// The buttons and their hints; the hint of the list.
inline constexpr int LookButton = 446;
inline constexpr int LookHint = 447;
inline constexpr int RestoreButton = 448;
inline constexpr int RestoreHint = 449;
inline constexpr int ListHint = 450;
// The password field of a protected archive: caption and hint.
inline constexpr int PasswordCaption = 451;
inline constexpr int PasswordHint = 452;
// Restore from %1 (the archive), written %2? The current book is kept first.
inline constexpr int ConfirmRestore = 453;
// Restored from %1; the previous book kept as the archive %2.
inline constexpr int Restored = 454;
// %1 the archive is damaged or cut short (%2 the library's or engine's words).
inline constexpr int DamagedArchive = 455;
// %1 the archive holds no book of ours under this database password.
inline constexpr int ForeignArchive = 456;
// The password does not open the archive %1.
inline constexpr int WrongArchivePassword = 457;
// The book could not be put in place (%1 the reason); the current one stays.
inline constexpr int RestoreFailed = 458;
// The title of the look into an archive (%1 the archive, %2 its time of writing).
inline constexpr int LookTitle = 459;
// The look's column of addresses.
inline constexpr int AddressesColumn = 460;

} // namespace BackupMessages
