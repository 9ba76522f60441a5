#pragma once

class PageHost;
class QComboBox;
class QLineEdit;
class QWidget;

// The checks both entry pages run before they store an entry. Each tells the
// user what stops it and puts the focus where the fault is.
namespace EntryChecks {

// An entry of no group would be listed nowhere.
[[nodiscard]] bool groupChosen(PageHost& host, QWidget* page, QComboBox* groups);

// The weak-password question; answered Yes, the field is emptied for another password.
[[nodiscard]] bool passwordAccepted(PageHost& host, QWidget* page, QLineEdit* password);

} // namespace EntryChecks
