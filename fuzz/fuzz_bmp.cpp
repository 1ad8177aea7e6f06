// Our BMP reader on arbitrary bytes: it may refuse them, but only with a run-time error.
#include "dadaridoza/platform/errors.h"
#include "platform/bmp_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)dadaridoza::platform::DecodeBmp({data, size});
    } catch (const dadaridoza::platform::AutomationError&) {
    }
    return 0;
}
