// rSat: validation, parse of the three-character satellite field, compare
// and print.
#include "gdata/rSat.h"

#include <cstdio>
#include <ostream>

#include "pgminc/ProgramError.h"

namespace rSns {
uint16_t StyleType = NEWSTYLE;
}  // namespace rSns

namespace {

const char kPlace[] = "Function:   rSat::TestSat()";

// Letters and their older digit codes, in the order G R E C S J I.
const char kLetters[] = "GRECSJI";
const char kDigitCodes[] = " 123456";

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsSystemLetter(char ch) {
  switch (ch) {
    case 'G': case 'g': case 'R': case 'r': case 'E': case 'e': case 'C':
    case 'c': case 'S': case 's': case 'J': case 'j': case 'I': case 'i':
      return true;
    default:
      return false;
  }
}

// Ends the run when the letter is not one of the seven systems. A null letter
// (an identifier never assigned) shows as nothing between the brackets, so
// the message is not cut short.
void LetterMessage(char ch, char* msg, size_t n) {
  char shown[2] = {ch, 0};
  std::snprintf(msg, n, "Satellite system identificator >%s< UNDEFINED!", shown);
}

void NumberMessage(unsigned short num, char* msg, size_t n) {
  std::snprintf(msg, n, "Satellite number (PRN/SLOT) >%d< UNDEFINED!", num);
}

void TestLetter(char ch) {
  if (IsSystemLetter(ch)) return;
  char msg[96];
  LetterMessage(ch, msg, sizeof msg);
  ProgramError(kPlace, msg);
}

void TestNumber(unsigned short n) {
  if (n >= 1 && n <= 99) return;
  char msg[96];
  NumberMessage(n, msg, sizeof msg);
  ProgramError(kPlace, msg);
}

}  // namespace

rSat::rSat(const rSat& rs) : iSys(rs.iSys), sPrn(rs.sPrn) { TestSat(); }

rSat::rSat(char S, unsigned short NN) : iSys(S), sPrn(NN) { TestSat(); }

void rSat::TestSat() const {
  TestLetter(iSys);
  TestNumber(sPrn);
}

rSat& rSat::operator=(const rSat& rs) {
  if (this == &rs) return *this;
  iSys = rs.iSys;
  sPrn = rs.sPrn;
  TestSat();
  return *this;
}

bool rSat::Parse(const char* chs, rSat& out, char* why, size_t n) {
  // Never read past the terminator: a text shorter than three characters
  // leaves the number 0, which validation rejects.
  char c1 = 0, c2 = 0, c3 = 0;
  if (chs && chs[0]) {
    c1 = chs[0];
    if (chs[1]) {
      c2 = chs[1];
      c3 = chs[2];
    }
  }
  unsigned short num = 0;
  bool garbage = false;
  if (c2 && c3) {
    // Unsigned 16-bit arithmetic on the character codes; a blank tens digit
    // counts as 0.
    num = static_cast<unsigned short>(c3 - '0');
    if (c2 != ' ') num = static_cast<unsigned short>(num + 10 * (c2 - '0'));
    garbage = !IsDigit(c3) || (c2 != ' ' && !IsDigit(c2));
  }
  char sys = c1;
  // Older digit codes, translated after the number has been read.
  for (int k = 0; k < 7; ++k)
    if (c1 == kDigitCodes[k]) sys = kLetters[k];

  if (!IsSystemLetter(sys)) {
    LetterMessage(sys, why, n);
    return false;
  }
  if (garbage) {
    // Characters other than digits must not pass as a satellite, also when
    // their codes happen to yield a number in range (such as "0:" giving
    // 10); the message shows them as written, not the number their codes
    // yield (a blank field would show 65520, which the file does not hold).
    std::snprintf(why, n, "Satellite number (PRN/SLOT) >%c%c< UNDEFINED!", c2, c3);
    return false;
  }
  if (num < 1 || num > 99) {
    NumberMessage(num, why, n);
    return false;
  }
  out.iSys = sys;
  out.sPrn = num;
  return true;
}

rSat& rSat::operator=(const char* chs) {
  char msg[96];
  if (!Parse(chs, *this, msg, sizeof msg)) ProgramError(kPlace, msg);
  return *this;
}

bool rSat::operator==(const char* rs) const {
  if (!rs || !rs[0] || !rs[1] || !rs[2]) return false;
  return iSys == rs[0] && sPrn == 10 * (rs[1] - '0') + (rs[2] - '0');
}

bool rSat::operator<(const rSat& rs) const {
  if (iSys != rs.iSys) return iSys < rs.iSys;
  return sPrn < rs.sPrn;
}

bool rSat::operator>(const rSat& rs) const {
  if (iSys != rs.iSys) return iSys > rs.iSys;
  return sPrn > rs.sPrn;
}

std::ostream& operator<<(std::ostream& os, const rSat& rs) {
  char s = rs.GetISys();
  if (rSns::StyleType == rSns::OLDSTYLE) {
    // Digit code of an upper-case letter; a lower-case letter prints nothing.
    for (int k = 0; k < 7; ++k)
      if (s == kLetters[k]) os << kDigitCodes[k];
  } else {
    os << s;
  }
  // Two digits with a leading zero whatever the stream's adjustment.
  unsigned short n = rs.GetSPrn();
  char num[8];
  int len = std::snprintf(num, sizeof num, "%02u", static_cast<unsigned>(n));
  os.write(num, len);
  os.fill(' ');
  return os;
}
