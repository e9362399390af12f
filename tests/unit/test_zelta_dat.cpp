#include "files/zelta_dat.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "session_harness.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using testing::kDatHeader;
using testing::WorkDir;

// The WorkDir is not used inside; asking for it makes the caller have one before the file is
// written.
ZeltaDat open_fixture(const WorkDir&, const std::string& records) {
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // it is opened for reading.
  std::ofstream("ZELTA.DAT") << kDatHeader << records;
  std::string error;
  auto dat = ZeltaDat::open("ZELTA.DAT", error);
  // The test cannot go on without it; the exception fails it with the reason.
  if (!dat) throw std::runtime_error("the fixture ZELTA.DAT cannot be opened: " + error);
  // Moves the reader out of the optional, which ends with this function.
  return std::move(*dat);
}

TEST(ZeltaDatRecords, ReadTheSevenValuesInTheirForms) {
  WorkDir work(false);
  const std::string seventy(70, 'x');
  // The second record mixes commas, blanks and a tab and runs on to the next line. Inside quotes a
  // comma or slash is plain text and a doubled quote stands for one; values after the name are
  // passed over.
  ZeltaDat dat = open_fixture(work,
                              "7 540.2 20551.7 .35 182.6 100.2 'n-Heptane'\n"
                              " 101, 6.0E+02, 2.0e4\t0.5 250\n 120 'Two, lines/slash'\n"
                              "102 1 2 3 4 5 '" +
                                  seventy +
                                  "' 9 9\n"
                                  "103 1 2 3 4 5 'Tom''s oil'\n");
  DatRead r = dat.next();
  ASSERT_EQ(r.status, DatRead::Status::record);
  EXPECT_EQ(r.record.index, 7);
  EXPECT_DOUBLE_EQ(r.record.TC, 540.2);
  EXPECT_DOUBLE_EQ(r.record.OM, 0.35);
  // Names fill 65 places: 9 letters and 56 blanks here, and the 70 letters of the third record are
  // cut to 65.
  EXPECT_EQ(r.record.NAME, "n-Heptane" + std::string(56, ' '));
  r = dat.next();
  EXPECT_EQ(r.record.index, 101);
  EXPECT_DOUBLE_EQ(r.record.TC, 600);
  EXPECT_DOUBLE_EQ(r.record.MW, 120);
  EXPECT_EQ(fields::rtrim(r.record.NAME), "Two, lines/slash");
  r = dat.next();
  EXPECT_EQ(r.record.NAME, std::string(65, 'x'));
  r = dat.next();
  EXPECT_EQ(fields::rtrim(r.record.NAME), "Tom's oil");
  EXPECT_EQ(dat.next().status, DatRead::Status::end_of_file);
  // Goes back to the first record and not to the header, even after the end of the file was
  // reached.
  dat.REWDAT();
  EXPECT_EQ(dat.next().record.index, 7);
}

TEST(ZeltaDatRecords, MalformedRecordsNameTheirLine) {
  struct Case {
    const char* records;
    int line;
  };
  const Case cases[] = {
      {"7 540.2 20551.7 .35 182.6 100.2 n-Heptane\n", 9},
      {"7 540.2 abc .35 182.6 100.2 'n-Heptane'\n", 9},
      {"1 1 1 1 1 1 'a'\n7.5 540.2 1 .35 182.6 100.2 'n-Heptane'\n", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    WorkDir work(false);
    ZeltaDat dat = open_fixture(work, c.records);
    // Good records are read past until the status changes.
    DatRead r = dat.next();
    while (r.status == DatRead::Status::record) r = dat.next();
    EXPECT_EQ(r.status, DatRead::Status::malformed);
    EXPECT_EQ(r.line, c.line);
  }
}

// A lookup by index from the first record: the first of a repeated index counts, an
// absent one leaves the file's last record, a malformed one the record before it; the
// file stands at its first record after each.
TEST(ZeltaDatFind, ByIndexFromTheFirstRecord) {
  const std::string records =
      "7 540.2 20551.7 .35 182.6 100.2 'n-Heptane'\n"
      "150 600 20000 .5 250 120 'First'\n"
      "150 610 21000 .6 260 130 'Second'\n"
      "160 620 22000 .7 270 140 'Last'\n";
  struct Case {
    std::string records;
    std::int32_t index;
    DatFind::Status status;
    const char* last;  // name of the last record read; nullptr for none
    int line;
  };
  const Case cases[] = {
      {records, 150, DatFind::Status::found, "First", 0},
      {records, 160, DatFind::Status::found, "Last", 0},
      {records, 7, DatFind::Status::found, "n-Heptane", 0},
      {records, 8, DatFind::Status::end_of_file, "Last", 0},
      {"", 7, DatFind::Status::end_of_file, nullptr, 0},
      {records + "170 1 x 3 4 5 'Bad'\n", 170, DatFind::Status::malformed, "Last", 13},
      {"170 1 x 3 4 5 'Bad'\n", 170, DatFind::Status::malformed, nullptr, 9},
      // Values that cannot be a fluid's: the record is never taken, the one before it is
      // the last; passed over by a lookup of another index.
      {records + "170 600 0 .5 250 120 'No Pc'\n", 170, DatFind::Status::unusable, "Last", 13},
      {"170 -600 1 .5 250 120 'Cold'\n", 170, DatFind::Status::unusable, nullptr, 9},
      {"170 -600 1 .5 250 120 'Cold'\n" + records, 7, DatFind::Status::found, "n-Heptane", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.index << " in " << c.records);
    WorkDir work(false);
    ZeltaDat dat = open_fixture(work, c.records);
    // The second pass must give the same answer, which it can only do if the first left the file
    // at its first record.
    for (int pass = 0; pass < 2; ++pass) {
      const DatFind found = dat.find(c.index);
      EXPECT_EQ(found.status, c.status);
      EXPECT_EQ(found.line, c.line);
      if (c.last) {
        ASSERT_TRUE(found.last.has_value());
        EXPECT_EQ(fields::rtrim(found.last->NAME), c.last);
      } else {
        EXPECT_FALSE(found.last.has_value());
      }
    }
    // Back at the first record: the next read is what a fresh reader reads first.
    ZeltaDat fresh = open_fixture(work, c.records);
    const DatRead expected = fresh.next(), read = dat.next();
    EXPECT_EQ(read.status, expected.status);
    EXPECT_EQ(read.record.index, expected.record.index);
  }
}

TEST(ZeltaDatRecords, ValuesThatCannotBeAFluidsAreSaidInTheFilesSpelling) {
  struct Case {
    const char* record;
    const char* fault;
  };
  // The fault quotes the number as the file spells it: -5.0E2 and 0.000 stay as typed and are not
  // printed anew.
  const Case cases[] = {
      {"7 540.2 20551.7 .35 182.6 100.2 'n-Heptane'\n", ""},
      {"7 0 20551.7 .35 182.6 100.2 'n-Heptane'\n", "Tc = 0 K: not above 0 K"},
      {"7 -5.0E2 20551.7 .35 182.6 100.2 'n-Heptane'\n", "Tc = -5.0E2 K: not above 0 K"},
      {"7 540.2 0.000 .35 182.6 100.2 'n-Heptane'\n", "Pc = 0.000 torr: not above 0"},
      {"7 540.2 -1 .35 182.6 100.2 'n-Heptane'\n", "Pc = -1 torr: not above 0"},
      // om of any sign, Tm and Mw of any value are the file's to say.
      {"7 540.2 20551.7 -.35 -1 -1 'n-Heptane'\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    WorkDir work(false);
    ZeltaDat dat = open_fixture(work, c.record);
    const DatRead r = dat.next();
    // The status is still record when there is a fault; a caller of next() has to look at fault as
    // well.
    ASSERT_EQ(r.status, DatRead::Status::record);
    EXPECT_EQ(r.fault, c.fault);
  }
  EXPECT_EQ(unusable_record_message(12, "ZELTA.DAT", "Pc = 0 torr: not above 0"),
            "ZELTA.DAT, line 12: the record cannot be used (Pc = 0 torr: not above 0).");
}

TEST(ZeltaDatFind, TheFoundRecordCarriesAllItsValues) {
  WorkDir work(false);
  ZeltaDat dat = open_fixture(work, "101 600 20000 .5 250 -1 'No Mw'\n");
  const DatFind found = dat.find(101);
  ASSERT_EQ(found.status, DatFind::Status::found);
  EXPECT_EQ(found.last->TC, 600);
  EXPECT_EQ(found.last->PC, 20000);
  EXPECT_EQ(found.last->OM, 0.5);
  EXPECT_EQ(found.last->TM, 250);
  // A negative Mw is handed on unchanged and does not keep the record from being found.
  EXPECT_EQ(found.last->MW, -1);
}

TEST(ZeltaDatOpen, RefusesMissingAndShortFiles) {
  WorkDir work(false);
  std::string error;
  // Nothing has been written to the directory yet, so the file is missing, and the reason must be
  // filled in.
  EXPECT_FALSE(ZeltaDat::open("ZELTA.DAT", error));
  EXPECT_FALSE(error.empty());
  // Seven lines are one short of the header. The header alone, with no record after it, is enough
  // to open.
  std::ofstream("ZELTA.DAT") << "1\n2\n3\n4\n5\n6\n7\n";
  EXPECT_FALSE(ZeltaDat::open("ZELTA.DAT", error));
  std::ofstream("ZELTA.DAT") << kDatHeader;
  EXPECT_TRUE(ZeltaDat::open("ZELTA.DAT", error));
}

}  // namespace
}  // namespace zelta
