#pragma once

// The interface pictures are compiled into the GUI library; a static library
// must register its resources before the first picture is asked for.
namespace GuiResources {
void load();
}
