// Usage text of the program. The wording is fixed: every blank counts. The
// text is 7-bit ASCII except one byte 0xE8 (the letter c with caron in the
// Windows-1250 code page) in the batch-file line, written as that one byte.
#include "pHelp.h"

#include <iostream>

namespace {

// Holds the usage text as a table of lines and writes it to a stream in table order. The entries
// carry no line breaks of their own; the writing loop adds one after each. The array takes its
// size from the entries, so a line can be added or removed without changing a count in this code.
// The switches described here are plain text with no link to the code that reads them, so a
// changed switch has to be changed here by hand as well.
const char* const kHelpLines[] = {
    "",
    "==========================================================================",
    "PROGRAM: Velkarn",
    "NAMEN:   Izpis opazovanj GNSS iz datoteke RINEX verzije [3|4].XX.",
    "==========================================================================",
    "",
    "UPORABA:",
    "========",
    "Program izpise opazovanja GNSS iz vhodne datoteke RINEX, ki je lahko v ob-",
    "liki 3.- ali 4.XX. Izpisana opazovanja GNSS v izhodnih datotekah so razvr-",
    "scena prvo po satelitih, nato po casu. Za vsak satelitski sistem se nasta-",
    "vi/izdela svoja datoteka. Ce se poda tudi datoteka preciznih efemerid, se",
    "poleg opazovanj izpise tudi visinski kot in azimut satelita glede na polo-",
    "zaj sprejemnika (v sistemu LG).",
    "Program deluje tako, da se ga klice iz ukazne vrstice DOS-a s podanimi",
    "parametri. V izogib klicanju programa iz DOS-a je mozno napisati datoteko",
    "s kon\xE8" "nico *.bat (angl. batch file), kamor vnesemo vse ukaze.",
    "",
    "UPORABA PROGRAMA:",
    "     Velkarn -rRINEX -eSP3 -cGLN_FC -pSAT -o[g|r|e|c|s|j|i]OPAZ",
    "             -v -h > IZHOD",
    "",
    "PARAMETRI:",
    "==========",
    "-r   Podaja datoteko RINEX ( -rZIMJ00CHE_R_20170500000_01D_30S_MO.rnx )",
    "-e   Podaja datoteko preciznih efemerid - SP3 format",
    "     ( -eESA0MGNFIN_20231000000_01D_05M_ORB.SP3 )",
    "-c   Podaja datoteko frekv. kanalog satelitov GLONASS ( -cGFC.txt )",
    "-p   Podaja seznam satelitov ( -pG01,G02,E10,E15,R24,R09,C05 )",
    "-o?  Podaja seznam opazovanj za posamezen sistem ( -o?C1C,C1W,L1L,L2L )",
    " -og   sistem GPS",
    " -or   sistem GLONASS",
    " -oe   sistem GALILEO",
    " -oc   sistem BDS",
    " -os   sistem SBAS",
    " -oj   sistem QZSS",
    " -oi   sistem IRNSS",
    "-t?  Podaja casovne nastavitve",
    " -ts   zacetni trenutek ( -ts2017-02-19,01:13:56.0 )",
    " -te   koncni trenutek ( -te2017-02-19,22:56:13.7 )",
    " -ti   interval opazovanj ( -ti60.0 )",
    " -tr   zaokrozitvena napaka epohe opazovanj ( -tr1e-2 )",
    " -fg   sistem GPS",
    " -fr   sistem GLONASS",
    " -fe   sistem GALILEO",
    " -fc   sistem BDS",
    " -fs   sistem SBAS",
    " -fj   sistem QZSS",
    " -fi   sistem IRNSS",
    "-u   Podaja enote izpisanih faznih opazovanj ( -u[METER|CYCLE] )",
    "-v   Izpisni nacin na ekrat \"Verbose mode\"",
    "-h   Izpisi navodila za uporabo programa",
    "==========================================================================",
    "",
};

}  // namespace

// Writes to whatever stream it is given and keeps no state, so repeated calls give the same bytes.
void pHelp(std::ostream& out) {
  // Each entry goes out as a C string, byte for byte, with no conversion of the one byte outside
  // ASCII; how that letter looks depends on the code page of the display.
  for (const char* line : kHelpLines) out << line << '\n';
  // One flush after the whole text, instead of one per line, so that it is handed on before the
  // caller continues or ends.
  out.flush();
}

void pHelp() { pHelp(std::cout); }
