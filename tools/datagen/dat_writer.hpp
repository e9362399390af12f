// The text of ZELTA.DAT and of its accuracy report, from the built contents.
#pragma once

#include <string>

#include "datagen/recipe.hpp"

namespace zelta::datagen {

// The eight header lines and one record a line.
std::string zelta_dat_text(const DatContents& d);

// One record: index, Tc [K], Pc [torr], om, Tm [K], Mw [g/mol], 'name'.
std::string record_line(const DatEntry& e);

// The accuracy table as plain text for the console.
std::string accuracy_text(const DatContents& d);

// doc/ACCURACY.md: how the file is made, the accuracy table and the records from 101.
std::string accuracy_markdown(const DatContents& d);

}  // namespace zelta::datagen
