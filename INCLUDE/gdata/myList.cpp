// Process-wide print settings of the list printer.
#include "gdata/myList.h"

namespace iomlns {
int16_t PrintType = ORIGINAL;
int ndec = 4;
int width = 10;
char title[256] = "";
}  // namespace iomlns
