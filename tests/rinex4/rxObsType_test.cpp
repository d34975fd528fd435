// Observation-code catalogue and the observation-type list of one system.
#include "rinex4/rxObsType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "functions/LineReader.h"
#include "gdata/GNSSc.h"
#include "rxTestLines.h"
#include "testutil.h"

namespace {

// Checks rxObsType from two sides: the static catalogue that maps three-character observation
// names to numbers, and the per-system list filled from header records or one code at a time. A
// list gets its system through SetSystem first; Set(line, stream) then takes the first line of a
// record and pulls continuation lines from the stream itself, so several tests also check which
// line the stream delivers next. Cases that warn or end the run go through tu::InChild, which
// hands back exit status, output and error text for exact comparison.
const char* const kPlaceRec = "Function:   rxObsType::Set(char*,ifstream&)";

// The 280 names in catalogue order, band by band, kinds C L D S.
std::string AllNames() {
  // The index is the band digit, so slot 0 stays empty. The order of the letters matters, because
  // a letter's position becomes the last two digits of the number: in band 2, R stands before Q,
  // giving 2007 for C2R and 2008 for C2Q. The strings hold 70 letters, and four kinds make 280
  // names.
  const char* bands[10] = {"",    "ABCDELMNPRSWXYZ", "CDILMNPRQSWXY", "IQX", "ABX",
                           "ABCDIPQXZ", "ABCDEILPQSXZ", "DIPQXZ", "DIPQX", "ABCX"};
  std::string s;
  for (int b = 1; b <= 9; ++b)
    for (const char* k = "CLDS"; *k; ++k)
      for (const char* a = bands[b]; *a; ++a) {
        s += *k;
        s += static_cast<char>('0' + b);
        s += *a;
      }
  return s;
}

// Swaps the two results of rxt::ReadRecord: returned here is what the line buffer holds after Set,
// while the line behind the record goes to rest if the caller asks for it.
std::string ReadRecord(rxObsType& ot, const std::string& text, const std::string& file,
                       std::string* rest = nullptr) {
  std::string last;
  std::string next = rxt::ReadRecord(ot, text, file, &last);
  if (rest) *rest = next;
  return last;
}

std::string Print(rxObsType& ot, short form) { return rxt::Print(ot, form); }

std::string H(const std::string& head, const std::string& label = "SYS / # / OBS TYPES") {
  return rxt::H(head, label);
}

}  // namespace

TEST(ObsCatalogue, EveryNameToNumberAndBack) {
  std::string names = AllNames();
  ASSERT_EQ(3u * rxObsType::NCodes, names.size());
  // Starts below the smallest number, 1000, so that the first comparison passes. Strictly rising
  // numbers also rule out two names sharing one.
  int last = -1;
  for (int k = 0; k < rxObsType::NCodes; ++k) {
    std::string n = names.substr(3 * k, 3);
    int code = rxObsType::GetObsType('G', n.c_str());
    ASSERT_GT(code, last) << n << ": numbers ascend in catalogue order";
    last = code;
    EXPECT_EQ(k, rxObsType::CatalogueIndex(code)) << n;
    char buf[8];
    EXPECT_STREQ(n.c_str(), rxObsType::GetObsDescription(code, buf));
  }
}

TEST(ObsCatalogue, NumbersOfTheTable) {
  // A number is 1000 times the band, plus 100 times the kind (C 0, L 1, D 2, S 3), plus the
  // letter's position in its band. L2Q is 2000 + 100 + 8 = 2108, and S6Z is 6000 + 300 + 11 =
  // 6311.
  struct { int num; const char* name; } cases[] = {
      {rxObsType::C1A, "C1A"}, {1000, "C1A"}, {1002, "C1C"}, {1102, "L1C"}, {1202, "D1C"},
      {1302, "S1C"}, {2007, "C2R"}, {2008, "C2Q"}, {2108, "L2Q"}, {5107, "L5X"},
      {9303, "S9X"}, {rxObsType::C1C, "C1C"}, {rxObsType::L2Q, "L2Q"}, {rxObsType::S9X, "S9X"},
      {1014, "C1Z"}, {3002, "C3X"}, {4302, "S4X"}, {6311, "S6Z"}, {7005, "C7Z"}, {8304, "S8X"}};
  for (auto& c : cases) {
    char buf[8];
    EXPECT_STREQ(c.name, rxObsType::GetObsDescription(c.num, buf)) << c.num;
    EXPECT_EQ(c.num, rxObsType::FindObsType(c.name)) << c.name;
  }
}

TEST(ObsCatalogue, UnknownNumbersWriteUnkAndWarn) {
  // Band 1 has 15 letters, so 1014 is its last C code and 1015 is unknown; likewise band 2 ends at
  // 2012 and band 9 at 9003. 1400 would need a fifth kind, and 0 and 10000 a band outside 1 to 9.
  for (int num : {0, 1015, 2013, -1, 1400, 9004, 10000}) {
    tu::ChildResult r = tu::InChild([num] {
      char buf[8] = "xxxxxxx";
      std::printf("%s|", rxObsType::GetObsDescription(num, buf));
    });
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("UNK|", r.out);
    EXPECT_EQ(tu::WarnFrame("rxObsType::GetObsDescription(int, char*)",
                            "Observation type: <" + std::to_string(num) + "> UNDEFINED!"),
              r.err);
  }
}

TEST(ObsCatalogue, NameLookupIsExact) {
  EXPECT_EQ(1002, rxObsType::GetObsType('R', const_cast<char*>("C1C")));
  // The system letter plays no part in the lookup: x names no system, yet C1C still gives 1002.
  EXPECT_EQ(1002, rxObsType::GetObsType('x', "C1C"));
  // Case, length and surrounding blanks count. C1Q has a valid shape, but band 1 has no letter Q.
  // Each miss returns -1 and warns with the text as passed.
  for (const char* t : {"c1c", "C1C ", "C1", "", "C1Q", "X1C", "C0C", " C1C"}) {
    std::string text = t;
    tu::ChildResult r = tu::InChild([text] {
      std::printf("%d", rxObsType::GetObsType('G', text.c_str()));
    });
    EXPECT_EQ("-1", r.out) << text;
    EXPECT_EQ(tu::WarnFrame("Function:   GetObsType(char, char*)",
                            "Observation type: <" + text + "> UNDEFINED!"),
              r.err);
  }
}

TEST(ObsTypeList, ConstructedEmptyAndUnset) {
  rxObsType ot;
  EXPECT_FALSE(ot.IsSet());
  EXPECT_EQ(0, ot.nType);
  EXPECT_EQ(0, ot.Type.Length());
  EXPECT_EQ(rxObsType::RINEX, ot.PrintType);
  EXPECT_FALSE(ot.isC1C);
  EXPECT_FALSE(ot.isS9X);
  ot.SetSystem('G');
  for (short f : {rxObsType::RINEX, rxObsType::RAW, rxObsType::SUM}) EXPECT_EQ("", Print(ot, f));
}

TEST(ObsTypeList, SetSystemRefusesOtherLetters) {
  // Lower case is refused too. A refusal ends the process with status 1, so each letter needs its
  // own child.
  for (char c : {'g', 'M', 'X', ' '}) {
    tu::ChildResult r = tu::InChild([c] {
      rxObsType ot;
      ot.SetSystem(c);
    });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(tu::ErrFrame("Function:   rxObsType::Set(char)",
                           std::string("Satellite system identificator >") + c + "< UNDEFINED!"),
              r.err);
  }
}

TEST(ObsTypeList, GpsRecordSummaryRawAndRinex) {
  rxObsType ot;
  ot.SetSystem('G');
  std::string rest;
  // Fourteen codes need two lines, 13 on the first and one on the second. The R line behind them
  // must stay in the stream for the next read.
  std::string last = ReadRecord(
      ot,
      H("G   14 C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W") + H("       L1W") +
          H("R    2 C1C L1C"),
      "ot_gps.txt", &rest);
  EXPECT_EQ(H("       L1W").substr(0, 79), last);
  EXPECT_EQ(H("R    2 C1C L1C").substr(0, 79), rest) << "the stream stands after the record";
  EXPECT_TRUE(ot.IsSet());
  ASSERT_EQ(14, ot.nType);
  EXPECT_EQ(14, ot.Type.Length());
  EXPECT_EQ(rxObsType::C1C, static_cast<unsigned>(ot.Type(0)));
  EXPECT_EQ(rxObsType::L1W, static_cast<unsigned>(ot.Type(13)));
  EXPECT_TRUE(ot.isC1C && ot.isL1W && ot.isS5Q);
  EXPECT_FALSE(ot.isL2C);
  // The summary groups by band and then by kind in the order C, L, D, S, so C1W, thirteenth in the
  // record, stands beside C1C. The RAW and RINEX forms keep the order of the record.
  EXPECT_TRUE(tu::SameText(
      "  Observation types: [G]GPS  14\n"
      "   L1:  C1C C1W  /  L1C L1W  /  D1C  /  S1C\n"
      "   L2:  C2W  /  L2W  /  D2W  /  S2W\n"
      "   L5:  C5Q  /  L5Q  /  D5Q  /  S5Q\n"
      "\n",
      Print(ot, rxObsType::SUM)));
  EXPECT_EQ(" 14 > C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W L1W",
            Print(ot, rxObsType::RAW));
  EXPECT_TRUE(tu::SameText(
      "G   14 C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W  SYS / # / OBS TYPES\n"
      "       L1W                                                  SYS / # / OBS TYPES\n",
      Print(ot, rxObsType::RINEX)));
}

TEST(ObsTypeList, ContinuationLinesByCount) {
  struct Case { int count; int linesRead; };
  // A line holds 13 codes, so the lines used are the count divided by 13, rounded up, but at least
  // one: 14 needs 2, 27 needs 3, and 0 still uses up the line that announces it.
  for (Case c : {Case{13, 1}, Case{14, 2}, Case{26, 2}, Case{27, 3}, Case{0, 1}}) {
    std::string names = AllNames();
    std::string text;
    int k = 0;
    // Three labelled lines are written whatever the count. With 13 codes, lines two and three hold
    // only blanks and a label, so a reader that took one line too many would show up in rest.
    for (int l = 0; l < 3; ++l) {
      // Each line holds the codes the count gives it; a continuation line
      // begins with blanks.
      std::string head = l == 0 ? "C" : "";
      head.resize(3, ' ');
      if (l == 0) {
        char cnt[8];
        std::snprintf(cnt, sizeof cnt, "%3d", c.count);
        head += cnt;
      } else {
        head.resize(6, ' ');
      }
      for (int j = 0; j < 13 && k < c.count; ++j, ++k) head += " " + names.substr(3 * k, 3);
      text += H(head, "SYS / # / OBS TYPES");
    }
    text += H("next");
    rxObsType ot;
    ot.SetSystem('C');
    std::string rest;
    ReadRecord(ot, text, "ot_cont.txt", &rest);
    EXPECT_EQ(c.count, ot.nType);
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(rxObsType::FindObsType(names.substr(3 * i, 3).c_str()), ot.Type(i)) << i;
    std::istringstream all(text);
    std::string want;
    // One getline more than linesRead leaves want at the first line behind the record.
    for (int i = 0; i <= c.linesRead; ++i) std::getline(all, want);
    EXPECT_EQ(want, rest) << "count " << c.count;
  }
}

TEST(ObsTypeList, CountZeroIsSetAndEmpty) {
  rxObsType ot;
  ot.SetSystem('E');
  // A blank count field reads as 0 and still sets the list, which then prints its zero count; an
  // unset list prints nothing. The second E line is not merged in.
  ReadRecord(ot, H("E     ") + H("E    1 C1C"), "ot_zero.txt");
  EXPECT_TRUE(ot.IsSet());
  EXPECT_EQ(0, ot.nType);
  EXPECT_EQ("  0 >", Print(ot, rxObsType::RAW));
  EXPECT_EQ("  Observation types: [E]GALILEO  0\n\n", Print(ot, rxObsType::SUM));
}

TEST(ObsTypeList, DuplicatesOrderAndSummaryGrouping) {
  // A code twice: from a user's list (a header record listing one twice is
  // refused).
  rxObsType ot;
  ot.SetSystem('G');
  // Set with a single code appends, even when the code is already in the list.
  ot.Set("C1C");
  ot.Set("C1C");
  EXPECT_EQ("  Observation types: [G]GPS  2\n   L1:  C1C C1C  /   /   / \n\n",
            Print(ot, rxObsType::SUM));
  rxObsType o2;
  o2.SetSystem('G');
  ReadRecord(o2, H("G    2 L1C C1C"), "ot_order.txt");
  EXPECT_EQ("  2 > L1C C1C", Print(o2, rxObsType::RAW));
  EXPECT_EQ("  Observation types: [G]GPS  2\n   L1:  C1C  /  L1C  /   / \n\n",
            Print(o2, rxObsType::SUM));
  rxObsType o3;
  o3.SetSystem('G');
  ReadRecord(o3, H("G    2 L1C S1C"), "ot_ls.txt");
  EXPECT_EQ("  Observation types: [G]GPS  2\n   L1:  L1C  /   /  S1C\n\n",
            Print(o3, rxObsType::SUM));
}

TEST(ObsTypeList, UnknownCodesKeepTheirPlaceWithMinusOne) {
  tu::ChildResult r = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('G');
    // Fields are four columns wide, a blank and a three-character code, so the gap after c1c is a
    // blank third field. The three bad fields are stored as -1; dropping them would move L1C from
    // fifth to second place.
    ReadRecord(ot, H("G    5 C1C c1c     L9Z L1C"), "ot_unk.txt");
    ot.PrintType = rxObsType::RAW;
    std::cout << ot.nType << ":" << ot.Type(1) << "," << ot.Type(2) << "," << ot.Type(3)
              << "|" << ot;
  });
  EXPECT_EQ(0, r.status);
  std::string w = tu::WarnFrame(kPlaceRec, "Observation type: <c1c> UNDEFINED!") +
                  tu::WarnFrame(kPlaceRec, "Observation type: <   > UNDEFINED!") +
                  tu::WarnFrame(kPlaceRec, "Observation type: <L9Z> UNDEFINED!");
  std::string unk = "rxObsType::GetObsDescription(int, char*)";
  // Printing looks the stored numbers up again, so each -1 warns once more, now from
  // GetObsDescription and after the three warnings from reading.
  for (int i = 0; i < 3; ++i) w += tu::WarnFrame(unk, "Observation type: <-1> UNDEFINED!");
  EXPECT_EQ(w, r.err);
  EXPECT_EQ("5:-1,-1,-1|  5 > C1C UNK UNK UNK L1C", r.out);
}

TEST(ObsTypeList, CrLfLinesAndFieldsBeyondAShortLine) {
  // CR LF lines: no carriage return reaches a code field.
  tu::ChildResult r = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('R');
    std::string l1 = H("R   14 C1C L1C D1C S1C C2P L2P D2P S2P C3Q L3Q D3Q S3Q C1P");
    // The newline that H adds becomes the carriage return; the next statement puts a newline
    // behind it.
    l1.back() = '\r';
    ReadRecord(ot, l1 + "\n       L1P\r\n", "ot_crlf.txt");
    ot.PrintType = rxObsType::RAW;
    std::cout << ot;
  });
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(" 14 > C1C L1C D1C S1C C2P L2P D2P S2P C3Q L3Q D3Q S3Q C1P L1P", r.out);
  EXPECT_EQ("", r.err);

  // A continuation line that ends before the last announced field: that
  // field reads as blanks, warns and keeps its place.
  tu::ChildResult s = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('R');
    ReadRecord(ot,
               H("R   15 C1C L1C D1C S1C C2P L2P D2P S2P C3Q L3Q D3Q S3Q C1P") + "       L1P\n",
               "ot_short.txt");
    // L1P is the fourteenth code, 1000 + 100 + 8 = 1108, and the fifteenth field lies past the end
    // of the text.
    std::cout << ot.nType << "," << ot.Type(13) << "," << ot.Type(14);
  });
  EXPECT_EQ(0, s.status);
  EXPECT_EQ("15,1108,-1", s.out);
  EXPECT_EQ(tu::WarnFrame(kPlaceRec, "Observation type: <   > UNDEFINED!"), s.err);

  // The end of the file inside the record reads as blanks too.
  tu::ChildResult e = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('R');
    ReadRecord(ot, H("R   14 C1C L1C D1C S1C C2P L2P D2P S2P C3Q L3Q D3Q S3Q C1P"),
               "ot_eof.txt");
    std::cout << ot.nType << "," << ot.Type(13);
  });
  EXPECT_EQ(0, e.status);
  EXPECT_EQ("14,-1", e.out);
  EXPECT_EQ(tu::WarnFrame(kPlaceRec, "Observation type: <   > UNDEFINED!"), e.err);
}

TEST(ObsTypeList, LineWithoutTheLabelIsRefused) {
  tu::ChildResult s = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('R');
    ReadRecord(ot, "R    2 C1C L1C\n", "ot_nolabel.txt");
  });
  EXPECT_EQ(1, s.status);
  EXPECT_EQ(tu::ErrFrame(kPlaceRec,
                         "Input STRING not a >SYS / # / OBS TYPES< for [R]GLONASS system!"),
            s.err);
}

TEST(ObsTypeList, CountOutsideTheLimitEndsTheRun) {
  // The count field is three columns wide, so 999 is the largest value it can carry. The message
  // shows the parsed number, not the field text, hence std::stoi to drop the leading blank of "
  // -1".
  for (const char* cnt : {"128", " -1", "999"}) {
    std::string c = cnt;
    tu::ChildResult r = tu::InChild([c] {
      rxObsType ot;
      ot.SetSystem('J');
      ReadRecord(ot, H("J  " + c + " C1C"), "ot_big.txt");
    });
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(tu::ErrFrame(kPlaceRec, "Number of observation types >" +
                                          std::to_string(std::stoi(c)) +
                                          "< not in [0,127] for [J]QZSS system!"),
              r.err);
  }
  // 127 itself is allowed. Nine lines of 13 give 117 codes and the tenth holds the last 10. QZSS
  // has 84 codes, so this list must contain codes of other systems, and reading accepts them.
  rxObsType ot;
  ot.SetSystem('J');
  std::string names = AllNames(), text;
  for (int l = 0; l < 10; ++l) {
    std::string head = l ? "      " : "J  127";
    for (int j = 0; j < 13 && 13 * l + j < 127; ++j)
      head += " " + names.substr(3 * (13 * l + j), 3);
    text += H(head);
  }
  ReadRecord(ot, text, "ot_127.txt");
  EXPECT_EQ(127, ot.nType);
  EXPECT_EQ(rxObsType::FindObsType(names.substr(3 * 126, 3).c_str()), ot.Type(126));
}

TEST(ObsTypeList, EndOfHeaderInsideTheRecordEndsTheRun) {
  tu::ChildResult r = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('G');
    // After 13 of 20 codes the next line carries END OF HEADER. That ends the run, whereas the end
    // of the file at such a point only yields blank fields with warnings.
    ReadRecord(ot, H("G   20 C1C L1C D1C S1C C2W L2W D2W S2W C5Q L5Q D5Q S5Q C1W") +
                       H("", "END OF HEADER"),
               "ot_eoh.txt");
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame(kPlaceRec,
                         "END OF HEADER within the record: 20 observation types announced, "
                         "13 read for [G]GPS system!"),
            r.err);
}

TEST(ObsTypeList, RecordOfAnotherSystemIsRefused) {
  tu::ChildResult r = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('R');
    ReadRecord(ot, H("G    1 C1C"), "ot_other.txt");
  });
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(tu::ErrFrame(kPlaceRec, "Input STRING not a [R]GLONASS OBSERVATION TYPE LINE!"),
            r.err);
}

TEST(ObsTypeList, UserListAndAssignment) {
  tu::ChildResult r = tu::InChild([] {
    rxObsType ot;
    ot.SetSystem('G');
    // Unlike a field of a record, an unknown user code takes no place: nothing is stored, and the
    // list stays unset until C1C is accepted.
    ot.Set("c1c");
    ot.PrintType = rxObsType::RAW;
    std::cout << "[" << ot << "]" << ot.IsSet();
    ot.Set("C1C");
    std::cout << "[" << ot << "]" << ot.IsSet();
  });
  EXPECT_EQ("[]0[  1 > C1C]1", r.out);
  EXPECT_EQ(tu::WarnFrame(kPlaceRec, "Observation type: <c1c> UNDEFINED!"), r.err);

  rxObsType src;
  src.SetSystem('G');
  for (const char* c : {"C1C", "L1C", "D1C", "S1C", "C1C"}) src.Set(c);
  EXPECT_EQ(5, src.nType);
  EXPECT_EQ("  5 > C1C L1C D1C S1C C1C", Print(src, rxObsType::RAW));
  // Self-assignment must not clear the list before copying from it.
  src = src;
  EXPECT_EQ(5, src.nType);
  rxObsType copy;
  copy = src;
  EXPECT_TRUE(copy.IsSet());
  EXPECT_TRUE(copy.isD1C);
  EXPECT_EQ(Print(src, rxObsType::SUM), Print(copy, rxObsType::SUM));
  // Growing the source would show in copy if the two shared storage.
  src.Set("L2W");
  EXPECT_EQ(5, copy.Type.Length()) << "the copy is deep";
}

TEST(ObsTypeList, SecondRecordKeepsTheFlagsOfTheFirst) {
  rxObsType ot;
  ot.SetSystem('S');
  ReadRecord(ot, H("S    2 C1C L1C"), "ot_s1.txt");
  // The second record replaces the list but only adds to the flags, so isC1C and isL1C stay true
  // with one code stored. The summary shows it too: L1 gets a heading although no L1 code is in
  // the list.
  ReadRecord(ot, H("S    1 C5I"), "ot_s2.txt");
  EXPECT_EQ(1, ot.nType);
  EXPECT_TRUE(ot.isC1C && ot.isL1C && ot.isC5I);
  EXPECT_EQ("  Observation types: [S]SBAS  1\n   L1: \n   L5:  C5I  /   /   / \n\n",
            Print(ot, rxObsType::SUM));
}

TEST(ObsCatalogue, SystemCodeTable) {
  // Codes per system: GPS 96, GLONASS 52, Galileo 76, BDS 108, SBAS 16,
  // QZSS 84, IRNSS 44; every catalogue code belongs to at least one system.
  std::string names = AllNames();
  // One code may belong to several systems: the seven totals add up to 476, against 280 names.
  int counts[7] = {0};
  const char* sys = "GRECSJI";
  for (int k = 0; k < rxObsType::NCodes; ++k) {
    int code = rxObsType::FindObsType(names.substr(3 * k, 3).c_str());
    bool any = false;
    for (int s = 0; s < 7; ++s)
      if (rxObsType::IsSystemCode(sys[s], code)) ++counts[s], any = true;
    EXPECT_TRUE(any) << names.substr(3 * k, 3);
  }
  int want[7] = {96, 52, 76, 108, 16, 84, 44};
  for (int s = 0; s < 7; ++s) EXPECT_EQ(want[s], counts[s]) << sys[s];
  EXPECT_FALSE(rxObsType::IsSystemCode('g', rxObsType::C1C));
  EXPECT_FALSE(rxObsType::IsSystemCode('G', -1));
  EXPECT_TRUE(rxObsType::IsSystemCode('G', rxObsType::C1N));
}

TEST(ObsCatalogue, WaveLengthsAndFrequencies) {
  struct Case { const char* sat; int code; long double wl; };
  // A zero stands for no wavelength: a code the system lacks (L2W for Galileo), a lower-case
  // system letter, or the number -1. C1N also gives 0, although IsSystemCode accepts it for GPS,
  // while L1N has the L1 wavelength.
  Case cases[] = {
      {"G05", rxObsType::L1C, gConst.gwl1}, {"G05", rxObsType::L1N, gConst.gwl1},
      {"G05", rxObsType::C1N, 0},           {"G05", rxObsType::C2N, 0},
      {"G05", rxObsType::L2W, gConst.gwl2}, {"G05", rxObsType::S5X, gConst.gwl5},
      {"C11", rxObsType::L2I, gConst.cwl2}, {"C11", rxObsType::C1P, gConst.cwl1},
      {"J02", rxObsType::L6E, gConst.jwl6}, {"I03", rxObsType::L9A, gConst.iwl9},
      {"R07", rxObsType::L4A, gConst.rwl4}, {"R07", rxObsType::L6A, gConst.rwl6},
      {"R07", rxObsType::C3Q, gConst.rwl3}, {"E11", rxObsType::L8Q, gConst.ewl8},
      {"E11", rxObsType::C1A, gConst.ewl1}, {"S28", rxObsType::L5I, gConst.swl5},
      {"G05", rxObsType::C1A, 0},           {"g05", rxObsType::L1C, 0},
      {"E11", rxObsType::L2W, 0},           {"G05", -1, 0},
      {"S28", rxObsType::L1X, 0},
  };
  for (const Case& c : cases) {
    rSat s;
    s = c.sat;
    long double wl = rxObsType::GetWaveLength(c.code, s);
    long double fr = rxObsType::GetFrequency(c.code, s);
    EXPECT_EQ(c.wl, wl) << c.sat << " " << c.code;
    // Zero wavelength goes with zero frequency and is split off, since the other branch divides by
    // the frequency.
    if (c.wl == 0)
      EXPECT_EQ(0.0L, fr) << c.sat << " " << c.code;
    else
      EXPECT_NEAR(static_cast<double>(gConst.c / fr), static_cast<double>(wl), 1e-15);
  }
}

TEST(ObsCatalogue, GlonassBandsOneAndTwoFollowTheChannel) {
  tu::ChildResult r = tu::InChild([] {
    rSat s;
    s = "R05";
    long double before = rxObsType::GetWaveLength(rxObsType::L1C, s);
    // This changes the global gConst; inside the child process the channel cannot reach other
    // tests.
    gConst.SetRFreqChannel(s, -7);
    long double l1 = rxObsType::GetWaveLength(rxObsType::L1C, s);
    long double f2 = rxObsType::GetFrequency(rxObsType::C2P, s);
    // With channel -7, L1 is 1602 - 7 * 0.5625 = 1598.0625 MHz and L2 is 1246 - 7 * 0.4375 =
    // 1242.9375 MHz. Before the channel is set the wavelength is 0, and the one warning comes from
    // that first call.
    std::printf("%.1Lf|%.12Lf|%.1Lf", before, l1 - gConst.c / 1598.0625e6L, f2);
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("0.0|0.000000000000|1242937500.0", r.out);
  EXPECT_EQ(tu::WarnFrame("Function:   GNSSc::GetWaveLength(FI,S)",
                          "GLONASS FREQUENCY CHANNEL not set for satellite: R05!"),
            r.err);
}
