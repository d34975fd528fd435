// Usage text of the program (in Slovenian), written to standard output when
// the program starts without arguments or with the switch -h.
#pragma once

#include <iosfwd>

// Writes the 54 lines of the usage text to standard output.
void pHelp();

// The same text on any stream (used by pHelp and by tests).
void pHelp(std::ostream& out);
