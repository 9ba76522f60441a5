#pragma once

// Catalogue numbers of the sentences that lead an unforeseen failure's own
// text, so that the user reads first, in the interface language, what failed
// and what became of the action; the system's text follows as the detail.
namespace FailureMessages {

// The database refused a call for a reason other than the disk ("database is locked").
inline constexpr int DatabaseError = 381;
// The system's random source could not be used: no password was made.
inline constexpr int RandomSourceFailed = 382;
// The update check's request failed or timed out.
inline constexpr int UpdateCheckFailed = 383;
// Any other error nobody foresaw.
inline constexpr int UnforeseenError = 384;

} // namespace FailureMessages
