#pragma once

// Catalogue numbers of the texts about the room left for backup archives,
// kept together so that they are numbered in one place.
namespace BackupSpaceMessages {

// The backup folder holds room for fewer than ten more archives (%1 the
// folder, %2 MB free, %3 MB an archive, %4 the retention setting's caption,
// %5 the caption of the settings tab it is on).
inline constexpr int RoomForFewArchives = 462;
// The retention setting's caption, ending with a colon, and its tab's caption.
inline constexpr int KeepArchivesCaption = 355;
inline constexpr int BackupTabCaption = 178;

} // namespace BackupSpaceMessages
