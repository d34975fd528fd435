// rxMarker: marker name, number, type and approximate position.
#include "rinex4/rxMarker.h"

#include <cstring>
#include <iomanip>

#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {
// Columns (1-based) of the three coordinates of "APPROX POSITION XYZ" (3F14.4).
const int kColX = 1, kColY = 15, kColZ = 29;
}  // namespace

// With all four flags false, the RINEX form prints nothing until Set has read a line. The empty
// texts keep the summary form printable before that.
rxMarker::rxMarker()
    : bIsSetName(false), bIsSetNumber(false), bIsSetType(false), bIsSetPosition(false),
      PrintType(RINEX) {
  Name[0] = Number[0] = Type[0] = '\0';
}

void rxMarker::Set(char* line) {
  rxChopEol(line);
  if (std::strstr(line, "MARKER NAME")) {
    // Each width is one less than the size of its array, leaving room for the terminator; change
    // both together.
    rxTextCols(line, 1, 60, Name);
    bIsSetName = true;
  } else if (std::strstr(line, "MARKER NUMBER")) {
    rxTextCols(line, 1, 20, Number);
    bIsSetNumber = true;
  } else if (std::strstr(line, "MARKER TYPE")) {
    rxTextCols(line, 1, 20, Type);
    bIsSetType = true;
  } else if (std::strstr(line, "APPROX POSITION XYZ")) {
    // Each coordinate is found by its column, not by where the one before ended. A line too short
    // for a coordinate gives 0 for it, and the position still counts as set.
    aprX.SetX(rxRealAt(line, kColX));
    aprX.SetY(rxRealAt(line, kColY));
    aprX.SetZ(rxRealAt(line, kColZ));
    bIsSetPosition = true;
  } else {
    ProgramError("Function:   rxMarker::Set(char*)",
                 "Input STRING not a >MARKER [NAME|NUMBER|TYPE]< or >APPROX POSITION XYZ<!",
                 false);
  }
}

std::ostream& operator<<(std::ostream& out, rxMarker& r) {
  // The summary ignores the flags, so a text that was never read shows as empty.
  if (r.PrintType == rxMarker::SUM) {
    out << "  Marker Name/Number/Type: " << r.Name << " / " << r.Number << " / " << r.Type
        << "\n";
    out << "  Marker approximate position: " << std::right << r.aprX << "\n\n";
  } else if (r.PrintType == rxMarker::RINEX) {
    if (r.bIsSetName) out << std::left << std::setw(60) << r.Name << "MARKER NAME\n";
    // The widths 20 and 40 add up to 60, which puts the label in column 61.
    if (r.bIsSetNumber)
      out << std::left << std::setw(20) << r.Number << std::setw(40) << " " << "MARKER NUMBER\n";
    if (r.bIsSetType)
      out << std::left << std::setw(20) << r.Type << std::setw(40) << " " << "MARKER TYPE\n";
    if (r.bIsSetPosition) {
      // These settings are shared and are not restored afterwards. Three coordinates of 14
      // characters fill 42 columns, and the 18 blanks after them bring the label to column 61.
      xyzns::Width = 14;
      xyzns::NDec = 4;
      xyzns::Unit = xyzns::M;
      out << std::right << r.aprX << std::setw(18) << " " << "APPROX POSITION XYZ\n";
    }
  }
  return out;
}
