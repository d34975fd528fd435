// rxVersionType: the "RINEX VERSION / TYPE" header record.
#include "rinex4/rxVersionType.h"

#include <cstdio>
#include <cstring>
#include <iomanip>

#include "pgminc/ProgramError.h"
#include "rinex4/rxField.h"

namespace {

// Reads format version, file type and satellite system from a header line and prints them as a
// header line or a summary. Set stores the version as an index into kVersions and the two letters
// as read; printing turns them back into text through that table, TypeTexts and SystemText.
const char* const kPlace = "Function:   rxVersionType::Set(char*)";
// Column layout (1-based).
const int kColVersion = 1, kWidthVersion = 9;  // F9.2
const int kColType = 21;                       // A1
const int kColSystem = 41;                     // A1

// Version texts in search order, indexed by V300 ... V401.
const char* const kVersions[] = {"3.00", "3.01", "3.02", "3.03",
                                 "3.04", "3.05", "4.00", "4.01"};
// Limits both the search and the printing, so it must grow with kVersions. The order of that table
// must match the V300 ... V401 enum, since the index found is stored as Version.
const int kNVersions = 8;

// Type text of a file type letter: header-line form and summary form.
void TypeTexts(char t, const char*& hdr, const char*& sum) {
  // A letter with no case below leaves both texts empty. The header texts are padded to 20
  // characters to fill columns 21-40.
  hdr = sum = "";
  switch (t) {
    case 'O': case 'o': hdr = "OBSERVATION DATA    "; sum = "Observation data"; break;
    case 'N': case 'n': hdr = "N: GNSS NAV. DATA   "; sum = "N: GNSS nav. data"; break;
    case 'M': case 'm': hdr = "METOROLOGICAL DATA  "; sum = "Metorological data"; break;
    case 'C': case 'c': hdr = "CLOCK DATA          "; sum = "Clock data"; break;
    default: break;
  }
}

// System text of a satellite system letter (20 characters; both forms).
const char* SystemText(char s) {
  switch (s) {
    case 'G': case 'g': return "G: GPS              ";
    case 'R': case 'r': return "R: GLONASS          ";
    case 'E': case 'e': return "E: GALILEO          ";
    case 'J': case 'j': return "J: QZSS             ";
    case 'C': case 'c': return "C: BDS              ";
    case 'I': case 'i': return "I: IRNSS            ";
    case 'S': case 's': return "S: SBAS             ";
    case 'M': case 'm': return "M: MIXED            ";
    // A blank system still yields 20 characters, which keeps the label at column 61.
    case ' ': return "                    ";
    default: return "";
  }
}

}  // namespace

rxVersionType::rxVersionType()
    : bIsSet(false), Version(VNone), Type(0), SatSystem(0), PrintType(RINEX) {
  std::strcpy(rxLine, "RINEX VERSION / TYPE");
}

void rxVersionType::Set(char* line) {
  rxChopEol(line);
  rxRequireLabel(line, rxLine, kPlace);
  char c[2];
  rxCols(line, kColType, 1, c);
  // The letter is copied out at once because c is reused for the system column.
  Type = c[0];
  rxCols(line, kColSystem, 1, c);
  SatSystem = c[0];
  // For type C no version is looked up: Version keeps its earlier value, VNone in a new object,
  // and the header form then prints four blanks.
  if (Type != 'C') {
    char v[kWidthVersion + 1];
    // The version is searched as text anywhere in the nine columns.
    rxCols(line, kColVersion, kWidthVersion, v);
    int found = -1;
    // Stops at the first match: "     3.04" matches index 4, which is V304.
    for (int k = 0; k < kNVersions && found < 0; ++k)
      if (std::strstr(v, kVersions[k]) != nullptr) found = k;
    if (found < 0) {
      char msg[128];
      std::snprintf(msg, sizeof msg,
                    "RINEX VERSION: %s - not 3.0[0|1|2|3|4|5] or 4.0[0|1] version!", v);
      ProgramError(kPlace, msg, false);
    }
    Version = static_cast<int16_t>(found);
  }
  bIsSet = true;
}

std::ostream& operator<<(std::ostream& out, rxVersionType& r) {
  if (!r.bIsSet) return out;
  const char *typeHdr, *typeSum;
  TypeTexts(r.Type, typeHdr, typeSum);
  // Guards the table index, as VNone is -1.
  bool known = r.Version >= 0 && r.Version < kNVersions;
  if (r.PrintType == rxVersionType::SUM) {
    out << "  Version/Type/System: " << (known ? " " : "") << (known ? kVersions[r.Version] : "")
        << " / " << typeSum << " / " << SystemText(r.SatSystem) << "\n\n";
  } else if (r.PrintType == rxVersionType::RINEX) {
    // 5 blanks, 4 version characters and 11 blanks fill columns 1-20, so the version ends in
    // column 9, as in F9.2.
    out << "     " << (known ? kVersions[r.Version] : "    ") << "           " << typeHdr
        << SystemText(r.SatSystem) << r.rxLine << "\n";
  }
  return out;
}
