// Name comparison and trimming on ASCII (see the header); everything that compares names or
// trims settings goes through here.
#include "dadaridoza/platform/ascii_text.h"

namespace dadaridoza::platform {

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = ToLowerAscii(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view text, std::string_view leading,
                      std::string_view trailing) noexcept {
    while (!text.empty() && leading.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && trailing.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

bool IsBlank(std::string_view text) noexcept {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace dadaridoza::platform
