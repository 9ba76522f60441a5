#pragma once

// Catalogue numbers of the texts only screen readers hear: the names of
// controls whose caption or hint would not say what they do, and the level
// the strength meter shows.
namespace AccessibleTexts {

// "%1 of %2": the gold padlocks of the meter, then all of them.
inline constexpr int StrengthLevel = 362;
// The three buttons of the title bar.
inline constexpr int RestoreWindow = 363;
inline constexpr int MaximizeWindow = 364;
inline constexpr int CloseWindow = 365;
// The menu button on the title panel, which opens the main menu.
inline constexpr int MainMenu = 380;
// The button that stores an edited web or mail address.
inline constexpr int SaveChange = 366;
// The field that takes a group's new name, beside the list that chooses the group.
inline constexpr int NewGroupName = 367;
// The list of log files, beside the text of the chosen one.
inline constexpr int LogFiles = 368;
// The two fields of a new program password, beside the button that sets it.
inline constexpr int NewPassword = 369;
// The field of the password prompt, named by the password column's caption.
inline constexpr int PromptPassword = 7;

} // namespace AccessibleTexts
