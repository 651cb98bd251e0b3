/*
 * Tests the plugin host from its binary interface up to its command line. The in-process tests
 * feed a host notes, MIDI, tempo changes and piano-roll blocks, then measure the rendered sound or
 * the logged voice events against frame numbers worked out by hand. The tests on the Program
 * fixture start the built executable in a scratch folder and compare its exit status, its messages
 * and the files it leaves. They need the plugin and the program to be built beforehand, and call
 * command-line tools such as nm and midicsv.
 */
#include "engine/presets/Presets.h"
#include "host/Failure.h"
#include "host/Module.h"
#include "host/Offline.h"
#include "host/PianoRoll.h"
#include "tests/support/Allocations.h"
#include "tests/support/FakeSystem.h"
#include "tests/support/PluginRig.h"
#include "tests/support/Process.h"
#include "tests/support/QuietPlugin.h"
#include "tests/support/Scratch.h"
#include "tests/support/Unprivileged.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sndfile.h>
#include <unistd.h>

namespace {

using Midi = sdk::MidiMessage;
using testing::HasSubstr;

// The macro is a string literal set by the build, so the two parts join at compile time.
const std::string kPlugin = VELTRINOX_BUILD_DIR "/Veltrinox.so";

/// A virtual function's place in its table, as the Itanium C++ ABI encodes it in a member pointer.
template <class Member> std::size_t place(Member member) {
    // A pointer to a virtual member is two words, the first holding one plus the byte offset in
    // the table. With 8-byte pointers a function at place 5 is stored as 41, and (41 - 1) / 8
    // gives 5 back. A non-virtual function would store its address there and yield a meaningless
    // number.
    return (std::bit_cast<std::array<std::size_t, 2>>(member)[0] - 1) / sizeof(void*);
}

TEST(Interface, OperationsStandWhereTheHostLooksForThem) {
    using H = TFruityPlugHost;
    using P = TFruityPlug;
    // Calls across this interface go by position, so a virtual function added, removed or moved
    // ahead of one of these would shift it. Checking both sides of a gap, such as 5 and 31, also
    // fixes how many functions stand between.
    EXPECT_THAT((std::array{place(&H::Dispatcher), place(&H::OnParamChanged), place(&H::OnHint), place(&H::EndVoice),
                            place(&H::ComputeGains), place(&H::LockMix), place(&H::UnlockMix)}),
                testing::ElementsAre(0, 1, 2, 5, 31, 34, 35));
    // A virtual destructor takes two places under this ABI, so declaring one ahead of these
    // functions would move them all by two.
    EXPECT_THAT((std::array{place(&P::DestroyObject), place(&P::SaveRestoreState), place(&P::Gen_Render),
                            place(&P::Voice_Kill), place(&P::MIDIIn), place(&P::OutputVoice_Kill)}),
                testing::ElementsAre(0, 3, 8, 11, 16, 19));
    // The three IUnknown operations take places 0 to 2, which puts Read at 3.
    EXPECT_THAT((std::array{place(&IStream::Read), place(&IStream::Write)}), testing::ElementsAre(3, 4));
}

TEST(Module, ExportsOneFunctionAndCanBeLoadedAgain) {
    // The whole list of defined dynamic symbols is compared, so any further symbol that leaks out
    // of the library fails the test as surely as a missing entry point.
    EXPECT_EQ(test::run("nm -D --defined-only --format=just-symbols " + kPlugin).output, "CreatePlugInstance\n");
    for (int time = 0; time < 2; ++time) {
        // Declared before the host, so it is destroyed after it: the plugin's code has to stay
        // loaded until the host is done with the plugin. Both go at the end of each pass, and the
        // second pass loads the library afresh.
        const host::Module module(kPlugin);
        host::Host host;
        host.load(module.factory());
        // Left and right samples alternate, so 2000 frames need 4000 values.
        test::Signal frames(2 * 2000);
        host.noteOn(60);
        host.render(frames);
        EXPECT_GT(test::rms(frames), 0.01);
    }
    EXPECT_THROW(host::Module("/no/such/plugin.so"), host::Failure);
    // A real library that loads but has no plugin entry point, unlike the path above, which cannot
    // be opened at all.
    EXPECT_THROW(host::Module("libm.so.6"), host::Failure);
}

TEST(Host, MidiBecomesVoicesAndBendsThem) {
    const test::FakeSystem system;
    test::PluginRig rig(test::steadySaw());
    rig.midi({0x92, 69, 100});
    // The data bytes 0 and 0x20 make the 14-bit value 32 * 128 = 4096, half way from the centre at
    // 8192 down to 0. The expected drop of 100 cents therefore means that a full bend is 200.
    rig.midi(Midi::of(Midi::Kind::PitchBend, 0, 0x20));
    // Leaves the start of the note out of the measurement below.
    rig.record(0.05);
    // A semitone under 440 Hz is about 415.3 Hz, which is where the search for the pitch begins;
    // the deviation is then taken from the unbent 440.
    EXPECT_NEAR(test::cents(test::pitchNear(rig.record(0.4).left, 415, 44100), 440), -100, 1);
    // A note-on with velocity 0 counts as a note-off in MIDI. The 0.3 seconds that follow give the
    // release time to run out, so that the voice can be reported as ended.
    rig.midi({0x92, 69, 0});
    rig.record(0.3);
    EXPECT_EQ(rig.ended.size(), 1u);
}

TEST(Host, TheSongRunsAtTheTempoAndStartsFromTheTop) {
    const test::FakeSystem system;
    test::PluginRig rig;
    const auto position = [&] {
        sdk::SongPosition now;
        // Asks the way a plugin does, through the dispatcher, with the address of the structure to
        // be filled in passed as a plain value.
        rig.Dispatcher(1, sdk::HostMessage::GetSongPosition, 0, sdk::toValue(&now));
        return now.beats;
    };
    rig.setTempo(90);
    for (int take = 0; take < 2; ++take) {
        rig.setPlaying(true);
        rig.record(1);
        rig.record(1);
        // Two seconds at 90 beats a minute are 3 beats, summed over two recordings. The second
        // take has to show 3 again; a position carried over the stop would show 6.
        EXPECT_NEAR(position(), 3, 1e-9);
        rig.setPlaying(false);
    }
}

/// A piano-roll block as the plugin sends it.
std::vector<std::uint8_t> rollBlock(std::span<const sdk::RollNote> notes) {
    // The vector starts zeroed, and the room for one extra note is left that way: an all-zero note
    // marks the end of the block. With no notes the block is a header and that end mark.
    std::vector<std::uint8_t> block(sizeof(sdk::RollHeader) + (notes.size() + 1) * sizeof(sdk::RollNote));
    const sdk::RollHeader header{.count = std::int32_t(notes.size())};
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, notes.data(), notes.size_bytes());
    return block;
}

void sendRoll(test::PluginRig& rig, std::span<const sdk::RollNote> notes) {
    // The block is freed when this function returns, though the notes are played much later, so
    // the tests count on the host having taken them in during the call.
    const std::vector<std::uint8_t> block = rollBlock(notes);
    rig.Dispatcher(1, sdk::HostMessage::AddToPianoRoll, 0, sdk::toValue(block.data()));
}

TEST(PianoRoll, PlaysInTimeOverWholeBarsUntilStoppedAndANewRollFromTheNextStart) {
    const test::FakeSystem system;
    test::PluginRig rig(test::steadySaw());
    // At 120 BPM a tick of 96 to the quarter is 229.6875 frames, and the one bar these notes reach 2 seconds.
    const sdk::RollNote first[] = {{.start = 240, .length = 48, .velocity = 100, .key = 76},
                                   {.start = 48, .length = 96, .velocity = 128, .key = 69},
                                   {.start = 0, .length = 96, .velocity = 128, .key = 1000},
                                   {.start = 10, .length = 0, .velocity = 128, .key = 50}};
    sendRoll(rig, first);
    rig.setPlaying(true);
    // Long enough to reach the second pass of the bar, whose first note is due at 2.25 s.
    const test::Signal played = rig.record(2.6).left;
    // A saw starts at a phase of its own, so its first frame or two may lie under the threshold.
    constexpr long kFramesToRise = 4;
    EXPECT_NEAR(test::onset(played, 0.01), 11025, kFramesToRise) << "tick 48";
    EXPECT_NEAR(test::cents(test::pitchNear(test::between(played, 0.3, 0.7, 44100), 440, 44100), 440), 0, 5);
    // Stays a little inside the silence from 0.75 to 1.25 s, leaving 0.03 s for the first note's
    // release.
    const test::Samples gap = test::between(played, 0.78, 1.24, 44100);
    EXPECT_LT(test::peak(gap), 0.001) << "between the end of the first note and the second";
    // Begins 500 frames before the note is due at 240 * 229.6875 = 55125, so that an early start
    // shows up as well as a late one.
    const auto second = std::span(played).subspan(55125 - 500);
    EXPECT_NEAR(test::onset(second, 0.01), 500, kFramesToRise) << "tick 240";
    EXPECT_NEAR(test::cents(test::pitchNear(test::between(played, 1.3, 1.45, 44100), 659.3, 44100), 659.3), 0, 5);
    // The roll starts over after one bar, so the note at tick 48 returns at 88200 + 11025 frames.
    EXPECT_NEAR(test::onset(std::span(played).subspan(88200), 0.01), 11025, kFramesToRise) << "the bar again";

    // Sent while the song runs, a roll waits for its next start.
    const sdk::RollNote next[] = {{.start = 0, .length = 384, .velocity = 128, .key = 60}};
    sendRoll(rig, next);
    // The song stands 0.6 s into its second bar here, so the stretch checked below, 0.2 to 0.5 s,
    // covers 0.8 to 1.1 s of the bar. The old roll is silent there, while the new one holds a note
    // through the whole bar.
    const test::Signal onwards = rig.record(0.5).left;
    EXPECT_LT(test::peak(test::between(onwards, 0.2, 0.5, 44100)), 0.001) << "the old roll's gap, not the new note";
    rig.setPlaying(false);
    // Lets the sound die away after the stop before silence is demanded.
    rig.record(0.05);
    EXPECT_LT(test::peak(rig.record(0.1).left), 0.001) << "stopped";
    rig.setPlaying(true);
    const test::Signal again = rig.record(0.5).left;
    // The new note stands at tick 0, so it has to sound at once when the song starts again.
    EXPECT_LE(test::onset(again, 0.01), kFramesToRise);
    EXPECT_NEAR(test::cents(test::pitchNear(test::between(again, 0.1, 0.5, 44100), 261.6, 44100), 261.6), 0, 5);
}

/// A plugin that notes down, in a list made beforehand, the frame on which each voice starts and is released.
struct NoteLog final : test::QuietPlugin {
    // Compared member by member, which lets a test match the whole log against a list of expected
    // entries.
    struct Entry {
        long frame;
        int key;
        bool starts;
        bool operator==(const Entry&) const = default;
    };

    // Room for 100 of each, so that logging a voice during a render does not allocate and spoil
    // the count taken by the test.
    NoteLog() {
        keys.reserve(100);
        entries.reserve(100);
    }
    // Frames are counted here and nowhere else, so an event logged between two calls gets the
    // number of frames rendered so far. It lands on its exact frame if the host splits the
    // rendering there; otherwise the log shows the start of the block.
    void Gen_Render(float*, int& count) override { frame += count; }
    TVoiceHandle TriggerVoice(TVoiceParams* params, TVoiceTag) override {
        // Pitch comes in cents from an origin. Adding the origin and dividing by 100 gives the
        // key, and rounding absorbs the error of the float.
        keys.push_back(int(std::lround((params->initialLevels.pitch + sdk::kPitchOrigin) / 100)));
        entries.push_back({frame, keys.back(), true});
        // The size after the push makes the first handle 1, so no voice gets 0. Handles are not
        // reused, because entries of `keys` are never removed.
        return TVoiceHandle(keys.size());
    }
    void Voice_Release(TVoiceHandle handle) override { entries.push_back({frame, keys[handle - 1], false}); }

    // Frames rendered since the plugin was made.
    long frame = 0;
    std::vector<int> keys; ///< of each voice, by its handle less one
    std::vector<Entry> entries;
};

TEST(PianoRoll, NotesStartAndEndOnTheirFrameWithoutAllocating) {
    host::Host host;
    host.load([](TFruityPlugHost*, TPluginTag) -> TFruityPlug* { return new NoteLog; });
    // The cast holds because the factory above creates nothing but a NoteLog.
    const auto& log = static_cast<NoteLog&>(host.plugin());
    // 96 ticks to the beat at 120 BPM and 44.1 kHz: a tick is 229.6875 frames, and the one bar 88200.
    const sdk::RollNote notes[] = {{.start = 48, .length = 96, .velocity = 128, .key = 69},
                                   {.start = 144, .length = 1, .velocity = 100, .key = 76}};
    const std::vector<std::uint8_t> block = rollBlock(notes);
    host.Dispatcher(1, sdk::HostMessage::AddToPianoRoll, 0, sdk::toValue(block.data()));
    host.setPlaying(true);
    // Made before the counting begins, so that its own allocation is not held against the host.
    std::vector<float> frames(2 * 256);
    // 400 blocks of 256 frames are 102400, enough to pass the first note's return at 99225 but not
    // its end at 121275. That is why the expected list closes with a start.
    EXPECT_EQ(test::allocationsIn([&] {
                  for (int taken = 0; taken < 400; ++taken) host.render(frames); // 2.3 seconds
              }),
              0);
    using Entry = NoteLog::Entry;
    // Tick 144 falls on frame 33075, where the first note is released before the second starts.
    // The second ends at tick 145, or 33304.6875, rounded to 33305. None of these frames is a
    // multiple of 256, so the events have to take effect inside a block.
    EXPECT_THAT(log.entries,
                testing::ElementsAre(Entry{11025, 69, true}, Entry{33075, 69, false}, Entry{33075, 76, true},
                                     Entry{33305, 76, false}, Entry{88200 + 11025, 69, true}));
}
TEST(PianoRoll, TakesNotesUpToTheEndAndWritesARepeatedNoteAsTwo) {
    // Room for exactly the four notes below. The third, all zeros, is the end mark, and the fourth
    // lies behind it and must not be read.
    std::vector<std::uint8_t> block(sizeof(sdk::RollHeader) + 4 * sizeof(sdk::RollNote));
    const sdk::RollHeader header{.count = 3}; // one more than there are before the end
    const sdk::RollNote notes[] = {{.start = 0, .length = 96, .velocity = 128, .key = 60},
                                   {.start = 96, .length = 0, .velocity = 1, .key = 60},
                                   {},
                                   {.start = 5, .length = 5, .velocity = 64, .key = 61}};
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, notes, sizeof notes);
    const std::vector<sdk::RollNote> taken = host::readRollBlock(block.data());
    // The count of 3 does not win over the end mark: reading stops there with two notes.
    ASSERT_EQ(taken.size(), 2u);

    const test::ScratchFolder folder;
    test::store(folder / "roll.mid", host::midiFile(taken, 140));
    const std::string csv = test::run("midicsv " + (folder / "roll.mid") + " | grep -E 'Tempo|Note'").output;
    // At 140 beats a minute a quarter lasts 60000000 / 140 = 428571 whole microseconds. Velocity
    // 128 is cut to MIDI's highest, 127, and the note without length gets one tick, from 96 to 97.
    // At tick 96 the first note's end must come before the second's start, since both have key 60
    // and the end would otherwise silence the new note.
    EXPECT_EQ(csv, "1, 0, Tempo, 428571\n"
                   "1, 0, Note_on_c, 0, 60, 127\n"
                   "1, 96, Note_off_c, 0, 60, 0\n"
                   "1, 96, Note_on_c, 0, 60, 1\n"
                   "1, 97, Note_off_c, 0, 60, 0\n");
}

TEST(Setup, AnMp3DecoderThatCannotBeFetchedIsExplainedInOneLine) {
    const test::ScratchFolder folder;
    // A registry that refuses every connection, so that nothing leaves the machine.
    const auto [status, output] =
        test::run("npm_config_registry=http://127.0.0.1:9/ " VELTRINOX_SOURCE_DIR "/scripts/fetch-minimp3 " +
                  (folder / "minimp3") + " 2>&1");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(output,
                testing::MatchesRegex("cannot fetch minimp3.h, the MP3 decoder, from npm: [^\n]*ECONNREFUSED[^\n]*\n"));
    // A failed fetch must leave no partial download in the target folder, hidden files included.
    EXPECT_EQ(test::run("ls -A " + (folder / "minimp3")).output, "");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(std::getenv("HOME")) / ".npm")); // cache, debug log
}

TEST(Render, SaysWhatItWroteEvenOfSilenceOrBrokenSamples) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Four samples are two stereo frames, which last 0.50 s at 4 Hz. The peak goes by magnitude,
    // so -1 gives 1.000; 0.25 is 20 * log10(0.25), or -12.0 dBFS. NaN and infinity are counted
    // apart and kept out of the peak, which either would ruin.
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{0, 0, 0, 0}, "/a.wav: 0.50 s of stereo at 4 Hz, silent"},
        {{0, -1, 0.5f, 0}, "/a.wav: 0.50 s of stereo at 4 Hz, peak 1.000 (0.0 dBFS)"},
        {{0.25f, kNaN, -kInfinity, 0.1f},
         "/a.wav: 0.50 s of stereo at 4 Hz, peak 0.250 (-12.0 dBFS), and 2 samples that are not finite"},
    };
    for (const auto& [frames, said] : cases)
        EXPECT_EQ(host::renderSummary("/a.wav", frames, 4), std::string("Wrote ") + said);
}

// Gives each test an empty folder of its own and runs the real executable in it as a separate
// process. The helpers then read back the sound, the saved project or the names of the files left
// there.
class Program : public testing::Test {
protected:
    /// Runs the program in the scratch folder and collects both of its outputs.
    test::CommandResult run(const std::string& arguments) const {
        // The shell splits the arguments, so one string can carry several. Names in them are
        // relative to the scratch folder, and so are the names in the complaints.
        return test::run("cd " + folder.path().string() + " && " VELTRINOX_BUILD_DIR "/veltrinox-host " + arguments +
                         " 2>&1");
    }

    /// The program in a child that can write no file longer than `largestFile` bytes.
    static test::CommandResult runLimited(const std::vector<std::string>& arguments, std::uint64_t largestFile) {
        // Started without a change of folder, so the callers pass full paths.
        std::vector<std::string> command{VELTRINOX_BUILD_DIR "/veltrinox-host"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // The log gets a folder apart from the fixture's, where it would turn up in the listings
        // that the tests compare.
        const test::ScratchFolder logs;
        test::Process program(command, logs / "log", largestFile);
        const int status = program.wait();
        return {status, program.output()};
    }

    test::Signal leftOf(const std::string& name) const {
        SF_INFO format{};
        // If the file cannot be opened, the format stays zeroed: the check below fails, the loop
        // is skipped and the result is empty.
        SNDFILE* file = sf_open((folder / name).c_str(), SFM_READ, &format);
        EXPECT_EQ(std::pair(format.channels, format.samplerate), std::pair(2, 44100));
        test::Signal left;
        for (float frame[2]; file && sf_readf_float(file, frame, 1) == 1;) left.push_back(frame[0]);
        sf_close(file);
        return left;
    }

    float peakOf(const std::string& name) const {
        SF_INFO format{};
        SNDFILE* file = sf_open((folder / name).c_str(), SFM_READ, &format);
        float peak = 0;
        // Takes the larger of both channels, to match the peak that the program reports.
        for (float frame[2]; file && sf_readf_float(file, frame, 1) == 1;)
            peak = std::max({peak, std::abs(frame[0]), std::abs(frame[1])});
        sf_close(file);
        return peak;
    }

    std::vector<std::string> namesIn(const std::string& sub = "") const {
        std::vector<std::string> names;
        // Hidden files are included, which is how leftover drafts are noticed. The order is
        // unspecified, so callers compare without regard to it.
        for (const auto& entry : std::filesystem::directory_iterator(folder / sub))
            names.push_back(entry.path().filename());
        return names;
    }

    std::string soundIn(const std::string& project) const {
        // The instrument's state begins 4 bytes into the project file, and the sound's name is
        // read from there up to its closing zero. The string is copied out before the temporary
        // bytes are freed, and a file too short to hold the name makes `at` throw.
        return reinterpret_cast<const char*>(&test::bytesOf(folder / project).at(4 + engine::Instrument::kNameOffset));
    }

    test::ScratchFolder folder;
};

TEST_F(Program, RendersTheNotesAndTheirRelease) {
    const auto [status, output] = run("--render chord.wav --notes 57,76 --seconds 2");
    ASSERT_EQ(status, 0);
    const test::Signal left = leftOf("chord.wav");
    const std::string said = "Wrote " + (folder / "chord.wav") + ": 2.00 s of stereo at 44100 Hz, peak ";
    ASSERT_THAT(output, testing::MatchesRegex(said + "[0-9.]+ \\(-[0-9.]+ dBFS\\)\n"));
    // The number starts right after the fixed text, and the conversion stops at the space behind
    // it. It is printed with three decimals, hence the tolerance of 0.0005 below.
    const double peak = std::stod(output.substr(said.size()));
    EXPECT_NEAR(peak, peakOf("chord.wav"), 0.0005);
    EXPECT_GT(peak, 0.05);
    EXPECT_NEAR(std::stod(output.substr(output.find('(') + 1)), 20 * std::log10(peak), 0.1);
    ASSERT_EQ(left.size(), 88200u);
    const test::Spectrum held(test::between(left, 0.2, 1.4, 44100), 44100);
    // Key 57 is 220 Hz. The band from 250 to 400 Hz holds no harmonic of either note, so it serves
    // as the floor.
    EXPECT_GT(held.power(210, 230), 100 * held.power(250, 400));
    // Key 76 is 659 Hz, next to the lower note's third harmonic at 660. Merely finding sound there
    // would prove little, so the band has to beat the second harmonic at 440, which the upper note
    // does not share.
    EXPECT_GT(held.power(640, 680), held.power(425, 455));
    // The last tenth of a second must lie about 30 dB below the held notes, which shows that they
    // are released within the length asked for.
    EXPECT_LT(test::rms(test::between(left, 1.9, 2, 44100)), test::rms(test::between(left, 1.3, 1.5, 44100)) / 30);
}

TEST_F(Program, AProjectKeepsItsSoundFromRunToRun) {
    const auto& order = engine::Instrument::presetOrder();
    const std::string quick = "--render out.wav --seconds 0.05 --project song ";
    ASSERT_EQ(run(quick + "--program 3").status, 0);
    // Programs are numbered from 1 on the command line, so 3 is at index 2 of the order.
    EXPECT_EQ(soundIn("song"), engine::kPresets[order[2]].name);

    const auto saved = test::bytesOf(folder / "song");
    ASSERT_EQ(run(quick).status, 0);
    // A run without --program loads the sound and saves it again, and must reproduce the file byte
    // for byte.
    EXPECT_EQ(test::bytesOf(folder / "song"), saved);

    ASSERT_EQ(run(quick + "--program -3").status, 0);
    // With the third sound saved in the project, -3 leads to the last one in the order.
    EXPECT_EQ(soundIn("song"), engine::kPresets[order.back()].name);
    EXPECT_EQ(test::run("ls -A " + folder.path().string()).output, "out.wav\nsong\n");
}

TEST_F(Program, AProjectBehindALinkStaysBehindIt) {
    // The link points to a file that does not exist yet, and its target is relative to the link's
    // own folder. Saving has to create the target; putting the new file in the place of the name
    // given would destroy the link.
    std::filesystem::create_symlink("songs/first", folder / "song");
    std::filesystem::create_directory(folder / "songs");
    ASSERT_EQ(run("--render out.wav --seconds 0.05 --project song --program 2").status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "song"));
    EXPECT_EQ(soundIn("songs/first"), engine::kPresets[engine::Instrument::presetOrder()[1]].name);
}

TEST_F(Program, ClearsTheDraftsThatKilledRunsLeftBesideItsFilesAndNothingElse) {
    // The shell has ended, and been waited for, by the time its number is read.
    std::string ended = test::run("sh -c 'echo $$'").output;
    // Drops the newline after the number, which is to become part of file names.
    ended.pop_back();
    // This test's own process runs throughout, so a draft bearing its number may still be in use
    // and has to stay.
    const std::string alive = std::to_string(::getpid());
    std::filesystem::create_directory(folder / "songs");
    std::filesystem::create_directory(folder / "renders");
    std::filesystem::create_symlink("songs/first", folder / "song");
    const std::vector<std::uint8_t> part(100, 'x');
    // A draft is named .saving-, the number of the process that wrote it, a dash and a counter.
    // Each of the other names below breaks this pattern in one way or belongs to a process that is
    // not known to have ended.
    const std::vector<std::string> drafts = {".saving-" + ended + "-0", ".saving-" + ended + "-17"};
    const std::vector<std::string> others = {".saving-" + alive + "-0",
                                             ".saving-" + ended + "-1.mid",
                                             ".saving-" + ended,
                                             ".saving-" + ended + "-x",
                                             "saving-" + ended + "-0",
                                             ".saving-0-0",
                                             ".saving--1-0",
                                             ".saving-" + ended + "--2",
                                             "first.saving-" + ended + "-0"};
    for (const std::string& name : drafts) test::store(folder / ("songs/" + name), part);
    for (const std::string& name : others) test::store(folder / ("songs/" + name), part);
    // The name alone does not make a draft: a folder and a link that bear one are kept too.
    std::filesystem::create_directory(folder / ("songs/.saving-" + ended + "-3"));
    std::filesystem::create_symlink("first", folder / ("songs/.saving-" + ended + "-4"));
    test::store(folder / drafts[0], part); // beside the link, not the project
    // The folder of the render is cleared as well as the project's, with one name of each kind to
    // tell the difference.
    for (const std::string& name : {drafts[1], others[0]}) test::store(folder / ("renders/" + name), part);

    ASSERT_EQ(run("--render renders/out.wav --seconds 0.05 --project song").status, 0);
    EXPECT_THAT(namesIn("renders"), testing::UnorderedElementsAre(others[0], "out.wav"));
    for (const std::string& name : drafts) EXPECT_FALSE(std::filesystem::exists(folder / ("songs/" + name))) << name;
    for (const std::string& name : others) EXPECT_EQ(test::bytesOf(folder / ("songs/" + name)), part) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / ("songs/.saving-" + ended + "-3")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ("songs/.saving-" + ended + "-4")));
    EXPECT_EQ(test::bytesOf(folder / drafts[0]), part);
    EXPECT_TRUE(std::filesystem::exists(folder / "songs/first"));
}

TEST_F(Program, AFileOverTheSizeLimitIsRefusedAndTheOldOneKept) {
    ASSERT_EQ(run("--render first.wav --seconds 0.01 --project song --program 5").status, 0);
    const auto song = test::bytesOf(folder / "song");
    const auto wav = test::bytesOf(folder / "first.wav");
    constexpr std::uint64_t kLimit = 8192;
    // These two sizes make the cases below fail where they should: the project exceeds the limit,
    // while a render of 0.01 s fits under it.
    ASSERT_GT(song.size(), kLimit);
    ASSERT_LT(wav.size(), kLimit);

    struct Case {
        std::vector<std::string> arguments;
        const char* complaint;
    };
    const Case cases[] = {
        {{"--render", folder / "first.wav", "--seconds", "1"}, "first.wav: File too large"},
        {{"--render", folder / "short.wav", "--seconds", "0.01", "--project", folder / "song"}, "song: File too large"},
    };
    for (const auto& [arguments, complaint] : cases) {
        const auto [status, output] = runLimited(arguments, kLimit);
        EXPECT_EQ(status, 1) << complaint;
        // The file that was written is reported before the one that could not be.
        const std::string written = arguments.size() > 4 ? "Wrote " + arguments[1] + ": 0.01 s " : "";
        // In the first case nothing is written and the expected start is empty, which any output
        // matches; the count of lines below covers that case.
        EXPECT_THAT(output, testing::StartsWith(written));
        EXPECT_THAT(output, testing::EndsWith("veltrinox-host: cannot write " + (folder / complaint) + "\n"));
        EXPECT_EQ(std::ranges::count(output, '\n'), written.empty() ? 1 : 2) << output;
    }
    EXPECT_EQ(test::bytesOf(folder / "song"), song);
    EXPECT_EQ(test::bytesOf(folder / "first.wav"), wav);
    // The short render remains although the project after it failed, and neither failure leaves a
    // draft.
    EXPECT_EQ(test::run("ls -A " + folder.path().string()).output, "first.wav\nshort.wav\nsong\n");
}

// The project is saved at the end by replacing it, which its folder must allow; the user learns that at the start,
// before any work goes into the session, live or rendered. Permissions stop anyone but the superuser, so the program
// runs as a user they stop.
TEST_F(Program, AProjectInAFolderThatTakesNoNewFileIsRefusedAtTheStart) {
    std::filesystem::create_directory(folder / "ro");
    // Saved while the folder still takes new files; the write permission is withdrawn further
    // down.
    ASSERT_EQ(run("--render first.wav --seconds 0.01 --project ro/s.state --program 4").status, 0);
    const auto project = test::bytesOf(folder / "ro/s.state");
    // The empty name stands for the scratch folder itself.
    for (const char* name : {"", "ro", "ro/s.state"}) test::handToUnprivileged(folder / name);
    // Reading and entering stay allowed, so the project can be opened and the refusal comes from
    // the folder's missing write permission.
    std::filesystem::permissions(folder / "ro", std::filesystem::perms(0555));

    // With no display set, a live session that got past the project would complain about the
    // display. Getting the project's complaint instead shows which check comes first.
    const std::string program = "cd " + folder.path().string() +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + folder.path().string() +
                                " " VELTRINOX_BUILD_DIR "/veltrinox-host ";
    for (const char* project : {"ro/s.state", "ro/new.state"}) {
        for (const std::string render : {"", "--render out.wav --seconds 0.01 "}) {
            const auto [status, output] = test::runUnprivileged(program + render + "--project " + project + " 2>&1");
            EXPECT_EQ(status, 1) << render << project;
            EXPECT_EQ(output, "veltrinox-host: cannot write " + std::string(project) + ": Permission denied\n");
        }
    }
    EXPECT_EQ(test::bytesOf(folder / "ro/s.state"), project);
    // No out.wav is listed, so the render was refused before it wrote anything.
    EXPECT_EQ(test::run("ls -A " + folder.path().string() + " " + (folder / "ro")).output,
              folder.path().string() + ":\nfirst.wav\nro\n\n" + (folder / "ro") + ":\ns.state\n");
}

// A render's file is checked before any work goes into the render. The copy of the program that is asked here has no
// plugin beside it, so any later check would be answered by that complaint instead. Permissions stop anyone but the
// superuser, so the program runs as a user they stop.
TEST_F(Program, WhatARenderCannotWriteOrAProjectCannotReadIsRefusedAtTheStartWithItsReason) {
    namespace fs = std::filesystem;
    const std::vector<std::uint8_t> kept(300, 'k');
    fs::create_directory(folder / "bare");
    fs::copy_file(VELTRINOX_BUILD_DIR "/veltrinox-host", folder / "bare/veltrinox-host");
    fs::create_directory(folder / "ro");
    for (const char* name : {"ro.wav", "song.wav", "u.state"}) test::store(folder / name, kept);
    fs::create_hard_link(folder / "song.wav", folder / "hard.wav");
    fs::create_symlink("song.wav", folder / "soft.wav");
    // Leads to a file that does not exist yet, so there is no file whose identity could be
    // compared; the clash has to be found from where the names lead.
    fs::create_symlink("new.wav", folder / "later.wav");
    fs::create_symlink(".", folder / "here");
    for (const char* name : {"", "bare", "bare/veltrinox-host", "ro", "ro.wav", "song.wav", "u.state"})
        test::handToUnprivileged(folder / name);
    // Permissions are set after the files have changed hands, so that they bind the user the
    // program runs as.
    fs::permissions(folder / "ro", fs::perms(0555));
    fs::permissions(folder / "ro.wav", fs::perms(0444));
    // May be written but not read, so the later complaint has to be about reading.
    fs::permissions(folder / "u.state", fs::perms(0200));

    const std::string place =
        "cd " + folder.path().string() + " && env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + folder.path().string() + " ";
    const std::pair<const char*, const char*> cases[] = {
        {"--render ro.wav --seconds 600", "cannot write ro.wav: Permission denied"},
        {"--render missing/a.wav --seconds 600", "cannot write missing/a.wav: No such file or directory"},
        {"--render ro/a.wav --seconds 600", "cannot write ro/a.wav: Permission denied"},
        // The project is saved over the render at the end, however the two names reach one file.
        {"--project song.wav --render ./song.wav", "cannot write ./song.wav: it is the project song.wav as well"},
        {"--project song.wav --render hard.wav", "cannot write hard.wav: it is the project song.wav as well"},
        {"--project here/soft.wav --render song.wav", "cannot write song.wav: it is the project here/soft.wav as well"},
        {"--project new.wav --render ro/../new.wav", "cannot write ro/../new.wav: it is the project new.wav as well"},
        {"--project later.wav --render here/new.wav", "cannot write here/new.wav: it is the project later.wav as well"},
    };
    for (const auto& [arguments, complaint] : cases) {
        const auto [status, output] = test::runUnprivileged(place + "bare/veltrinox-host " + arguments + " 2>&1");
        EXPECT_EQ(status, 1) << arguments;
        EXPECT_EQ(output, "veltrinox-host: " + std::string(complaint) + "\n");
    }

    // This run uses the program in the build folder rather than the lone copy.
    const auto [status, output] = test::runUnprivileged(
        place + VELTRINOX_BUILD_DIR "/veltrinox-host --render out.wav --seconds 0.01 --project u.state 2>&1");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, "veltrinox-host: cannot read u.state: Permission denied\n");

    for (const char* name : {"ro.wav", "song.wav"}) EXPECT_EQ(test::bytesOf(folder / name), kept) << name;
    // Neither new.wav nor out.wav is there, and no draft.
    EXPECT_THAT(namesIn(), testing::UnorderedElementsAre("bare", "ro", "ro.wav", "song.wav", "hard.wav", "soft.wav",
                                                         "later.wav", "here", "u.state"));
    EXPECT_THAT(namesIn("ro"), testing::IsEmpty());
}

// Whatever ends a render while it writes its file, the old file stays whole and no draft is left: an interruption
// takes its draft away, and a kill's draft goes with the next render there.
TEST_F(Program, ARenderEndedWhileItWritesLeavesTheOldFileWholeAndNoDraft) {
    ASSERT_EQ(run("--render song.wav --seconds 0.05").status, 0);
    const auto old = test::bytesOf(folder / "song.wav");
    const auto drafts = [&] {
        return std::ranges::count_if(namesIn(), [](const std::string& name) { return name.starts_with(".saving-"); });
    };

    // The first three signals can be caught, which lets the program remove its draft. SIGKILL
    // cannot, so its draft is dealt with separately below.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        // The signal is sent once the draft is seen; a machine that writes it all in the moment between two looks
        // gets another try.
        bool seen = false;
        for (int attempt = 0; attempt < 5 && !seen; ++attempt) {
            const test::ScratchFolder logs;
            test::Process render(
                {VELTRINOX_BUILD_DIR "/veltrinox-host", "--render", folder / "song.wav", "--seconds", "60"},
                logs / "log");
            // Also stops waiting when the render has ended, so a draft that came and went unseen
            // leads to another attempt instead of a failure.
            ASSERT_TRUE(test::waitUntil([&] { return drafts() > 0 || !render.running(); }));
            seen = drafts() > 0;
            render.signal(signal);
            render.wait();
        }
        ASSERT_TRUE(seen) << signal;
        // The signal may come just as the render takes the old file's place, which leaves the new one whole.
        EXPECT_TRUE(test::bytesOf(folder / "song.wav") == old || leftOf("song.wav").size() == 60 * 44100) << signal;
        // Another render in the same folder clears the killed one's draft. Its own file is removed
        // afterwards so that the final listing holds song.wav alone.
        if (signal == SIGKILL) {
            ASSERT_EQ(run("--render other.wav --seconds 0.01").status, 0);
            std::filesystem::remove(folder / "other.wav");
        }
        EXPECT_EQ(drafts(), 0) << signal;
    }
    EXPECT_THAT(namesIn(), testing::UnorderedElementsAre("song.wav"));
}

TEST_F(Program, WhatCannotBeDoneGetsOneLineAndTouchesNothing) {
    const std::vector<std::uint8_t> letter(300, 'x');
    test::store(folder / "letter", letter);
    std::filesystem::create_directory(folder / "folder.wav");
    // A link to itself can never be resolved, which the system reports as too many levels of
    // links.
    std::filesystem::create_symlink("itself", folder / "itself");
    // Holds no project either, yet the complaint expected below is about writing: that is checked
    // before the contents are.
    test::store(folder / "kept", letter);
    std::filesystem::permissions(folder / "kept", std::filesystem::perms::owner_read);
    const std::pair<const char*, const char*> cases[] = {
        {"--loud", "--loud"},
        {"--tempo nan", "--tempo"},
        {"--program many", "--program"},
        {"--seconds 1", "--render"},
        {"--render a.wav --seconds 0", "--seconds"},
        {"--render a.wav --notes 60,128", "--notes"},
        {"--render a.wav --notes 60,,64", "--notes: expected a number from 0 to 127, not \"\""},
        {"--render missing/a.wav --seconds 0.1", "cannot write missing/a.wav"},
        {"--render . --seconds 0.1", "must end in .wav"},
        {"--render y.mp3 --seconds 0.1", "must end in .wav, not \"y.mp3\""},
        {"--render folder.wav --seconds 0.1", "cannot write folder.wav: Is a directory"},
        {"--render a.wav --project missing/song", "cannot write missing/song"},
        {"--render a.wav --project letter", "letter is not a Veltrinox project"},
        {"--render a.wav --project itself", "cannot write itself: Too many levels of symbolic links"},
        {"--render a.wav --project kept", "cannot write kept: Permission denied"},
    };
    for (const auto& [arguments, complaint] : cases) {
        const auto [status, output] = run(arguments);
        EXPECT_NE(status, 0) << arguments;
        EXPECT_THAT(output, HasSubstr(complaint));
        // One line means that the first problem ends the run, with no usage text or second
        // complaint after it.
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
    }
    EXPECT_EQ(test::bytesOf(folder / "letter"), letter);
    EXPECT_EQ(test::bytesOf(folder / "kept"), letter);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "itself"));
    // No a.wav appears, although several of the refused commands name it as their output.
    EXPECT_EQ(test::run("ls -A " + folder.path().string()).output, "folder.wav\nitself\nkept\nletter\n");

    // A display's number is a number, so no X server can ever answer for ":none", and none is asked to.
    for (const auto& [display, complaint] : {std::pair("-u DISPLAY", "no display is set"),
                                             {"DISPLAY=:none", "cannot open the display of DISPLAY \":none\""}}) {
        // The first value is an option to env that removes the variable and the second an
        // assignment that sets it, so both fit the same place in the command. Wayland's variable
        // is removed in both cases, so that it cannot supply a display.
        const auto [status, output] = test::run(std::string("env -u WAYLAND_DISPLAY ") + display +
                                                " " VELTRINOX_BUILD_DIR "/veltrinox-host 2>&1");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(output,
                  "veltrinox-host: " + std::string(complaint) + "; use --render FILE.wav to play without a window\n");
    }

    const auto [status, help] = run("--help");
    // Asking for help is no failure, unlike the refused arguments above.
    EXPECT_EQ(status, 0);
    EXPECT_THAT(help, HasSubstr("--render"));
}

} // namespace
