#include "platform/log/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace sc {

namespace {

// A finite value as decimal digits: value = ±d1.d2d3... × 10^exponent. No leading
// or trailing zeros in `digits`; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// The shortest decimal text that reads back as the value (at float precision when
// the value is exactly a float).
Decimal shortestDecimal(double value) {
    char buf[64];
    std::to_chars_result r;
    const auto asFloat = static_cast<float>(value);
    if (static_cast<double>(asFloat) == value)
        r = std::to_chars(buf, buf + sizeof buf, asFloat, std::chars_format::scientific);
    else
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(r.ptr - buf));

    // Form: [-]d[.ddd]e±XX
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), d.exponent);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0; // zero
    return d;
}

// Keeps the first `keep` digits (keep may be zero or negative: every digit goes),
// rounding half away from zero.
void roundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

// Digit k of the number counted from the first significant one, '0' beyond the end.
char digitAt(const Decimal& d, int k) {
    return k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(k)] : '0';
}

// Positional text without exponent: the integer part ("" when it is zero and
// `leadingZero` is false) and the fraction digits that are present.
std::string positional(const Decimal& d, bool leadingZero) {
    std::string out;
    if (d.exponent >= 0) {
        for (int k = 0; k <= d.exponent; ++k) out += digitAt(d, k);
    } else if (leadingZero) {
        out += '0';
    }
    const int fractionDigits = static_cast<int>(d.digits.size()) - d.exponent - 1;
    if (fractionDigits > 0) {
        out += '.';
        for (int k = d.exponent + 1; k < static_cast<int>(d.digits.size()); ++k) out += digitAt(d, k);
    }
    return out;
}

const char* nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

} // namespace

std::string formatGeneral(double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = shortestDecimal(value);
    roundToDigits(d, 7);
    if (d.digits.empty()) return "0";

    std::string out = d.negative ? "-" : "";
    if (d.exponent >= -4 && d.exponent < 7) return out + positional(d, true);

    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    out += d.exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string formatHashDotHash(double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = shortestDecimal(value);
    // Keep the digits down to the hundredths: exponent + 1 integer digits, then two.
    roundToDigits(d, d.exponent + 3);
    if (d.digits.empty()) return "";
    return (d.negative ? "-" : "") + positional(d, false);
}

} // namespace sc
