#pragma once

#include "editor/paint/Easel.h"

namespace engine {
struct Imprint;
}

namespace editor::painting {

/// An imprint as a spectrogram: time to the right, the bands upwards, level as colour.
class ImprintPicture {
public:
    /// The imprint has at least two frames. It is read only when `serial` differs from the last call's.
    void draw(Easel& easel, const Box& box, const engine::Imprint& imprint, unsigned serial);

private:
    std::optional<Gdiplus::Bitmap> pixels;
    unsigned builtFor = 0;
};

} // namespace editor::painting
