// Regional settings: the separators, formats and month names of the C library's locale data or
// a built-in table of a few locales, chosen from the environment; number and date text both
// ways; character case mapping.
#include "dadaridoza/platform/locale.h"
#include "dadaridoza/platform/ascii_text.h"

#include "dadaridoza/platform/codepage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <vector>

namespace dadaridoza::platform {

// ---- known locales and the current one ----

namespace {

using Months = std::array<std::string, 12>;

void SetMonths(Locale& l, const Months& full, const Months& abbreviated) {
    l.monthNames = full;
    l.shortMonthNames = abbreviated;
}

// The built-in table stands in where the system has no locale data. `exact` tells whether its
// entry is for that very region: there its date and time formats are the platform's own and
// are kept even when the C library's data are there (its en_US writes "03/04/2026").
Locale BuiltIn(std::string_view lang, bool& exact) {
    auto starts = [&](std::string_view p) { return lang.substr(0, p.size()) == p; };
    auto region = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), lang) != names.end();
    };
    Locale l;
    exact = region({"en_US"});
    if (starts("de")) {
        l = Locale::DeDE();
        exact = region({"de_DE", "de_AT", "de_LU"});
    } else if (starts("en_GB") || starts("en_IE") || starts("en_AU") || starts("en_NZ")) {
        l.name = "en-GB";
        l.shortDateFormat = "dd/MM/yyyy";
        l.timeFormat = "HH:mm:ss";
        exact = region({"en_GB", "en_IE", "en_AU", "en_NZ"});
    } else if (starts("fr") || starts("es") || starts("it") || starts("pt") || starts("nl")) {
        l.name = std::string(lang.substr(0, 2)) + "-" +
                 std::string(lang.size() >= 5 ? lang.substr(3, 2) : lang.substr(0, 2));
        l.decimalSeparator = ",";
        l.groupingSeparator = starts("fr") ? "\u00A0" : ".";
        l.shortDateFormat = starts("nl") ? "d-M-yyyy" : "dd/MM/yyyy";
        l.timeFormat = "HH:mm:ss";
        exact = region({"fr_FR", "es_ES", "it_IT", "pt_PT", "nl_NL"});
        if (starts("fr"))
            SetMonths(l,
                      {"janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet",
                       "ao\u00FBt", "septembre", "octobre", "novembre", "d\u00E9cembre"},
                      {"janv.", "f\u00E9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00FBt",
                       "sept.", "oct.", "nov.", "d\u00E9c."});
        else if (starts("es"))
            SetMonths(l,
                      {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
                       "septiembre", "octubre", "noviembre", "diciembre"},
                      {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov",
                       "dic"});
        else if (starts("it"))
            SetMonths(l,
                      {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio",
                       "agosto", "settembre", "ottobre", "novembre", "dicembre"},
                      {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov",
                       "dic"});
        else if (starts("pt"))
            SetMonths(l,
                      {"janeiro", "fevereiro", "mar\u00E7o", "abril", "maio", "junho", "julho",
                       "agosto", "setembro", "outubro", "novembro", "dezembro"},
                      {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov",
                       "dez"});
        else
            SetMonths(l,
                      {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus",
                       "september", "oktober", "november", "december"},
                      {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov",
                       "dec"});
    }
    return l;
}

// The C library's locale with UTF-8 text for a language and region such as "sv_SE" (and a
// modifier such as "@latin"), or null when the system does not have it.
locale_t OpenSystemLocale(std::string_view lang, std::string_view modifier) {
    for (const char* codeset : {".UTF-8", ".utf8"}) {
        for (std::string_view mod : {modifier, std::string_view{}}) {
            std::string name = std::string(lang) + codeset + std::string(mod);
            if (locale_t l = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0)))
                return l;
            if (mod.empty()) break;
        }
    }
    return static_cast<locale_t>(0);
}

// "%d.%m.%Y" as "dd.MM.yyyy": the order of the parts and their padding, one of "/ . -" between
// them ("/" where the locale writes something else) and always four digits of year, so that a
// date written and read back stays the same date. Empty when a part is missing.
std::string ShortDateFormatFrom(std::string_view f) {
    std::string out;
    char separator = 0;
    int parts = 0;
    bool day = false, month = false, year = false;
    auto part = [&](const char* text, bool& seen) {
        if (seen) return;
        if (parts > 0) out += separator ? separator : '/';
        out += text;
        seen = true;
        ++parts;
    };
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            if (parts > 0 && !separator && (f[i] == '/' || f[i] == '.' || f[i] == '-'))
                separator = f[i];
            continue;
        }
        if (++i >= f.size()) break;
        bool unpadded = false;
        while (i < f.size() &&
               (f[i] == '-' || f[i] == '_' || f[i] == '0' || f[i] == 'E' || f[i] == 'O')) {
            unpadded = unpadded || f[i] == '-';
            ++i;
        }
        if (i >= f.size()) break;
        switch (f[i]) {
        case 'd':
            part(unpadded ? "d" : "dd", day);
            break;
        case 'e':
            part("d", day);
            break;
        case 'm':
        case 'b':
        case 'B':
        case 'h':
            part(unpadded ? "M" : "MM", month);
            break;
        case 'y':
        case 'Y':
        case 'C':
            part("yyyy", year);
            break;
        case 'F':
            separator = separator ? separator : '-';
            part("yyyy", year);
            part("MM", month);
            part("dd", day);
            break;
        case 'D':
            separator = separator ? separator : '/';
            part("MM", month);
            part("dd", day);
            part("yyyy", year);
            break;
        default:
            break;
        }
    }
    return day && month && year ? out : std::string{};
}

// "%H:%M:%S" as "HH:mm:ss", "%I:%M:%S %p" as "hh:mm:ss tt": the hour as the locale writes it,
// minutes and seconds, the designator after them on a 12-hour clock.
std::string TimeFormatFrom(std::string_view f, std::string_view twelveHour) {
    if (f.find("%r") != std::string_view::npos) f = twelveHour;
    std::string hour = "HH";
    bool designator =
        f.find("%p") != std::string_view::npos || f.find("%P") != std::string_view::npos;
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        if (f[i] != '%') continue;
        std::size_t k = i + 1;
        bool unpadded = f[k] == '-';
        if (unpadded && k + 1 < f.size()) ++k;
        char c = f[k];
        if (c == 'H') hour = unpadded ? "H" : "HH";
        if (c == 'k') hour = "H";
        if (c == 'I') hour = unpadded ? "h" : "hh", designator = true;
        if (c == 'l') hour = "h", designator = true;
        if (c == 'H' || c == 'k' || c == 'I' || c == 'l' || c == 'T') break;
    }
    return hour + ":mm:ss" + (designator && hour[0] == 'h' ? " tt" : "");
}

// The C library's separators, month names, designators and, unless the built-in table's entry
// is for this very region, its date and time formats.
void ApplySystemLocale(Locale& l, locale_t sys, bool keepFormats) {
    auto info = [&](nl_item item) -> std::string {
        const char* v = nl_langinfo_l(item, sys);
        return v ? v : "";
    };
    std::string decimal = info(RADIXCHAR);
    if (!decimal.empty()) l.decimalSeparator = decimal;
    std::string grouping = info(THOUSEP);
    l.groupingSeparator = grouping != l.decimalSeparator ? grouping : std::string{};
    if (!keepFormats) {
        std::string date = ShortDateFormatFrom(info(D_FMT));
        if (!date.empty()) l.shortDateFormat = date;
        l.timeFormat = TimeFormatFrom(info(T_FMT), info(T_FMT_AMPM));
    }
    std::string am = info(AM_STR), pm = info(PM_STR);
    if (!am.empty() && !pm.empty()) {
        l.amDesignator = am;
        l.pmDesignator = pm;
    }
    static const nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                        MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static const nl_item kShortMonths[12] = {ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                             ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                             ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (int m = 0; m < 12; ++m) {
        std::string full = info(kMonths[m]), abbreviated = info(kShortMonths[m]);
        if (full.empty() || abbreviated.empty()) continue;
        l.monthNames[m] = full;
        l.shortMonthNames[m] = abbreviated;
    }
}

} // namespace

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
    SetMonths(
        l,
        {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August", "September",
         "Oktober", "November", "Dezember"},
        {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"});
    return l;
}

Locale Locale::FromPosixName(std::string_view posixName) {
    const std::size_t end = posixName.find_first_of(".@");
    std::string_view lang = posixName.substr(0, end);
    const std::size_t at = posixName.find('@');
    std::string_view modifier = at == std::string_view::npos ? "" : posixName.substr(at);
    bool exact = false;
    Locale l = BuiltIn(lang, exact);
    if (lang.empty() || lang == "C" || lang == "POSIX") return l;
    if (locale_t sys = OpenSystemLocale(lang, modifier)) {
        ApplySystemLocale(l, sys, exact);
        freelocale(sys);
        l.name = std::string(lang);
        std::replace(l.name.begin(), l.name.end(), '_', '-');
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
    numeric.monthNames = time.monthNames;
    numeric.shortMonthNames = time.shortMonthNames;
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
    return kBlanks.find(c) != std::string_view::npos;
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

namespace {

// The day of a serial and its time in whole seconds. The time counts forwards from the start of
// the day, before the epoch as after it (-1.25 is 6 AM of the day before the epoch's), and a
// time that rounds up to the day's end is the next day's midnight.
void RoundToSecond(double serial, std::int64_t& days, std::int64_t& secs) {
    // Outside the years 100 to 9999 there is no calendar date; keep the arithmetic defined.
    if (!(serial > -1e7 && serial < 1e7)) serial = 0;
    double dayPart = std::trunc(serial);
    secs = static_cast<std::int64_t>(std::nearbyint(std::fabs(serial - dayPart) * 86400.0));
    days = static_cast<std::int64_t>(dayPart);
    if (secs >= 86400) {
        secs -= 86400;
        ++days;
    }
}

} // namespace

DateParts SplitDate(double serial) noexcept {
    std::int64_t days = 0, secs = 0;
    RoundToSecond(serial, days, secs);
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

namespace {

bool IsDateSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '.' || c == '/' || c == '-';
}

int TwoDigitYear(int y, int digits) {
    return digits <= 2 ? y + (y < 30 ? 2000 : 1900) : y;
}

// One of the months' names, full or short, without a short name's closing dot.
bool SameMonthName(const Locale& l, std::string_view word, std::string_view name) {
    while (!name.empty() && name.back() == '.')
        name.remove_suffix(1);
    if (name.empty()) return false;
    // Character by character, with no copies: a date column's every cell comes through here.
    std::size_t i = 0, k = 0;
    while (i < word.size() && k < name.size()) {
        if (l.ToLower(DecodeUtf8(word, i)) != l.ToLower(DecodeUtf8(name, k))) return false;
    }
    return i == word.size() && k == name.size();
}

// 1 to 12 for a month's name in the locale or in English, 0 for any other word.
int MonthFromName(const Locale& l, std::string_view word) {
    static const Locale english;
    for (const Locale* names : {&l, &english}) {
        for (int m = 0; m < 12; ++m) {
            if (SameMonthName(l, word, names->monthNames[m]) ||
                SameMonthName(l, word, names->shortMonthNames[m]))
                return m + 1;
        }
    }
    return 0;
}

// A date with a month's name: the name and one or two numbers around it, in any order, between
// blanks, commas, dots, slashes or dashes. One number is the day ("5 Jan", this year) or, with
// more than two digits, the year ("Jan 2020", its first day); of two numbers the first is the
// year when it has more than two digits ("2020 Jan 5"), else the day.
bool ParseNamedDate(const Locale& l, std::string_view s, int& y, int& m, int& d) {
    struct Number {
        int value, digits;
    };
    std::vector<Number> numbers;
    m = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (IsDateSeparator(s[i])) {
            ++i;
        } else if (IsDigit(s[i])) {
            Number n{0, 0};
            while (i < s.size() && IsDigit(s[i])) {
                if (++n.digits > 4) return false;
                n.value = n.value * 10 + (s[i++] - '0');
            }
            numbers.push_back(n);
        } else {
            std::size_t start = i;
            while (i < s.size() && !IsDateSeparator(s[i]) && !IsDigit(s[i]))
                ++i;
            int month = MonthFromName(l, s.substr(start, i - start));
            if (!month || m) return false;
            m = month;
        }
    }
    if (!m || numbers.empty() || numbers.size() > 2) return false;
    const Number& a = numbers[0];
    if (numbers.size() == 1) {
        bool isYear = a.digits > 2;
        y = isYear ? a.value : SplitDate(Now()).year;
        d = isYear ? 1 : a.value;
    } else if (a.digits > 2) {
        y = a.value;
        d = numbers[1].value;
    } else {
        d = a.value;
        y = TwoDigitYear(numbers[1].value, numbers[1].digits);
    }
    return true;
}

// A date of numbers only, "3/4/2026", in the order of the short date format.
bool ParseNumericDate(const Locale& l, std::string_view word, int& y, int& m, int& d) {
    std::vector<int> widths;
    auto parts = SplitNumbers(word, "/.-", &widths);
    if (!parts || parts->size() < 2 || parts->size() > 3) return false;
    const std::string& f = l.shortDateFormat;
    auto posD = f.find('d'), posM = f.find('M'), posY = f.find('y');
    const auto& p = *parts;
    if (p.size() == 3 && widths[0] >= 3) {
        y = p[0], m = p[1], d = p[2];
        return true;
    }
    if (p.size() == 3) {
        struct Slot {
            std::size_t pos;
            int* target;
        };
        Slot slots[3] = {{posD, &d}, {posM, &m}, {posY, &y}};
        std::sort(std::begin(slots), std::end(slots),
                  [](const Slot& a, const Slot& b) { return a.pos < b.pos; });
        for (int k = 0; k < 3; ++k)
            *slots[k].target = p[k];
        for (int k = 0; k < 3; ++k)
            if (slots[k].target == &y) y = TwoDigitYear(y, widths[k]);
    } else {
        bool dayFirst = posD < posM;
        d = dayFirst ? p[0] : p[1];
        m = dayFirst ? p[1] : p[0];
        y = SplitDate(Now()).year;
    }
    // A number that cannot be the month is the day: "13/1/2020" month-first is 13 January.
    if (m > 12 && d >= 1 && d <= 12) std::swap(m, d);
    return true;
}

} // namespace

std::optional<double> Locale::ParseDate(std::string_view text) const {
    std::string_view s = Trim(text);
    std::optional<int> hour, minute, second;
    int half = 0; // 1 AM, 2 PM
    std::size_t dateFrom = std::string_view::npos, dateTo = 0;
    int dateWords = 0;
    bool named = false; // a word of letters: a month's name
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
            // The words of the date stand together, before or after the time.
            if (dateWords > 0 && s.substr(dateTo, start - dateTo).find(':') != s.npos)
                return std::nullopt;
            if (dateFrom == std::string_view::npos) dateFrom = start;
            dateTo = i;
            ++dateWords;
            for (char c : word)
                if (!IsDigit(c) && !IsDateSeparator(c)) named = true;
        }
    }
    std::optional<double> day;
    if (dateWords > 0) {
        std::string_view date = s.substr(dateFrom, dateTo - dateFrom);
        int y = 0, m = 0, d = 0;
        bool ok = named ? ParseNamedDate(*this, date, y, m, d)
                        : dateWords == 1 && ParseNumericDate(*this, date, y, m, d);
        if (!ok || m < 1 || m > 12 || y < 100 || y > 9999 || d < 1 || d > DaysInMonth(y, m))
            return std::nullopt;
        day = DateSerial(y, m, d);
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

std::string Number(int v, std::size_t n) {
    return n >= 2 ? Pad2(v) : std::to_string(v);
}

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
    // Whether there is a time or a date to write is told after rounding to whole seconds.
    std::int64_t days = 0, secs = 0;
    RoundToSecond(serial, days, secs);
    bool hasTime = secs != 0;
    if (days == 0 && hasTime) return FormatTime(serial);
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
