/*
 * Reads phrase files into songs and gathers faults as complaints instead of stopping at the first.
 * linesBySong cuts the text into songs and joined lines, and readLine takes these by position. The
 * order matters, because the harmony needs the bar count and scale from the heading, and the parts
 * need the harmony. Each part is read as strikes, performed into notes, checked and only then
 * added. Songs read earlier serve to catch repeated names and figures.
 */
#include "tools/pack-phrases/Songbook.h"

#include "engine/text/Text.h"
#include "tools/pack-phrases/Harmony.h"
#include "tools/pack-phrases/Performance.h"
#include "tools/pack-phrases/Rules.h"
#include "tools/pack-phrases/Words.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <sstream>

namespace phrases {
namespace {

/// A line "label: body", together with the lines that continue it.
struct Line {
    // Where the entry begins, so a fault in a continuation is reported at the line it continues.
    int number = 0;
    std::string label;
    std::string body;
};

/// The lines of each song. Comments are dropped and a line that starts with `|` joins the one before.
std::vector<std::vector<Line>> linesBySong(std::string_view text) {
    std::vector<std::vector<Line>> songs;
    std::istringstream stream{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(stream, line);) {
        ++number;
        // contentsOf reads in binary, so the carriage return of a CRLF file has to be trimmed
        // here.
        line = std::string(engine::trimmed(line, " \r"));
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('|') && !songs.empty()) {
            // The leading `|` is kept, as it is the bar line between the two pieces.
            songs.back().back().body += line;
            continue;
        }
        // Text before the first heading gets a group of its own, so that readHeading refuses it
        // instead of it being lost.
        if (line.starts_with("song ") || songs.empty()) songs.emplace_back();
        const std::size_t colon = line.find(':');
        songs.back().push_back(
            {number, line.substr(0, colon), colon == std::string::npos ? "" : line.substr(colon + 1)});
    }
    return songs;
}

/// "Future and slap house" becomes "future-and-slap-house", "R&B" becomes "rnb".
std::string slug(std::string_view name) {
    std::string text = engine::lowerAscii(name);
    std::ranges::replace(text, ' ', '-');
    std::ranges::replace(text, '&', 'n');
    return text;
}

engine::ChopScale readScale(std::string_view word) {
    for (std::size_t scale = 0; scale < engine::kChopScaleNames.size(); ++scale)
        if (slug(engine::kChopScaleNames[scale]) == word) return static_cast<engine::ChopScale>(scale);
    throw BadLine("unknown scale " + inQuotes(word));
}

void readHeading(const Line& line, Song& song) {
    const Words label = wordsOf(line.label);
    Words facts = wordsOf(line.body);
    for (std::string_view& fact : facts) fact = engine::trimmed(fact, ",");
    if (label.size() != 2 || label[0] != "song" || facts.size() != 7 || facts[0] != "bars" || facts[3] != "tempo" ||
        facts[5] != "swing")
        throw BadLine("a song begins like \"song Glow: bars 8, minor, tempo 126, swing 0\"");
    song.name = label[1];
    if (!std::ranges::all_of(song.name, [](unsigned char c) { return std::isalnum(c); }))
        throw BadLine("a song's name is letters and digits");
    song.bars = readNumber(facts[1], 1, 8);
    // From 1 to 8 only the powers of two have a single bit, so 3, 5, 6 and 7 fail.
    if (!std::has_single_bit(static_cast<unsigned>(song.bars))) throw BadLine("a song has 1, 2, 4 or 8 bars");
    song.scale = readScale(facts[2]);
    song.bpm = readNumber(facts[4], 20, 255);
    song.swing = readNumber(facts[6], 0, 100);
}

// The role comes from the line's place and the label must agree with it, so a bad bass line does
// not shift the roles after it.
Part readPart(const Line& line, std::size_t role, const Song& song) {
    const Words label = wordsOf(line.label);
    if (role >= engine::kChopRoleNames.size() || label.empty() || label[0] != slug(engine::kChopRoleNames[role]))
        throw BadLine("the parts are bass, chords, lead and arp, in that order");

    Manner manner;
    for (const std::string_view direction : std::span(label).subspan(1)) {
        if (direction != "ring" && direction != "swell") throw BadLine("unknown direction " + inQuotes(direction));
        (direction == "ring" ? manner.ring : manner.swell) = true;
    }
    Part part{static_cast<engine::ChopRole>(role), {}};
    part.notes = perform(readStrikes(line.body, part.role, song), part.role, manner, song);
    return part;
}

/// A song's lines are its heading, its harmony and then its parts.
constexpr std::size_t kFirstPartLine = 2;

void readLine(std::span<const Line> lines, std::size_t index, Song& song, std::span<const Song> earlier) {
    const Line& line = lines[index];
    if (index == 0) {
        readHeading(line, song);
        if (std::ranges::count(earlier, song.name, &Song::name) > 0) throw BadLine("another song has this name");
        // Heading, harmony, bass and chords make four lines; lead and arp may be left out.
        if (lines.size() < kFirstPartLine + 2) throw BadLine("a song needs harmony, bass and chords");
    } else if (index < kFirstPartLine) {
        if (line.label != "harmony") throw BadLine("the harmony comes first");
        song.harmony = readHarmony(line.body, song);
    } else {
        Part part = readPart(line, index - kFirstPartLine, song);
        // Checked before it is added, or checkIsNew would find the part equal to itself.
        checkPart(part, song);
        checkIsNew(part, song, earlier);
        song.parts.push_back(std::move(part));
    }
}

} // namespace

void Songbook::read(std::string_view text, const std::string& fileName, int genre, int style) {
    for (const std::vector<Line>& lines : linesBySong(text)) {
        Song song;
        song.genre = genre;
        song.style = style;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            try {
                // One try per line lets the parts after a bad one still be read. `songs` does not
                // grow until this loop ends, so the span made from it stays valid.
                readLine(lines, index, song, songs);
            } catch (const BadLine& bad) {
                complaints.push_back(fileName + ":" + std::to_string(lines[index].number) + ": " + bad.what());
                if (index < kFirstPartLine) break; // the parts cannot be read without these
            }
        }
        // Kept even after complaints, so its name and accepted parts still count against later
        // songs.
        songs.push_back(std::move(song));
    }
}

void Songbook::readFolder(const std::filesystem::path& folder) {
    for (std::size_t genre = 0; genre < engine::kChopGenreNames.size(); ++genre) {
        for (int style = 0; style < engine::kChopSubCount[genre]; ++style) {
            const std::string name = slug(engine::kChopSubNames[genre][static_cast<std::size_t>(style)]);
            const std::filesystem::path file = folder / slug(engine::kChopGenreNames[genre]) / (name + ".txt");
            const std::string text = contentsOf(file);
            // An empty text holds no songs, so read adds nothing and the remaining files are still
            // tried.
            if (text.empty()) complaints.push_back(file.string() + ": missing or empty");
            read(text, file.string(), static_cast<int>(genre), style);
        }
    }
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ostringstream text;
    // A file that does not open inserts nothing and leaves the text empty, which readFolder
    // reports.
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

} // namespace phrases
