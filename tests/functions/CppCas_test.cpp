// Clock texts and the stopwatch.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "functions/CppCas.h"

TEST(CppCas, DateTextsHaveTheirFixedForms) {
  CppCas clock;
  // Copied into a std::string at once, because later calls on this clock write over the same
  // buffer.
  std::string local = clock.Ascii();
  EXPECT_TRUE(std::regex_match(local, std::regex("\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d")))
      << local;
  // 10 characters of date, 2 spaces and 8 of time.
  EXPECT_EQ(20u, local.size());
  std::string utc = clock.rxAscii();
  EXPECT_TRUE(std::regex_match(utc, std::regex("\\d{8} \\d{6} UTC"))) << utc;
  EXPECT_EQ(19u, utc.size());
  std::string date = clock.AsciiDate();
  EXPECT_TRUE(std::regex_match(date, std::regex("\\d{4}-\\d\\d-\\d\\d"))) << date;
  const char* a = clock.Ascii();
  const char* b = clock.AsciiDate();
  // Both are const char*, so this compares the addresses and not the texts.
  EXPECT_EQ(a, b) << "every text lives in the one buffer of the clock";
}

TEST(CppCas, CalendarFields) {
  CppCas clock;
  EXPECT_GE(clock.LetoDt(), 2000);
  int month = clock.MesecDt();
  EXPECT_GE(month, 0) << "January is 0";
  EXPECT_LE(month, 11);
  EXPECT_GE(clock.DanDt(), 1);
  EXPECT_LE(clock.DanDt(), 31);
  EXPECT_LE(clock.Ura(), 23);
  EXPECT_LE(clock.Min(), 59);
  // 60 leaves room for a leap second.
  EXPECT_LE(clock.Sec(), 60);
}

TEST(CppCas, StopwatchStopsOnce) {
  CppCas clock;
  EXPECT_EQ(0.0, clock.Stop()) << "never started";
  clock.Start();
  double t = clock.Stop();
  // Zero passes too, as both calls can fall within one clock tick.
  EXPECT_GE(t, 0.0);
  EXPECT_EQ(0.0, clock.Stop()) << "a second Stop finds it stopped";
  clock.Start();
  // Copied between Start and Stop; the copy's own second Stop must give exactly 0.
  CppCas copy(clock);
  EXPECT_GE(copy.Stop(), 0.0);
  EXPECT_EQ(0.0, copy.Stop());
}
