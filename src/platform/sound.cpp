// The installed sound output and the test recorder.
#include "dadaridoza/platform/sound.h"
#include "dadaridoza/platform/recording.h"

namespace dadaridoza::platform {
namespace {
// Everything runs on the host's UI thread.
std::shared_ptr<SoundOutput>& Installed() {
    static std::shared_ptr<SoundOutput> output;
    return output;
}
} // namespace

void SetSoundOutput(std::shared_ptr<SoundOutput> output) {
    Installed() = std::move(output);
}

std::shared_ptr<SoundOutput> CurrentSoundOutput() {
    return Installed();
}

bool PlaySoundFile(const std::string& path, std::uint32_t flags) {
    // Held for the call, so an output that replaces itself while playing stays alive.
    const std::shared_ptr<SoundOutput> output = Installed();
    return output && output->PlayFile(path, flags);
}

struct RecordingSoundOutput::Recorder : SoundOutput {
    explicit Recorder(bool a) : answer(a) {}
    bool PlayFile(const std::string& path, std::uint32_t flags) override {
        requests.push_back({path, flags});
        return answer;
    }
    bool answer;
    std::vector<Request> requests;
};

RecordingSoundOutput::RecordingSoundOutput(bool answer)
    : recorder_(std::make_shared<Recorder>(answer)), previous_(Installed()) {
    Installed() = recorder_;
}

RecordingSoundOutput::~RecordingSoundOutput() {
    Installed() = std::move(previous_);
}

const std::vector<RecordingSoundOutput::Request>& RecordingSoundOutput::requests() const noexcept {
    return recorder_->requests;
}

} // namespace dadaridoza::platform
