// The UTF-8 byte order mark before the first line of an input file.
#include "functions/ByteOrderMark.h"

#include <cstdio>
#include <cstring>

#include "pgminc/ProgramError.h"

void RefuseByteOrderMark(const char* firstLine, const char* file, const char* kind,
                         const char* place) {
  if (std::strncmp(firstLine, "\xEF\xBB\xBF", 3) != 0) return;
  char msg[256];
  std::snprintf(msg, sizeof msg,
                "%s begins with a byte order mark (bytes EF BB BF), which %s does not have!",
                file, kind);
  ProgramError(place, msg);
}
