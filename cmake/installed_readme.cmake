# The README as installed: its documents stand beside it in share/doc/zelta, so links
# into doc/ lose that folder ("[doc/ACCURACY.md](doc/ACCURACY.md)" -> "[ACCURACY.md](ACCURACY.md)").
# Only link text and targets change: a command line that names doc/ stays as written.
# Run as: cmake -DIN=README.md -DOUT=build/doc/README.md -P installed_readme.cmake
file(READ "${IN}" text)
string(REGEX REPLACE "\\[doc/([^]\n]*)\\]" "[\\1]" text "${text}")
string(REGEX REPLACE "\\]\\(doc/([^)\n]*)\\)" "](\\1)" text "${text}")
file(WRITE "${OUT}" "${text}")
