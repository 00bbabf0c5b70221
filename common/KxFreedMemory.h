#pragma once

// Hands memory that closed windows freed back to the system. glibc's
// allocator keeps what a window's render thread and its scene freed for
// the process: without this, each kind of window the user has opened once
// (find, check, settings, about, another schedule) keeps its peak resident
// for as long as the program runs, 50 to 90 MiB each.
namespace KxFreedMemory {

// Once a second has passed without another call (GUI thread; elsewhere, or
// without an application object, nothing happens).
void releaseSoon();

} // namespace KxFreedMemory
