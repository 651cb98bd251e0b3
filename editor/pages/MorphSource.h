// What the synthesizer morphs towards: a built-in recording, a file or the microphone.
//
// The sound keeps only the imprint. A file that is longer than one stays here, so that another excerpt can be taken.
// Whatever fails leaves the sound alone and explains itself in the page's message.
#pragma once

#include "editor/Context.h"
#include "platform/Microphone.h"

namespace engine {
struct Imprint;
}

namespace editor {

class MorphSource {
public:
    explicit MorphSource(Context base) : context(base) {}

    bool recording() const { return mic != nullptr; }
    /// The source is a file longer than one excerpt, and nothing is being recorded.
    bool excerptMovable() const;
    /// What the running recording has heard so far.
    std::span<const std::int16_t> recorded() const;
    /// Where the excerpt begins in the file, and how long the file is, in seconds.
    double excerptStart() const { return source.start; }
    double sourceSeconds() const { return static_cast<double>(source.samples.size()) / source.rate; }
    /// Empty when there is nothing to report.
    const std::wstring& message() const { return problem; }

    void imprintMenu(const Box& under);
    void browse();
    /// The Morph page is shown already.
    void loadFile(const std::string& path);
    /// Takes an earlier (-1) or later (+1) excerpt.
    void shiftSection(int direction);
    /// Starts a recording, or ends and uses the one that runs.
    void record();
    void stopRecording(bool use);
    /// Ends a recording that is full, and uses it.
    void tick();
    /// Switches Morph on if it is off, inside an undo step that the caller has started.
    void morphOn();
    void clearMessage() { problem.clear(); }

private:
    struct File {
        std::vector<float> samples;
        double rate = 1;
        std::string name;
        double start = 0; ///< of the excerpt, in seconds
    };

    void section();
    void useImprint(const engine::Imprint& imprint, bool keepSource);
    bool morphIsOff() const;
    void fit(float amount);
    void report(const wchar_t* text);

    Context context;
    File source;
    std::wstring problem;
    std::unique_ptr<Microphone> mic;
};

} // namespace editor
