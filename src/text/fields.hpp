// Fixed-width number fields, right-aligned, as the screens and files print them.
#pragma once

#include <string>

namespace zelta::fields {

// Fixed form, w wide, d decimals: 0.5 -> "    .500" (w=8, d=3). No 0 before the
// point unless the field would hold no digit; a minus sign for every value below
// zero, also when it rounds to zero; asterisks when it does not fit.
std::string fixed(double value, int w, int d);

// Exponent form, w wide, d significant digits: 760 -> " .760000E+03" (w=12, d=6).
// An exponent beyond +-99 is written with three digits and no letter.
std::string expo(double value, int w, int d, char letter = 'E');

// D-exponent form: the same as expo with the letter D.
inline std::string dexpo(double value, int w, int d) { return expo(value, w, d, 'D'); }

// Integer, w wide.
std::string integer(long long value, int w);

// The same three fields added to the end of a line being built, without a string of
// their own: the hot path of every table, deviation file and fit report.
void append_fixed(std::string& out, double value, int w, int d);
void append_expo(std::string& out, double value, int w, int d, char letter = 'E');
void append_integer(std::string& out, long long value, int w);

// The fixed and exponent fields written at out, exactly max(w, 0) characters, the same
// as the appends give; the end of what was written. For lines built in a buffer of
// their own.
char* put_fixed(char* out, double value, int w, int d);
char* put_expo(char* out, double value, int w, int d, char letter = 'E');

// Free general form for message lines: at most 6 significant digits, no
// trailing zeros ("152.85").
std::string general(double value);

// Text padded with blanks (or cut) to exactly n characters.
std::string pad(std::string_view text, std::size_t n);

// The text without its trailing blanks.
std::string rtrim(std::string_view text);

}  // namespace zelta::fields
