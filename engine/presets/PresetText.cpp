#include "engine/presets/PresetText.h"

#include "engine/bytes/Base64.h"
#include "engine/bytes/Crc32.h"
#include "engine/presets/PresetFile.h"
#include "engine/presets/PresetPayload.h"
#include "engine/sound/Instrument.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kCrcBytes = 4;
constexpr std::size_t kShortestLine = 16; ///< bytes, with the CRC

/// What chat programs put into a long line when they wrap or quote it.
constexpr std::string_view kSeparators = " \t\r\n`>\"'\0"sv;

/// The Base64 after the prefix. It may run on into words typed after the line, so the line can end with any piece.
struct Pieces {
    std::string digits;
    std::vector<std::size_t> ends;

    explicit Pieces(std::string_view text) {
        for (const char c : text) {
            if (pf::base64Digit(c) >= 0)
                digits += c;
            else if (kSeparators.find(c) != std::string_view::npos)
                ends.push_back(digits.size());
            else
                break;
        }
        ends.push_back(digits.size());
    }
};

/// The longest payload that is followed by its own CRC at the end of a piece; empty if there is none. No shorter one
/// need be tried after it: a payload's reader ignores what is left over, so it would read both the same way.
ByteSpan sealedPayload(ByteSpan bytes, std::span<const std::size_t> pieceEnds) {
    ByteSpan sealed;
    Crc32 crc;
    std::size_t summed = 0;
    for (const std::size_t digits : pieceEnds) {
        const std::size_t size = digits * 6 / 8;
        if (size < kShortestLine) continue;
        const ByteSpan payload = bytes.first(size - kCrcBytes);
        crc.add(payload.subspan(summed));
        summed = payload.size();
        std::uint32_t stored = 0;
        if (ByteReader(bytes.subspan(summed)).get(stored) && stored == crc.value()) sealed = payload;
    }
    return sealed;
}

bool decodePieces(std::string_view digits, std::span<const std::size_t> pieceEnds, Bytes& out) {
    Bytes bytes;
    if (!pf::unbase64(digits, bytes)) return false;
    const ByteSpan payload = sealedPayload(bytes, pieceEnds);
    if (payload.empty()) return false;

    const auto fresh = std::make_unique<Instrument>();
    if (!pf::readPayload(payload, *fresh)) return false;
    out = fresh->save();
    return true;
}

} // namespace

std::string presetText(const Instrument& instrument) {
    auto payload = pf::writePayload(instrument);
    if (!payload) return {};
    pf::put32(*payload, Crc32().add(*payload).value());
    return std::string(kPresetTextPrefix) + pf::base64(*payload);
}

bool fromPresetText(std::string_view text, Bytes& out) {
    const std::size_t prefix = text.find(kPresetTextPrefix);
    if (prefix == std::string_view::npos) return false;
    const Pieces pieces(text.substr(prefix + kPresetTextPrefix.size()));
    return decodePieces(pieces.digits, pieces.ends, out);
}

bool pf::decodeText(std::string_view base64, Bytes& out) {
    return decodePieces(base64, std::array{base64.size()}, out);
}

} // namespace engine
