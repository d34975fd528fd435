// Verbose progress log on standard error, the process-wide run timer, and the
// program's start and end lines.
#pragma once

#include <cstdint>
#include <iomanip>
#include <iostream>

#include "functions/CppCas.h"
#include "pgminc/ProgramError.h"

namespace prgutil {
// The run timer: built during static initialisation (stopwatch stopped),
// started by StartProg, stopped by EndProg.
extern CppCas ctm;
}  // namespace prgutil

// Starts the run timer; with verbose writes an empty line and
// "Velkarn ++" followed directly by line, on standard error.
void StartProg(bool verbose, const char* line);

// Stops the run timer. With verbose writes the closing line with the run time
// on standard error; with PrintCout writes the closing section title on
// standard output. The run time is rounded to the printed tenth of a second
// first, so 59.96 s reads 1 m 0.0 s, never 60.0 s.
void EndProg(bool verbose, bool PrintCout);

// Splits a run time of elapsed seconds into hours, minutes and seconds after
// rounding it to the tenth of a second that the closing lines print.
void RunTimeHMS(double elapsed, uint16_t& h, uint16_t& m, long double& s);

// A step line on standard error: "pgm dd fun() d prt " with dlm as d.
void ProgramCerrPrint(const char* pgm, const char* fun, const char* prt, char dlm);

// An item line on standard error: "pgm :: fun() : prt " and then Item by its
// own printer, with field width nw and precision nd set on the stream (the
// precision stays set; the stream is left in fixed notation).
void ProgramCerrPrintItemHead(const char* pgm, const char* fun, const char* prt);

template <class T>
void ProgramCerrPrintItem(const char* pgm, const char* fun, const char* prt, T& Item, int nw,
                          int nd) {
  ProgramCerrPrintItemHead(pgm, fun, prt);
  ErrStream() << std::setw(nw) << std::setprecision(nd) << Item << '\n';
}

template <class T>
void ProgramCerrPrintItem(const char* pgm, const char* fun, const char* prt, const T& Item,
                          int nw, int nd) {
  ProgramCerrPrintItemHead(pgm, fun, prt);
  ErrStream() << std::setw(nw) << std::setprecision(nd) << Item << '\n';
}
