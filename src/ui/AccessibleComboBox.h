#pragma once

// Qt names a combo box after its current text on Linux, so a screen reader
// announced the group selector as "BANKS" and a channel list as a phone number.
// Installed once for the program: every combo box is named by its caption (its
// accessible name, else its label) and tells its current text as its value.
namespace AccessibleComboBox {
void install();
}
