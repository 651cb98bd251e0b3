#include "platform/MidiNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

using std::string_view;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isNumber(string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

string_view trimmed(string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

/// The text before the last space, when what follows it has the given form; else nothing.
template <typename Test> string_view withoutLastWord(string_view text, Test&& test) {
    const auto space = text.rfind(' ');
    if (space == string_view::npos || !test(text.substr(space + 1))) return {};
    return text.substr(0, space);
}

/// "20:0", the address the sequencer lists after every port.
bool isAddress(string_view word) {
    const auto colon = word.find(':');
    return colon != string_view::npos && isNumber(word.substr(0, colon)) && isNumber(word.substr(colon + 1));
}

bool sameLetters(string_view a, string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// Words that drivers and programs put on a port to tell its ports apart, not to name it: "MIDI 1", "Port-0", "out",
/// "midi_capture_2".
bool isNumbering(string_view rest) {
    constexpr std::array<string_view, 8> kWords{"midi", "port", "in", "out", "input", "output", "capture", "playback"};
    while (!rest.empty()) {
        const auto end = std::min(rest.find_first_of(" _-"), rest.size());
        const string_view word = rest.substr(0, end);
        const bool known = std::ranges::any_of(kWords, [word](string_view w) { return sameLetters(word, w); });
        if (!word.empty() && !known && !isNumber(word)) return false;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return true;
}

bool startsWithWord(string_view text, string_view word) {
    return !word.empty() && text.starts_with(word) &&
           (text.size() == word.size() || !std::isalnum(static_cast<unsigned char>(text[word.size()])));
}

/// The port's own name where it begins with the client's, as drivers name a card's ports after the card ("MPK mini
/// MIDI 1"); the client's where the port adds only numbering ("MPK mini MIDI 1", or a program's "out"); else both,
/// so that nothing the client's name tells is lost.
std::string shownName(string_view client, string_view port) {
    client = trimmed(client);
    port = trimmed(port);
    if (client.empty()) return std::string(port);
    const bool named = startsWithWord(port, client);
    if (isNumbering(named ? port.substr(client.size()) : port)) return std::string(client);
    return named ? std::string(port) : std::string(client) + " " + std::string(port);
}

/// The name the bridge in JACK's own ALSA drivers put into an alias of a "system:midi_capture_<n>" port. The
/// sequencer bridge writes "alsa_pcm:<client>/midi_capture_<n>" with every space (and every other sign) turned into
/// "-", so the dashes become spaces again, which device names hold far more often than dashes. The raw MIDI bridge
/// writes "system:<card>-<device> <name> <subdevice> in" (or "out").
std::string bridgedName(string_view alias) {
    constexpr string_view kSequencer = "alsa_pcm:", kSequencerPort = "/midi_capture_", kRaw = "system:";
    if (alias.starts_with(kSequencer)) {
        const auto slash = alias.rfind(kSequencerPort);
        if (slash == string_view::npos || slash <= kSequencer.size()) return {};
        std::string client(alias.substr(kSequencer.size(), slash - kSequencer.size()));
        std::ranges::replace(client, '-', ' ');
        return client;
    }
    if (!alias.starts_with(kRaw)) return {};
    const string_view rest = alias.substr(kRaw.size());
    const auto space = rest.find(' ');
    const string_view card = rest.substr(0, space);
    const auto dash = card.find('-');
    if (space == string_view::npos || dash == string_view::npos || !isNumber(card.substr(0, dash)) ||
        !isNumber(card.substr(dash + 1)))
        return {};
    const auto isDirection = [](string_view word) { return word == "in" || word == "out"; };
    const string_view name = withoutLastWord(withoutLastWord(rest.substr(space + 1), isDirection), isNumber);
    return std::string(trimmed(name));
}

/// a2j: "<client> [<client number>] (capture): <port>", the number left out when it is told so.
std::string a2jName(string_view rest) {
    constexpr string_view kMark = " (capture): ";
    const auto mark = rest.find(kMark);
    if (mark == string_view::npos) return {};
    string_view client = rest.substr(0, mark);
    if (const string_view bare = withoutLastWord(client,
                                                 [](string_view word) {
                                                     return word.size() > 2 && word.front() == '[' &&
                                                            word.back() == ']' &&
                                                            isNumber(word.substr(1, word.size() - 2));
                                                 });
        !bare.empty())
        client = bare;
    return shownName(client, rest.substr(mark + kMark.size()));
}

/// PipeWire's bridge: "<client>:(capture_<n>) <port>", where the client may carry a number of its own.
std::string pipewireName(string_view rest) {
    constexpr string_view kMark = ":(capture_";
    const auto mark = rest.find(kMark);
    const auto close = rest.find(") ", mark);
    if (mark == string_view::npos || close == string_view::npos ||
        !isNumber(rest.substr(mark + kMark.size(), close - mark - kMark.size())))
        return {};
    string_view client = trimmed(rest.substr(0, mark));
    const string_view port = trimmed(rest.substr(close + 2));
    if (const string_view bare = withoutLastWord(client, isNumber); !bare.empty() && !startsWithWord(port, client))
        client = bare;
    return shownName(client, port);
}

} // namespace

std::string alsaSourceName(string_view listed) {
    if (const string_view bare = withoutLastWord(listed, isAddress); !bare.empty()) listed = bare;
    const auto colon = listed.find(':');
    if (colon == string_view::npos) return std::string(trimmed(listed));
    return shownName(listed.substr(0, colon), listed.substr(colon + 1));
}

std::string jackSourceName(string_view port, std::span<const std::string> aliases) {
    for (const std::string& alias : aliases)
        if (std::string name = bridgedName(alias); !name.empty()) return name;
    const auto colon = port.find(':');
    if (colon == string_view::npos) return std::string(trimmed(port));
    const string_view rest = port.substr(colon + 1);
    if (std::string name = a2jName(rest); !name.empty()) return name;
    if (std::string name = pipewireName(rest); !name.empty()) return name;
    return shownName(port.substr(0, colon), rest);
}

} // namespace platform
