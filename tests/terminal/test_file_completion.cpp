// Tab completion of file names against a folder's entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "terminal/file_completion.hpp"

namespace fs = std::filesystem;

namespace {

class FileCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zelta-complete-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "runs" / "march");
    for (const char* name : {"ZELTA.DAT", "heptane_vp.dat", "hexane_vp.dat", "hexane_table.out",
                             ".hidden.dat", "runs/report1.txt", "runs/report2.txt"})
      std::ofstream(dir / name) << "x\n";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FileCompletionTest, CompletesAsFarAsTheMatchesAgree) {
  struct Case {
    const char* typed;
    const char* insert;
    std::vector<std::string> candidates;
  };
  const Case cases[] = {
      {"ZEL", "TA.DAT", {}},  // one file: its whole name
      {"h", "e", {}},         // heptane, hexane...: the shared "he"
      {"hex", "ane_", {}},    // two hexane files share "hexane_"
      {"hexane_", "", {"hexane_table.out", "hexane_vp.dat"}},  // nothing to add: list them
      {"ru", "ns/", {}},                                       // a folder gets its slash
      {"runs/", "", {"march/", "report1.txt", "report2.txt"}},
      {"runs/rep", "ort", {}},
      {"runs/report1", ".txt", {}},
      {"q", "", {}},            // no match
      {"nowhere/x", "", {}},    // no such folder
      {".hid", "den.dat", {}},  // hidden entries when asked for
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto found = zelta::complete_file_name(c.typed, dir);
    EXPECT_EQ(found.insert, c.insert);
    EXPECT_EQ(found.candidates, c.candidates);
  }
}

TEST_F(FileCompletionTest, ListsEverythingButHiddenEntriesForAnEmptyName) {
  const auto found = zelta::complete_file_name("", dir);
  EXPECT_EQ(found.insert, "");
  EXPECT_EQ(found.candidates,
            (std::vector<std::string>{"ZELTA.DAT", "heptane_vp.dat", "hexane_table.out",
                                      "hexane_vp.dat", "runs/"}));
}

TEST_F(FileCompletionTest, AnAbsoluteFolderIsListedAsTyped) {
  const auto found = zelta::complete_file_name((dir / "runs" / "ma").string(), "/nonexistent");
  EXPECT_EQ(found.insert, "rch/");
}

}  // namespace
