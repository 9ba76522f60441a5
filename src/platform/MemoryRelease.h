#pragma once

// How freed memory goes back to the system. By default the C library keeps
// a freed large block for reuse once it has seen one freed; a list of
// 100,000 entries read once and replaced would then stay in the program's
// resident memory for good.
namespace MemoryRelease {

// Makes every large block (128 KB or more) its own mapping, returned to the
// system when it is freed. Call before anything is allocated in earnest.
void returnLargeBlocksAtOnce();

// Gives the system back the free memory the C library holds, the pools of
// other threads included: small blocks freed by a thread that has ended its
// work would otherwise stay resident.
void returnFreedMemory();

} // namespace MemoryRelease
