#include "host/Files.h"
#include "host/Host.h"
#include "host/Interruptions.h"
#include "host/Offline.h"
#include "host/Options.h"
#include "host/live/Live.h"

#include <csignal>
#include <cstdio>

namespace host {
namespace {

std::filesystem::path pluginBesideProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename("Veltrinox.so");
}

void run(const Options& options) {
    if (!options.render.empty()) {
        prepareRender(options.render, options.project);
        endCleanlyOnInterruption();
    }
    const Module module(pluginBesideProgram());
    Host host;
    host.load(module.factory());
    if (!options.project.empty()) openProject(host, options.project);
    host.setTempo(options.tempo);
    host.stepPresets(options.program);

    if (options.render.empty()) {
        playLive(host);
    } else {
        const std::vector<float> frames = renderChord(host, options.notes, options.seconds);
        writeWav(options.render, frames, host.sampleRate());
        std::puts(renderSummary(options.render, frames, host.sampleRate()).c_str());
        std::fflush(stdout); // before any complaint about the project, which goes to the unbuffered stderr
    }

    if (!options.project.empty()) saveProject(host, options.project);
}

} // namespace
} // namespace host

int main(int argc, char** argv) {
    // A file that would grow past the user's limit then fails to be written, with a message, instead of ending the
    // program on the spot with its temporary file still there.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        if (const auto options = host::parseOptions(argc, argv)) host::run(*options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "veltrinox-host: %s\n", error.what());
        return 1;
    }
}
