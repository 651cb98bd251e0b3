// The files the program reads and writes. Every function throws Failure when it cannot do its job, and a
// file is replaced whole or not at all.
#pragma once

#include <filesystem>
#include <span>

namespace host {

class Host;

/// A project that does not exist yet leaves the plugin as it is. One that could not be saved again is refused
/// now, before any work goes into it. The drafts that a run killed in the middle of a save left beside it go.
void openProject(Host& host, const std::filesystem::path& path);
void saveProject(Host& host, const std::filesystem::path& path);

/// The notes of the host's piano roll as a Standard MIDI File, at the host's tempo.
void savePianoRoll(const Host& host, const std::filesystem::path& path);

/// Interleaved stereo frames as a 32-bit float WAV file.
void writeWav(const std::filesystem::path& path, std::span<const float> frames, int sampleRate);

} // namespace host
