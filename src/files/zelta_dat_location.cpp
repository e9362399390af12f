/*
 * Settles which parameter file a run reads and opens it. of_this_process() gathers the environment
 * and the installed path, find_zelta_dat() picks one source from them and prepares its messages,
 * and open_zelta_dat() opens it or writes the reason to the error stream. The choice is made
 * before opening, so a chosen file that fails to open is an error and no other place is tried.
 */
#include "files/zelta_dat_location.hpp"

#include <cstdlib>
#include <system_error>

#ifndef ZELTA_INSTALL_DATA_DIR
#define ZELTA_INSTALL_DATA_DIR "/usr/local/share/zelta"
#endif
#ifndef ZELTA_BIN_TO_DATA_DIR
// Relative to the executable's folder: /opt/z/bin/zelta leads to /opt/z/bin/../share/zelta, which
// installed_zelta_dat() tidies to /opt/z/share/zelta.
#define ZELTA_BIN_TO_DATA_DIR "../share/zelta"
#endif

namespace fs = std::filesystem;

namespace zelta {

fs::path installed_zelta_dat() {
  std::error_code ec;
  // /proc/self/exe is a Linux link to the running program; where it cannot be read, the configured
  // folder is used.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The folder, not the file: an install whose copy has gone is still named by its
    // own prefix.
    const fs::path data_dir = exe.parent_path() / ZELTA_BIN_TO_DATA_DIR;
    if (fs::is_directory(data_dir, ec)) return fs::weakly_canonical(data_dir, ec) / "ZELTA.DAT";
  }
  return fs::path(ZELTA_INSTALL_DATA_DIR) / "ZELTA.DAT";
}

ZeltaDatPlaces ZeltaDatPlaces::of_this_process() {
  ZeltaDatPlaces places;
  if (const char* value = std::getenv(kZeltaDatVariable)) places.variable = value;
  places.installed = installed_zelta_dat();
  return places;
}

ZeltaDatSource find_zelta_dat(const ZeltaDatPlaces& places) {
  std::error_code ec;
  // Anything of that name counts, even a folder or a broken link: the file in the
  // current folder is never passed over for another one without a word.
  if (fs::symlink_status(kZeltaDatName, ec).type() != fs::file_type::not_found)
    return {kZeltaDatName, kZeltaDatName, "", ""};
  const std::string variable = kZeltaDatVariable;
  // The named path is not tested for existence here: a mistyped name is reported by
  // open_zelta_dat() instead of being quietly replaced by the installed copy.
  if (places.variable && !places.variable->empty()) {
    const std::string& path = *places.variable;
    const std::string label = path + " (named by " + variable + ")";
    return {path, label, "zelta: reading " + label, ""};
  }
  const std::string installed = places.installed.string();
  if (fs::exists(places.installed, ec))
    return {installed, installed + " (the installed copy)",
            "zelta: reading " + installed + " (the installed copy; no " + kZeltaDatName + " here)",
            ""};
  // This point is reached only with the variable unset or empty, so these two words cover both
  // cases.
  const std::string unset = places.variable ? "empty" : "not set";
  return {"", "", "",
          "zelta: no " + std::string(kZeltaDatName) + " to read. Looked for:\n" + "  " +
              kZeltaDatName + " in the current folder: not there\n" + "  the file named by " +
              variable + ": " + variable + " is " + unset + "\n" + "  the installed copy " +
              installed + ": not there\n" +
              "Install ZELTA (make install, or the Debian package), or set " + variable +
              " to\nthe file to read. A private copy to edit, once ZELTA is installed:\n" +
              "  cp " + installed + " .\n"};
}

std::optional<ZeltaDat> open_zelta_dat(const ZeltaDatSource& source, std::ostream& err) {
  if (source.path.empty()) {
    err << source.not_found;
    return std::nullopt;
  }
  std::string error;
  auto dat = ZeltaDat::open(source.path, error);
  if (!dat) err << "zelta: " << source.label << ": " << error << '\n';
  return dat;
}

}  // namespace zelta
