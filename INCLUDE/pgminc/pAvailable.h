// The three opening lines of a system's section in the writer's report,
// shared by the satellite and the observation-type parameters: the chosen
// list's origin, the chosen entries, and under each entry "X" when the file
// has it or "-" when it has not.
#pragma once

#include <iomanip>
#include <ostream>

#include "gdata/myList.h"

template <class L>
void PrintAvailableLines(std::ostream& out, const char* listLabel, const char* defined,
                         const char* itemLabel, L& items, const char* availLabel,
                         myList<bool>& avail) {
  out << listLabel << defined << '\n';
  out << itemLabel << items << '\n';
  out << availLabel;
  for (int32_t i = 0; i < avail.Length(); ++i) out << std::setw(4) << (avail(i) ? "X" : "-");
  out << "\n\n";
}
