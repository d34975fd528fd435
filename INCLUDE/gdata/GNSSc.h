// GNSSc: physical constants of the satellite systems and the carrier
// frequency [Hz] and wavelength [m] of every band; the GLONASS FDMA bands G1
// and G2 per slot once the slot's frequency channel is stored. The single
// instance is the global gConst.
#pragma once

#include "gdata/myList.h"
#include "gdata/rSat.h"

class GNSSc {
 public:
  // Band identifiers, taken by every frequency and wavelength operation.
  enum FreqId {
    G1 = 0, G2, G5,                // GPS L1, L2, L5
    E1, E5, E6, E7, E8,            // Galileo E1, E5a, E6, E5b, E5
    C1, C2, C5, C6, C7, C8,        // BDS
    S1, S5,                        // SBAS
    J1, J2, J5, J6,                // QZSS
    I1, I5, I9,                    // IRNSS/NavIC L1, L5, S
    R1, R2, R3, R4, R6             // GLONASS (R1, R2 per slot)
  };
  static const int nFreqId = 28;
  static const int nSlot = 50;     // GLONASS slot lists, indexed by number

  long double c;  // speed of light [m/s]
  // Earth rotation rate [rad/s] of the GPS, Galileo, BDS, GLONASS conventions
  long double wEarthG, wEarthE, wEarthC, wEarthR;
  // Earth's gravitational constant [m^3/s^2]
  long double GMEarthG, GMEarthE, GMEarthC, GMEarthR;
  // relativistic clock-correction constant -2 sqrt(GM) / c^2 [s/m^0.5]
  long double kRelativityG, kRelativityE, kRelativityC;
  long double aEarthR, C20R;  // GLONASS Earth radius and C20 (not used)

  // GPS: base frequency f0, band frequencies [Hz], wavelengths [m]
  long double gfr0, gfr1, gfr2, gfr5, gwl1, gwl2, gwl5;
  // Galileo
  long double efr0, efr1, efr5, efr6, efr7, efr8, ewl1, ewl5, ewl6, ewl7, ewl8;
  // BDS (fixed frequencies, no base)
  long double cfr1, cfr2, cfr5, cfr6, cfr7, cfr8, cwl1, cwl2, cwl5, cwl6, cwl7, cwl8;
  // SBAS
  long double sfr0, sfr1, sfr5, swl1, swl5;
  // QZSS
  long double jfr0, jfr1, jfr2, jfr5, jfr6, jwl1, jwl2, jwl5, jwl6;
  // IRNSS/NavIC
  long double ifr0, ifr1, ifr5, ifr9, iwl1, iwl5, iwl9;
  // GLONASS: base of the FDMA bands (178 MHz) and the fixed bands G3, G4, G6
  long double rfr0, rfr3, rfr4, rfr6, rwl3, rwl4, rwl6;
  // GLONASS per slot (50 x 1): channel set, channel k, G1/G2 frequency and
  // wavelength
  myList<bool> brfrc;
  myList<long double> rfrc;
  myList<long double> rfr1, rfr2;
  myList<long double> rwl1, rwl2;

  GNSSc();
  ~GNSSc() {}
  GNSSc(const GNSSc&) = delete;
  GNSSc& operator=(const GNSSc&) = delete;

  long double GetC() const { return c; }
  // Constant of the convention the system letter selects (G for any other).
  long double GetWEarth(char sys) const;
  long double GetGMEarth(char sys) const;
  long double GetkRelativity(char sys) const;

  // The GLONASS frequency channels in use: -7 to +13 (the +7 to +13 of
  // the early satellites included). The readers refuse a channel outside:
  // it would give a carrier far off every real one.
  static constexpr int MinRFreqChannel = -7;
  static constexpr int MaxRFreqChannel = 13;

  // Stores channel k for the slot of S and its G1 and G2 carriers. Numbers
  // 50..99 end the run with the list range error.
  void SetRFreqChannel(const rSat& S, long double gfcval);
  long double GetRFreqChannel(const rSat& S) const;  // 0 when never set
  bool IsRFreqChannSet(const rSat& S) const;

  // Band that does not depend on the satellite; R1, R2 and a bad identifier
  // give 0 with a warning.
  long double GetFrequency(int T) const;
  long double GetWaveLength(int T) const;
  // As above, with R1 and R2 answered from the slot of S.
  long double GetFrequency(int T, const rSat& S) const;
  long double GetWaveLength(int T, const rSat& S) const;

  // Writes the band's name (at most 22 characters) into cn and returns cn;
  // a bad identifier leaves cn as it was and warns.
  char* SetCarrierName(int T, char* cn) const;

 private:
  long double SlotValue(int T, const rSat& S, const char* place,
                        const myList<long double>& l1,
                        const myList<long double>& l2) const;
};

extern GNSSc gConst;
