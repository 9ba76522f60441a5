#pragma once

// The messages and the language table are compiled into the core library;
// a static library must register its resources before the first read.
namespace CoreResources {
void load();
}
