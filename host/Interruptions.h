#pragma once

namespace host {

/// From here on, an interruption (Ctrl+C, SIGTERM, a terminal that closes) still ends the program at once and by that
/// signal, but first takes away the drafts of the files it is writing, so that each file stays as it was and nothing
/// half written is left beside it. A signal that was being ignored when the program started stays ignored, as under
/// nohup. For runs without a window: the window answers these signals itself.
void endCleanlyOnInterruption();

} // namespace host
