#pragma once
// Cases whose fault is a hang, an abort or a runaway run in a child process (namespace
// dadaridoza::test), so that the fault fails the case and not the whole suite.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace dadaridoza::test {

struct ChildOutcome {
    bool finished = false; // false: killed, past the time or the memory it may hold
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
    std::string output;    // what it wrote to standard output and standard error
};
std::ostream& operator<<(std::ostream& os, const ChildOutcome& outcome);

// Runs body in a forked child; its answer is the child's exit code, and an exception that
// leaves it ends the child as it would end a host. The child is killed when it runs past
// `limit` or, where `mostResident` is not 0, holds more than that many bytes of memory.
ChildOutcome RunInChild(const std::function<int()>& body, std::chrono::milliseconds limit,
                        std::uint64_t mostResident = 0);

// Limits this process's address space to what it uses now and `room` bytes more. False where
// that cannot be done, also under AddressSanitizer, whose shadow memory needs it unlimited.
bool LimitAddressSpace(std::uint64_t room);

} // namespace dadaridoza::test
