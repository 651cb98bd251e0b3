/*
 * Writes and reads an imprint and its body as two separate sections of a sound. The imprint goes
 * first, as name, frame count and cells, and readBody needs it at hand because a body that cannot
 * be read is derived from its cells. A body starts with a kind number that selects a built-in
 * model, stored fields or neither. Writer and reader share forEachField, so the order of the
 * floats is fixed in one place.
 */
#include "engine/sound/MorphBytes.h"

#include "engine/morph/Bodies.h"

namespace engine {
namespace {

constexpr std::uint32_t kNoBody = 0;
constexpr std::uint32_t kStoredBody = 2;
constexpr std::uint32_t kFirstBuiltInBody = 100;

/// Calls `visit(field, lowest, highest)` for every stored float of a body, in their stored order. The gains are
/// not among them: they are calibrated again after reading.
template <class Model, class Visit> void forEachField(Model& body, Visit visit) {
    visit(body.tonalShare, 0, 1);
    visit(body.attackLevel, 0, 4);
    visit(body.lateLevel, 0, 4);
    visit(body.residualPeak, 0, 4);
    visit(body.residualDecay, 0.01f, 60);
    visit(body.refPitch, 10, 20000);
    for (auto& level : body.band) visit(level, -90, 20);
    for (auto& ratio : std::span(body.ratio).first(body.modes)) visit(ratio, 0.01f, 100);
    for (auto& amp : std::span(body.amp).first(body.modes)) visit(amp, 0, 1.01f);
    for (auto& decay : std::span(body.decay).first(body.modes)) visit(decay, 0.001f, 60);
}

std::shared_ptr<const BodyModel> readStoredBody(ByteReader& in) {
    auto body = std::make_shared<BodyModel>();
    // The mode count is checked before the fields because it sizes the spans that forEachField
    // visits.
    if (!in.get(body->modes) || body->modes < 1 || body->modes > BodyModel::kMaxModes) return nullptr;

    bool valid = true;
    forEachField(*body, [&](float& field, float lowest, float highest) {
        // After the first failure nothing more is read. A value that is no number fails both
        // comparisons, so it is refused like one out of range.
        valid = valid && in.get(field) && field >= lowest && field <= highest;
    });
    if (!valid || !in.get(body->strike)) return nullptr;
    calibrate(*body);
    return body;
}

} // namespace

void writeImprint(ByteWriter& out, const Imprint& imprint) {
    out.putRaw(imprint.name, sizeof imprint.name);
    out.put<std::uint32_t>(imprint.frames);
    out.putBytes(imprint.cells);
}

Imprint readImprint(ByteReader& in) {
    const auto name = in.take(Imprint::kNameBytes);
    std::uint32_t frames = 0;
    // Checking the count first bounds the product that sizes the cells below.
    if (!name || !in.get(frames) || frames > Imprint::kMaxFrames) return {};
    const auto cells = in.take(frames * kNumBands);
    if (!cells) return {};

    Imprint imprint{.frames = static_cast<int>(frames), .cells = Bytes(cells->begin(), cells->end())};
    const std::string_view text = asText(*name);
    imprint.setName(text.substr(0, text.find('\0')));
    return imprint;
}

void writeBody(ByteWriter& out, const BodyModel* body) {
    // Built-in number 2, for example, is stored as 102.
    if (const int builtIn = builtInBodyIndex(body); builtIn >= 0)
        return out.put<std::uint32_t>(kFirstBuiltInBody + builtIn);
    // A body with no modes is stored as none, as the reader refuses a mode count below 1.
    if (!body || body->modes == 0) return out.put<std::uint32_t>(kNoBody);

    out.put<std::uint32_t>(kStoredBody);
    out.put<std::uint32_t>(body->modes);
    forEachField(*body, [&](float field, float, float) { out.put<float>(field); });
    out.putBytes(body->strike);
}

std::shared_ptr<const BodyModel> readBody(ByteReader& in, const Imprint& imprint) {
    std::uint32_t kind = kNoBody;
    in.get(kind);
    if (kind >= kFirstBuiltInBody && kind < kFirstBuiltInBody + kNumBuiltIns)
        return builtInBody(static_cast<int>(kind - kFirstBuiltInBody));
    auto stored = kind == kStoredBody ? readStoredBody(in) : nullptr;
    return stored ? std::move(stored) : bodyFromMap(imprint);
}

} // namespace engine
