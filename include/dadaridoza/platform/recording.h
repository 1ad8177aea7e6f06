#pragma once
// Stand-ins for what a program's outside world does, made for tests of the controls and of
// their hosts: each records what the controls asked for and answers with a fixed result, so a
// test sees a message box, a started program or a played sound without one appearing. The
// first three install themselves for their lifetime and put back what was there before.
// A host program has no use for them.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dadaridoza/platform/message_box.h"
#include "dadaridoza/platform/process.h"
#include "dadaridoza/platform/sound.h"

namespace dadaridoza::platform {

// For tests: records every message box and answers with a fixed button (0: the default
// button). Installs itself for its lifetime and puts the earlier handler back afterwards.
class RecordingMessageBox {
  public:
    struct Call {
        std::string prompt;
        std::uint32_t style;
        std::string title;
    };
    explicit RecordingMessageBox(int answer = 0);
    ~RecordingMessageBox();
    RecordingMessageBox(const RecordingMessageBox&) = delete;
    RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

    const std::vector<Call>& calls() const noexcept { return calls_; }
    void clear() noexcept { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    int answer_;
    MessageBoxHandler previous_;
};

// For tests: records every request, starts nothing, answers `answer`. Installs itself for its
// lifetime.
class RecordingProcessStarter : public ProcessStarter {
  public:
    explicit RecordingProcessStarter(bool answer = true);
    ~RecordingProcessStarter() override;
    RecordingProcessStarter(const RecordingProcessStarter&) = delete;
    RecordingProcessStarter& operator=(const RecordingProcessStarter&) = delete;

    bool Start(const StartRequest& request) override;
    const std::vector<StartRequest>& Requests() const noexcept { return requests_; }
    void Clear() noexcept { requests_.clear(); }

  private:
    std::vector<StartRequest> requests_;
    bool answer_;
    ProcessStarter* previous_;
};

// For tests: records every request and answers with a fixed result. Installs itself for its
// lifetime and puts the earlier output back afterwards.
class RecordingSoundOutput {
  public:
    struct Request {
        std::string path;
        std::uint32_t flags;
    };
    explicit RecordingSoundOutput(bool answer = true);
    ~RecordingSoundOutput();
    RecordingSoundOutput(const RecordingSoundOutput&) = delete;
    RecordingSoundOutput& operator=(const RecordingSoundOutput&) = delete;

    const std::vector<Request>& requests() const noexcept;

  private:
    struct Recorder;
    std::shared_ptr<Recorder> recorder_;
    std::shared_ptr<SoundOutput> previous_;
};

// A small record of what happened, for event sinks in tests ("MouseDown 1 0 10 20").
class EventRecorder {
public:
    void Record(std::string entry) { events_.push_back(std::move(entry)); }
    const std::vector<std::string>& Events() const { return events_; }
    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    void Clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
