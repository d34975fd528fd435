// Texts of the program title box, filled by the application just before it
// prints the title; empty at start.
#pragma once

namespace POut {
extern char ProgramName[128];         // first row, left column
extern char ProgramDescription[128];  // first row, right column
extern char Author[64];               // second row, left column
extern char ValidationDate[64];       // second row, right column
extern char Release[64];              // third row, left column
}  // namespace POut
