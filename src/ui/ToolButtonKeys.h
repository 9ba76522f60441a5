#pragma once

// Enter and the keypad's Enter press a focused tool button, as they press
// other buttons; Qt's tool buttons answer Space alone. Installed once for the
// whole program, so every tool button of every window behaves alike.
namespace ToolButtonKeys {
void install();
}
