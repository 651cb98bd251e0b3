#pragma once

namespace engine {

class Instrument;

/// Switches Morph on at `amount` (clamped to 0..1) and sets its other seven parameters to suit the installed
/// imprint. Tells the host nothing: the caller reports what changed.
void fitMorph(Instrument& instrument, float amount);

} // namespace engine
