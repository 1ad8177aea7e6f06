// The locale: numbers and dates both ways (as written and as users type them), date serials,
// and case folding of whole characters.
#include "dadaridoza/platform/locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

using namespace dadaridoza::platform;

namespace {

// Checks number and date text in both directions against fixed locales, against names in the POSIX
// style and against the process's environment. Dates are doubles that count days, with the time as
// the fraction, so most expectations are built from DateSerial plus TimeSerial. SystemHasLocale
// asks the C library for a locale and frees it again without changing the process's own; the last
// test uses it to leave out locales the system lacks.
bool SystemHasLocale(const char* name) {
    locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (l) freelocale(l);
    return l != static_cast<locale_t>(0);
}

} // namespace

TEST(Locale, NumbersBothWays) {
    Locale us = Locale::EnUS(), de = Locale::DeDE();
    EXPECT_EQ(us.ParseNumber("1,234.5"), 1234.5);
    EXPECT_EQ(de.ParseNumber("1.234,5"), 1234.5);
    EXPECT_EQ(de.ParseNumber("12.5"), 125); // a grouping separator in German
    // A separator at the end makes the whole text no number; the part before it is not used.
    EXPECT_FALSE(us.ParseNumber("12,5,").has_value());
    EXPECT_EQ(us.FormatNumber(-1234.5), "-1234.5");
    EXPECT_EQ(de.FormatNumber(-1234.5), "-1234,5");
    EXPECT_EQ(de.FormatNumber(1.5e-7), "1,5E-07");
}

TEST(Locale, DatesBothWays) {
    Locale us = Locale::EnUS(), de = Locale::DeDE();
    double d = DateSerial(2026, 3, 4) + TimeSerial(17, 5, 9);
    EXPECT_EQ(us.FormatDate(d), "3/4/2026 5:05:09 PM");
    EXPECT_EQ(de.FormatDate(d), "04.03.2026 17:05:09");
    EXPECT_EQ(us.ParseDate("3/4/2026 5:05:09 PM"), d);
    EXPECT_EQ(de.ParseDate("04.03.2026 17:05:09"), d);
    // Two-digit years are placed in a century: 26 becomes 2026, while 45 below becomes 1945.
    EXPECT_EQ(de.ParseDate("4.3.26"), DateSerial(2026, 3, 4));
    EXPECT_EQ(us.ParseDate("3/4/45"), DateSerial(1945, 3, 4));
    EXPECT_EQ(us.ParseDate("2026-03-04"), DateSerial(2026, 3, 4));
    // A time alone gets day 0, and midnight has fraction 0, so a parsed result can be 0.0. That
    // differs from no result, which has_value tells apart.
    EXPECT_EQ(us.ParseDate("12:00 AM"), 0.0);
    for (const char* bad : {"", "2/30/2026", "13/13/2026", "25:00", "1/2/3/4", "noon"})
        EXPECT_FALSE(us.ParseDate(bad).has_value()) << bad;
}

TEST(Locale, DatesAsUsersTypeThem) {
    Locale us = Locale::EnUS(), de = Locale::DeDE();
    const double jan5 = DateSerial(2020, 1, 5), jan13 = DateSerial(2020, 1, 13);
    struct Case {
        const Locale* locale;
        const char* text;
        double serial;
    };
    // Without a day the first of the month is meant, so "Jan 2020" is 1 January. Where the
    // locale's order would give a month 13, day and month change places, in German too:
    // "1.13.2020" is 13 January.
    const Case cases[] = {
        {&us, "Jan 5, 2020", jan5},
        {&us, "January 5 2020", jan5},
        {&us, "5 Jan 2020", jan5},
        {&us, "5-jan-20", jan5},
        {&us, "2020 Jan 5", jan5},
        {&us, "JAN 5, 2020 5:05 PM", jan5 + TimeSerial(17, 5, 0)},
        {&us, "10:30 Jan 5, 2020", jan5 + TimeSerial(10, 30, 0)},
        {&us, "Jan 2020", DateSerial(2020, 1, 1)},
        {&us, "2 January 2020", DateSerial(2020, 1, 2)},
        {&us, "13/1/2020", jan13}, // no month 13: the day comes first
        {&us, "1/13/2020", jan13},
        {&de, "2. Januar 2020", DateSerial(2020, 1, 2)},
        {&de, "5. M\u00E4rz 2021", DateSerial(2021, 3, 5)},
        {&de, "5. m\u00C4r. 2021", DateSerial(2021, 3, 5)},
        {&de, "5 March 2021", DateSerial(2021, 3, 5)}, // English names are read everywhere
        {&de, "1.13.2020", jan13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.locale->ParseDate(c.text), c.serial) << c.text;
    // One part too many or too few is refused, and so are a day the month does not have, a year of
    // five digits and a time in the middle of a date.
    for (const char* bad : {"Jan", "Jan Feb 2020", "Foo 5 2020", "Jan 5 2020 2021", "Jan 32 2020",
                            "Feb 30, 2020", "Jan 5 10:30 2020", "5 Jan 12020", "3/4 2026"})
        EXPECT_FALSE(us.ParseDate(bad).has_value()) << bad;
}

TEST(Locale, TimesThatRoundToMidnightMoveTheDate) {
    Locale us = Locale::EnUS();
    const double newYear = DateSerial(2025, 1, 1);
    // 1e-7 of a day is about 9 milliseconds, so the time rounds to midnight. The date has to move
    // on with it, and a time of midnight is not written at all.
    EXPECT_EQ(us.FormatDate(newYear - 1e-7), "1/1/2025");
    EXPECT_EQ(us.FormatDate(newYear + 1e-7), "1/1/2025");
    // 0.4 seconds past 11:59:59 PM rounds down, so neither the second nor the date moves.
    EXPECT_EQ(us.FormatDate(newYear - 1 + TimeSerial(23, 59, 59) + 0.4 / 86400),
              "12/31/2024 11:59:59 PM");
    EXPECT_EQ(us.FormatDate(1 - 1e-7), "12/31/1899");
    // Before the epoch the time counts forwards from the day, and so does the carry.
    EXPECT_EQ(us.FormatDate(-1.9999999), "12/30/1899");
    // The whole part -2 is 28 December and the fraction counts forwards to almost 24 hours.
    // Rounding carries that into the 29th.
    EXPECT_EQ(us.FormatDate(-2.9999999), "12/29/1899");
    // The carry is already in the parts that SplitDate returns, not only in the formatted text.
    EXPECT_EQ(SplitDate(-1.9999999).day, 30);
}

TEST(Locale, DateSerialsMatchTheCalendar) {
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    // Day 0 is 30 December 1899, so the first day of 1900 has serial 2.
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(2000, 2, 29) + 1, DateSerial(2000, 3, 1));
    // Months past 12 run on into the next year.
    EXPECT_EQ(DateSerial(2025, 13, 1), DateSerial(2026, 1, 1));
    // -1 is 29 December 1899 and the quarter day is added to it, which gives 6:00 on that day and
    // not 18:00 on the day before.
    DateParts p = SplitDate(-1.25); // before the epoch the time still counts forwards
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(SplitDate(1e300).year, 1899); // no date there, and no undefined arithmetic
}

TEST(Locale, LowerAndUpperCaseWorkOnCharacters) {
    Locale l = Locale::DeDE();
    // These letters take two bytes each in UTF-8, so folding byte by byte would leave them
    // unchanged or break them.
    EXPECT_EQ(l.ToLower("ÄÖÜ ABC Ÿ Œ"), "äöü abc ÿ œ");
    // The sharp s has no single capital in the usual mapping and stays as it is.
    EXPECT_EQ(l.ToUpper("straße ä"), "STRAßE Ä");
    EXPECT_EQ(l.ToLower(U'Ł'), U'ł');
}

TEST(Locale, FromEnvironmentNames) {
    EXPECT_EQ(Locale::FromPosixName("de_DE.UTF-8").decimalSeparator, ",");
    EXPECT_EQ(Locale::FromPosixName("de_AT").shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(Locale::FromPosixName("C").decimalSeparator, ".");
    EXPECT_EQ(Locale::FromPosixName("en_GB.UTF-8").shortDateFormat, "dd/MM/yyyy");

    const char* saved = std::getenv("LC_ALL");
    // The text is copied before setenv runs, since the pointer from getenv may no longer hold the
    // old value afterwards.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Locale::FromEnvironment().name, "de-DE");
    // A variable that was set to empty text and one that was not set are different states, so the
    // pointer decides which of the two is put back.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(Locale, TheSystemsLocaleDataWhereItHasThem) {
    // The built-in table gives the same for these, with or without the system's data.
    Locale us = Locale::FromPosixName("en_US.UTF-8");
    EXPECT_EQ(us.shortDateFormat, "M/d/yyyy");
    EXPECT_EQ(us.timeFormat, "h:mm:ss tt");
    EXPECT_EQ(Locale::FromPosixName("de_DE").FormatDate(DateSerial(2026, 3, 4)), "04.03.2026");
    EXPECT_EQ(Locale::FromPosixName("fr_FR.UTF-8").ParseDate("5 f\u00E9vr. 2020"),
              DateSerial(2020, 2, 5));

    struct Case {
        const char* posix;
        const char* name;
        const char* decimal;
        const char* grouping; // null: not checked
        const char* date;     // 4 March 2026 17:05:09
        const char* typed;    // 2 January 2020 with a month's name
    };
    const Case cases[] = {
        {"sv_SE.UTF-8", "sv-SE", ",", nullptr, "2026-03-04 17:05:09", "2 januari 2020"},
        {"ru_RU.UTF-8", "ru-RU", ",", nullptr, "04.03.2026 17:05:09",
         "2 \u044F\u043D\u0432\u0430\u0440\u044F 2020"},
        {"de_CH.UTF-8", "de-CH", ".", "\u2019", "04.03.2026 17:05:09", "2. Januar 2020"},
        {"es_MX.UTF-8", "es-MX", ".", nullptr, "04/03/2026 17:05:09", "2 enero 2020"},
        {"pl_PL", "pl-PL", ",", nullptr, "04.03.2026 17:05:09", "2 stycznia 2020"},
    };
    const double d = DateSerial(2026, 3, 4) + TimeSerial(17, 5, 9);
    for (const Case& c : cases) {
        // The first five characters are language and country, so "pl_PL" and "sv_SE.UTF-8" are
        // both looked up with a UTF-8 ending.
        std::string sys = std::string(c.posix).substr(0, 5) + ".UTF-8";
        if (!SystemHasLocale(sys.c_str())) {
            std::printf("no %s on this system: not checked\n", c.posix);
            continue;
        }
        Locale l = Locale::FromPosixName(c.posix);
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.decimalSeparator, c.decimal) << c.posix;
        if (c.grouping) {
            EXPECT_EQ(l.groupingSeparator, c.grouping) << c.posix;
        }
        EXPECT_EQ(l.FormatDate(d), c.date) << c.posix;
        // Reading the written text has to give the same double, so each locale understands its own
        // format.
        EXPECT_EQ(l.ParseDate(c.date), d) << c.posix;
        // The number is put together from the locale's own separators, which also covers rows
        // whose grouping sign is not checked. For de-CH it reads 1’234.5.
        EXPECT_EQ(l.ParseNumber("1" + l.groupingSeparator + "234" + l.decimalSeparator + "5"),
                  1234.5)
            << c.posix;
        EXPECT_EQ(l.ParseDate(c.typed), DateSerial(2020, 1, 2)) << c.posix;
    }
}
