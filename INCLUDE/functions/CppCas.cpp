// Calendar clock and stopwatch.
#include "functions/CppCas.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

CppCas::CppCas()
    : rawtime(0), startUra(0), stopUra(0), timeinfo(nullptr), casTece(false), ascii{} {
  Update();
}

// Copying timeinfo copies only the pointer, so both clocks refer to the same time library record.
CppCas::CppCas(const CppCas& src)
    : rawtime(src.rawtime),
      startUra(src.startUra),
      stopUra(src.stopUra),
      timeinfo(src.timeinfo),
      casTece(src.casTece) {
  std::memcpy(ascii, src.ascii, sizeof ascii);
}

CppCas::~CppCas() { casTece = false; }

// std::localtime returns a pointer to storage that later std::localtime or std::gmtime calls may
// overwrite, even those made through another clock. The readers therefore refresh immediately
// before using timeinfo instead of relying on an earlier reading.
void CppCas::Update() {
  std::time_t now = std::time(nullptr);
  rawtime = static_cast<int64_t>(now);
  timeinfo = std::localtime(&now);
}

void CppCas::rxUpdate() {
  std::time_t now = std::time(nullptr);
  rawtime = static_cast<int64_t>(now);
  timeinfo = std::gmtime(&now);
}

int32_t CppCas::Ticks() {
  using namespace std::chrono;
  // The steady clock keeps measured intervals unaffected when the system's calendar time is
  // adjusted.
  const auto ms =
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keep the low 32 bits; differences are taken modulo 2^32.
  return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

namespace {
// The six fields of a broken-down time, or zeroes when the time library
// could not convert the clock reading.
struct Fields {
  int year, month, day, hour, minute, second;
};
Fields Split(const std::tm* t) {
  if (!t) return {0, 0, 0, 0, 0, 0};
  // Each field is held to the digits its text gives it (the calendar clock
  // never leaves these ranges), so no text can outgrow the 25-byte buffer.
  auto digits = [](int v, unsigned m) { return static_cast<int>(static_cast<unsigned>(v) % m); };
  // The cast to unsigned before the remainder keeps a negative field from yielding a minus sign; a
  // year of 12024 would print as 2024.
  return {digits(t->tm_year + 1900, 10000u), digits(t->tm_mon + 1, 100u), digits(t->tm_mday, 100u),
          digits(t->tm_hour, 100u),          digits(t->tm_min, 100u),     digits(t->tm_sec, 100u)};
}
}  // namespace

const char* CppCas::Ascii() {
  Update();
  Fields f = Split(timeinfo);
  std::snprintf(ascii, sizeof ascii, "%4d-%02d-%02d  %02d:%02d:%02d", f.year, f.month,
                f.day, f.hour, f.minute, f.second);
  return ascii;
}

const char* CppCas::rxAscii() {
  rxUpdate();
  Fields f = Split(timeinfo);
  std::snprintf(ascii, sizeof ascii, "%4d%02d%02d %02d%02d%02d UTC", f.year, f.month,
                f.day, f.hour, f.minute, f.second);
  return ascii;
}

const char* CppCas::AsciiDate() {
  Update();
  Fields f = Split(timeinfo);
  std::snprintf(ascii, sizeof ascii, "%4d-%02d-%02d", f.year, f.month, f.day);
  return ascii;
}

// Every getter takes its own reading, so values fetched by separate calls around midnight or a
// minute change may belong to different moments. Ascii formats all its fields from one reading.
int CppCas::LetoDt() {
  Update();
  return timeinfo ? timeinfo->tm_year + 1900 : 0;
}
int CppCas::MesecDt() {
  Update();
  return timeinfo ? timeinfo->tm_mon : 0;
}
int CppCas::DanDt() {
  Update();
  return timeinfo ? timeinfo->tm_mday : 0;
}
int CppCas::Ura() {
  Update();
  return timeinfo ? timeinfo->tm_hour : 0;
}
int CppCas::Min() {
  Update();
  return timeinfo ? timeinfo->tm_min : 0;
}
int CppCas::Sec() {
  Update();
  return timeinfo ? timeinfo->tm_sec : 0;
}

void CppCas::Start() {
  casTece = true;
  startUra = Ticks();
}

double CppCas::Stop() {
  // Stop clears the running flag, so a second Stop without a new Start returns 0.0 and leaves
  // stopUra as it was.
  if (!casTece) return 0.0;
  casTece = false;
  stopUra = Ticks();
  // Unsigned subtraction survives the counter's wrap: a start at 4294967290 and a stop at 10 give
  // 16 ms, returned as 0.016. The signed result holds for intervals under 2^31 ms, about 24.8
  // days.
  const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(stopUra) -
                                            static_cast<uint32_t>(startUra));
  return diff / 1000.0;
}

void CppCas::Pocakaj(int s) {
  if (s <= 0) return;
  const int32_t start = Ticks();
  // The product is formed in 64 bits because more than 2147483 seconds would overflow 32-bit
  // milliseconds.
  const int64_t wait = 1000LL * s;
  for (;;) {
    const int32_t done = static_cast<int32_t>(static_cast<uint32_t>(Ticks()) -
                                              static_cast<uint32_t>(start));
    // A negative difference means more than 2^31 - 1 ms have passed; leaving then ends waits whose
    // length a 32-bit difference could never reach.
    if (done >= wait || done < 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
