#pragma once
// Tagged values as the automation run time knows them, with its conversion rules:
// rounding half to even, 6 on overflow, 13 for text that is no number, 94 for Null,
// numbers and dates read and written with the current Locale's separators and formats.
//
// What counts as numeric text (IsNumeric, and every conversion of text to a number):
//   leading and trailing blanks (spaces, tabs); one sign, "+" or "-", before the digits;
//   digits, with the locale's grouping separator between any two digits before the
//   decimal separator; at most one decimal separator; an exponent "E" or "D" (any case)
//   with an optional sign and at least one digit; "&H" followed by 1 to 8 hex digits and
//   "&O" (or just "&") followed by octal digits, read as a 16-bit value when the digits fit
//   in 16 bits and as a 32-bit value otherwise (so "&HFFFF" is -1). Nothing else: no
//   currency signs, no parentheses, no trailing sign, no digits-less text ("." or "").
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace dadaridoza::platform {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2.
double RoundHalfEven(double value) noexcept;

// A number as a Long the way the run time converts it: rounded half to even, error 6 when
// the result lies outside 32 bits (or the number is not one).
std::int32_t RoundedLong(double value);

// A 16-bit Boolean: C++ true becomes -1, any other stored value is kept, so that both kinds of
// test the control makes can be written: IsTrue() ("not 0") and IsMinusOne() ("= True").
class VBool {
  public:
    constexpr VBool() noexcept = default;
    constexpr VBool(bool value) noexcept : raw_(value ? std::int16_t{-1} : std::int16_t{0}) {}
    template <class T>
    requires(std::is_integral_v<T> &&
             !std::is_same_v<T, bool>) constexpr explicit VBool(T raw) noexcept
        : raw_(static_cast<std::int16_t>(raw)) {}

    static constexpr VBool FromRaw(std::int16_t raw) noexcept { return VBool(raw); }

    constexpr std::int16_t raw() const noexcept { return raw_; }
    constexpr bool IsTrue() const noexcept { return raw_ != 0; }
    constexpr bool IsMinusOne() const noexcept { return raw_ == -1; }
    constexpr explicit operator bool() const noexcept { return raw_ != 0; }
    // Not works bitwise on the 16 bits: Not 1 is -2, which is still true.
    constexpr VBool operator~() const noexcept { return VBool(static_cast<std::int16_t>(~raw_)); }

    friend constexpr bool operator==(VBool a, VBool b) noexcept { return a.raw_ == b.raw_; }

  private:
    std::int16_t raw_ = 0;
};

inline constexpr VBool VTrue{true};
inline constexpr VBool VFalse{false};

// A date: days since 30 December 1899, the time of day in the fraction.
struct Date {
    double serial = 0.0;
    friend constexpr bool operator==(Date a, Date b) noexcept { return a.serial == b.serial; }
};

// Marker for the Null state.
struct NullValue {
    friend constexpr bool operator==(NullValue, NullValue) noexcept { return true; }
};
inline constexpr NullValue Null{};

// The type codes of the automation run time (its VarType numbers).
enum class VarType : std::uint8_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
    Byte = 17,
};

class Variant {
  public:
    Variant() noexcept = default;
    Variant(NullValue) noexcept : value_(NullValue{}) {}
    Variant(bool value) noexcept : value_(VBool(value)) {}
    Variant(VBool value) noexcept : value_(value) {}
    Variant(std::int16_t value) noexcept : value_(value) {}
    Variant(std::int32_t value) noexcept : value_(value) {}
    Variant(std::uint8_t value) noexcept : value_(value) {}
    Variant(float value) noexcept : value_(value) {}
    Variant(double value) noexcept : value_(value) {}
    Variant(Date value) noexcept : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value ? value : "")) {}
    Variant(std::string_view value) : value_(std::string(value)) {}
    Variant(DispatchPtr value) noexcept : value_(std::move(value)) {}
    template <class T>
    requires std::is_base_of_v<Dispatch, T> Variant(std::shared_ptr<T> value)
    noexcept : value_(DispatchPtr(std::move(value))) {}
    // Other integer types (long, unsigned, size_t): Long when the value fits, Double otherwise.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, std::int16_t> && !std::is_same_v<T, std::int32_t> &&
             !std::is_same_v<T, std::uint8_t> && !std::is_same_v<T, char>) Variant(T value)
    noexcept {
        if (std::in_range<std::int32_t>(value))
            value_ = static_cast<std::int32_t>(value);
        else
            value_ = static_cast<double>(value);
    }

    static Variant Empty() noexcept { return Variant(); }
    static Variant MakeNull() noexcept { return Variant(Null); }
    // The object reference Nothing: an Object with no object.
    static Variant Nothing() noexcept { return Variant(DispatchPtr()); }

    VarType Type() const noexcept;
    bool IsEmpty() const noexcept { return value_.index() == 0; }
    bool IsNull() const noexcept { return value_.index() == 1; }
    bool IsBoolean() const noexcept { return Type() == VarType::Boolean; }
    bool IsString() const noexcept { return Type() == VarType::String; }
    bool IsObject() const noexcept { return Type() == VarType::Object; }
    bool IsNothing() const noexcept; // an Object holding no object
    bool IsDate() const noexcept { return Type() == VarType::Date; }
    // Integer, Long, Single, Double, Byte (Booleans and dates are not number types here).
    bool IsNumberType() const noexcept;

    // The run time's IsNumeric: number types, Booleans and Empty, and text that reads as a
    // number with the current locale (see the top of this file). Dates, Null, objects: no.
    bool IsNumeric() const;

    // Conversions of the run time (CInt, CLng, CByte, CSng, CDbl, CBool, CDate, CStr).
    // Empty gives 0 / "" / False; Null fails with 94; objects with 13 (91 for Nothing).
    std::int16_t ToInteger() const;
    std::int32_t ToLong() const;
    std::uint8_t ToByte() const;
    float ToSingle() const;
    double ToDouble() const;
    VBool ToBoolean() const;
    Date ToDate() const;
    std::string ToString() const;
    // The object of an Object value (possibly none, for Nothing); 13 for any other type.
    DispatchPtr ToObject() const;

    // Direct access to the stored alternative, without conversion; nullptr if another type.
    template <class T> const T* get_if() const noexcept { return std::get_if<T>(&value_); }

    // Sameness of type and value (object identity for objects); not the run time's "=".
    friend bool operator==(const Variant& a, const Variant& b) noexcept;

  private:
    std::variant<std::monostate, NullValue, VBool, std::int16_t, std::int32_t, float, double, Date,
                 std::string, DispatchPtr, std::uint8_t>
        value_;
};

// Reads text as a number with the current locale's separators (rules at the top of this
// file); false when it is not numeric.
bool ParseNumericText(std::string_view text, double& out);

// The run time's comparison of two values: -1, 0 or 1.
// Numbers (and Booleans, dates, Empty as 0) compare by value; two texts compare binary
// (bytewise) or, with textCompare, case-insensitively by the locale's lower-casing; a
// number and a text: the text is read as a number when it is numeric, otherwise the number
// is less; Empty against text is the empty text. Null fails with 94, objects with 13.
int CompareVariants(const Variant& a, const Variant& b, bool textCompare = false);

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
