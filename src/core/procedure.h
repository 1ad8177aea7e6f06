#pragma once
// The error convention that every procedure of the library follows.
//
// A procedure names itself once, runs its body through run(), and wraps each statement that
// can fail in a numbered step (10, 20, 30 ... in text order, restarting at 10 in each
// procedure). When a step fails:
//   - SilentError on: the step is skipped and the next statement runs. A failing condition
//     (test) counts as met; a loop condition that keeps failing ends its loop after a bound.
//   - SilentError off: one report through ReportError (procedure, line, module kind word,
//     module name), then the procedure leaves: run() returns, nothing after the failing
//     statement runs, and the caller sees a normal return with the result as it stood.
//
//   std::string daDariDoza::ItemText(const Variant& Row, const Variant& Column) {
//       Procedure p{"ItemText", kUserControl, kListModule};
//       std::string result;                    // returned as it stands when a step fails
//       p.run([&] {
//           p.step(10, [&] { result = cell(Row, Column).Text; });
//           if (p.test(20, [&] { return result.empty(); })) {
//               p.step(30, [&] { result = "?"; });
//           }
//           while (p.loop(40, [&] { return more(); })) {
//               p.step(50, [&] { next(); });
//           }
//           p.step(60, [&] { if (done) p.leave(); });   // "Exit Function"
//       });
//       return result;
//   }
//
// Which exceptions count as failures of a step: AutomationError (its number and
// description), std::bad_alloc and std::length_error (7), std::out_of_range (9), any other
// std::exception (5, with its text), anything else (5). An exception that a host's event
// handler throws reaches the step that raised the event and so fails that step.
//
// The three names are kept as views, not copied: pass literals or texts that outlive the guard.
//
// A procedure that does not follow the convention simply lets its failures propagate: its
// caller's step then fails. The path without failures costs a try block per step.

#include <cstdint>
#include <string_view>
#include <utility>

#include "dadaridoza/platform/errors.h"

namespace dadaridoza {

// The module kind words that the reports carry.
inline constexpr std::string_view kUserControl = "Benutzersteuerelement";
inline constexpr std::string_view kClassModule = "Klassenmodul";
inline constexpr std::string_view kModule = "Modul";

// The module name in the reports of the list control's own procedures.
inline constexpr std::string_view kListModule = "daDariDoza";

// The failure that the exception being handled stands for, mapped as listed above. Call only
// inside a catch block; it may itself throw std::bad_alloc while building the description.
platform::AutomationError CurrentFailure();

class Procedure {
  public:
    // A loop condition that fails this many times in a row (SilentError on) ends its loop.
    static constexpr int kLoopFailureBound = 100;

    Procedure(std::string_view name, std::string_view kind, std::string_view module) noexcept
        : name_(name), kind_(kind), module_(module) {}
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    // Runs the body; a step that reports leaves the body here. Returns false when the
    // procedure was left because of a failure (or leave()), true when the body ran through.
    template <class Body> bool run(Body&& body) {
        try {
            std::forward<Body>(body)();
            return true;
        } catch (const Leave& leaving) {
            if (leaving.owner != this) throw;
            return false;
        }
    }

    // One statement. Returns true when it ran without failure.
    template <class F> bool step(int line, F&& statement) {
        try {
            std::forward<F>(statement)();
            return true;
        } catch (const Leave&) {
            throw;
        } catch (...) {
            fail(line);
            return false;
        }
    }

    // A branch condition: a failing one counts as met (when SilentError lets it go on).
    template <class F> bool test(int line, F&& condition) {
        try {
            return static_cast<bool>(std::forward<F>(condition)());
        } catch (const Leave&) {
            throw;
        } catch (...) {
            fail(line);
            return true;
        }
    }

    // A loop condition: like test(), but the loop ends once its condition has failed
    // kLoopFailureBound times in a row.
    template <class F> bool loop(int line, F&& condition) {
        try {
            bool met = static_cast<bool>(std::forward<F>(condition)());
            if (loopFailLine_ == line) loopFailures_ = 0;
            return met;
        } catch (const Leave&) {
            throw;
        } catch (...) {
            fail(line);
            return countLoopFailure(line);
        }
    }

    // Leaves the procedure without a report ("Exit Sub"); call only inside run().
    [[noreturn]] void leave() { throw Leave{this}; }

    // Whether a failure was reported or skipped since the procedure began.
    bool failed() const noexcept { return failures_ != 0; }
    int failures() const noexcept { return failures_; }

    std::string_view name() const noexcept { return name_; }
    std::string_view kind() const noexcept { return kind_; }
    std::string_view module() const noexcept { return module_; }

  private:
    struct Leave {
        const Procedure* owner;
    };

    // Called from a catch block: classifies the exception in flight, then skips (SilentError
    // on) or reports and throws Leave.
    void fail(int line);
    bool countLoopFailure(int line) noexcept;

    std::string_view name_;
    std::string_view kind_;
    std::string_view module_;
    int failures_ = 0;
    int loopFailLine_ = 0;
    int loopFailures_ = 0;
};

} // namespace dadaridoza
