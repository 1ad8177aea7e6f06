// Index rules of the keyless collection.
#include "dadaridoza/platform/collection.h"

namespace dadaridoza::platform {

std::int32_t CollectionPosition(const Variant& index) {
    switch (index.Type()) {
    case VarType::String:
        RaiseError(err::InvalidProcedureCall); // a key, and there are none
    case VarType::Null:
        RaiseError(err::InvalidUseOfNull);
    case VarType::Object:
        RaiseError(err::TypeMismatch);
    default:
        break;
    }
    // Numbers far out of range are simply out of range, not an overflow.
    double v = RoundHalfEven(index.ToDouble());
    if (!(v >= 1.0 && v <= 2147483647.0)) return 0;
    return static_cast<std::int32_t>(v);
}

} // namespace dadaridoza::platform
