/*
 * Checks recording and MIDI discovery against real PulseAudio and JACK servers that each test
 * starts for itself. The servers are locals, so a test that makes none finds no devices. The MIDI
 * tests put ports into JACK, see which names platform::midiInputs() gives them, and then let
 * controls::refresh() choose the device it knows.
 */
#include "controls/Controls.h"
#include "platform/Microphone.h"
#include "platform/Services.h"
#include "tests/support/JackServer.h"
#include "tests/support/PulseServer.h"

#include <gmock/gmock.h>
#include <jack/jack.h>

namespace {

constexpr double kRate = Microphone::kSampleRate;

TEST(Devices, TheMicrophoneRecordsTheInputUntilItIsFull) {
    test::PulseServer server;
    // The tone lasts 60 s, so it does not run out before the recording is full.
    server.play(test::sine(440, 0.5, 60, kRate));
    const auto microphone = Microphone::start(), stoppedEarly = Microphone::start();
    ASSERT_TRUE(microphone && stoppedEarly);

    ASSERT_TRUE(test::waitUntil([&] { return stoppedEarly->recorded() >= kRate; }));
    stoppedEarly->stop();
    // A second stop has to be harmless.
    stoppedEarly->stop();
    const size_t kept = stoppedEarly->recorded();

    // Waiting for the other recorder gives the stopped one time to grow, if stopping had not
    // really ended it.
    ASSERT_TRUE(test::waitUntil([&] { return microphone->full(); }));
    // 12 seconds at 44100 samples a second.
    EXPECT_EQ(microphone->recorded(), 529200U);
    EXPECT_EQ(stoppedEarly->recorded(), kept);
    EXPECT_FALSE(stoppedEarly->full());

    const test::Signal recording(microphone->samples().begin(), microphone->samples().end());
    const test::Samples lastSecond = test::between(recording, 11, 12, kRate);
    EXPECT_NEAR(test::cents(test::pitchNear(lastSecond, 440, kRate), 440), 0, 5);
    // An amplitude of 0.5 is half of 32768 in 16-bit samples.
    EXPECT_NEAR(test::peak(lastSecond), 16384, 100);
}

TEST(Devices, WithNoServerThereIsNoMicrophoneAndNoComplaint) {
    // The audio and MIDI client libraries may print to stderr by themselves, so the stream is
    // captured around both calls.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Microphone::start(), nullptr);
    platform::midiInputs();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Devices, AMidiSourceIsListedAndRecognised) {
    const test::JackServer server;
    const test::MidiKeyboard unknown("Home-made pedal"), known("MiniLab 3 MIDI");
    EXPECT_THAT(platform::midiInputs(), testing::IsSupersetOf({"Home-made pedal", "MiniLab 3 MIDI"}));

    // Both sources are connected, so the choice has to fall on the known one.
    controls::refresh(false);
    EXPECT_EQ(controls::state().device, "MiniLab 3 MIDI");
    EXPECT_THAT(controls::name(controls::state()), testing::HasSubstr("MiniLab 3"));
}

/// A port that a bridge from ALSA would put into JACK.
class BridgedPort {
public:
    // JackNoStartServer makes the call fail when no server runs, where it might otherwise launch
    // one. The alias is optional and is set before the client is activated.
    BridgedPort(const char* client, const char* port, const char* alias = nullptr)
        : jack(jack_client_open(client, JackNoStartServer, nullptr)) {
        if (!jack) throw std::runtime_error("cannot join JACK");
        // A device that sends MIDI is an output as JACK sees it, because other clients read from
        // it.
        jack_port_t* source = jack_port_register(jack, port, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!source || (alias && jack_port_set_alias(source, alias) != 0) || jack_activate(jack) != 0)
            throw std::runtime_error("cannot make the port");
    }
    ~BridgedPort() { jack_client_close(jack); }
    BridgedPort(const BridgedPort&) = delete;
    BridgedPort& operator=(const BridgedPort&) = delete;

private:
    jack_client_t* jack;
};

TEST(Devices, ABridgedMidiDeviceIsKnownByItsOwnName) {
    const test::JackServer server;
    // The device's name is in the port name, ahead of the bracketed number: "MPK mini".
    const BridgedPort a2j("a2j", "MPK mini [20] (capture): MPK mini MIDI 1");
    // Here the port name says nothing about the device, so the name has to come from the alias,
    // between the colon and the slash: "nanoKONTROL".
    const BridgedPort system("bridge", "midi_capture_1", "alsa_pcm:nanoKONTROL/midi_capture_1");
    EXPECT_THAT(platform::midiInputs(), testing::ElementsAre("MPK mini", "nanoKONTROL"));

    controls::refresh(false);
    EXPECT_EQ(controls::state().device, "MPK mini");
    EXPECT_EQ(controls::name(controls::state()), "Akai MPK Mini mk1, mk2");
}

} // namespace
