// Sound output through SDL audio for the window front end: a WAV file is read, decoded and
// queued on its own device; a new sound closes the device of the one before. The file is read
// by the platform's reader, as every other file is, and SDL decodes it from memory.
#include "sound.h"

#include <SDL.h>

#include <climits>
#include <memory>
#include <string>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/sound.h"

namespace dadaridoza::frontend {

namespace {

class SdlSound : public platform::SoundOutput {
  public:
    ~SdlSound() override {
        if (device_) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool PlayFile(const std::string& path, std::uint32_t flags) override {
        // A pipe, a device or a folder is refused (75) before anything waits on it, and the read
        // stops at the load budget (7). Like a file SDL cannot decode, that is a sound that
        // does not play: the player's answer is all the caller gets.
        std::string bytes;
        try {
            bytes = platform::ReadWholeFile(path);
        } catch (const platform::AutomationError&) {
            return false;
        }
        if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!source) return false;
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(source, /*freesrc=*/1, &spec, &buffer, &length)) return false;
        if (device_) SDL_CloseAudioDevice(device_);
        device_ = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
        const bool ok = device_ != 0 && SDL_QueueAudio(device_, buffer, length) == 0;
        SDL_FreeWAV(buffer);
        if (!ok) return false;
        SDL_PauseAudioDevice(device_, 0);
        if (!(flags & platform::kSoundAsync)) {
            while (SDL_GetQueuedAudioSize(device_) > 0)
                SDL_Delay(10);
        }
        return true;
    }

  private:
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

bool InstallSdlSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    platform::SetSoundOutput(std::make_shared<SdlSound>());
    return true;
}

} // namespace dadaridoza::frontend
