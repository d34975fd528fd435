// Console report layout.
#include "pgminc/ProgramOutput.h"

#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>

#include "functions/CppCas.h"

namespace {
// The rule family on any stream: indent, n copies of chr, optional line end.
void Rule(std::ostream& out, char chr, int n, int nblank, bool endl) {
  for (int k = 0; k < nblank; ++k) out << ' ';
  // The blanks are already out at this point, so Indent can ask for n = 0 and get the indent
  // alone. Without the return, chr would still be written once, because a field width of 0 does
  // not suppress the character.
  if (n <= 0) return;
  out.fill(chr);
  // One inserted character padded to width n makes the whole rule: for n = 5 and '=' the stream
  // adds four fill characters to the one written. Fill and character are the same, so the stream's
  // left or right adjustment makes no difference.
  out << std::setw(n) << chr;
  // The width falls back to 0 after one insertion but the fill character stays on the stream. Left
  // at '*', it would pad the columns of the next TitleRow with stars.
  out.fill(' ');
  if (endl) out << '\n';
}

int Len(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }
const char* Text(const char* s) { return s ? s : ""; }

void Indent(int nblak) { Rule(std::cout, ' ', 0, nblak, false); }

// A heading line and its underline of chr as long as the text.
void Underlined(std::ostream& out, const char* subtitle, int nblak, char chr) {
  Rule(out, ' ', 0, nblak, false);
  out << Text(subtitle) << '\n';
  // A null or empty subtitle has length 0, so Rule writes only the indent and no line end;
  // whatever follows continues on that line.
  Rule(out, chr, Len(subtitle), nblak, true);
}
void Underlined(const char* subtitle, int nblak, char chr) {
  Underlined(std::cout, subtitle, nblak, chr);
}

// One row of the title box: label (30), left field (35), right field (45).
void TitleRow(const char* label, const char* left, const char* right) {
  // With the 30-character labels the columns add up to 30 + 35 + 45 = 110, the kReportWidth of the
  // rules around the box. A width is only a minimum: a longer text is not cut but pushes the rest
  // of its row to the right.
  std::cout << label << std::left << std::setw(35) << left << std::right << std::setw(45)
            << right << '\n';
}
}  // namespace

void PrintChar(char chr, int n, int nblank) { Rule(std::cout, chr, n, nblank, true); }
void PrintCharNoEndl(char chr, int n, int nblank) { Rule(std::cout, chr, n, nblank, false); }
void PrintChar(char chr, int n, std::fstream& out, int nblank) { Rule(out, chr, n, nblank, true); }
void PrintChar(char chr, int n, std::ostream& out, int nblank) { Rule(out, chr, n, nblank, true); }
void PrintCharNoEndl(char chr, int n, std::fstream& out, int nblank) {
  Rule(out, chr, n, nblank, false);
}

void ProgramTitle() {
  CppCas clock;
  char date[128];
  std::snprintf(date, sizeof date, "DATE: %s", clock.Ascii());
  std::cout << std::fixed;
  PrintChar('_', kReportWidth);
  PrintChar('*', kReportWidth);
  TitleRow("          PROGRAM:            ", POut::ProgramName, POut::ProgramDescription);
  TitleRow("          AUTHOR:             ", POut::Author, POut::ValidationDate);
  TitleRow("          RELEASE:            ", POut::Release, date);
  PrintChar('_', kReportWidth);
  PrintChar('*', kReportWidth);
  std::cout << "\n\n";
}

void ProgramSubTitle(const char* subtitle, int nblak) {
  PrintChar('=', kReportWidth, nblak);
  // The rule above has ended its own line, so the title needs its own indent to line up with it.
  Indent(nblak);
  std::cout << Text(subtitle) << '\n';
  PrintChar('=', kReportWidth, nblak);
  std::cout << '\n';
}

void ProgramSubSubTitle(const char* subtitle, int nblak) {
  ProgramSubSubTitle(std::cout, subtitle, nblak);
}
void ProgramSubSubTitle(std::ostream& out, const char* subtitle, int nblak) {
  Underlined(out, subtitle, nblak, '=');
  out << '\n';
}

void ProgramSubSubSubTitle(const char* subtitle, int nblak) {
  Underlined(subtitle, nblak, '-');
  std::cout << '\n';
}

void ProgramSubSubTitleOver(const char* subtitle, int nblak) {
  PrintChar('=', Len(subtitle), nblak);
  std::cout << Text(subtitle) << '\n';
  PrintChar('=', Len(subtitle), nblak);
  std::cout << '\n';
}

void TableLabelLine(const char* subtitle) { TableLabelLine(subtitle, 0); }
void TableLabelLine(const char* subtitle, int nblak) { Underlined(subtitle, nblak, '-'); }
