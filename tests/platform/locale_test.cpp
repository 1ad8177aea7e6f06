#include "dadaridoza/platform/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dadaridoza::platform;

TEST(Locale, NumbersBothWays) {
    Locale us = Locale::EnUS(), de = Locale::DeDE();
    EXPECT_EQ(us.ParseNumber("1,234.5"), 1234.5);
    EXPECT_EQ(de.ParseNumber("1.234,5"), 1234.5);
    EXPECT_EQ(de.ParseNumber("12.5"), 125); // a grouping separator in German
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
    EXPECT_EQ(de.ParseDate("4.3.26"), DateSerial(2026, 3, 4));
    EXPECT_EQ(us.ParseDate("3/4/45"), DateSerial(1945, 3, 4));
    EXPECT_EQ(us.ParseDate("2026-03-04"), DateSerial(2026, 3, 4));
    EXPECT_EQ(us.ParseDate("12:00 AM"), 0.0);
    for (const char* bad : {"", "2/30/2026", "13/1/2026", "25:00", "1/2/3/4", "noon"})
        EXPECT_FALSE(us.ParseDate(bad).has_value()) << bad;
}

TEST(Locale, DateSerialsMatchTheCalendar) {
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(2000, 2, 29) + 1, DateSerial(2000, 3, 1));
    EXPECT_EQ(DateSerial(2025, 13, 1), DateSerial(2026, 1, 1));
    DateParts p = SplitDate(-1.25); // before the epoch the time still counts forwards
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(SplitDate(1e300).year, 1899); // no date there, and no undefined arithmetic
}

TEST(Locale, LowerAndUpperCaseWorkOnCharacters) {
    Locale l = Locale::DeDE();
    EXPECT_EQ(l.ToLower("ÄÖÜ ABC Ÿ Œ"), "äöü abc ÿ œ");
    EXPECT_EQ(l.ToUpper("straße ä"), "STRAßE Ä");
    EXPECT_EQ(l.ToLower(U'Ł'), U'ł');
}

TEST(Locale, FromEnvironmentNames) {
    EXPECT_EQ(Locale::FromPosixName("de_DE.UTF-8").decimalSeparator, ",");
    EXPECT_EQ(Locale::FromPosixName("de_AT").shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(Locale::FromPosixName("C").decimalSeparator, ".");
    EXPECT_EQ(Locale::FromPosixName("en_GB.UTF-8").shortDateFormat, "dd/MM/yyyy");

    const char* saved = std::getenv("LC_ALL");
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Locale::FromEnvironment().name, "de-DE");
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
