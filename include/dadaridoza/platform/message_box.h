#pragma once
// Message boxes through a handler that the host installs. Without one (headless) the text
// goes to standard error and the default button is the answer.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dadaridoza::platform {

// Styles (buttons + icon + default button), combined by addition like the run time's.
namespace mb {
inline constexpr std::uint32_t OKOnly = 0;
inline constexpr std::uint32_t OKCancel = 1;
inline constexpr std::uint32_t AbortRetryIgnore = 2;
inline constexpr std::uint32_t YesNoCancel = 3;
inline constexpr std::uint32_t YesNo = 4;
inline constexpr std::uint32_t RetryCancel = 5;
inline constexpr std::uint32_t Critical = 16;
inline constexpr std::uint32_t Question = 32;
inline constexpr std::uint32_t Exclamation = 48;
inline constexpr std::uint32_t Information = 64;
inline constexpr std::uint32_t DefaultButton1 = 0;
inline constexpr std::uint32_t DefaultButton2 = 256;
inline constexpr std::uint32_t DefaultButton3 = 512;
inline constexpr std::uint32_t ApplicationModal = 0;
inline constexpr std::uint32_t SystemModal = 4096;
} // namespace mb

// Answers.
namespace mbr {
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace mbr

using MessageBoxHandler =
    std::function<int(const std::string& prompt, std::uint32_t style, const std::string& title)>;

// Shows a modal message box; an empty title becomes the library's name.
int MsgBox(const std::string& prompt, std::uint32_t style = mb::OKOnly,
           const std::string& title = {});

// Installs the host's handler (an empty one restores the headless default) and returns the
// one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answer the headless default gives: the default button of the style's button set.
int DefaultMessageBoxAnswer(std::uint32_t style) noexcept;

// The headless default itself: "[title] text" on standard error (the text without its carriage
// returns), and the default button as the answer. For a handler that finds it cannot show a box.
int MessageBoxToStandardError(const std::string& prompt, std::uint32_t style,
                              const std::string& title);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
