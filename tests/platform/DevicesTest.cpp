#include "controls/Controls.h"
#include "platform/Microphone.h"
#include "platform/Services.h"
#include "tests/support/JackServer.h"
#include "tests/support/PulseServer.h"

#include <gmock/gmock.h>

namespace {

constexpr double kRate = Microphone::kSampleRate;

TEST(Devices, TheMicrophoneRecordsTheInputUntilItIsFull) {
    test::PulseServer server;
    server.play(test::sine(440, 0.5, 60, kRate));
    const auto microphone = Microphone::start(), stoppedEarly = Microphone::start();
    ASSERT_TRUE(microphone && stoppedEarly);

    ASSERT_TRUE(test::waitUntil([&] { return stoppedEarly->recorded() >= kRate; }));
    stoppedEarly->stop();
    stoppedEarly->stop();
    const size_t kept = stoppedEarly->recorded();

    ASSERT_TRUE(test::waitUntil([&] { return microphone->full(); }));
    EXPECT_EQ(microphone->recorded(), 529200U);
    EXPECT_EQ(stoppedEarly->recorded(), kept);
    EXPECT_FALSE(stoppedEarly->full());

    const test::Signal recording(microphone->samples().begin(), microphone->samples().end());
    const test::Samples lastSecond = test::between(recording, 11, 12, kRate);
    EXPECT_NEAR(test::cents(test::pitchNear(lastSecond, 440, kRate), 440), 0, 5);
    EXPECT_NEAR(test::peak(lastSecond), 16384, 100);
}

TEST(Devices, WithNoServerThereIsNoMicrophoneAndNoComplaint) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Microphone::start(), nullptr);
    platform::midiInputs();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Devices, AMidiSourceIsListedAndRecognised) {
    const test::JackServer server;
    const test::MidiKeyboard unknown("Home-made pedal"), known("MiniLab 3 MIDI");
    EXPECT_THAT(platform::midiInputs(), testing::IsSupersetOf({"Home-made pedal:out", "MiniLab 3 MIDI:out"}));

    controls::refresh(false);
    EXPECT_EQ(controls::state().device, "MiniLab 3 MIDI:out");
    EXPECT_THAT(controls::name(controls::state()), testing::HasSubstr("MiniLab 3"));
}

} // namespace
