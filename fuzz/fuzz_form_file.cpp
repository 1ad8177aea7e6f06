// The form file reader (typed property bag text) on arbitrary text. What it accepted must
// save as text that reads back to the same text.
#include <string>
#include <string_view>

#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/form_file.h"
#include "load_budget.h"

[[maybe_unused]] const bool kBudget = fuzzing::CapLoadBudget(std::uint64_t{64} << 20);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using dadaridoza::platform::FormFile;
    std::string saved;
    try {
        saved = FormFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size))
                    .Serialize();
    } catch (const dadaridoza::platform::AutomationError&) {
        return 0;
    }
    if (FormFile::Parse(saved).Serialize() != saved) __builtin_trap();
    return 0;
}
