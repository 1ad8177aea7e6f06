#pragma once
// The user's regional settings: decimal and grouping separators, the short date and time
// formats, month names, reading and writing numbers and dates with them, and lower-casing of
// characters. Taken from the environment (LC_ALL, LC_NUMERIC / LC_TIME, LANG) unless a host or
// test sets one; the C library's data for that locale where the system has it, else a
// built-in table of a few locales. Date formats use d, dd, M, MM, yy, yyyy; time formats h,
// hh, H, HH, m, mm, s, ss, tt.
#include "dadaridoza/export.h" // first: it stops a language older than C++20 at once
#ifdef DADARIDOZA_CXX20
#pragma GCC visibility push(default) // the shared library exports what is declared here

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace dadaridoza::platform {

class Locale {
  public:
    std::string name = "en-US";
    std::string decimalSeparator = ".";
    std::string groupingSeparator = ",";
    std::string shortDateFormat = "M/d/yyyy";
    std::string timeFormat = "h:mm:ss tt";
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    // As dates are written with them: the full names, the short ones.
    std::array<std::string, 12> monthNames = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    std::array<std::string, 12> shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    static Locale EnUS();
    static Locale DeDE();
    // From a POSIX locale name such as "de_DE.UTF-8". The separators, month names and
    // designators come from the C library's data for that language and region when the system
    // has it, and so do the date order and the time format of a region the built-in table does
    // not list (always with a four-digit year); other names give the built-in table's nearest
    // entry, en-US when it has none.
    static Locale FromPosixName(std::string_view posixName);
    static Locale FromEnvironment();

    // The locale in use; the first call takes it from the environment.
    static const Locale& Current();
    static void SetCurrent(Locale locale);

    // Text to number by the rules of variant.h; nullopt when the text is not numeric.
    std::optional<double> ParseNumber(std::string_view text) const;
    // A number as the run time writes it: up to `digits` significant digits (15 for Double,
    // 7 for Single), the decimal separator, no grouping, "1E+20" / "1E-05" for large and
    // small magnitudes.
    std::string FormatNumber(double value, int digits = 15) const;

    // Text to date: the short date (in the order of the short date format, any of "/ . -"
    // between the parts, two-digit years 00-29 as 20xx and 30-99 as 19xx, also ISO yyyy-mm-dd;
    // day and month change places when the month could not be one, as in "13/1/2020" for
    // month-first), a date with a month name of the locale or an English one, full or short,
    // in any usual order ("Jan 5, 2020", "2 January 2020", "2. Januar 2020", "5-Jan-20",
    // "Jan 2020"), a time (h:mm[:ss] with an optional AM/PM designator), or both. nullopt
    // otherwise.
    std::optional<double> ParseDate(std::string_view text) const;
    // A date serial in the short date format and / or the time format, as the run time writes
    // it: no time part for whole days, no date part for serials in [0, 1).
    std::string FormatDate(double serial) const;
    std::string FormatShortDate(double serial) const;
    std::string FormatTime(double serial) const;

    // Lower and upper case of UTF-8 text, character by character (full Unicode simple case
    // mapping where the C library has it, at least Latin-1 and Latin Extended-A).
    std::string ToLower(std::string_view text) const;
    std::string ToUpper(std::string_view text) const;
    char32_t ToLower(char32_t c) const;
    char32_t ToUpper(char32_t c) const;
};

// Date serial (days since 1899-12-30, time in the fraction) from and to calendar parts.
double DateSerial(int year, int month, int day) noexcept;
double TimeSerial(int hour, int minute, int second) noexcept;
struct DateParts {
    int year, month, day, hour, minute, second;
};
DateParts SplitDate(double serial) noexcept;
// The current local date and time as a serial.
double Now();

} // namespace dadaridoza::platform

#pragma GCC visibility pop

#endif // DADARIDOZA_CXX20
