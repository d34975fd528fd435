// GNSSc: the constants, the band table and the GLONASS slots; the global
// instance gConst.
#include "gdata/GNSSc.h"

#include <cstdio>
#include <cstring>

#include "pgminc/ProgramError.h"

// Its constructor runs during static initialization. The order between source files is not fixed,
// so initializers of globals elsewhere must not count on its values.
GNSSc gConst;

namespace {

// One row per band identifier, in the order of GNSSc::FreqId: the frequency
// and wavelength members (none for the per-slot GLONASS G1 and G2) and the
// band's name.
struct BandRow {
  // Pointers to members rather than values: a row says which member to read, and this->* fetches
  // what the object holds at that moment.
  long double GNSSc::*fr;
  long double GNSSc::*wl;
  const char* name;
};

// The identifier is used directly as the row index, so a band added to or moved in FreqId needs
// the same change here and in nFreqId. E5, for example, is 4 and selects the fifth row, with efr5
// and ewl5.
const BandRow kBands[GNSSc::nFreqId] = {
    {&GNSSc::gfr1, &GNSSc::gwl1, "GPS L1 ([CLDS]1x)"},
    {&GNSSc::gfr2, &GNSSc::gwl2, "GPS L2 ([CLDS]2x)"},
    {&GNSSc::gfr5, &GNSSc::gwl5, "GPS L5 ([CLDS]5x)"},
    {&GNSSc::efr1, &GNSSc::ewl1, "GALILEO E1 ([CLDS]1x)"},
    {&GNSSc::efr5, &GNSSc::ewl5, "GALILEO E5a ([CLDS]5x)"},
    {&GNSSc::efr6, &GNSSc::ewl6, "GALILEO E6 ([CLDS]6x)"},
    {&GNSSc::efr7, &GNSSc::ewl7, "GALILEO E5b ([CLDS]7x)"},
    {&GNSSc::efr8, &GNSSc::ewl8, "GALILEO E5 ([CLDS]8x)"},
    {&GNSSc::cfr1, &GNSSc::cwl1, "BDS B1A+B1C ([CLDS]1x)"},
    {&GNSSc::cfr2, &GNSSc::cwl2, "BDS B1 ([CLDS]1x)"},
    {&GNSSc::cfr5, &GNSSc::cwl5, "BDS B2A ([CLDS]5x)"},
    {&GNSSc::cfr6, &GNSSc::cwl6, "BDS B3+B3A ([CLDS]6x)"},
    {&GNSSc::cfr7, &GNSSc::cwl7, "BDS B2+B2B ([CLDS]7x)"},
    {&GNSSc::cfr8, &GNSSc::cwl8, "BDS B2A+B2B ([CLDS]8x)"},
    {&GNSSc::sfr1, &GNSSc::swl1, "SBAS L1 ([CLDS]1x)"},
    {&GNSSc::sfr5, &GNSSc::swl5, "SBAS L5 ([CLDS]5x)"},
    {&GNSSc::jfr1, &GNSSc::jwl1, "QZSS L1 ([CLDS]1x)"},
    {&GNSSc::jfr2, &GNSSc::jwl2, "QZSS L2 ([CLDS]2x)"},
    {&GNSSc::jfr5, &GNSSc::jwl5, "QZSS L5 (X[CLDS]5x)"},
    {&GNSSc::jfr6, &GNSSc::jwl6, "QZSS LEX(6) ([CLDS]6x)"},
    {&GNSSc::ifr1, &GNSSc::iwl1, "IRNSS L1 ([CLDS]1x)"},
    {&GNSSc::ifr5, &GNSSc::iwl5, "IRNSS L5 ([CLDS]5x)"},
    {&GNSSc::ifr9, &GNSSc::iwl9, "IRNSS S ([CLDS]9x)"},
    {nullptr, nullptr, "GLONASS G1 ([CLDS]1x)"},
    {nullptr, nullptr, "GLONASS G2 ([CLDS]2x)"},
    {&GNSSc::rfr3, &GNSSc::rwl3, "GLONASS G3 ([CLDS]3x)"},
    {&GNSSc::rfr4, &GNSSc::rwl4, "GLONASS G4 ([CLDS]4x)"},
    {&GNSSc::rfr6, &GNSSc::rwl6, "GLONASS G6 ([CLDS]6x)"},
};

// R1 and R2 pass this test although their rows hold null member pointers. Code that reads a
// frequency or wavelength must therefore deal with those two first; SetCarrierName needs only the
// name.
bool IsBand(int T) { return T >= 0 && T < GNSSc::nFreqId; }

// "%c%02d" of the satellite; an unassigned letter shows as nothing.
void SatText(const rSat& S, const char* fmt, char* msg, size_t n) {
  char sat[8];
  // A zero letter printed with %c would put a terminator at the front and hide the number as well,
  // so that case has a format of its own.
  if (S.GetISys())
    std::snprintf(sat, sizeof sat, "%c%02d", S.GetISys(), S.GetSPrn());
  else
    std::snprintf(sat, sizeof sat, "%02d", S.GetSPrn());
  std::snprintf(msg, n, fmt, sat);
}

}  // namespace

GNSSc::GNSSc() {
  // Set before anything else, because each wavelength below is c divided by a frequency.
  c = 299792458.0L;
  // Rotation rates, GMs and relativity constants are the double values of
  // the published decimals.
  wEarthG = 7.2921151467e-5;
  wEarthE = 7.2921151467e-5;
  wEarthC = 7.292115e-5;
  wEarthR = 7.292115e-5;
  GMEarthG = 3.986005e14;
  GMEarthE = 3.986004418e14;
  GMEarthC = 3.986004418e14;
  GMEarthR = 3.986004418e14;
  // -2 sqrt(GM) / c^2 with each system's own GM: GPS 3.986005e14, Galileo
  // and BDS 3.986004418e14.
  kRelativityG = -4.442807633e-10;
  kRelativityE = -4.442807309e-10;
  kRelativityC = -4.442807309e-10;
  aEarthR = 0.0L;
  C20R = 0.0L;

  const long double f0 = 10.23e6L;  // base frequency of the CDMA systems [Hz]

  // The multiples of 10.23 MHz give 1575.42 MHz for L1, 1227.60 MHz for L2 and 1176.45 MHz for L5.
  // Each frequency has to be set before the wavelength that divides by it.
  gfr0 = f0;
  gfr1 = gfr0 * 154;
  gfr2 = gfr0 * 120;
  gfr5 = gfr0 * 115;
  gwl1 = c / gfr1;
  gwl2 = c / gfr2;
  gwl5 = c / gfr5;

  efr0 = f0;
  efr1 = efr0 * 154;    // E1
  efr5 = efr0 * 115;    // E5a
  efr6 = efr0 * 125;    // E6
  efr7 = efr0 * 118;    // E5b
  // The factor 116.5 gives 1191.795 MHz, midway between E5a and E5b; it is exact in binary, so the
  // double literal loses nothing.
  efr8 = efr0 * 116.5;  // E5 (AltBOC)
  ewl1 = c / efr1;
  ewl5 = c / efr5;
  ewl6 = c / efr6;
  ewl7 = c / efr7;
  ewl8 = c / efr8;

  cfr1 = 1575.42e6L;   // B1A, B1C
  cfr2 = 1561.098e6L;  // B1I
  cfr5 = 1176.45e6L;   // B2a
  cfr6 = 1268.52e6L;   // B3I, B3A
  cfr7 = 1207.14e6L;   // B2I, B2b
  // The centre of B2a and B2b: (1176.45 + 1207.14) / 2 = 1191.795 MHz.
  cfr8 = 1191.795e6L;  // B2a+b
  cwl1 = c / cfr1;
  cwl2 = c / cfr2;
  cwl5 = c / cfr5;
  cwl6 = c / cfr6;
  cwl7 = c / cfr7;
  cwl8 = c / cfr8;

  sfr0 = f0;
  sfr1 = sfr0 * 154;
  sfr5 = sfr0 * 115;
  swl1 = c / sfr1;
  swl5 = c / sfr5;

  jfr0 = f0;
  jfr1 = jfr0 * 154;
  jfr2 = jfr0 * 120;
  jfr5 = jfr0 * 115;
  jfr6 = jfr0 * 125;
  jwl1 = c / jfr1;
  jwl2 = c / jfr2;
  jwl5 = c / jfr5;
  jwl6 = c / jfr6;

  ifr0 = f0;
  ifr1 = ifr0 * 154;
  ifr5 = ifr0 * 115;
  // The product is 2492.028 MHz. Unlike 116.5, the factor 243.6 has no exact binary form, so the
  // result carries the rounding of a double literal.
  ifr9 = ifr0 * 243.6;  // S band
  iwl1 = c / ifr1;
  iwl5 = c / ifr5;
  iwl9 = c / ifr9;

  // Channel 0 thus lies at 1602 MHz in G1 and 1246 MHz in G2. Only the base is set here; the
  // carriers themselves wait for SetRFreqChannel.
  rfr0 = 178.0e6L;       // G1 = 9 x, G2 = 7 x (178 MHz + k x 62.5 kHz)
  rfr3 = 1202.025e6L;    // G3
  rfr4 = 1600.995e6L;    // G4 (CDMA)
  rfr6 = 1248.06e6L;     // G6 (CDMA)
  rwl3 = c / rfr3;
  rwl4 = c / rfr4;
  rwl6 = c / rfr6;

  // The six lists share one index, the satellite number. Until a channel is stored, the flag is
  // false and the channel, frequencies and wavelengths are 0.
  brfrc.Resize(nSlot, 1, false);
  rfrc.Resize(nSlot, 1, 0.0L);
  rfr1.Resize(nSlot, 1, 0.0L);
  rfr2.Resize(nSlot, 1, 0.0L);
  rwl1.Resize(nSlot, 1, 0.0L);
  rwl2.Resize(nSlot, 1, 0.0L);
}

long double GNSSc::GetWEarth(char sys) const {
  switch (sys) {
    case 'R': return wEarthR;
    case 'E': return wEarthE;
    case 'C': return wEarthC;
    default: return wEarthG;  // G, S (WGS 84), J, I and any other
  }
}

long double GNSSc::GetGMEarth(char sys) const {
  switch (sys) {
    case 'R': return GMEarthR;
    case 'E': return GMEarthE;
    case 'C': return GMEarthC;
    default: return GMEarthG;  // G, S (WGS 84), J, I and any other
  }
}

long double GNSSc::GetkRelativity(char sys) const {
  switch (sys) {
    case 'E': return kRelativityE;
    case 'C': return kRelativityC;
    // GLONASS has no case of its own here, unlike in the two functions above, and so receives the
    // GPS constant.
    default: return kRelativityG;
  }
}

void GNSSc::SetRFreqChannel(const rSat& S, long double gfcval) {
  // Only the number of S selects the slot and its system is not tested, so the caller must pass a
  // GLONASS satellite. The channel's range is not tested either.
  int i = S.GetSPrn();
  brfrc(i) = true;
  rfrc(i) = gfcval;
  // Channel 1 gives d = 62500 Hz, hence G1 = 178.0625 MHz x 9 = 1602.5625 MHz and G2 = 178.0625
  // MHz x 7 = 1246.4375 MHz. One channel step is therefore 562.5 kHz in G1 and 437.5 kHz in G2.
  long double d = gfcval * 1000000.0L / 16.0L;  // k x 62.5 kHz [Hz]
  rfr1(i) = (rfr0 + d) * 9;
  rfr2(i) = (rfr0 + d) * 7;
  // The wavelengths are stored along with the frequencies, so a repeated call for the same slot
  // replaces the whole set and the lists stay consistent.
  rwl1(i) = c / rfr1(i);
  rwl2(i) = c / rfr2(i);
}

// Since 0 is also a real channel, the value alone cannot show whether one was stored;
// IsRFreqChannSet tells the two apart.
long double GNSSc::GetRFreqChannel(const rSat& S) const { return rfrc(S.GetSPrn()); }

bool GNSSc::IsRFreqChannSet(const rSat& S) const { return brfrc(S.GetSPrn()); }

long double GNSSc::GetFrequency(int T) const {
  const char place[] = "Function:   GNSSc::GetFrequency(FI)";
  // R1 and R2 are tested ahead of IsBand, which would accept them and let their null member
  // pointers be used below. Callers that go on to divide by the result must allow for the 0 given
  // with a warning.
  if (T == R1) {
    ProgramWarning(place, "GLONASS G1 freqency satellite dependent!");
    return 0.0L;
  }
  if (T == R2) {
    ProgramWarning(place, "GLONASS G2 freqency satellite dependent!");
    return 0.0L;
  }
  if (!IsBand(T)) {
    ProgramWarning(place, "Wrong input frequency identifier!");
    return 0.0L;
  }
  return this->*kBands[T].fr;
}

long double GNSSc::GetWaveLength(int T) const {
  const char place[] = "Function:   GNSSc::GetWaveLength(WI)";
  // The same order as in GetFrequency: the two per-slot bands have no wavelength member to read.
  if (T == R1) {
    ProgramWarning(place, "GLONASS G1 wavelength satellite dependent!");
    return 0.0L;
  }
  if (T == R2) {
    ProgramWarning(place, "GLONASS G2 wavelength satellite dependent!");
    return 0.0L;
  }
  if (!IsBand(T)) {
    ProgramWarning("Function:   GNSSc::GetWaveLength", "Wrong input wavelength identifier!");
    return 0.0L;
  }
  return this->*kBands[T].wl;
}

// Serves both frequency and wavelength: the caller passes the G1 list as l1 and the G2 list as l2.
// T must be R1 or R2, as anything but R1 is answered from l2.
long double GNSSc::SlotValue(int T, const rSat& S, const char* place,
                             const myList<long double>& l1,
                             const myList<long double>& l2) const {
  char msg[96];
  // The system is checked before the number is used as an index; otherwise a satellite of another
  // system would be answered with the carrier of the GLONASS slot of equal number.
  if (!S.isGLNSat()) {
    SatText(S, "Input sattelite not GLONASS satellite: %s!", msg, sizeof msg);
    ProgramWarning(place, msg);
    return 0.0L;
  }
  int i = S.GetSPrn();
  // An unset channel only warns. The list is still read below and yields its initial 0.
  if (!brfrc(i)) {
    SatText(S, "GLONASS FREQUENCY CHANNEL not set for satellite: %s!", msg, sizeof msg);
    ProgramWarning(place, msg);
  }
  return T == R1 ? l1(i) : l2(i);
}

long double GNSSc::GetFrequency(int T, const rSat& S) const {
  // Only these two bands look at S. For the others the satellite is ignored, so G1 with a GLONASS
  // satellite still gives the GPS L1 frequency.
  if (T == R1 || T == R2)
    return SlotValue(T, S, "Function:   GNSSc::GetFrequency(FI,S)", rfr1, rfr2);
  if (!IsBand(T)) {
    ProgramWarning("Function:   GNSSc::GetFrequency(FI)", "Wrong input frequency identifier!");
    return 0.0L;
  }
  return this->*kBands[T].fr;
}

long double GNSSc::GetWaveLength(int T, const rSat& S) const {
  if (T == R1 || T == R2)
    return SlotValue(T, S, "Function:   GNSSc::GetWaveLength(FI,S)", rwl1, rwl2);
  if (!IsBand(T)) {
    ProgramWarning("Function:   GNSSc::GetWaveLength", "Wrong input wavelength identifier!");
    return 0.0L;
  }
  return this->*kBands[T].wl;
}

char* GNSSc::SetCarrierName(int T, char* cn) const {
  // On a bad identifier cn is returned untouched, so a caller that prints it regardless must have
  // put a text there beforehand.
  if (!IsBand(T)) {
    ProgramWarning("Function:   GNSSc::SetCarrierName(FI,name)", "Wrong input frequency identifier!");
    return cn;
  }
  // The copy is not bounded: cn needs 23 bytes, for the longest names of 22 characters, such as
  // "GALILEO E5a ([CLDS]5x)", and the terminator.
  std::strcpy(cn, kBands[T].name);
  return cn;
}
