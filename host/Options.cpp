/*
 * Turns the command line into Options, with CLI11 doing the parsing. Each check is a validator
 * that answers an empty string for a good word and the complaint for a bad one. The note lists
 * stay text until the parse has succeeded, so keysOf converts only words that keyList has passed.
 * Asking for help ends in an empty answer, any other parse error in a Failure.
 */
#include "host/Options.h"

#include "host/Failure.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace host {
namespace {

// Unlike CLI::Range, this refuses "nan" and words its complaint for a musician.
template <class Number> CLI::Validator between(Number low, Number high) {
    std::ostringstream text;
    text << low << " to " << high;
    const auto check = [=, range = text.str()](const std::string& word) {
        Number value{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be a number: from_chars stops at the x of "12x", short of the
        // string's closing zero. "nan" does parse as a double, but fails both comparisons.
        const bool good = error == std::errc() && *end == 0 && value >= low && value <= high;
        return good ? std::string() : "expected a number from " + range + ", not \"" + word + "\"";
    };
    return {check, text.str()};
}

/// The file is WAV whatever its name says, so the name must say so too.
CLI::Validator wavName() {
    const auto check = [](const std::string& name) {
        // A bare ".wav" is refused too, and the match is case-sensitive, so "a.WAV" fails.
        const bool wav = name.size() > 4 && std::string_view(name).substr(name.size() - 4) == ".wav";
        return wav ? std::string() : "writes only WAV files, so the name must end in .wav, not \"" + name + "\"";
    };
    return {check, ""};
}

/// The words between the commas of "60,64,67", empty ones included: CLI11 would drop those unseen were it to split the
/// list itself.
std::vector<std::string> keysIn(const std::string& list) {
    // Starting with one empty key makes n commas give n + 1 keys: "60," yields "60" and "", and
    // the empty one then fails the number check.
    std::vector<std::string> keys(1);
    for (const char c : list) {
        if (c == ',')
            keys.emplace_back();
        else
            keys.back() += c;
    }
    return keys;
}

/// Checks each key of a list with `key`.
CLI::Validator keyList(CLI::Validator key) {
    // Copied out first, because the next statement moves the validator into the lambda.
    std::string range = key.get_description();
    const auto check = [key = std::move(key)](const std::string& list) {
        for (const std::string& word : keysIn(list))
            if (std::string error = key(word); !error.empty()) return error;
        return std::string();
    };
    return {check, std::move(range)};
}

/// The keys of lists that keyList has passed.
std::vector<int> keysOf(const std::vector<std::string>& lists) {
    std::vector<int> keys;
    for (const std::string& list : lists)
        for (const std::string& word : keysIn(list))
            std::from_chars(word.data(), word.data() + word.size(), keys.emplace_back());
    return keys;
}

} // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv) {
    Options options;
    CLI::App app("Plays the Veltrinox synthesizer, or renders it to a file.", "veltrinox-host");
    app.add_option("--project", options.project, "The plugin's state: read at start, saved at exit")->type_name("FILE");
    app.add_option("--tempo", options.tempo, "Beats per minute (120)")
        ->type_name("BPM")
        ->check(between(kSlowestTempo, kFastestTempo));
    app.add_option("--program", options.program,
                   "Factory sound N, as the arrows count them (-1 is the last), or N on from a project's sound")
        ->type_name("N")
        ->check(between(-10000, 10000));
    // Kept so that --notes and --seconds can name it in needs: CLI11 rejects either one without
    // --render.
    CLI::Option* render = app.add_option("--render", options.render, "Write a WAV file and open no window")
                              ->type_name("FILE.wav")
                              ->check(wavName());
    std::vector<std::string> keyWords;
    app.add_option("--notes", keyWords, "MIDI keys to hold (48,60,64,67)")
        ->type_name("KEY")
        ->check(keyList(between(0, 127)))
        ->needs(render);
    app.add_option("--seconds", options.seconds, "Length of the file; the keys go up after three quarters of it (4)")
        ->type_name("S")
        ->check(between(0.01, 600.0))
        ->needs(render);

    try {
        // CallForHelp derives from ParseError, so its handler has to come first, or asking for
        // help would end in a Failure.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw Failure(error.what());
    }
    // Without --notes the default chord stays; given keys replace it whole, so "60,64" leaves two
    // notes, not six.
    if (!keyWords.empty()) options.notes = keysOf(keyWords);
    return options;
}

} // namespace host
