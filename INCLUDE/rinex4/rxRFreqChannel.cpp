// rxRFreqChannel: the "GLONASS SLOT / FRQ #" header record.
#include "rinex4/rxRFreqChannel.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>

#include "gdata/GNSSc.h"
#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {
const char* const kPlace = "Function:   rxRFreqChannel::Set(char*,ifstream&)";
// Columns (1-based): count I3 in 1-3; entry j (0..7) in 5+7j .. 11+7j, the
// satellite in its first three characters, the channel (I2) after a blank.
const int kColCount = 1, kWidthCount = 3;
const int kColEntries = 5;
const int kSumPerLine = 11;  // entries per summary line
const int kMinChannel = GNSSc::MinRFreqChannel, kMaxChannel = GNSSc::MaxRFreqChannel;
}  // namespace

rxRFreqChannel::rxRFreqChannel()
    : bIsSet(false), nRecLine(8), RecLen(7), nSat(0), PrintType(RINEX) {
  std::strcpy(rxLine, "GLONASS SLOT / FRQ #");
}

void rxRFreqChannel::Set(char* line, std::istream& in, long* lineNo) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, kPlace);
  DecodeFreqChann(line, in, lineNo);
  bIsSet = true;
}

void rxRFreqChannel::DecodeFreqChann(char* line, std::istream& in, long* lineNo) {
  rxRequireNumber(line, kColCount, kWidthCount, false, rxLine, kPlace, lineNo ? *lineNo : 0);
  long n = rxLongCols(line, kColCount, kWidthCount);
  if (n < 0) {
    char msg[128];
    std::snprintf(msg, sizeof msg, "Number of GLONASS satellites >%ld< must not be negative!", n);
    ProgramError(kPlace, msg, false);
  }
  nSat = static_cast<int32_t>(n);
  Sat.Resize(0);
  FrChannel.Resize(0);
  Sat.Resize(nSat);
  FrChannel.Resize(nSat);
  int nLines = nSat / nRecLine + (nSat % nRecLine ? 1 : 0);
  int k = 0;
  char entry[16];
  for (int l = 0; l < nLines; ++l) {
    for (int j = 0; j < nRecLine && k < nSat; ++j, ++k) {
      // A missing entry reads as blanks, which the satellite validation refuses.
      const int col = kColEntries + RecLen * j;
      rxCols(line, col, RecLen, entry);
      rxSatCols(line, col, Sat(k), rxLine, lineNo ? *lineNo : 0, kPlace);
      // The channel: the entry's characters 4 to 7.
      rxRequireNumber(line, col + 3, RecLen - 3, true, rxLine, kPlace, lineNo ? *lineNo : 0);
      FrChannel(k) = rxRealAt(entry, 4);
      if (FrChannel(k) < kMinChannel || FrChannel(k) > kMaxChannel) {
        char where[64], msg[256];
        rxLineText(lineNo ? *lineNo : 0, where, sizeof where);
        std::snprintf(msg, sizeof msg,
                      "GLONASS frequency channel >%g< of satellite >%.3s< not in [%d,%d] in %s "
                      "record%s!",
                      FrChannel(k), entry, kMinChannel, kMaxChannel, rxLine, where);
        ProgramError(kPlace, msg, false);
      }
      // A channel is a whole number: 2.5 would give a carrier between two.
      if (FrChannel(k) != std::floor(FrChannel(k))) {
        char where[64], msg[256];
        rxLineText(lineNo ? *lineNo : 0, where, sizeof where);
        std::snprintf(msg, sizeof msg,
                      "GLONASS frequency channel >%g< of satellite >%.3s< not a whole number in "
                      "%s record%s!",
                      FrChannel(k), entry, rxLine, where);
        ProgramError(kPlace, msg, false);
      }
    }
    if (l + 1 < nLines) {
      rxNextRecordLine(in, line, lineNo, kPlace);
      // A line of another record would give its columns as satellites and
      // channels of this one.
      if (rxOtherLabel(line, rxLine))
        rxNoContinuationLine(rxLine, lineNo ? *lineNo : 0, nSat, k, "satellites", "", kPlace);
    }
  }
}

double rxRFreqChannel::GetFreqChannel(rSat& rs, bool& isOK) {
  for (int32_t k = 0; k < nSat && k < Sat.Length(); ++k)
    if (Sat(k) == rs) {
      isOK = true;
      return FrChannel(k);
    }
  isOK = false;
  return 0.0;
}

void rxRFreqChannel::PrintOut(const char* desc, char* val, std::ostream& out) {
  out << desc << (bIsSet ? val : " ---") << "\n";
}

std::ostream& operator<<(std::ostream& out, rxRFreqChannel& r) {
  if (!r.bIsSet) return out;
  if (r.PrintType == rxRFreqChannel::SUM) {
    const char* cont = "                                 :";
    out << "  # of GLONASS frequency channels: " << r.nSat << "\n" << cont;
    for (int32_t k = 0; k < r.nSat; ++k) {
      out << " " << r.Sat(k) << std::right << std::fixed << std::setprecision(0)
          << std::setw(3) << r.FrChannel(k);
      if ((k + 1) % kSumPerLine == 0 && k + 1 < r.nSat) out << "\n" << cont;
    }
    out << "\n\n";
  } else if (r.PrintType == rxRFreqChannel::RINEX) {
    out << std::right << std::setw(3) << r.nSat;
    int onLine = 0;
    for (int32_t k = 0; k < r.nSat; ++k) {
      out << " " << r.Sat(k) << std::fixed << std::setprecision(0) << std::setw(3)
          << r.FrChannel(k);
      if (++onLine == r.nRecLine) {
        out << " " << r.rxLine << "\n";
        onLine = 0;
        if (k + 1 < r.nSat) out << "   ";
      }
    }
    // The last, incomplete line (and a record of no satellites) is padded so
    // that its label too begins in column 61.
    if (onLine > 0 || r.nSat == 0)
      out << std::string(static_cast<size_t>((r.nRecLine - onLine) * r.RecLen), ' ') << " "
          << r.rxLine << "\n";
  }
  return out;
}
