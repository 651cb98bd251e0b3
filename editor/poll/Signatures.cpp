/*
 * Reduces what decides the look of each control, the hint line and the remaining sound-driven
 * parts to hashes, and finds changes by comparing them with those kept from before. record stores
 * a full set. compare first tests the number of controls and the shared hash, where a difference
 * calls for a whole frame, and only then hurts single boxes, storing each new hash as it goes so
 * that a change is reported once.
 */
#include "editor/poll/Signatures.h"

#include "editor/Hints.h"
#include "editor/Navigation.h"
#include "editor/poll/Update.h"
#include "engine/bytes/Fnv.h"

#include <bit>

namespace editor {
namespace {

using enum Param;

// The first flag takes bit 0, so {true, false, true} gives 5. The shift allows at most 32 flags.
std::uint32_t bitsOf(std::initializer_list<bool> flags) {
    std::uint32_t bits = 0;
    for (unsigned place = 0; const bool flag : flags) bits |= (flag ? 1U : 0U) << place++;
    return bits;
}

/// The value, and everything else that decides a control's highlight, veil and caption.
std::uint32_t signatureOf(std::size_t control, const EditorView& view) {
    const Mirror& mirror = view.mirror;
    const Param param = view.navigation.layout().ctls[control].param;
    const Item item = Item::control(static_cast<int>(control));
    engine::Fnv hash;
    hash.add(std::bit_cast<std::uint32_t>(mirror[param]));
    hash.add(
        bitsOf({view.pointer.pressed == item, view.pointer.hovered == item, mirror.idle(param), (mirror[FilterLfo] > 0),
                (mirror[Eq] < 0.5f), (mirror[LfoSync] > 0), (mirror[Lfo2Sync] > 0), (mirror[Lfo3Sync] > 0)}));
    return hash.value;
}

/// What is drawn from the sound outside the controls: the oscillators' previews, the lamps, Undo and Redo.
std::uint32_t others(const EditorView& view) {
    engine::Fnv hash;
    for (const Param param : {Osc1Wave, Osc1Invert, Osc1Voices, Osc2Wave, Osc2PulseWidth, Osc2Invert, Osc2Voices,
                              Osc3Wave, Osc3PulseWidth, Osc3Invert, Osc3Voices, Sequencer, MorphMode})
        hash.add(std::bit_cast<std::uint32_t>(view.mirror[param]));
    for (const engine::Effect effect : kEffects) hash.add(bitsOf({view.mirror.fxLit(effect)}));
    hash.add(bitsOf({view.edits.undoDepth() == 0, view.edits.redoDepth() == 0}));
    return hash.value;
}

} // namespace

void Signatures::record(const EditorView& view) {
    signatures.resize(view.navigation.layout().ctls.size());
    for (std::size_t i = 0; i < signatures.size(); ++i) signatures[i] = signatureOf(i, view);
    othersSig = others(view);
    hintSig = hintLook(view);
}

bool Signatures::compare(const EditorView& view, Surface& surface) {
    const std::vector<Ctl>& ctls = view.navigation.layout().ctls;
    // othersSig is not updated here, so the answer stays true until record runs or the old look
    // returns. Equal sizes also keep the index below within signatures.
    if (signatures.size() != ctls.size() || others(view) != othersSig) return true;
    // The page is tested first, so a control that is not shown keeps its old signature.
    for (std::size_t i = 0; i < ctls.size(); ++i)
        if (ctls[i].shownOn(view.navigation.page()) && update(signatures[i], signatureOf(i, view)))
            surface.hurt(ctls[i].box);
    if (update(hintSig, hintLook(view))) surface.hurt(Layout::hintBox);
    return false;
}

} // namespace editor
