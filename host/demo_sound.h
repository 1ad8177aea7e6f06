#pragma once
// The demo's sound: a short chime written as a WAV file on first use, played through
// SpEv.PlayMusic. The window front end plays it through the desktop's audio; the headless one,
// and a window without an audio device, say on standard output which file would have played.

#include <string>

namespace dadaridoza::demo {

inline constexpr const char* kChimeFile = "chime.wav";

// folder/chime.wav (the temporary folder when folder is empty), made when missing; empty when
// it cannot be written.
std::string DemoChimePath(const std::string& folder);

// Installs the sound output that names each played file on standard output.
void InstallPrintingSound();
// Removes the installed sound output.
void RemoveSound();

} // namespace dadaridoza::demo
