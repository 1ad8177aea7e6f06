// Conversions and comparison of tagged values, by the rules of the automation run time.
#include "dadaridoza/platform/variant.h"
#include "dadaridoza/platform/ascii_text.h"

#include "dadaridoza/platform/dispatch.h"
#include "dadaridoza/platform/errors.h"
#include "dadaridoza/platform/locale.h"

#include <cfloat>
#include <cmath>

namespace dadaridoza::platform {

double RoundHalfEven(double value) noexcept {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // An exact half goes to the even neighbour: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
    // becomes 4, -2.5 has floor -3 and becomes -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

VarType Variant::Type() const noexcept {
    static constexpr VarType kTypes[] = {VarType::Empty,   VarType::Null, VarType::Boolean,
                                         VarType::Integer, VarType::Long, VarType::Single,
                                         VarType::Double,  VarType::Date, VarType::String,
                                         VarType::Object,  VarType::Byte};
    // The table is indexed by the held alternative, so its order must change together with that of
    // value_; a mismatch would mislabel values without any error.
    return kTypes[value_.index()];
}

bool Variant::IsNothing() const noexcept {
    auto p = std::get_if<DispatchPtr>(&value_);
    // Empty holds no pointer at all and so is not Nothing; it takes a held pointer that is null.
    return p && !*p;
}

bool Variant::IsNumberType() const noexcept {
    switch (Type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Byte:
        return true;
    default:
        return false;
    }
}

bool ParseNumericText(std::string_view text, double& out) {
    auto v = Locale::Current().ParseNumber(text);
    if (!v) return false;
    // Written only on success, so a caller must not read it after a false result.
    out = *v;
    return true;
}

bool Variant::IsNumeric() const {
    switch (Type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Byte:
        return true;
    case VarType::String: {
        double ignored;
        return ParseNumericText(std::get<std::string>(value_), ignored);
    }
    default:
        return false;
    }
}

namespace {

[[noreturn]] void ObjectFailure(const DispatchPtr& p) {
    // An object is not turned into a number or text here; the pointer only decides which error is
    // raised.
    RaiseError(p ? err::TypeMismatch : err::ObjectNotSet);
}

} // namespace

double Variant::ToDouble() const {
    switch (value_.index()) {
    case 0:
        return 0;
    case 1:
        RaiseError(err::InvalidUseOfNull);
    case 2:
        return std::get<VBool>(value_).raw();
    case 3:
        return std::get<std::int16_t>(value_);
    case 4:
        return std::get<std::int32_t>(value_);
    case 5:
        return std::get<float>(value_);
    case 6:
        return std::get<double>(value_);
    case 7:
        return std::get<Date>(value_).serial;
    case 8: {
        double v;
        if (!ParseNumericText(std::get<std::string>(value_), v)) RaiseError(err::TypeMismatch);
        // Keeps an infinity or NaN out of the conversions that build on this one.
        if (!std::isfinite(v)) RaiseError(err::Overflow);
        return v;
    }
    case 9:
        ObjectFailure(std::get<DispatchPtr>(value_));
    default:
        return std::get<std::uint8_t>(value_);
    }
}

namespace {

double RoundedInRange(double v, double lo, double hi) {
    // NaN must be caught first: both range comparisons below are false for it, and it would reach
    // the callers' casts.
    if (std::isnan(v)) RaiseError(err::Overflow);
    double r = RoundHalfEven(v);
    // The rounded value is tested, not the original: for a Long, 2147483647.4 rounds down and
    // fits, while 2147483647.5 rounds to 2147483648 and overflows.
    if (r < lo || r > hi) RaiseError(err::Overflow);
    return r;
}

} // namespace

std::int32_t RoundedLong(double value) {
    return static_cast<std::int32_t>(RoundedInRange(value, -2147483648.0, 2147483647.0));
}

std::int32_t Variant::ToLong() const {
    if (auto p = std::get_if<std::int32_t>(&value_)) return *p;
    if (auto p = std::get_if<std::int16_t>(&value_)) return *p;
    return RoundedLong(ToDouble());
}

std::int16_t Variant::ToInteger() const {
    if (auto p = std::get_if<std::int16_t>(&value_)) return *p;
    return static_cast<std::int16_t>(RoundedInRange(ToDouble(), -32768.0, 32767.0));
}

std::uint8_t Variant::ToByte() const {
    if (auto p = std::get_if<std::uint8_t>(&value_)) return *p;
    // Halves at the edges follow the even rule: -0.5 becomes 0 and is accepted, 255.5 becomes 256
    // and overflows.
    return static_cast<std::uint8_t>(RoundedInRange(ToDouble(), 0.0, 255.0));
}

float Variant::ToSingle() const {
    if (auto p = std::get_if<float>(&value_)) return *p;
    double v = ToDouble();
    // Checked before the cast, because a double beyond the range of float has no defined result
    // there.
    if (std::isnan(v) || std::fabs(v) > FLT_MAX) RaiseError(err::Overflow);
    return static_cast<float>(v);
}

VBool Variant::ToBoolean() const {
    switch (Type()) {
    case VarType::Boolean:
        return VBool(std::get<VBool>(value_).IsTrue());
    case VarType::String: {
        const auto& s = std::get<std::string>(value_);
        const std::string_view t = Trim(s);
        // The two words are tried first, without regard to case or outer blanks; other text must
        // read as a number, so "0" gives False.
        if (EqualsIgnoreCase(t, "True")) return VTrue;
        if (EqualsIgnoreCase(t, "False")) return VFalse;
        double v;
        if (!ParseNumericText(s, v)) RaiseError(err::TypeMismatch);
        return VBool(v != 0);
    }
    default:
        return VBool(ToDouble() != 0);
    }
}

Date Variant::ToDate() const {
    if (auto p = std::get_if<Date>(&value_)) return *p;
    if (auto p = std::get_if<std::string>(&value_)) {
        const Locale& locale = Locale::Current();
        // A date reading wins over a numeric one; only text that is no date is tried as a serial
        // number.
        if (auto d = locale.ParseDate(*p)) return Date{*d};
        double v;
        if (!ParseNumericText(*p, v)) RaiseError(err::TypeMismatch);
        // Written as a negated test so that NaN fails too. The upper bound is exclusive, which
        // leaves room for a time on the last day, such as 2958465.75.
        if (!(v >= -657434.0 && v < 2958466.0)) RaiseError(err::Overflow);
        return Date{v};
    }
    double v = ToDouble();
    // Dates run from the year 100 to 9999.
    if (!(v >= -657434.0 && v < 2958466.0)) RaiseError(err::Overflow);
    return Date{v};
}

std::string Variant::ToString() const {
    switch (value_.index()) {
    case 0:
        return {};
    case 1:
        RaiseError(err::InvalidUseOfNull);
    case 2:
        return std::get<VBool>(value_).IsTrue() ? "True" : "False";
    case 3:
        return std::to_string(std::get<std::int16_t>(value_));
    case 4:
        return std::to_string(std::get<std::int32_t>(value_));
    case 5:
        return Locale::Current().FormatNumber(std::get<float>(value_), 7);
    case 6:
        return Locale::Current().FormatNumber(std::get<double>(value_), 15);
    case 7:
        return Locale::Current().FormatDate(std::get<Date>(value_).serial);
    case 8:
        return std::get<std::string>(value_);
    case 9:
        ObjectFailure(std::get<DispatchPtr>(value_));
    default:
        // to_string takes the byte as an int, so 65 gives "65" and not a letter.
        return std::to_string(std::get<std::uint8_t>(value_));
    }
}

DispatchPtr Variant::ToObject() const {
    // A null pointer is handed out as it is; only a value of another type is an error.
    if (auto p = std::get_if<DispatchPtr>(&value_)) return *p;
    RaiseError(err::TypeMismatch);
}

bool operator==(const Variant& a, const Variant& b) noexcept {
    // Compares type and content without conversion, so an Integer 1 and a Long 1 differ here,
    // while CompareVariants finds them equal.
    return a.value_ == b.value_;
}

int CompareVariants(const Variant& a, const Variant& b, bool textCompare) {
    if (a.IsNull() || b.IsNull()) RaiseError(err::InvalidUseOfNull);
    if (a.IsObject() || b.IsObject()) RaiseError(err::TypeMismatch);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const std::string* sa = a.get_if<std::string>();
    const std::string* sb = b.get_if<std::string>();
    if (sa && sb) {
        if (!textCompare) return sign(*sa, *sb);
        const Locale& l = Locale::Current();
        return sign(l.ToLower(*sa), l.ToLower(*sb));
    }
    if (sa || sb) {
        const Variant& other = sa ? b : a;
        const std::string& text = sa ? *sa : *sb;
        int flip = sa ? -1 : 1; // result is "other versus text", turned to "a versus b"
        // Against text, Empty counts as an empty string, not as 0.
        if (other.IsEmpty()) return sa ? sign(text, std::string()) : sign(std::string(), text);
        double n;
        // For "10" against 9, other is 9 and n is 10: sign gives -1, and flip turns it to 1, so
        // the text is greater.
        if (ParseNumericText(text, n)) return flip * sign(other.ToDouble(), n);
        return flip * -1; // a number is less than a text that is no number
    }
    // Neither side is text here, so Empty counts as 0 and dates compare by their serial numbers.
    return sign(a.ToDouble(), b.ToDouble());
}

} // namespace dadaridoza::platform
