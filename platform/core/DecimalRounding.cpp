#include "platform/core/DecimalRounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Digits and decimal exponent of the shortest text that reads back as the same double.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // no leading zeros, at least one digit
    int exponent = 0;   // value = digits * 10^exponent
};

DecimalDigits shortestDigits(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    DecimalDigits d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t ePos = text.find('e');
    std::string mantissa = text.substr(i, ePos - i);
    const int exp10 = std::stoi(text.substr(ePos + 1));
    const std::size_t dot = mantissa.find('.');
    int fractionDigits = 0;
    if (dot != std::string::npos) {
        fractionDigits = int(mantissa.size() - dot - 1);
        mantissa.erase(dot, 1);
    }
    d.digits = mantissa;
    d.exponent = exp10 - fractionDigits;
    return d;
}

} // namespace

bool roundToScaled(double value, int decimals, qint64 &scaled)
{
    if (!std::isfinite(value))
        return false;
    if (value == 0) {
        scaled = 0;
        return true;
    }
    const DecimalDigits d = shortestDigits(value);
    // Shift so that the digits are value * 10^decimals; cut what falls behind the point.
    const int shift = d.exponent + decimals;
    std::string whole;
    int firstDropped = 0;
    if (shift >= 0) {
        if (d.digits.size() + std::size_t(shift) > 18)
            return false;
        whole = d.digits + std::string(std::size_t(shift), '0');
    } else {
        const int keep = int(d.digits.size()) + shift;
        if (keep > 0) {
            whole = d.digits.substr(0, std::size_t(keep));
            firstDropped = d.digits[std::size_t(keep)] - '0';
        } else if (keep == 0) {
            firstDropped = d.digits[0] - '0';
        }
        if (whole.size() > 18)
            return false;
    }
    qint64 magnitude = whole.empty() ? 0 : std::stoll(whole);
    if (firstDropped >= 5)
        ++magnitude;
    scaled = d.negative ? -magnitude : magnitude;
    return true;
}

double roundHalfAwayFromZero(double value, int decimals)
{
    qint64 scaled = 0;
    if (!roundToScaled(value, decimals, scaled))
        return value;
    // Rebuild through decimal text so the result is the double nearest to the rounded decimal.
    std::string text = std::to_string(scaled) + "e" + std::to_string(-decimals);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}
