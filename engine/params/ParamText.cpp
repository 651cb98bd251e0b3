/*
 * Converts parameter values to display text and typed text back to normalised values. Both
 * directions read the parameter's row in kParams, whose kind and unit pick the format, and leave
 * scaling and clamping to toReal and toNorm. Choices travel as option names, everything else as a
 * number with an optional unit. A PlainNumbers object must be alive around each printf or strtof
 * that handles a decimal point.
 */
#include "engine/params/ParamText.h"

#include "engine/params/ParamTable.h"
#include "engine/params/ParamValue.h"
#include "engine/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Text beyond this length is dropped before parsing, along with any unit that stands there.
constexpr std::size_t kLongestTypedNumber = 31;

/// What a whole-number parameter counts, or null.
const char* countedNoun(Param p) {
    if (!isCount(p)) return nullptr;
    if (p == Param::SequencerLength) return "step";
    if (p == Param::ArpOctaves) return "octave";
    if (p == Param::ArpRepeat) return "time";
    // What remains of isCount are the three voice counts, so a parameter added there needs its own
    // line above or it reads as voices.
    return "voice";
}

/// Three significant digits, moving up to kilohertz and seconds.
int formatMeasure(const ParamRow& row, float value, char* out, std::size_t size) {
    const char* unit = row.unit;
    // Only the unit's first letter is tested: 1500 ms becomes "1.50 s" and 12000 Hz becomes "12.0
    // kHz".
    if (value >= 1000 && (unit[0] == 'H' || unit[0] == 'm')) {
        unit = unit[0] == 'H' ? "kHz" : "s";
        value /= 1000;
    }
    const float magnitude = std::abs(value);
    if (row.kind == ParamKind::EnvelopeTime && magnitude < 0.005f) return std::snprintf(out, size, "0 ms");
    const int decimals = magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0;
    return std::snprintf(out, size, "%.*f %s", decimals, value, unit);
}

bool parseOption(Param p, std::string_view text, float& out) {
    // Clearing bit 0x20 folds ASCII case, so "legato" finds "Legato". The lengths must match too,
    // so the start of a name is not enough.
    const auto sameLetter = [](char a, char b) { return (a & ~0x20) == (b & ~0x20); };
    const auto options = kParams[p].options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!std::ranges::equal(text, std::string_view(options[i]), sameLetter)) continue;
        out = toNorm(p, float(i));
        return true;
    }
    return false;
}

bool parseNumber(Param p, std::string_view text, float& out) {
    // The copy gives strtof a terminator and lets a decimal comma become a point; "1,000"
    // therefore reads as 1.
    std::string typed(text.substr(0, kLongestTypedNumber));
    std::ranges::replace(typed, ',', '.');

    const PlainNumbers plain;
    char* end = nullptr;
    float value = std::strtof(typed.c_str(), &end);
    // strtof also accepts "inf" and "nan", which must not reach toNorm.
    if (end == typed.c_str() || !std::isfinite(value)) return false;

    while (*end == ' ') ++end;
    const ParamRow& row = kParams[p];
    if (row.kind == ParamKind::Percent || row.kind == ParamKind::Bipolar) value /= 100;
    const bool thousands = *end == 'k' || *end == 'K';
    // Seconds count only where the row is in milliseconds: "1,5 s" becomes 1500 there.
    const bool seconds = (*end == 's' || *end == 'S') && row.unit[0] == 'm';
    if (thousands || seconds) value *= 1000;
    out = toNorm(p, value);
    return true;
}

} // namespace

int formatValue(Param p, float normalised, char* out, std::size_t size) {
    const ParamRow& row = kParams[p];
    const float value = toReal(p, normalised);
    const PlainNumbers plain;

    if (row.kind == ParamKind::Choice) return std::snprintf(out, size, "%s", row.options[std::size_t(value)]);
    if (row.kind == ParamKind::Percent) return std::snprintf(out, size, "%.0f %%", value * 100);
    if (row.kind == ParamKind::Bipolar) return std::snprintf(out, size, "%+.0f %%", value * 100);
    if (p == Param::Osc2Semitones || p == Param::Osc3Semitones) return std::snprintf(out, size, "%+.0f st", value);
    if (p == Param::PitchBendRange) return std::snprintf(out, size, "%.0f st", value);
    // The 1.5 limit follows the rounding of %.0f: 1.4 prints as 1 and stays singular, 1.6 prints
    // as 2 and takes the "s".
    if (const char* noun = countedNoun(p))
        return std::snprintf(out, size, "%.0f %s%s", value, noun, value < 1.5f ? "" : "s");
    if (row.unit[0] == ':') return std::snprintf(out, size, "%.1f:1", value);
    return formatMeasure(row, value, out, size);
}

std::string valueText(Param p, float normalised) {
    char text[32];
    formatValue(p, normalised, text, sizeof text);
    return text;
}

// Past the leading spaces, an option must match to its last character, while a number may be
// followed by other text.
bool parseValue(Param p, const char* text, float& out) {
    while (*text == ' ') ++text;
    return isChoice(p) ? parseOption(p, text, out) : parseNumber(p, text, out);
}

} // namespace engine
