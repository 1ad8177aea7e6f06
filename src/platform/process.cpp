// Starting programs with posix_spawn: the argument list as given, no shell, the program's path
// made absolute, the working folder set in the child. Children that have ended are collected at
// the next start.
#include "dadaridoza/platform/process.h"
#include "dadaridoza/platform/recording.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace dadaridoza::platform {

namespace {

class SpawnStarter final : public ProcessStarter {
  public:
    bool Start(const StartRequest& request) override {
        Reap();
        if (request.program.empty()) return false;
        std::vector<std::string> args;
        args.push_back(request.program);
        args.insert(args.end(), request.arguments.begin(), request.arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        if (posix_spawn_file_actions_init(&actions) != 0) return false;
        struct Destroy {
            posix_spawn_file_actions_t* a;
            ~Destroy() { posix_spawn_file_actions_destroy(a); }
        } destroy{&actions};
        if (!request.workingFolder.empty() &&
            posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str()) != 0)
            return false;
        pid_t pid = 0;
        const bool searchPath = request.program.find('/') == std::string::npos;
        const int rc = searchPath
                           ? posix_spawnp(&pid, request.program.c_str(), &actions, nullptr, argv.data(), environ)
                           : posix_spawn(&pid, request.program.c_str(), &actions, nullptr, argv.data(), environ);
        if (rc != 0) return false;
        children_.push_back(pid);
        return true;
    }

  private:
    void Reap() {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            return waitpid(pid, &status, WNOHANG) != 0;
        });
    }
    std::vector<pid_t> children_;
};

SpawnStarter& DefaultStarter() {
    static SpawnStarter starter;
    return starter;
}

ProcessStarter*& Installed() {
    static ProcessStarter* starter = nullptr;
    return starter;
}

} // namespace

bool StartProgram(const StartRequest& request) {
    // The child changes to its working folder before it runs the program, so a relative path
    // would be looked for from there: it is made absolute here, from the caller's folder.
    StartRequest started = request;
    if (started.program.find('/') != std::string::npos && started.program.front() != '/') {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(started.program, ec);
        if (ec) return false;
        started.program = absolute.string();
    }
    ProcessStarter* s = Installed();
    return s ? s->Start(started) : DefaultStarter().Start(started);
}

bool OpenWithDesktop(const std::string& target, const std::string& workingFolder, int showMode) {
    if (target.empty()) return false;
    return StartProgram(StartRequest{kDesktopOpener, {target}, workingFolder, showMode});
}

ProcessStarter* InstallProcessStarter(ProcessStarter* starter) {
    ProcessStarter* previous = Installed();
    Installed() = starter;
    return previous;
}

RecordingProcessStarter::RecordingProcessStarter(bool answer)
    : answer_(answer), previous_(InstallProcessStarter(this)) {}

RecordingProcessStarter::~RecordingProcessStarter() {
    if (Installed() == this) InstallProcessStarter(previous_);
}

bool RecordingProcessStarter::Start(const StartRequest& request) {
    requests_.push_back(request);
    return answer_;
}

} // namespace dadaridoza::platform
