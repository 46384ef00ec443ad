#include "platform/log/NumberFormat.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>

namespace {

struct Case {
    double value;
    const char* text;
};

// Full precision, so that 0.7 and 0.7f get test names of their own.
void PrintTo(const Case& c, std::ostream* os) { *os << std::setprecision(17) << c.value; }

class GeneralFormat : public testing::TestWithParam<Case> {};

TEST_P(GeneralFormat, PrintsShortestFormWithSevenSignificantDigits) {
    EXPECT_EQ(sc::formatGeneral(GetParam().value), GetParam().text);
}

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    testing::Values(Case{2, "2"}, Case{0.7, "0.7"}, Case{0.7f, "0.7"}, Case{-20, "-20"}, Case{12.5, "12.5"},
                    Case{0, "0"}, Case{-0.0, "0"}, Case{1234567, "1234567"}, Case{0.0001, "0.0001"},
                    Case{0.1f, "0.1"}, Case{1.0 / 3, "0.3333333"}, Case{2.0 / 3, "0.6666667"},
                    Case{-2.0 / 3, "-0.6666667"}, Case{123.456789, "123.4568"},
                    // Exponent form past seven digits or below 1E-04.
                    Case{12345678, "1.234568E+07"}, Case{1e-5, "1E-05"}, Case{-1.5e-7, "-1.5E-07"},
                    Case{1e21, "1E+21"}, Case{1.5e300, "1.5E+300"}, Case{0.00012345678, "0.0001234568"},
                    // Rounding can carry into a new digit and change the form.
                    Case{9999999.4, "9999999"}, Case{9999999.5, "1E+07"}, Case{0.99999996, "1"},
                    Case{0.000099999996, "0.0001"},
                    // Halves go away from zero, judged on the written decimal.
                    Case{1234568.5, "1234569"}, Case{-1234568.5, "-1234569"}, Case{1.0000005, "1.000001"},
                    Case{inf, "Infinity"}, Case{-inf, "-Infinity"},
                    Case{std::numeric_limits<double>::quiet_NaN(), "NaN"}));

class HashDotHashFormat : public testing::TestWithParam<Case> {};

TEST_P(HashDotHashFormat, PrintsAtMostTwoDecimalsWithoutLeadingOrTrailingZeros) {
    EXPECT_EQ(sc::formatHashDotHash(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HashDotHashFormat,
    testing::Values(Case{0.5, ".5"}, Case{-0.5, "-.5"}, Case{0, ""}, Case{-0.0, ""}, Case{3, "3"},
                    Case{-20, "-20"}, Case{12.5, "12.5"}, Case{1.234, "1.23"}, Case{0.07, ".07"},
                    Case{0.7f, ".7"}, Case{100, "100"}, Case{1e20, "100000000000000000000"},
                    // Half away from zero on the decimal as written (1.005 is 1.00499999... in binary).
                    Case{1.005, "1.01"}, Case{1.005f, "1.01"}, Case{-1.005, "-1.01"}, Case{2.675, "2.68"},
                    Case{0.125, ".13"}, Case{0.115, ".12"}, Case{1.0049, "1"},
                    // Carries through the integer part.
                    Case{9.995, "10"}, Case{99.999, "100"}, Case{0.995, "1"},
                    // What rounds to zero prints nothing, sign included.
                    Case{0.004, ""}, Case{-0.004, ""}, Case{0.005, ".01"}, Case{-0.005, "-.01"},
                    Case{0.0004, ""}, Case{1e-300, ""}, Case{inf, "Infinity"}));

} // namespace
