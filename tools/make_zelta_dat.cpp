// Writes data/ZELTA.DAT and doc/ACCURACY.md from the source tables and prints the
// accuracy table:  make_zelta_dat SOURCES_DIR ZELTA_DAT [ACCURACY_MD]
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "datagen/dat_writer.hpp"

namespace {

// Written beside the target and renamed over it, so a failed run never leaves a
// half-written file where the program looks for it.
bool write_file(const std::string& path, const std::string& text) {
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << "make_zelta_dat: cannot write " << temp << "\n";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::cerr << "make_zelta_dat: cannot rename " << temp << " to " << path << ": " << ec.message()
              << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: make_zelta_dat SOURCES_DIR ZELTA_DAT [ACCURACY_MD]\n";
    return 2;
  }
  try {
    using namespace zelta::datagen;
    const DatContents contents = build_contents(read_sources(argv[1]));
    if (!write_file(argv[2], zelta_dat_text(contents))) return 1;
    if (argc == 4 && !write_file(argv[3], accuracy_markdown(contents))) return 1;
    std::cout << accuracy_text(contents);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_zelta_dat: " << e.what() << "\n";
    return 1;
  }
}
