#pragma once
// The window's sound output (not installed: the window installs it itself). Its PlayFile reads
// the file through the platform's file functions, so a name that is not a regular file (or one
// past the load budget) fails with their error, which the caller reports; a file SDL cannot
// decode or play gives false.

namespace dadaridoza::frontend {

// Installs SDL audio as the platform's sound output; false (and nothing installed) without an
// audio device.
bool InstallSdlSound();

} // namespace dadaridoza::frontend
