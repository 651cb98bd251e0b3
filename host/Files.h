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

/// Refuses a render's file now, before any work goes into it: one that could not be written, and the project's own
/// file (`project` may be empty), which the save at the end would take over. The drafts that killed runs left beside
/// it go, as they do beside every file the program writes.
void prepareRender(const std::filesystem::path& path, const std::filesystem::path& project);

/// The notes of the host's piano roll as a Standard MIDI File, at the host's tempo.
void savePianoRoll(const Host& host, const std::filesystem::path& path);

/// Interleaved stereo frames as a 32-bit float WAV file.
void writeWav(const std::filesystem::path& path, std::span<const float> frames, int sampleRate);

} // namespace host
