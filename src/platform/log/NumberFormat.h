#pragma once
// Number texts as the game prints them.
//
// Both formats round the shortest decimal text that reads back as the value, not the
// binary value itself, so 1.005 rounds like the 1.005 it was written as. A value that
// is exactly a float is read at float precision (the game's numbers are floats:
// 0.7f prints "0.7", not "0.699999988").
#include <string>

namespace sc {

// The "general number format": the shortest form with up to 7 significant digits
// (2, 0.7, -20, 12.5, 1234567, 0.0001), rounded half away from zero. Exponent form
// only when the rounded decimal exponent is below -4 or above 6, with a mantissa
// without trailing zeros and at least two exponent digits (12345678 ->
// "1.234568E+07", 0.00001 -> "1E-05"). -0 prints "0"; NaN and the infinities print
// "NaN", "Infinity" and "-Infinity".
std::string formatGeneral(double value);

// The "#.##" pattern: at most two decimals, rounding half away from zero, no
// trailing zeros, no leading zero (0.5 -> ".5", -0.5 -> "-.5", 3 -> "3"). Every
// digit of the pattern is optional, so a value that rounds to zero prints "" (no
// sign either: -0.001 -> ""). NaN and the infinities as in formatGeneral.
std::string formatHashDotHash(double value);

} // namespace sc
