// FL Studio keeps its preferences as a tree of <Key Name="..."> elements holding <Value Name="...">text</Value>.
// A flat scan with a stack of the open keys is all it takes to find the enabled MIDI inputs, and no markup can stop it.

#include "platform/Services.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct Entity {
    std::string_view text;
    char character;
};
constexpr Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

std::string decodeEntities(std::string_view raw) {
    std::string decoded;
    decoded.reserve(raw.size());
    while (!raw.empty()) {
        const auto* entity = std::ranges::find_if(kEntities, [&](const Entity& e) { return raw.starts_with(e.text); });
        const bool known = entity != std::end(kEntities);
        decoded += known ? entity->character : raw.front();
        raw.remove_prefix(known ? entity->text.size() : 1);
    }
    return decoded;
}

std::string nameAttribute(std::string_view tag) {
    constexpr std::string_view kOpening = "Name=\"";
    const size_t start = tag.find(kOpening);
    if (start == std::string_view::npos) return {};
    tag.remove_prefix(start + kOpening.size());
    const size_t end = tag.find('"');
    return end == std::string_view::npos ? std::string() : decodeEntities(tag.substr(0, end));
}

/// A key open at the scan's position.
struct OpenKey {
    std::string name;
    std::optional<int> version; ///< of a key "FL Studio <version>", read once when it opens
    bool listed = false;        ///< among the inputs found: another "Enabled" under it would only repeat it
};

OpenKey openKey(std::string name) {
    constexpr std::string_view kProduct = "FL Studio ";
    OpenKey key{.name = std::move(name)};
    if (key.name.starts_with(kProduct)) {
        const long version = std::strtol(key.name.c_str() + kProduct.size(), nullptr, 10);
        key.version = static_cast<int>(std::clamp<long>(version, INT_MIN, INT_MAX));
    }
    return key;
}

/// The host version, when the innermost open keys are "FL Studio <version>", "Devices", "MIDI input" and a device.
std::optional<int> versionOfInput(const std::vector<OpenKey>& keys) {
    if (keys.size() < 4) return std::nullopt;
    const auto outwards = keys.rbegin();
    if (outwards[1].name != "MIDI input" || outwards[2].name != "Devices") return std::nullopt;
    return outwards[3].version;
}

} // namespace

std::vector<std::string> flInputs(std::string_view xml) {
    // Time and memory stay in proportion to the text: each key's name is held once while it is open, and once
    // more at most in the result.
    std::vector<OpenKey> keys;
    std::vector<std::string> inputs;
    int newest = -1;
    for (;;) {
        const size_t open = xml.find('<');
        const size_t close = xml.find('>', open);
        if (close == std::string_view::npos) return inputs;
        const std::string_view tag = xml.substr(open + 1, close - open - 1);
        xml.remove_prefix(close + 1);

        if (tag == "Key" || tag.starts_with("Key ")) {
            if (!tag.ends_with('/')) keys.push_back(openKey(nameAttribute(tag)));
        } else if (tag == "/Key") {
            if (!keys.empty()) keys.pop_back();
        } else if (tag.starts_with("Value ") && xml.starts_with("1<") && nameAttribute(tag) == "Enabled") {
            const std::optional<int> version = versionOfInput(keys);
            if (!version || *version < newest) continue;
            if (*version > newest) inputs.clear();
            newest = *version;
            if (!std::exchange(keys.back().listed, true)) inputs.push_back(keys.back().name);
        }
    }
}

} // namespace engine
