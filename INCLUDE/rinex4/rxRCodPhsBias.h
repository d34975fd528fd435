// rxRCodPhsBias: the "GLONASS COD/PHS/BIS" header record: code-phase
// alignment biases of the GLONASS signals C1C, C1P, C2C and C2P [m].
#pragma once

#include <iostream>

class rxRCodPhsBias {
 private:
  bool bIsSet;      // a record was read
  char rxLine[64];  // label "GLONASS COD/PHS/BIS"

 public:
  bool isC1C, isC1P, isC2C, isC2P;  // which bias the record holds
  double C1C, C1P, C2C, C2P;        // bias of that signal [m]

  rxRCodPhsBias();

  bool IsSet() const { return bIsSet; }
  void Set(char* line);

  friend std::ostream& operator<<(std::ostream& out, rxRCodPhsBias& r);
};

// The header-line form.
std::ostream& operator<<(std::ostream& out, rxRCodPhsBias& r);
