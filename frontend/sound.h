#pragma once
// The window's sound output (not installed: the window installs it itself). Its PlayFile reads
// the file through the platform's file functions, so a name that is not a regular file is
// refused before anything waits on it and the read stops at the load budget; such a file, like
// one SDL cannot decode or play, gives false.

namespace dadaridoza::frontend {

// Installs SDL audio as the platform's sound output; false (and nothing installed) without an
// audio device.
bool InstallSdlSound();

} // namespace dadaridoza::frontend
