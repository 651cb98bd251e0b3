/*
 * Sends the host a tempo that was set, tapped or typed. set() rounds and limits its value, and
 * tap() goes through it; typed() refuses a number out of range instead and sends a good one
 * unrounded.
 */
#include "editor/input/Tempo.h"

#include "engine/text/Numbers.h"
#include "engine/text/Text.h"
#include "platform/Services.h"
#include "platform/WideText.h"

#include <charconv>
#include <cmath>

namespace editor {
namespace {

constexpr double kSlowest = 20;
constexpr double kFastest = 300;
constexpr std::size_t kTapsKept = 6;
constexpr unsigned kLongestBeat = 2000; ///< milliseconds; after a longer pause the count starts again

double toTenths(double bpm) {
    return std::round(bpm * 10) / 10;
}

/// The decimal number that a text begins with, or 0.
double leadingNumber(const std::string& text) {
    std::string_view digits = engine::trimmed(text, " \t\n\v\f\r");
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double number = 0;
    // A failed parse leaves the number at 0, which typed() rejects as too slow. from_chars takes
    // no plus sign, hence its removal above.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

} // namespace

void Tempo::set(double bpm, bool tenths) {
    context.host.setTempo(std::clamp(tenths ? toTenths(bpm) : std::round(bpm), kSlowest, kFastest));
}

void Tempo::tap() {
    if (!taps.empty() && static_cast<unsigned>(platform::ticksSince(taps.back())) > kLongestBeat) taps.clear();
    taps.push_back(platform::ticks());
    if (taps.size() > kTapsKept) taps.pop_front();

    // Four taps 500 ms apart span 1500 ms with three beats between them: 60000 * 3 / 1500 is 120.
    // A single tap spans 0 and sets nothing.
    const int span = platform::ticksBetween(taps.front(), taps.back());
    if (span > 0) set(60000.0 * static_cast<double>(taps.size() - 1) / span, true);
}

std::wstring Tempo::text() const {
    return platform::wideText(engine::printed("%g", toTenths(context.host.tempo())));
}

void Tempo::askTempo(const Box& over) {
    context.entry.ask(Prompt::Tempo, text(), over, [this](const std::wstring& answer) { typed(answer); });
}

void Tempo::typed(const std::wstring& text) {
    const double bpm = leadingNumber(platform::utf8(text));
    if (bpm >= kSlowest && bpm <= kFastest)
        context.host.setTempo(bpm);
    else
        platform::beep();
}

} // namespace editor
