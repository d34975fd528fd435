// Construction of the run settings.
#include "Velkarn.h"

Velkarn::Velkarn() {
  oUnit.SetList("METER", "Meters");
  oUnit.SetList("CYCLE", "Cycles");
  oUnit.SetDefault("CYCLE");
  // CheckArguments restores these same two defaults when a given value is zero, negative or not
  // finite.
  Interval.SetDefault(kDefaultInterval);
  eRound.SetDefault(kDefaultRound);
  peData.SetInterpolation();
  eGRS80.Set(elipsoidns::GRS80);
}
