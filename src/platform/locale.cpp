// Regional settings: the separators and formats of a few known locales, chosen from the
// environment; number and date text both ways; character case mapping.
#include "dadaridoza/platform/locale.h"

#include "dadaridoza/platform/codepage.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <locale.h>
#include <optional>
#include <vector>

namespace dadaridoza::platform {

// ---- known locales and the current one ----

Locale Locale::EnUS() {
    return Locale{};
}

Locale Locale::DeDE() {
    Locale l;
    l.name = "de-DE";
    l.decimalSeparator = ",";
    l.groupingSeparator = ".";
    l.shortDateFormat = "dd.MM.yyyy";
    l.timeFormat = "HH:mm:ss";
    return l;
}

Locale Locale::FromPosixName(std::string_view posixName) {
    std::string_view lang = posixName.substr(0, posixName.find_first_of(".@"));
    auto starts = [&](std::string_view p) { return lang.substr(0, p.size()) == p; };
    if (starts("de")) return DeDE();
    Locale l;
    if (starts("en_GB") || starts("en_IE") || starts("en_AU") || starts("en_NZ")) {
        l.name = "en-GB";
        l.shortDateFormat = "dd/MM/yyyy";
        l.timeFormat = "HH:mm:ss";
    } else if (starts("fr") || starts("es") || starts("it") || starts("pt") || starts("nl")) {
        l.name = std::string(lang.substr(0, 2)) + "-" +
                 std::string(lang.size() >= 5 ? lang.substr(3, 2) : lang.substr(0, 2));
        l.decimalSeparator = ",";
        l.groupingSeparator = starts("fr") ? "\u00A0" : ".";
        l.shortDateFormat = starts("nl") ? "d-M-yyyy" : "dd/MM/yyyy";
        l.timeFormat = "HH:mm:ss";
    }
    return l;
}

Locale Locale::FromEnvironment() {
    auto pick = [](const char* category) -> std::string {
        for (const char* var : {"LC_ALL", category, "LANG"}) {
            const char* v = std::getenv(var);
            if (v && *v) return v;
        }
        return {};
    };
    Locale numeric = FromPosixName(pick("LC_NUMERIC"));
    Locale time = FromPosixName(pick("LC_TIME"));
    numeric.shortDateFormat = time.shortDateFormat;
    numeric.timeFormat = time.timeFormat;
    numeric.amDesignator = time.amDesignator;
    numeric.pmDesignator = time.pmDesignator;
    return numeric;
}

namespace {
std::optional<Locale>& CurrentSlot() {
    static std::optional<Locale> current;
    return current;
}
} // namespace

const Locale& Locale::Current() {
    auto& slot = CurrentSlot();
    if (!slot) slot = FromEnvironment();
    return *slot;
}

void Locale::SetCurrent(Locale locale) {
    CurrentSlot() = std::move(locale);
}

// ---- numbers ----

namespace {

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlankChar(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlankChar(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<double> ParseRadix(std::string_view digits, int radix) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : digits) {
        int d;
        if (IsDigit(c))
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        if (d >= radix) return std::nullopt;
        v = v * radix + d;
        if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    if (radix == 16 && digits.size() > 8) return std::nullopt;
    // Four hex digits or less (six octal digits up to 0xFFFF) are a 16-bit value.
    if (v <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}

} // namespace

std::optional<double> Locale::ParseNumber(std::string_view text) const {
    std::string_view s = Trim(text);
    if (s.empty()) return std::nullopt;
    if (s[0] == '&') {
        if (s.size() >= 2 && (s[1] == 'H' || s[1] == 'h')) return ParseRadix(s.substr(2), 16);
        if (s.size() >= 2 && (s[1] == 'O' || s[1] == 'o')) return ParseRadix(s.substr(2), 8);
        return ParseRadix(s.substr(1), 8);
    }
    std::string plain; // digits, '.', 'e', sign: what from_chars reads
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        if (s[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            plain += s[i++];
            ++digits;
        } else if (digits > 0 && !groupingSeparator.empty() &&
                   s.substr(i, groupingSeparator.size()) == groupingSeparator &&
                   s.substr(i, decimalSeparator.size()) != decimalSeparator &&
                   i + groupingSeparator.size() < s.size() &&
                   IsDigit(s[i + groupingSeparator.size()])) {
            i += groupingSeparator.size();
        } else {
            break;
        }
    }
    if (i < s.size() && !decimalSeparator.empty() &&
        s.substr(i, decimalSeparator.size()) == decimalSeparator) {
        i += decimalSeparator.size();
        plain += '.';
        while (i < s.size() && IsDigit(s[i])) {
            plain += s[i++];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        plain += 'e';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            plain += s[i++];
        }
        int expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            plain += s[i++];
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        bool negative = plain[0] == '-';
        if (negativeExponent) return negative ? -0.0 : 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (ec != std::errc() || ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::string Locale::FormatNumber(double value, int digits) const {
    if (value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    std::string out;
    for (const char* p = buf; *p; ++p) {
        // Whatever the C library's own locale, its radix is the one character that is not
        // a digit, a sign or the exponent mark.
        if (*p == '.' || *p == ',')
            out += decimalSeparator;
        else
            out += *p;
    }
    return out;
}

// ---- dates ----

namespace {

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return kDays[m - 1];
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::optional<std::vector<int>> SplitNumbers(std::string_view word, std::string_view seps,
                                             std::vector<int>* widths = nullptr) {
    std::vector<int> parts;
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t start = i;
        int v = 0;
        while (i < word.size() && IsDigit(word[i])) {
            if (v > 100000) return std::nullopt;
            v = v * 10 + (word[i++] - '0');
        }
        if (i == start) return std::nullopt;
        parts.push_back(v);
        if (widths) widths->push_back(static_cast<int>(i - start));
        if (i < word.size()) {
            if (seps.find(word[i]) == std::string_view::npos) return std::nullopt;
            ++i;
            // A date may end with its separator ("27.12.2026." is not usual, "27.12." is).
            if (i == word.size()) break;
        }
    }
    return parts;
}

} // namespace

double DateSerial(int year, int month, int day) noexcept {
    int y = year + (month - 1 >= 0 ? (month - 1) / 12 : (month - 12) / 12);
    int m = ((month - 1) % 12 + 12) % 12 + 1;
    return static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), 1) - kEpoch + (day - 1));
}

double TimeSerial(int hour, int minute, int second) noexcept {
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

DateParts SplitDate(double serial) noexcept {
    // Outside the years 100 to 9999 there is no calendar date; keep the arithmetic defined.
    if (!(serial > -1e7 && serial < 1e7)) serial = 0;
    double dayPart = std::trunc(serial);
    double frac = std::fabs(serial - dayPart);
    auto secs = static_cast<std::int64_t>(std::nearbyint(frac * 86400.0));
    auto days = static_cast<std::int64_t>(dayPart);
    if (secs >= 86400) {
        secs -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    DateParts p{};
    CivilFromDays(days + kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

double Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
           TimeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::optional<double> Locale::ParseDate(std::string_view text) const {
    std::string_view s = Trim(text);
    std::optional<double> day;
    std::optional<int> hour, minute, second;
    int half = 0; // 1 AM, 2 PM
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlankChar(s[i]))
            ++i;
        std::size_t start = i;
        while (i < s.size() && !IsBlankChar(s[i]))
            ++i;
        std::string_view word = s.substr(start, i - start);
        if (word.empty()) break;
        if (EqualsNoCase(word, amDesignator) || EqualsNoCase(word, pmDesignator)) {
            if (half || !hour) return std::nullopt;
            half = EqualsNoCase(word, amDesignator) ? 1 : 2;
        } else if (word.find(':') != std::string_view::npos) {
            if (hour) return std::nullopt;
            auto parts = SplitNumbers(word, ":");
            if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
            hour = (*parts)[0];
            minute = (*parts)[1];
            second = parts->size() == 3 ? (*parts)[2] : 0;
        } else {
            if (day) return std::nullopt;
            std::vector<int> widths;
            auto parts = SplitNumbers(word, "/.-", &widths);
            if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
            // The order of day, month and year as the short date format has them.
            auto posD = shortDateFormat.find('d'), posM = shortDateFormat.find('M'),
                 posY = shortDateFormat.find('y');
            int y, m, d;
            const auto& p = *parts;
            if (p.size() == 3 && widths[0] >= 3) {
                y = p[0], m = p[1], d = p[2];
            } else if (p.size() == 3) {
                struct Slot {
                    std::size_t pos;
                    int* target;
                };
                Slot slots[3] = {{posD, &d}, {posM, &m}, {posY, &y}};
                std::sort(std::begin(slots), std::end(slots),
                          [](const Slot& a, const Slot& b) { return a.pos < b.pos; });
                for (int k = 0; k < 3; ++k)
                    *slots[k].target = p[k];
                int yearWidth = 0;
                for (int k = 0; k < 3; ++k)
                    if (slots[k].target == &y) yearWidth = widths[k];
                if (yearWidth <= 2) y += y < 30 ? 2000 : 1900;
            } else {
                bool dayFirst = posD < posM;
                d = dayFirst ? p[0] : p[1];
                m = dayFirst ? p[1] : p[0];
                y = SplitDate(Now()).year;
            }
            if (m < 1 || m > 12 || y < 100 || y > 9999 || d < 1 || d > DaysInMonth(y, m))
                return std::nullopt;
            day = DateSerial(y, m, d);
        }
    }
    if (!day && !hour) return std::nullopt;
    double t = 0;
    if (hour) {
        int h = *hour;
        if (half) {
            if (h < 1 || h > 12) return std::nullopt;
            h = (half == 2 ? (h % 12) + 12 : h % 12);
        }
        if (h > 23 || *minute > 59 || *second > 59) return std::nullopt;
        t = TimeSerial(h, *minute, *second);
    }
    double d = day.value_or(0.0);
    return d < 0 ? d - t : d + t;
}

namespace {

std::string Pad2(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Runs of the same format letter: returns the run length at i.
std::size_t RunLength(std::string_view f, std::size_t i) {
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i])
        ++n;
    return n;
}

} // namespace

namespace {

// Walks a date or time format in runs of one letter: field() writes a run it knows and
// returns true; any other run is copied as it stands.
template <class Field> std::string WalkFormat(std::string_view f, Field field) {
    std::string out;
    for (std::size_t i = 0; i < f.size();) {
        std::size_t n = RunLength(f, i);
        char c = f[i];
        if (!field(c, n, out)) out.append(n, c);
        i += n;
    }
    return out;
}

std::string Number(int v, std::size_t n) { return n >= 2 ? Pad2(v) : std::to_string(v); }

} // namespace

std::string Locale::FormatShortDate(double serial) const {
    DateParts p = SplitDate(serial);
    return WalkFormat(shortDateFormat, [&](char c, std::size_t n, std::string& out) {
        if (c == 'd')
            out += Number(p.day, n);
        else if (c == 'M')
            out += Number(p.month, n);
        else if (c == 'y')
            out += n >= 3 ? std::to_string(p.year) : Pad2(p.year % 100);
        else
            return false;
        return true;
    });
}

std::string Locale::FormatTime(double serial) const {
    DateParts p = SplitDate(serial);
    return WalkFormat(timeFormat, [&](char c, std::size_t n, std::string& out) {
        if (c == 'H')
            out += Number(p.hour, n);
        else if (c == 'h')
            out += Number(p.hour % 12 == 0 ? 12 : p.hour % 12, n);
        else if (c == 'm')
            out += Number(p.minute, n);
        else if (c == 's')
            out += Number(p.second, n);
        else if (c == 't')
            out += p.hour < 12 ? amDesignator : pmDesignator;
        else
            return false;
        return true;
    });
}

std::string Locale::FormatDate(double serial) const {
    double dayPart = std::trunc(serial);
    bool hasTime = serial != dayPart;
    if (dayPart == 0 && hasTime) return FormatTime(serial);
    if (!hasTime) return FormatShortDate(serial);
    return FormatShortDate(serial) + " " + FormatTime(serial);
}

// ---- case mapping ----

namespace {

locale_t Utf8CType() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
        return l;
    }();
    return loc;
}

// Used when no UTF-8 C locale is installed: ASCII, Latin-1, Latin Extended-A.
char32_t FallbackLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    return c;
}

char32_t FallbackUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if ((c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177))
        return c & ~char32_t{1};
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

} // namespace

char32_t Locale::ToLower(char32_t c) const {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (locale_t l = Utf8CType())
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l));
    return FallbackLower(c);
}

char32_t Locale::ToUpper(char32_t c) const {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (locale_t l = Utf8CType())
        return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), l));
    return FallbackUpper(c);
}

std::string Locale::ToLower(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        AppendUtf8(out, ToLower(DecodeUtf8(text, pos)));
    return out;
}

std::string Locale::ToUpper(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        AppendUtf8(out, ToUpper(DecodeUtf8(text, pos)));
    return out;
}

} // namespace dadaridoza::platform
