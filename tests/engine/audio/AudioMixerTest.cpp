/*
 * Drives a mixer from both of its sides: Play, Stop and the setters give commands, Mix carries
 * them out while filling a buffer, and Update lets the main side learn which voices ended and send
 * on commands that still wait. The Output helper runs Mix and Update in turn on one thread, which
 * makes results repeatable frame by frame; a single test runs Mix on a thread of its own. Clips
 * are constants and ramps, so a sample's value tells the gain applied or the clip frame read. The
 * last test holds Advance to the same outcome as Mix.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::AudioClipId;
using engine::AudioMixer;
using engine::VoiceId;
using engine::VoiceSettings;

// A clip at this rate and pitch 1 is read one clip frame per output frame, so expected values
// follow straight from the frame index.
constexpr int Rate = AudioMixer::DefaultSampleRate;
// Frames of the declicking fade at the test rate.
constexpr int DeclickFrames = 192;

// With a constant signal the output is value times gain wherever the voice is reading, which keeps
// position out of volume tests.
std::shared_ptr<const AudioClip> Constant(std::int16_t value, int frames, int rate = Rate) {
  return std::make_shared<AudioClip>("constant", 1, rate, std::vector<std::int16_t>(frames, value));
}

// Frame i holds i * 100 (mono).
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = Rate) {
  std::vector<std::int16_t> samples(frames);
  // The product fits 16 bits up to frame 327; the longest ramp used here has 300 frames and ends
  // at 29900.
  for (int i = 0; i < frames; ++i) samples[i] = static_cast<std::int16_t>(i * 100);
  return std::make_shared<AudioClip>("ramp", 1, rate, std::move(samples));
}

// Interleaved stereo output of a mixer.
class Output {
 public:
  // Holds only a reference, so the mixer must outlive this object.
  explicit Output(AudioMixer& mixer) : _mixer(mixer) {}
  // Mixes `frames` frames and returns the left channel.
  std::vector<int> Left(int frames) {
    Mix(frames);
    std::vector<int> left(frames);
    // Samples alternate left, right, so frame i has its left sample at 2 * i.
    for (int i = 0; i < frames; ++i) left[i] = _buffer[2 * i];
    return left;
  }
  // The returned reference is to the shared buffer, which the next Mix or Left call overwrites;
  // Left therefore returns a copy.
  const std::vector<std::int16_t>& Mix(int frames) {
    // Filled with a nonzero value first, so that frames Mix fails to write show up where silence
    // is expected.
    _buffer.assign(static_cast<std::size_t>(frames) * 2, 12345);
    _mixer.Mix(_buffer.data(), frames);
    // Has to follow Mix: tests ask IsPlaying and PlayingCount right afterwards and expect them to
    // know of voices that ended in this buffer.
    _mixer.Update();
    return _buffer;
  }

 private:
  AudioMixer& _mixer;
  std::vector<std::int16_t> _buffer;
};

struct SumCase {
  std::int16_t a;
  std::int16_t b;
  int expected;
};

class MixerSumTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(MixerSumTest, TwoVoicesSumAndTheSumClampsInsteadOfWrapping) {
  AudioMixer mixer;
  Output output(mixer);
  mixer.Play(mixer.AddClip(Constant(GetParam().a, 1000)));
  mixer.Play(mixer.AddClip(Constant(GetParam().b, 1000)));
  // 256 frames stay well inside the 1000-frame clips, so both voices sound in every sample
  // compared, the very first included: a plain Play starts at full gain.
  const std::vector<std::int16_t>& mixed = output.Mix(256);
  for (std::int16_t sample : mixed) ASSERT_EQ(sample, GetParam().expected);
}

// 30000 + 30000 = 60000 must stop at 32767, where wrapping would give -5536. The last pair uses
// both ends of the range, which are not symmetric, and sums to -1.
INSTANTIATE_TEST_SUITE_P(Mixer, MixerSumTest,
                         ::testing::Values(SumCase{1000, 2000, 3000}, SumCase{-1000, 400, -600},
                                           SumCase{30000, 30000, 32767}, SumCase{-30000, -30000, -32768},
                                           SumCase{32767, -32768, -1}));

TEST(MixerTest, VolumeScalesAVoiceAndBusesScaleTheirVoices) {
  AudioMixer mixer;
  Output output(mixer);
  VoiceSettings half;
  half.volume = 0.5f;
  mixer.Play(mixer.AddClip(Constant(8000, 10000)), half);
  EXPECT_EQ(output.Left(1)[0], 4000);

  VoiceSettings music;
  music.bus = AudioBus::Music;
  mixer.Play(mixer.AddClip(Constant(8000, 10000)), music);
  // The last argument of 0 makes the new bus volume hold in full from the next frame. The second
  // clip then gives 8000 * 0.25 = 2000, while the first, on another bus, still adds its 4000.
  mixer.SetBusVolume(AudioBus::Music, 0.25f, 0.0f);
  EXPECT_EQ(output.Left(1)[0], 4000 + 2000);
  EXPECT_FLOAT_EQ(mixer.GetBusVolume(AudioBus::Music), 0.25f);
}

TEST(MixerTest, AOneShotPlaysOnceAndEnds) {
  AudioMixer mixer;
  Output output(mixer);
  const VoiceId voice = mixer.Play(mixer.AddClip(Ramp(100)));
  // The buffer is longer than the clip, so the end falls inside it: frames 0 to 99 follow the
  // ramp, and the other 50 must be written as zeros.
  const std::vector<int> left = output.Left(150);
  for (int i = 0; i < 100; ++i) ASSERT_NEAR(left[i], i * 100, 1) << i;
  for (int i = 100; i < 150; ++i) ASSERT_EQ(left[i], 0) << i;
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(MixerTest, ALoopStartsAgainWithoutAGapUntilStopped) {
  AudioMixer mixer;
  Output output(mixer);
  VoiceSettings loop;
  loop.loop = true;
  const VoiceId voice = mixer.Play(mixer.AddClip(Ramp(100)), loop);
  const std::vector<int> left = output.Left(350);
  // The modulo puts the seam at frames 100, 200 and 300: frame 99 gives 9900 and frame 100 gives 0
  // again, with no silent or repeated frame between.
  for (int i = 0; i < 350; ++i) ASSERT_NEAR(left[i], (i % 100) * 100, 1) << i;
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(MixerTest, AStoppedVoiceFadesOutWithinTheDeclickTimeAndFreesItsSlot) {
  AudioMixer mixer;
  Output output(mixer);
  VoiceSettings loop;
  loop.loop = true;
  const AudioClipId clip = mixer.AddClip(Constant(10000, 64));
  const VoiceId voice = mixer.Play(clip, loop);
  // The voice is sounding at full gain before Stop, so there is something to fade from.
  output.Mix(64);
  mixer.Stop(voice);
  // Stop takes effect for the main side at once, although the fade is still to be mixed.
  EXPECT_FALSE(mixer.IsPlaying(voice));
  const std::vector<int> left = output.Left(512);
  // The fade starts near full gain; a hard cut would already give 0 here.
  EXPECT_GT(left[0], 9000);
  for (int i = 1; i < 512; ++i) ASSERT_LE(left[i], left[i - 1]) << "the fade never rises, frame " << i;
  for (int i = DeclickFrames + 1; i < 512; ++i) ASSERT_EQ(left[i], 0) << i;
  // The slot is counted free only after the fade has been mixed and the Update inside Left has
  // run.
  EXPECT_EQ(mixer.PlayingCount(), 0);
  // Every slot can be used again.
  for (int i = 0; i < AudioMixer::MaxVoices; ++i) EXPECT_TRUE(mixer.Play(clip, loop));
}

TEST(MixerTest, AVoiceOnAFreedClipIsRefusedAndItsPlayingVoicesStop) {
  AudioMixer mixer;
  Output output(mixer);
  VoiceSettings loop;
  loop.loop = true;
  const AudioClipId clip = mixer.AddClip(Constant(10000, 64));
  const VoiceId playing = mixer.Play(clip, loop);
  output.Mix(32);
  // From here the main side treats the clip as gone, before any further mixing: lookup gives null,
  // new plays are refused and its voices no longer count as playing.
  mixer.FreeClip(clip);
  EXPECT_EQ(mixer.GetClip(clip), nullptr);
  EXPECT_FALSE(mixer.Play(clip));
  EXPECT_FALSE(mixer.IsPlaying(playing));
  // The audio side still reads the samples while fading out; then silence.
  const std::vector<int> left = output.Left(512);
  EXPECT_EQ(left.back(), 0);
  // A new clip in the freed place does not revive the old id.
  const AudioClipId other = mixer.AddClip(Constant(500, 64));
  // The index is reused, yet the old id stays refused below, so an id is more than its index.
  // Comparing indexes alone would let a stale id play the new clip.
  EXPECT_EQ(other.index, clip.index);
  EXPECT_FALSE(mixer.Play(clip));
  EXPECT_FALSE(mixer.Play(AudioClipId{}));
  EXPECT_TRUE(mixer.Play(other));
}

TEST(MixerTest, MuteSilencesEverythingAndUnmuteBringsItBack) {
  AudioMixer mixer;
  Output output(mixer);
  VoiceSettings loop;
  loop.loop = true;
  const VoiceId voice = mixer.Play(mixer.AddClip(Constant(10000, 64)), loop);
  output.Mix(64);
  mixer.SetMuted(true);
  EXPECT_TRUE(mixer.IsMuted());
  // Muting fades as well. This buffer takes up the fade, so the next one can be held to exact
  // zeros.
  output.Mix(DeclickFrames + 1);
  for (std::int16_t sample : output.Mix(1024)) ASSERT_EQ(sample, 0);
  // A muted voice goes on playing, which is why unmuting brings it back without another Play.
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.SetMuted(false);
  output.Mix(DeclickFrames + 1);
  EXPECT_EQ(output.Left(1)[0], 10000);
}

TEST(MixerTest, PitchAndTheClipsRateSetThePlaybackSpeed) {
  AudioMixer mixer;
  Output output(mixer);
  // Half the output rate: every clip frame lasts two output frames, with the midpoint between.
  mixer.Play(mixer.AddClip(Ramp(100, Rate / 2)));
  std::vector<int> left = output.Left(20);
  // Output frame 3 reads clip position 1.5, between 100 and 200, hence 150; the tolerance of 1 is
  // for rounding.
  for (int i = 0; i < 20; ++i) ASSERT_NEAR(left[i], i * 50, 1) << i;

  AudioMixer fast;
  Output fastOutput(fast);
  VoiceSettings octaveUp;
  octaveUp.pitch = 2.0f;
  const VoiceId voice = fast.Play(fast.AddClip(Ramp(100)), octaveUp);
  left = fastOutput.Left(20);
  // At pitch 2 output frame 3 reads clip frame 6, hence 600.
  for (int i = 0; i < 20; ++i) ASSERT_NEAR(left[i], i * 200, 1) << i;
  fast.SetPitch(voice, 1.0f);
  left = fastOutput.Left(10);
  // The first 20 frames used up 40 clip frames, so the new speed goes on from clip frame 40, value
  // 4000, and not from the start.
  for (int i = 0; i < 10; ++i) ASSERT_NEAR(left[i], (40 + i) * 100, 1) << i;
}

TEST(MixerTest, AStereoClipKeepsItsChannelsApart) {
  AudioMixer mixer;
  Output output(mixer);
  mixer.Play(mixer.AddClip(
      std::make_shared<AudioClip>("stereo", 2, Rate, std::vector<std::int16_t>{1000, -2000, 1000, -2000})));
  // The channels differ in sign and size, so swapping them or averaging them to -500 would be
  // noticed.
  const std::vector<std::int16_t>& mixed = output.Mix(1);
  EXPECT_EQ(mixed[0], 1000);
  EXPECT_EQ(mixed[1], -2000);
}

TEST(MixerTest, VoicesBeyondTheLimitAreRefused) {
  AudioMixer mixer;
  const AudioClipId clip = mixer.AddClip(Constant(100, 64));
  // Nothing is mixed here: Play itself takes the slot and PlayingCount sees it at once, so the
  // limit holds even before the audio side has heard of the voices.
  for (int i = 0; i < AudioMixer::MaxVoices; ++i) ASSERT_TRUE(mixer.Play(clip));
  EXPECT_FALSE(mixer.Play(clip));
  EXPECT_EQ(mixer.PlayingCount(), AudioMixer::MaxVoices);
}

TEST(MixerTest, CommandsBeyondTheQueuesSizeArriveInOrder) {
  AudioMixer mixer;
  Output output(mixer);
  VoiceSettings loop;
  loop.loop = true;
  const VoiceId voice = mixer.Play(mixer.AddClip(Constant(10000, 64)), loop);
  // The volumes alternate between 0.1 and 0.9 and end on 0.5. A lost or overtaken last command
  // would leave 1000 or 9000 in the output in place of 5000.
  for (int i = 0; i < 1000; ++i) mixer.SetVolume(voice, i % 2 == 0 ? 0.1f : 0.9f, 0.0f);
  mixer.SetVolume(voice, 0.5f, 0.0f);
  // The first mix takes what the queue held; the main thread's update sends the rest.
  for (int i = 0; i < 8; ++i) output.Mix(1);
  EXPECT_EQ(output.Left(1)[0], 5000);
}

TEST(MixerTest, TheAudioThreadMixesWhileTheMainThreadPlaysStopsAndFreesClips) {
  AudioMixer mixer;
  std::atomic<bool> running{true};
  std::thread audio([&] {
    std::vector<std::int16_t> buffer(2 * 512);
    while (running.load()) mixer.Mix(buffer.data(), 512);
  });
  VoiceSettings loop;
  loop.loop = true;
  for (int round = 0; round < 300; ++round) {
    const AudioClipId clip = mixer.AddClip(Constant(static_cast<std::int16_t>(round), 256));
    const VoiceId a = mixer.Play(clip, loop);
    mixer.Play(clip);
    mixer.SetPitch(a, 1.5f);
    // Every third round stops the loop by hand first; in the others FreeClip alone has to end it
    // while the audio thread may be reading its samples.
    if (round % 3 == 0) mixer.Stop(a);
    mixer.FreeClip(clip);
    mixer.Update();
  }
  running = false;
  // Joined before this thread calls Mix itself, so that two threads are never inside Mix together.
  audio.join();
  // Whatever was in flight ends on the next buffers.
  std::vector<std::int16_t> buffer(2 * 512);
  // Four buffers of 512 frames outlast the declicking fade, and the Update between them sends
  // commands still waiting for room in the queue.
  for (int i = 0; i < 4; ++i) {
    mixer.Mix(buffer.data(), 512);
    mixer.Update();
  }
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

// An output nobody listens to (a simulation) advances the voices instead of mixing
// them: starts, fades, ends and the read position come out as mixing gives.
TEST(MixerTest, AdvancingWithoutMixingEndsAndMovesVoicesAsMixingDoes) {
  AudioMixer mixed;
  AudioMixer advanced;
  Output output(mixed);
  VoiceSettings loop;
  loop.loop = true;
  loop.fadeInSeconds = 0.05f;
  VoiceSettings fast;
  fast.pitch = 2.0f;
  std::vector<VoiceId> mixedVoices;
  std::vector<VoiceId> advancedVoices;
  for (AudioMixer* mixer : {&mixed, &advanced}) {
    std::vector<VoiceId>& voices = mixer == &mixed ? mixedVoices : advancedVoices;
    // The four voices end differently: 3000 frames at pitch 1 run out in the fourth step of 800,
    // at pitch 2 they last 1500 frames and run out in the second, the half-rate ramp loops on, and
    // the long loop is stopped by hand. The order is the same for both mixers, so index v names
    // matching voices.
    voices.push_back(mixer->Play(mixer->AddClip(Constant(1000, 3000))));
    voices.push_back(mixer->Play(mixer->AddClip(Constant(1000, 3000)), fast));
    voices.push_back(mixer->Play(mixer->AddClip(Ramp(300, Rate / 2)), loop));
    voices.push_back(mixer->Play(mixer->AddClip(Constant(1000, 100000)), loop));
  }
  for (int frame = 0; frame < 12; ++frame) {
    if (frame == 5) {
      mixed.Stop(mixedVoices[3], 0.01f);
      advanced.Stop(advancedVoices[3], 0.01f);
    }
    output.Mix(800);
    // Advance and Update here mirror the Mix and Update inside Output, so both mixers report an
    // ended voice in the same step.
    advanced.Advance(800);
    advanced.Update();
    for (std::size_t v = 0; v < mixedVoices.size(); ++v)
      EXPECT_EQ(advanced.IsPlaying(advancedVoices[v]), mixed.IsPlaying(mixedVoices[v]))
          << "voice " << v << " frame " << frame;
  }
  // Twelve steps of 800 frames are 4800 clip frames at half rate, 16 whole passes of the 300-frame
  // ramp, so both loops go on from the ramp's start.
  EXPECT_EQ(advanced.PlayingCount(), 1);
  // The loop left reads on from the same place at the same gain.
  for (AudioMixer* mixer : {&mixed, &advanced})
    for (VoiceId voice : mixer == &mixed ? mixedVoices : advancedVoices) mixer->Stop(voice, 1.0f);
  // Both mixers now render the same 64 frames at the start of a long fade-out, so a difference in
  // either read position or gain would show in the samples.
  std::vector<std::int16_t> buffer(2 * 64);
  advanced.Mix(buffer.data(), 64);
  const std::vector<int> left = output.Left(64);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(buffer[2 * i], left[i], 1) << "frame " << i;
}

}  // namespace
