#pragma once
// Sound output: the host installs the player (the library itself links no audio library);
// without one nothing is played. A request names a sound file and nothing else: it is never
// taken as a command, an alias or a shell word.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dadaridoza::platform {

// Flags of a request; the values of the sound call the utilities make.
inline constexpr std::uint32_t kSoundAsync = 0x0001;     // return at once, play meanwhile
inline constexpr std::uint32_t kSoundNoDefault = 0x0002; // no fallback sound when the file fails

class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // Plays the sound file; false when it cannot be played. A new sound stops the one playing.
    virtual bool PlayFile(const std::string& path, std::uint32_t flags) = 0;
};

// nullptr: no output, every request fails quietly.
void SetSoundOutput(std::shared_ptr<SoundOutput> output);
std::shared_ptr<SoundOutput> CurrentSoundOutput();

// Hands the request to the installed output; false when there is none or it cannot play.
bool PlaySoundFile(const std::string& path, std::uint32_t flags);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
