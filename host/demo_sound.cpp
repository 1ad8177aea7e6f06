// The demo's chime file and its printing sound output.
#include "demo_sound.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/files.h"
#include "dadaridoza/platform/sound.h"

namespace dadaridoza::demo {

namespace {

// Builds a short chime as WAV bytes, stores it on disk the first time its path is asked for, and
// offers a sound output that prints paths instead of playing them. PutLE writes each number of the
// WAV data low byte first, as RIFF needs: 22050, which is 0x5622, becomes the bytes 22 56 in hex.
// A chime file that already exists is returned as it is, without being rebuilt.
void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Two falling tones with a soft decay, 16-bit mono PCM.
std::string ChimeWav() {
    constexpr int kRate = 22050;
    constexpr double kPi = 3.14159265358979323846;
    std::string samples;
    const double tones[] = {880.0, 659.25};
    for (double tone : tones) {
        // 0.3 seconds, or 6615 samples, for each tone. The multiplication comes first, since 30 /
        // 100 alone is 0 in integers.
        const int n = kRate * 30 / 100;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v = std::sin(2 * kPi * tone * t) * std::exp(-6.0 * t) * 0.5;
            // Goes through the signed type because converting a negative double straight to an
            // unsigned one is undefined.
            PutLE(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767)), 2);
        }
    }
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36, plus 26460 bytes
    // of samples.
    PutLE(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2); // PCM
    PutLE(wav, 1, 2); // mono
    PutLE(wav, kRate, 4);
    PutLE(wav, kRate * 2, 4);
    PutLE(wav, 2, 2);
    PutLE(wav, 16, 2);
    wav += "data";
    PutLE(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

struct PrintingSound : platform::SoundOutput {
    bool PlayFile(const std::string& path, std::uint32_t) override {
        const bool exists = platform::FileOrFolderExists(path);
        std::printf("sound: %s%s\n", path.c_str(), exists ? "" : " (missing)");
        // Flushed so that the line appears at once even when stdout is a pipe.
        std::fflush(stdout);
        return exists;
    }
};

} // namespace

std::string DemoChimePath(const std::string& folder) {
    namespace fs = std::filesystem;
    // Errors stored here are not checked; a folder that cannot be used shows up when the write
    // fails, and the result is then an empty path.
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::temp_directory_path(ec) : fs::path(folder);
    fs::create_directories(dir, ec);
    const std::string path = (dir / kChimeFile).string();
    if (platform::FileOrFolderExists(path)) return path;
    try {
        platform::WriteFileReplacing(path, ChimeWav());
    } catch (const platform::AutomationError&) {
        return {};
    }
    return path;
}

void InstallPrintingSound() {
    platform::SetSoundOutput(std::make_shared<PrintingSound>());
}

void RemoveSound() {
    platform::SetSoundOutput(nullptr);
}

} // namespace dadaridoza::demo
