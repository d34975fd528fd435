// Console report layout: rules of a repeated character, the program title box,
// section titles between rules 110 characters wide and underlined headings.
#pragma once

#include <fstream>
#include <ostream>

#include "pgminc/ProgramUtil.h"
#include "pgminc/VarCout.h"

// Width of the title box and of the section-title rules, characters.
constexpr int kReportWidth = 110;

// A rule: nblank blanks (when nblank > 0), then n copies of chr and a line
// end (when n > 0; for n <= 0 neither the rule nor the line end).
void PrintChar(char chr, int n, int nblank = 0);
void PrintCharNoEndl(char chr, int n, int nblank = 0);
void PrintChar(char chr, int n, std::fstream& out, int nblank = 0);
void PrintChar(char chr, int n, std::ostream& out, int nblank = 0);
void PrintCharNoEndl(char chr, int n, std::fstream& out, int nblank = 0);

// The title box with the POut texts and the local date of the run; leaves
// standard output in fixed notation for the rest of the run.
void ProgramTitle();

// Section title: rule of "=", the subtitle, rule of "=", an empty line; each
// line indented by nblak blanks.
void ProgramSubTitle(const char* subtitle, int nblak = 0);
// Heading underlined with "=" (or "-") as long as its text, then an empty line.
void ProgramSubSubTitle(const char* subtitle, int nblak = 0);
void ProgramSubSubTitle(std::ostream& out, const char* subtitle, int nblak = 0);
void ProgramSubSubSubTitle(const char* subtitle, int nblak = 0);
// Heading between two rules of "=" as long as its text, then an empty line.
void ProgramSubSubTitleOver(const char* subtitle, int nblak = 0);
// Table label underlined with "-", no empty line after.
void TableLabelLine(const char* subtitle);
void TableLabelLine(const char* subtitle, int nblak);
