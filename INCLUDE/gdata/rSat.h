// rSat: one satellite identifier, the system letter and the PRN (for GLONASS
// the slot) number 1..99, read and printed in the three-character RINEX form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>

// Print setting of the identifier printer (process-wide).
namespace rSns {
enum { NEWSTYLE = 0, OLDSTYLE = 1 };
extern uint16_t StyleType;  // NEWSTYLE: letter form G05; OLDSTYLE: digit form " 05"
}  // namespace rSns

// A valid identifier has a letter G R E C S J I (either case) and a number
// 1..99. Every copy, assignment and parse validates and ends the run on an
// invalid value; only the default constructor leaves letter 0, number 0.
class rSat {
 public:
  rSat() : iSys(0), sPrn(0) {}
  rSat(const rSat& rs);
  rSat(char S, unsigned short NN);
  ~rSat() = default;  // trivial: an array of rSat needs no size cookie

  // Ends the run with an error frame on a bad letter, then on a bad number.
  void TestSat() const;

  rSat& operator=(const rSat& rs);
  // Parses the first three characters: letter (or older digit code, blank
  // for GPS), tens digit (blank counts as 0), units digit.
  rSat& operator=(const char* chs);
  // The same parse without ending the run: false, with the message the
  // validation would end the run with in why (n bytes), when chs is no
  // satellite; out is changed only on success.
  static bool Parse(const char* chs, rSat& out, char* why, size_t n);

  bool operator==(const rSat& rs) const { return iSys == rs.iSys && sPrn == rs.sPrn; }
  bool operator!=(const rSat& rs) const { return !(*this == rs); }
  // Exact three-character compare: letter, then two digits (no blank allowed).
  bool operator==(const char* rs) const;
  bool operator<(const rSat& rs) const;
  bool operator>(const rSat& rs) const;

  char GetISys() const { return iSys; }
  unsigned short GetSPrn() const { return sPrn; }

  // True when the letter is the upper-case letter of the system.
  bool isGPSSat() const { return iSys == 'G'; }
  bool isGLNSat() const { return iSys == 'R'; }
  bool isSBSSat() const { return iSys == 'S'; }
  bool isGALSat() const { return iSys == 'E'; }
  bool isBDSSat() const { return iSys == 'C'; }
  bool isQZSSat() const { return iSys == 'J'; }
  bool isIRNSat() const { return iSys == 'I'; }

 private:
  char iSys;              // system letter as read (case kept)
  unsigned short sPrn;    // PRN number, slot number for GLONASS
};

// Letter (or older digit code) and two-digit number; leaves the fill blank.
std::ostream& operator<<(std::ostream& os, const rSat& rs);
