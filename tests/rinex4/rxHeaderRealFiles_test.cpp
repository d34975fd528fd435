// Every header record class on the headers of the shared real observation
// files, read as the observation file's header pass hands them their lines;
// the expected values were read off the files by eye. Each file is read as
// published and again with CR LF line ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gdata/TimeConverse.h"
#include "gdata/ymdhms.h"
#include "rinex4/rxAntenna.h"
#include "rinex4/rxMarker.h"
#include "rinex4/rxObsAgency.h"
#include "rinex4/rxObsType.h"
#include "rinex4/rxPgmRunDate.h"
#include "rinex4/rxRCodPhsBias.h"
#include "rinex4/rxRFreqChannel.h"
#include "rinex4/rxRecClkOffset.h"
#include "rinex4/rxReceiver.h"
#include "rinex4/rxSigStrength.h"
#include "rinex4/rxSysPhaseShift.h"
#include "rinex4/rxTimeInfo.h"
#include "rinex4/rxVersionType.h"
#include "testutil.h"

namespace {

// The position of a letter here is the index into Header::types and Facts::types, so all three
// must keep the same order: 'E' is index 2, and the third type string of a row in kFiles is the
// one for E.
const char kSystems[] = "GRECSJI";

// The header records of one file.
struct Header {
  rxVersionType vers;
  rxPgmRunDate pgm;
  rxObsAgency agency;
  rxSigStrength sig;
  rxMarker marker;
  rxReceiver rec;
  rxAntenna ant;
  rxTimeInfo time;
  rxRecClkOffset clk;
  rxRCodPhsBias bias;
  rxRFreqChannel slots;
  rxObsType types[7];
  // Holds one copy per non-empty phase shift line, in file order.
  std::vector<rxSysPhaseShift> shifts;
  bool ended = false;  // END OF HEADER was met

  // Reads the header as the observation file's header pass does: the line
  // (as the stream gives it, a CR included) goes to every record whose label
  // its label part holds.
  void Read(const std::string& path) {
    // Done before any line is read, because a system without a record in the header never reaches
    // Set below and is still checked afterwards.
    for (int s = 0; s < 7; ++s) types[s].SetSystem(kSystems[s]);
    std::ifstream in(path);
    char line[2048];
    in.getline(line, 2047);
    // The first line goes to the version record by its position, without a look at its label.
    vers.Set(line);
    rxSysPhaseShift work;
    // At most 2046 characters and the terminator are stored. A longer line sets the stream's fail
    // state, which ends the loop with ended still false, and Check then reports it.
    while (in.getline(line, 2047)) {
      // A line of 60 characters or fewer has no label part. Without this test, lab would point at
      // or past the terminator, where characters of an earlier, longer line may remain and match a
      // label.
      if (std::strlen(line) <= 60) continue;
      const char* lab = line + 60;
      if (std::strstr(lab, "END OF HEADER")) {
        ended = true;
        break;
      }
      if (std::strstr(lab, "PGM / RUN BY / DATE")) pgm.Set(line);
      if (std::strstr(lab, "OBSERVER / AGENCY")) agency.Set(line);
      if (std::strstr(lab, "SIGNAL STRENGTH UNIT")) sig.Set(line);
      // Four kinds of line fill the one marker record, so its values build up over several calls
      // of Set.
      if (std::strstr(lab, "MARKER NAME") || std::strstr(lab, "MARKER NUMBER") ||
          std::strstr(lab, "MARKER TYPE") || std::strstr(lab, "APPROX POSITION XYZ"))
        marker.Set(line);
      if (std::strstr(lab, "REC # / TYPE / VERS")) rec.Set(line);
      if (std::strstr(lab, "ANT # / TYPE") || std::strstr(lab, "ANTENNA: DELTA H/E/N"))
        ant.Set(line);
      if (std::strstr(lab, "TIME OF FIRST OBS") || std::strstr(lab, "TIME OF LAST OBS") ||
          std::strstr(lab, "INTERVAL") || std::strstr(lab, "LEAP SECONDS"))
        time.Set(line);
      if (std::strstr(lab, "RCV CLOCK OFFS APPL")) clk.Set(line);
      if (std::strstr(lab, "GLONASS COD/PHS/BIS")) bias.Set(line);
      if (std::strstr(lab, "SYS / # / OBS TYPES")) {
        // The test for an empty line matters because strchr also finds the terminator: a NUL would
        // give index 7, one past the end of types. A line starting with a blank gives null and is
        // skipped here.
        const char* p = line[0] ? std::strchr(kSystems, line[0]) : nullptr;
        // Set gets the stream as well as the line. A record line has room for 13 types, so the 18
        // GPS types of the first file need a second line, and this loop would not pass on a line
        // that starts with a blank.
        if (p) types[p - kSystems].Set(line, in);
      }
      if (std::strstr(lab, "GLONASS SLOT / FRQ #")) slots.Set(line, in);
      // Lines without a shift are left out here, so nShifts counts only real entries and is 0 for
      // a file whose lines are all empty.
      if (std::strstr(lab, "SYS / PHASE SHIFT") && !rxSysPhaseShift::IsEmptyLine(line)) {
        work.Set(line, in);
        // The lookup comes before push_back, so the stored copy carries the result. Check later
        // requires it to be non-negative.
        work.ObsType = types[0].GetObsType(work.sysIdent, work.rObs);
        shifts.push_back(work);
      }
    }
  }
};

// What one file's header must yield. The rows of kFiles are filled by position, so a new or moved
// field means changing every row.
struct Facts {
  const char* file;
  int version;
  char system;
  const char* pgm;
  const char* observer;
  const char* agency;
  const char* markerName;
  const char* markerNumber;
  const char* markerType;
  const char* recType;
  const char* recNumber;
  const char* recVersion;
  const char* antType;
  const char* antNumber;
  // The first three are the marker's approximate position; ecc is compared with the up component
  // of the antenna eccentricity alone.
  double x, y, z, ecc;
  double interval;  // < 0: no INTERVAL record
  // Whole microseconds keep the second exact in an integer: 16442760 stands for 16.44276 s.
  int first[6];     // year month day hour minute, second in microseconds
  const char* firstSys;
  bool hasLast;
  double leap;      // < 0: no LEAP SECONDS record
  // Compared character by character with the printed record, so the blanks before the count
  // matter: it is right-aligned in three places, as in "  8 > C1C".
  const char* types[7];  // RAW form per system G R E C S J I ("" unset)
  int nSlots;       // < 0: no GLONASS SLOT / FRQ # record
  // Ignored when nSlots is negative; otherwise R10 must be in the record.
  int r10;          // channel of R10 when the record has it
  int nShifts;
  bool bias;        // GLONASS COD/PHS/BIS with all four biases
  // Compared only when bias is true.
  double biasC1C;
};

// The part of a file name before its first dot names both the test and the scratch copy, so it
// must differ from row to row.
const Facts kFiles[] = {
    {"ESBC00DNK_R_20201770000_01D_30S_MO.rnx.gz", rxVersionType::V305, 'M', "sbf2rin-13.4.5",
     "SDFE", "SDFE", "ESBC00DNK", "10118M001", "GEODETIC", "SEPT POLARX5", "3047937", "5.2.0",
     "ASH701945E_M    SCIS", "CR5200327016", 3582105.2910, 532589.7313, 5232754.8054, 0.2160,
     30.0, {2020, 6, 25, 0, 0, 0}, "GPS", true, -1,
     {" 18 > C1C C1W C2L C2W C5Q D1C D2L D2W D5Q L1C L2L L2W L5Q S1C S1W S2L S2W S5Q",
      " 20 > C1C C1P C2C C2P C3Q D1C D1P D2C D2P D3Q L1C L1P L2C L2P L3Q S1C S1P S2C S2P S3Q",
      " 20 > C1C C5Q C6C C7Q C8Q D1C D5Q D6C D7Q D8Q L1C L5Q L6C L7Q L8Q S1C S5Q S6C S7Q S8Q",
      " 12 > C2I C6I C7I D2I D6I D7I L2I L6I L7I S2I S6I S7I",
      "  8 > C1C C5I D1C D5I L1C L5I S1C S5I",
      " 12 > C1C C2L C5Q D1C D2L D5Q L1C L2L L5Q S1C S2L S5Q", ""},
     23, -7, 22, false, 0},
    {"KMS300DNK_R_20221591000_01H_30S_MO.rnx", rxVersionType::V400, 'M', "gfzrnx-2.00-8219",
     "Unknown", "Unknown", "KMS3", "Unknown", "", "SEPT POLARX5", "3079701", "5.4.0-patch1",
     "ASH701945E_M    NONE", "6200520017", 3516213.4380, 781859.8595, 5246037.9660, 0.0, 30.0,
     {2022, 6, 8, 10, 0, 0}, "GPS", true, 18,
     {" 11 > C1C C1L C1W C2L C2W C5Q L1C L1L L2L L2W L5Q",
      " 10 > C1C C1P C2C C2P C3Q L1C L1P L2C L2P L3Q",
      " 10 > C1C C5Q C6C C7Q C8Q L1C L5Q L6C L7Q L8Q",
      " 12 > C1P C2I C5P C6I C7D C7I L1P L2I L5P L6I L7D L7I", "  4 > C1C C5I L1C L5I",
      "  8 > C1C C1L C2L C5Q L1C L1L L2L L5Q", ""},
     10, -7, 0, false, 0},
    {"ACOR00ESP_R_20213550000_01D_30S_MO.rnx", rxVersionType::V304, 'M', "Mdb2Rinex 4.97.35L",
     "IGNE", "", "ACOR", "13434M001", "", "LEICA GR50", "1833574", "4.50/7.710",
     "LEIAT504        LEIS", "103033", 4594489.8680, -678367.9920, 4357065.8700, 3.0460, 30.0,
     {2021, 12, 21, 0, 0, 0}, "GPS", true, 18,
     {" 12 > C1C L1C S1C C2S L2S S2S C2W L2W S2W C5Q L5Q S5Q",
      " 12 > C1C L1C S1C C2P L2P S2P C2C L2C S2C C3Q L3Q S3Q",
      " 15 > C1C L1C S1C C5Q L5Q S5Q C6C L6C S6C C7Q L7Q S7Q C8Q L8Q S8Q",
      "  9 > C2I L2I S2I C6I L6I S6I C7I L7I S7I", "", "", ""},
     22, -7, 0, true, -71.940},
    {"GEOP092I.24o.gz", rxVersionType::V303, 'M', "Geo++ RINEX Logger", "Geo++", "Geo++", "Geo++",
     "", "GEODETIC", "Xiaomi", "unknown", "M2007J17G", "M2007J17G", "unknown", 4199885.7119,
     164693.9085, 4781345.1225, 0.0, -1, {2024, 4, 1, 8, 31, 16442760}, "GPS", false, -1,
     {"  8 > C1C L1C D1C S1C C5Q L5Q D5Q S5Q", "  4 > C1C L1C D1C S1C",
      " 12 > C1B L1B D1B S1B C1C L1C D1C S1C C5Q L5Q D5Q S5Q", "  4 > C2I L2I D2I S2I", "",
      "  8 > C1C L1C D1C S1C C5Q L5Q D5Q S5Q", ""},
     24, -5, 9, true, 0.0},
    {"flrs0010.12o", rxVersionType::V302, 'M', "Spider V7.1.1.7438", "Divisao de Geodesia",
     "DIRECAO-GERAL DO TERRITORIO", "FLRS", "31907M001", "", "LEICA GRX1200GGPRO", "355317",
     "9.20/3.823", "LEIAT504GG      NONE", "200445", 4221530.0272, -2549242.3485, 4031397.8561,
     0.0, 30.0, {2021, 1, 1, 0, 0, 0}, "GPS", true, 18,
     {"  8 > C1C L1C D1C S1C C2W L2W D2W S2W", "  8 > C1C L1C D1C S1C C2P L2P D2P S2P", "", "",
      "", "", ""},
     23, -7, 4, true, -71.940},
    {"pdel0010.21o", rxVersionType::V302, 'M', "Spider V7.1.1.7438", "Divisao de Geodesia",
     "DIRECAO-GERAL DO TERRITORIO", "PDEL", "31906M004", "", "LEICA GRX1200GGPRO", "355328",
     "9.20/3.823", "LEIAT504GG      NONE", "987", 4551596.0624, -2186893.3724, 3883410.6118, 0.0,
     30.0, {2021, 1, 1, 0, 0, 0}, "GPS", true, 18,
     {"  8 > C1C L1C D1C S1C C2W L2W D2W S2W", "  8 > C1C L1C D1C S1C C2P L2P D2P S2P", "", "",
      "", "", ""},
     23, -7, 4, true, -71.940},
    {"DUTH0630.22O", rxVersionType::V302, 'M', "Spider V7.1.1.7438", "Dr. Christos Pikrida",
     "Department of Geodesy and Surveying", "DUTH", "12621M001", "", "LEICA GRX1200GGPRO",
     "356166", "9.20/3.823", "LEIAT504GG      LEIS", "200860", 4362689.8809, 2026647.9686,
     4174234.2239, 0.1830, 30.0, {2022, 3, 4, 0, 0, 0}, "GPS", true, 18,
     {"  8 > C1C L1C D1C S1C C2W L2W D2W S2W", "  8 > C1C L1C D1C S1C C2P L2P D2P S2P", "", "",
      "", "", ""},
     22, -7, 4, true, -71.940},
    {"VLNS0630.22O", rxVersionType::V302, 'M', "TPP 3.5.8", "VGTU GI", "VGTU GI", "VLNS",
     "10801M001", "", "LEICA GRX1200+GNSS", "496804", "V 9.20", "LEIAR25.R4      NONE", "725555",
     3343600.9781, 1580417.5602, 5179337.1310, 0.0730, 30.0, {2022, 3, 4, 0, 0, 0}, "GPS", false,
     18,
     {" 18 > C1C L1C S1C C2P C2W C2S C2L C2X L2P L2W L2S L2L L2X S2P S2W S2S S2L S2X",
      "  9 > C1C L1C S1C C2C C2P L2C L2P S2C S2P", "", "", "", "", ""},
     -1, 0, 0, false, 0},
    {"NOA10630.22O", rxVersionType::V302, 'G', "Spider V7.2.2.7822", "NOA GNSS Team",
     "National Observatory of Athens", "NOA1", "12620M001", "", "LEICA GRX1200PRO", "462590",
     "9.20/2.127", "LEIAT504        LEIS", "103326", 4599643.3185, 2034827.9762, 3909890.7491,
     1.8910, 30.0, {2022, 3, 4, 0, 0, 0}, "GPS", true, 18,
     {"  8 > C1C L1C D1C S1C C2W L2W D2W S2W", "", "", "", "", "", ""}, -1, 0, 4, false, 0},
    {"gps.23O.gz", rxVersionType::V302, 'G', "GNSS-SDR", "jmfriedt", "CTTC",
     "DEFAULT MARKER NAME", "", "", "Software Receiver", "GNSS-SDR", "0.0.18", "Antenna type",
     "Antenna number", 0, 0, 0, 0.0, -1, {2023, 12, 18, 17, 28, 48120000}, "GPS", false, 18,
     {"  4 > C1C L1C D1C S1C", "", "", "", "", "", ""}, -1, 0, 0, false, 0},
};

// GoogleTest finds this through the namespace of Facts and prints the file name for a parameter
// instead of its raw bytes.
void PrintTo(const Facts& f, std::ostream* os) { *os << f.file; }

class RealHeader : public ::testing::TestWithParam<Facts> {};

// The file as published, and a copy of its header with CR LF line ends.
std::vector<std::string> Versions(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  std::string text, l;
  // getline removes the LF, and the CR LF pair is put back on each line of the copy.
  while (std::getline(in, l)) {
    text += l + "\r\n";
    // The line is appended before this test, so the copy still contains END OF HEADER, where
    // Header::Read stops. Observations are not needed.
    if (l.find("END OF HEADER") != std::string::npos) break;
  }
  std::string crlf = tu::Scratch("crlf_" + name);
  tu::WriteFile(crlf, text);
  return {path, crlf};
}

// Compares a header already read with its row. It uses EXPECT throughout, so one run lists every
// difference. The header is not const because the printing form of its type records is changed
// below.
void Check(const Facts& f, Header& h) {
  EXPECT_TRUE(h.ended);
  EXPECT_EQ(f.version, h.vers.Version);
  EXPECT_EQ('O', h.vers.Type);
  EXPECT_EQ(f.system, h.vers.SatSystem);
  EXPECT_STREQ(f.pgm, h.pgm.Pgm);
  EXPECT_STREQ(f.observer, h.agency.Observer);
  EXPECT_STREQ(f.agency, h.agency.Agency);
  EXPECT_STREQ(f.markerName, h.marker.Name);
  EXPECT_STREQ(f.markerNumber, h.marker.Number);
  EXPECT_STREQ(f.markerType, h.marker.Type);
  EXPECT_STREQ(f.recType, h.rec.Type);
  EXPECT_STREQ(f.recNumber, h.rec.Number);
  EXPECT_STREQ(f.recVersion, h.rec.Version);
  EXPECT_STREQ(f.antType, h.ant.Type);
  EXPECT_STREQ(f.antNumber, h.ant.Number);
  EXPECT_TRUE(h.marker.bIsSetPosition);
  EXPECT_NEAR(f.x, static_cast<double>(h.marker.aprX.GetX()), 1e-9);
  EXPECT_NEAR(f.y, static_cast<double>(h.marker.aprX.GetY()), 1e-9);
  EXPECT_NEAR(f.z, static_cast<double>(h.marker.aprX.GetZ()), 1e-9);
  EXPECT_NEAR(f.ecc, static_cast<double>(h.ant.eccP.GetU()), 1e-12);
  // The sign of the expected interval says whether the record must exist; the value is compared
  // only when it must. The leap second works the same way.
  EXPECT_EQ(f.interval >= 0, h.time.GetIsSetInterval());
  if (f.interval >= 0) {
    EXPECT_EQ(f.interval, h.time.Interval);
  }
  ymdhms e;
  // The long double divisor avoids integer division, which would drop the fraction: 48120000
  // becomes 48.12.
  e.Set(f.first[0], f.first[1], f.first[2], f.first[3], f.first[4], f.first[5] / 1e6L);
  mjd m = ymdhms2mjd(e);
  EXPECT_TRUE(h.time.bIsSetFirst);
  // Day and second are compared apart, so the tolerance applies to the second alone and a wrong
  // day cannot hide in it.
  EXPECT_EQ(m.GetMJDay(), h.time.eFirst.GetMJDay());
  EXPECT_NEAR(static_cast<double>(m.GetSecond()), static_cast<double>(h.time.eFirst.GetSecond()),
              1e-6);
  EXPECT_STREQ(f.firstSys, h.time.SysFirst);
  EXPECT_EQ(f.hasLast, h.time.bIsSetLast);
  EXPECT_EQ(f.leap >= 0, h.time.bIsLeapSecond);
  if (f.leap >= 0) {
    EXPECT_EQ(f.leap, h.time.LeapSecond);
  }
  for (int s = 0; s < 7; ++s) {
    rxObsType& ot = h.types[s];
    // An empty string in the row means the system must be unset, and it must then print as nothing
    // too.
    EXPECT_EQ(f.types[s][0] != '\0', ot.IsSet()) << kSystems[s];
    ot.PrintType = rxObsType::RAW;
    std::ostringstream os;
    os << ot;
    EXPECT_EQ(f.types[s], os.str()) << kSystems[s];
    // Checks the stored codes one by one, beyond the printed text, against the codes their system
    // allows.
    for (int i = 0; i < ot.nType; ++i)
      EXPECT_TRUE(rxObsType::IsSystemCode(kSystems[s], ot.Type(i)))
          << kSystems[s] << " type " << i << " is a code of its system";
  }
  EXPECT_EQ(f.nSlots >= 0, h.slots.IsSet());
  if (f.nSlots >= 0) {
    EXPECT_EQ(f.nSlots, h.slots.nSat);
    rSat r10;
    r10 = "R10";
    // Starts as false, so the check below passes only if the lookup itself reports success.
    bool ok = false;
    EXPECT_EQ(f.r10, h.slots.GetFreqChannel(r10, ok));
    EXPECT_TRUE(ok);
  }
  // The cast keeps the comparison with size() between unsigned types.
  EXPECT_EQ(static_cast<size_t>(f.nShifts), h.shifts.size());
  for (const rxSysPhaseShift& p : h.shifts) {
    EXPECT_GE(p.ObsType, 0) << p.rObs;
    // None of these files limits a shift to certain satellites, so the satellite count stays zero.
    EXPECT_EQ(0, p.nSat);
  }
  // A row with false only asks that at least one of the four is missing, not that all are.
  EXPECT_EQ(f.bias, h.bias.isC1C && h.bias.isC1P && h.bias.isC2C && h.bias.isC2P);
  if (f.bias) {
    // A bias of 0.0 is a real value, as in the GEOP092I row; the flags tell it from an absent one.
    EXPECT_DOUBLE_EQ(f.biasC1C, h.bias.C1C);
  }
}

}  // namespace

TEST_P(RealHeader, RecordsHoldTheValuesOfTheFile) {
  const Facts& f = GetParam();
  TU_SHARED_OR_SKIP(path, f.file);
  std::string base = f.file;
  // Both versions must give the same facts, so a CR left in a text field shows up as a difference
  // in the second pass.
  for (const std::string& p : Versions(path, base.substr(0, base.find('.')))) {
    SCOPED_TRACE(p);
    // Reading and checking both happen in the child, and its failures do not count in the parent
    // by themselves. They are turned into exit status 3, which the parent tests below.
    tu::ChildResult r = tu::InChild([&f, p] {
      Header h;
      h.Read(p);
      Check(f, h);
      if (::testing::Test::HasFailure()) std::exit(3);
    });
    // The child's output is added to the message, since that is where the text of the failed
    // expectations ends up.
    EXPECT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ("", r.err) << "no warning on a real header";
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, RealHeader, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<Facts>& i) {
                           std::string n = i.param.file;
                           // Cutting at the first dot drops all extensions: "GEOP092I.24o.gz"
                           // becomes "GEOP092I".
                           n = n.substr(0, n.find('.'));
                           // Test names may hold only letters, digits and underscores. The cast is
                           // needed because isalnum is undefined for negative char values.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });
