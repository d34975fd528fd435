// Texts of the program title box.
#include "pgminc/VarCout.h"

namespace POut {
char ProgramName[128] = "";
char ProgramDescription[128] = "";
char Author[64] = "";
char ValidationDate[64] = "";
char Release[64] = "";
}  // namespace POut
