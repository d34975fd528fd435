// sp3EData: reading and writing one epoch block of an SP3 orbit file.
//
// Epoch line: "*  " and the epoch, year in columns 4-7, month 9-10, day
// 12-13, hour 15-16, minute 18-19, second 21-31.
// Position record: "P", satellite in columns 2-4, X, Y, Z in kilometres in
// columns 5-18, 19-32, 33-46 and the clock in microseconds in 47-60; the
// value 999999.999999 marks a bad value.
#include "igsforms/sp3EData.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "functions/FixedField.h"
#include "gdata/TimeConverse.h"
#include "gdata/ymdhms.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ReadingContext.h"

namespace {

const char* const kPlace = "Function:   sp3EData::Set()";
const char* const kWhat = "ORBIT SP3 file";
const int kLineBuf = 511;  // read limit: a line holds at most 510 characters

// Epoch line columns (first column, width).
const int kEpYear = 4, kEpYearW = 4;
const int kEpMonth = 9, kEpDay = 12, kEpHour = 15, kEpMinute = 18, kEpTwoW = 2;
const int kEpSecond = 21, kEpSecondW = 11;
const size_t kEpochLineEnd = kEpSecond + kEpSecondW - 1;  // the second's last column

// Position record columns.
const int kRecSat = 2, kRecSatW = 3;
const int kRecX = 5, kRecY = 19, kRecZ = 33, kRecClk = 47, kRecFieldW = 14;
const size_t kRecordEnd = kRecClk + kRecFieldW - 1;  // the clock field's last column

const char* const kBadValue = "999999.999999";
const long double kEpochTolerance = 0.001;  // s: epoch line against its stamp

// The orbit file's unit conversions, formed in double precision as read.
const double kKmToM = 1000.0;
const double kMicroToS = 1e-6;

bool NextLine(std::istream& in, char* buf, long& nLine) {
  return ffield::NumberedLine(in, buf, kLineBuf, nLine, kPlace, kWhat);
}

// The character a message shows for the first character of a line.
void FirstCharText(const char* line, char* out, size_t n) {
  unsigned char c = static_cast<unsigned char>(line[0]);
  if (c == '\0')
    std::snprintf(out, n, "EOL");
  else if (c < 32 || c == 127)
    std::snprintf(out, n, "0x%02X", c);
  else
    std::snprintf(out, n, "%c", c);
}

// Calendar text of an epoch for messages; an epoch outside the calendar
// range of the conversions is shown as day number and second.
void EpochText(const mjd& e, char* out, size_t n) {
  // Rounded to the 8 decimals shown before the calendar is formed, so that
  // a second just short of a whole minute shows as that minute, never as
  // second 60 of the minute before.
  uint32_t day = e.GetMJDay();
  long double second = std::round(e.GetSecond() * 1e8L) / 1e8L;
  if (second >= 86400.0L) {
    second -= 86400.0L;
    ++day;
  }
  mjd c(day, second);
  if (c.GetMJDay() >= 15385 && c.GetMJDay() <= 88433) {
    ymdhms d = mjd2ymdhms(c);
    std::snprintf(out, n, "%04u-%02u-%02u %02u:%02u:%011.8Lf", d.GetYear(), d.GetMonth(),
                  d.GetDay(), d.GetHour(), d.GetMinute(), d.GetSecond());
  } else {
    std::snprintf(out, n, "MJD %u %.8Lf s", static_cast<unsigned>(c.GetMJDay()),
                  c.GetSecond());
  }
}

// Reads one coordinate or clock field: Number, Blank (line ended or
// blank field) or the bad-value mark; any other text ends the run.
enum Value { Valid, Missing };
Value ReadValue(const char* line, int col, long nLine, double& v) {
  char f[kRecFieldW + 1];
  ffield::Cut(line, col, kRecFieldW, f);
  if (std::strstr(f, kBadValue)) return Missing;
  switch (ffield::Real(f, v)) {
    case ffield::Number:
      return Valid;
    case ffield::Blank:
      return Missing;
    default:
      break;
  }
  char msg[256];
  std::snprintf(msg, sizeof msg,
                "Field >%s< of columns %d-%d in line %ld of ORBIT SP3 file is not a number!", f,
                col, col + kRecFieldW - 1, nLine);
  ProgramError(kPlace, msg);
}

}  // namespace

bool sp3EData::Set(std::istream& spI, gDataSum& gds, mjd& heph, long& nLine) {
  char line[kLineBuf + 1];
  char msg[512];
  bool got = NextLine(spI, line, nLine);
  // The end of the file, or its EOF line, where the epoch line is due: the
  // caller, which knows how many epochs the header lists, says so.
  if (!got || std::strstr(line, "EOF")) return false;
  if (line[0] != '*') {
    char c[8];
    FirstCharText(line, c, sizeof c);
    std::snprintf(msg, sizeof msg,
                  "Unexpected first character >%s< of ORBIT SP3 file - data section!", c);
    ProgramError(kPlace, msg);
  }
  // An epoch line that the file's end cuts short is a file cut short, not
  // an epoch line out of form.
  if (spI.eof() && std::strlen(line) < kEpochLineEnd)
    CutShort(line, nLine, "epoch line", kEpochLineEnd);
  CheckEpochLine(line, heph, nLine);

  eph = heph;
  int32_t n = gds.nSat;
  Sat.Resize(n);
  Pos.Resize(n);
  Sig.Resize(n);
  isOKPos.Resize(n, 1, false);
  isOKTime.Resize(n, 1, false);

  const long epochLine = nLine;
  long nRec = 0;
  for (;;) {
    // The look at the next line's first character reads the file too: a
    // read that fails there is the read error it is, not the epoch's end.
    int next = spI.peek();
    if (spI.bad()) ReadFailureError(kPlace, kWhat, nLine);
    if (next == '*') return true;
    if (next == std::char_traits<char>::eof() || !NextLine(spI, line, nLine)) break;
    if (std::strstr(line, "EOF")) return true;
    if (line[0] == 'P') {
      // The file's last line, without a line end, that stops before the
      // clock field ends: a record cut short, refused as such before its
      // fields are read (they would read as a field out of form).
      if (spI.eof() && std::strlen(line) < kRecordEnd)
        CutShort(line, nLine, "position record", kRecordEnd);
      SetRecord(line, gds, nRec, nLine);
    }
    // Velocity ("V"), correlation ("EP", "EV") and other lines are passed over.
  }
  // The file ends within the epoch, without its EOF line: an epoch that
  // lacks position records is a file cut short (a copy that stopped), whose
  // missing positions would pass for satellites without orbit.
  if (nRec >= gds.nSat) return true;
  char named[320];
  ReadingFileNamed(named, sizeof named);
  std::snprintf(msg, sizeof msg,
                "Unexpected end of ORBIT SP3 file%s - within data section (the epoch of line "
                "%ld holds %ld position records, the header lists %d satellites)!",
                named, epochLine, nRec, gds.nSat);
  ProgramError(kPlace, msg);
}

void sp3EData::CutShort(const char* line, long nLine, const char* what, size_t end) {
  char named[320];
  ReadingFileNamed(named, sizeof named);
  char msg[512];
  std::snprintf(msg, sizeof msg,
                "Unexpected end of ORBIT SP3 file%s - within data section (the %s of line %ld "
                "ends at column %zu, before column %zu)!",
                named, what, nLine, std::strlen(line), end);
  ProgramError(kPlace, msg);
}

void sp3EData::CheckEpochLine(const char* line, mjd& heph, long nLine) {
  long y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  bool ok = ffield::IntegerAt(line, kEpYear, kEpYearW, y) == ffield::Number &&
            ffield::IntegerAt(line, kEpMonth, kEpTwoW, mo) == ffield::Number &&
            ffield::IntegerAt(line, kEpDay, kEpTwoW, d) == ffield::Number &&
            ffield::IntegerAt(line, kEpHour, kEpTwoW, h) == ffield::Number &&
            ffield::IntegerAt(line, kEpMinute, kEpTwoW, mi) == ffield::Number &&
            ffield::RealAt(line, kEpSecond, kEpSecondW, s) == ffield::Number;
  ok = ok && y > 0 && y < 65536 && mo > 0 && mo < 65536 && d > 0 && d < 65536 && h >= 0 &&
       h < 65536 && mi >= 0 && mi < 65536;
  ok = ok && TestYear(static_cast<unsigned short>(y)) &&
       TestMonth(static_cast<unsigned short>(mo)) &&
       TestDay(static_cast<unsigned short>(d), static_cast<unsigned short>(mo),
               static_cast<unsigned short>(y)) &&
       TestHour(static_cast<unsigned short>(h)) && TestMinute(static_cast<unsigned short>(mi)) &&
       TestSecond(static_cast<long double>(s));
  char msg[512];
  if (!ok) {
    std::snprintf(msg, sizeof msg, "Epoch line >%.60s< (line %ld) of ORBIT SP3 file not valid!",
                  line, nLine);
    ProgramError(kPlace, msg);
  }
  ymdhms cal;
  cal.Set(static_cast<unsigned short>(y), static_cast<unsigned short>(mo),
          static_cast<unsigned short>(d), static_cast<unsigned short>(h),
          static_cast<unsigned short>(mi), static_cast<long double>(s));
  mjd onLine = ymdhms2mjd(cal);
  long double diff = onLine - heph;
  if (std::fabs(diff) > kEpochTolerance) {
    char a[64], b[64];
    EpochText(onLine, a, sizeof a);
    EpochText(heph, b, sizeof b);
    std::snprintf(msg, sizeof msg,
                  "Epoch >%s< of line %ld of ORBIT SP3 file differs from the epoch >%s< given "
                  "by the header's start and interval!",
                  a, nLine, b);
    ProgramError(kPlace, msg);
  }
}

void sp3EData::SetRecord(const char* line, gDataSum& gds, long& nRec, long nLine) {
  char msg[512];
  if (nRec == gds.nSat) {
    std::snprintf(msg, sizeof msg,
                  "Number of satellites in ORBIT SP3 data section greater than in the beginning "
                  "of the file (line %ld)!",
                  nLine);
    ProgramError(kPlace, msg);
  }
  char satText[kRecSatW + 1];
  if (ffield::Cut(line, kRecSat, kRecSatW, satText) < kRecSatW) {
    std::snprintf(msg, sizeof msg,
                  "Position record >%s< (line %ld) of ORBIT SP3 file ends before its satellite!",
                  line, nLine);
    ProgramError(kPlace, msg);
  }
  rSat rs;
  rs = satText;
  int32_t k = gds.lSat.IndexFirst(rs);
  if (k < 0 || k >= Sat.Length()) {
    std::snprintf(msg, sizeof msg,
                  "Satellite >%s< in ORBIT SP3 data section not listed in the beginning of the "
                  "file!",
                  satText);
    ProgramError(kPlace, msg);
  }
  Sat(k) = rs;

  double x = 0, y = 0, z = 0, c = 0;
  Value vx = ReadValue(line, kRecX, nLine, x);
  Value vy = ReadValue(line, kRecY, nLine, y);
  Value vz = ReadValue(line, kRecZ, nLine, z);
  // A position of exactly 0, 0, 0 is the format's other mark of a missing
  // position: taken as valid it would put the satellite at the Earth's centre.
  bool posValid = vx == Valid && vy == Valid && vz == Valid && !(x == 0 && y == 0 && z == 0);
  if (posValid) {
    Pos(k).Set(x * kKmToM, y * kKmToM, z * kKmToM);
  } else {
    Pos(k).Set(0, 0, 0);
  }
  isOKPos(k) = posValid;
  bool clkValid = ReadValue(line, kRecClk, nLine, c) == Valid;
  Pos(k).SetT(clkValid ? static_cast<long double>(c * kMicroToS) : 0.0L);
  isOKTime(k) = clkValid;
  ++nRec;
}

// Ends the writing when a value of a record would not fit its F14.6 field:
// it would push the later fields out of their columns.
void sp3EData::RequireFit(long double v, const rSat& rs, const char* what) const {
  char text[64];
  if (ffield::Fits(v, kRecFieldW, 6, text, sizeof text)) return;
  char when[64], msg[320];
  EpochText(eph, when, sizeof when);
  std::snprintf(msg, sizeof msg,
                "Epoch %s: %s of satellite %c%02u >%.40s< does not fit its %d columns of the "
                "ORBIT SP3 file!",
                when, what, rs.GetISys(), static_cast<unsigned>(rs.GetSPrn()), text, kRecFieldW);
  ProgramError("Function:   sp3EData::Print(ostream&)", msg);
}

void sp3EData::Print(std::ostream& os, const myList<rSat>& lSat) {
  ymdhmsns::PrintType = ymdhmsns::SP3;
  ymdhms cal = mjd2ymdhms(eph);
  // Right-aligned in blanks, whatever an earlier writer left on the stream.
  os << std::right << std::setfill(' ');
  os << "*  " << cal << "\n";
  os << std::fixed << std::setprecision(6);
  static const char* const kWhat[4] = {"X coordinate [km]", "Y coordinate [km]",
                                       "Z coordinate [km]", "clock [microseconds]"};
  for (int32_t k = 0; k < Sat.Length(); ++k) {
    bool recorded = Sat(k).GetISys() != 0;
    const rSat& rs = recorded ? Sat(k) : lSat(k);
    os << "P" << rs;
    if (recorded && isOKPos(k)) {
      const long double km[3] = {Pos(k).GetX() / 1000.0L, Pos(k).GetY() / 1000.0L,
                                 Pos(k).GetZ() / 1000.0L};
      for (int i = 0; i < 3; ++i) RequireFit(km[i], rs, kWhat[i]);
      os << std::setw(14) << km[0] << std::setw(14) << km[1] << std::setw(14) << km[2];
    } else {
      os << " 999999.999999 999999.999999 999999.999999";
    }
    if (recorded && isOKTime(k)) {
      const long double us = Pos(k).GetT() * 1e6L;
      RequireFit(us, rs, kWhat[3]);
      os << std::setw(14) << us;
    } else {
      os << " 999999.999999";
    }
    os << "\n";
  }
}
