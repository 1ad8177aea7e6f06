#pragma once
// The window's sound output (not installed: the window installs it itself).

namespace dadaridoza::frontend {

// Installs SDL audio as the platform's sound output; false (and nothing installed) without an
// audio device.
bool InstallSdlSound();

} // namespace dadaridoza::frontend
