// Sound output through SDL audio for the window front end: a WAV file is loaded and queued on
// its own device; a new sound closes the device of the one before.
#include "sound.h"

#include <SDL.h>

#include <memory>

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
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) return false;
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
