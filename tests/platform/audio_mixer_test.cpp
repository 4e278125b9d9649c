// The mixer's rules for when the device stream is open and what reaches it, run against a model
// of a device on a virtual clock: it takes the stream's frames at its rate into a buffer of its
// own and plays them from there; a stream that runs dry plays silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio_mixer.h"

namespace {

using platform::AudioMixer;

constexpr int kRate = 48000;
constexpr std::int64_t kFramesPerMs = kRate / 1000;
constexpr std::int64_t kQueueFrames = kRate;
constexpr std::int64_t kHeldMs = 10;

std::size_t framesOf(std::int64_t ms) { return static_cast<std::size_t>(ms * kFramesPerMs); }

// A sound of `ms` milliseconds at the sink's rate whose every sample is `level`.
class Level : public platform::PcmSource {
 public:
  Level(std::int16_t level, std::int64_t ms) : level_(level), left_(ms * kFramesPerMs) {}
  platform::PcmFormat format() const override { return {kRate, 1}; }
  std::size_t read(std::int16_t* out, std::size_t frames) override {
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left_, frames));
    std::fill_n(out, n, level_);
    left_ -= static_cast<std::int64_t>(n);
    return n;
  }

 private:
  std::int16_t level_;
  std::int64_t left_;
};

// What the device played, frame by frame (left channel), while a stream was open.
class ModelSink : public platform::MixerSink {
 public:
  bool open() override {
    if (!device) return false;
    ++opens;
    isOpen = true;
    openingMsLeft = openingMs;
    queued.clear();
    held.clear();
    return true;
  }
  int sampleRate() const override { return kRate; }
  std::optional<Queue> queue() override {
    if (failed) return std::nullopt;
    if (openingMsLeft > 0) return Queue{};
    const auto unread = static_cast<std::int64_t>(queued.size());
    return Queue{.ready = true,
                 .unread = unread,
                 .unheard = unread + static_cast<std::int64_t>(held.size()),
                 .room = kQueueFrames - unread};
  }
  void write(const std::int16_t* frames, std::size_t count, bool atReadPosition) override {
    if (atReadPosition) queued.clear();
    for (std::size_t i = 0; i < count; ++i) queued.push_back(frames[2 * i]);
  }
  void close() override {
    isOpen = false;
    failed = false;
    queued.clear();
    held.clear();
  }
  // Takes one millisecond of the stream into the device and plays the oldest one it holds.
  void playOneMs() {
    if (!isOpen) return;
    if (openingMsLeft > 0) {
      --openingMsLeft;
      return;
    }
    for (int i = 0; i < kFramesPerMs; ++i) {
      if (queued.empty()) {
        ++dryFrames;
        held.push_back(0);
      } else {
        held.push_back(queued.front());
        queued.pop_front();
      }
      if (static_cast<std::int64_t>(held.size()) > kHeldMs * kFramesPerMs) {
        played.push_back(held.front());
        held.pop_front();
      }
    }
  }

  bool device = true;
  bool failed = false;
  bool isOpen = false;
  int opens = 0;
  std::int64_t openingMs = 0;
  std::int64_t openingMsLeft = 0;
  std::int64_t dryFrames = 0;
  std::deque<std::int16_t> queued;
  std::deque<std::int16_t> held;
  std::vector<std::int16_t> played;
};

// The audio thread: runs the mixer when it asks, and at once when a sound is added or stopped.
class Mixing {
 public:
  Mixing() : mixer(sink) {}

  std::shared_ptr<AudioMixer::Voice> play(std::int16_t level, std::int64_t ms) {
    auto voice = mixer.add(std::make_unique<Level>(level, ms));
    next_ = mixer.run(now_);
    return voice;
  }
  void stop(AudioMixer::Voice& voice) {
    voice.stopped = true;
    next_ = mixer.run(now_);
  }
  void advance(std::int64_t ms) {
    for (std::int64_t i = 0; i < ms; ++i) {
      ++now_;
      sink.playOneMs();
      if (next_ && *next_ <= now_) next_ = mixer.run(now_);
    }
  }
  // The device plays on while the mixer's thread is held up.
  void stall(std::int64_t ms) {
    for (std::int64_t i = 0; i < ms; ++i) {
      ++now_;
      sink.playOneMs();
    }
  }
  // Where the device played `level` first, and for how many frames in a row.
  std::pair<std::size_t, std::size_t> heard(std::int16_t level) const {
    const auto first = std::find(sink.played.begin(), sink.played.end(), level);
    const auto end = std::find_if(first, sink.played.end(), [&](auto s) { return s != level; });
    return {static_cast<std::size_t>(first - sink.played.begin()),
            static_cast<std::size_t>(end - first)};
  }
  std::size_t playedSoFar() const { return sink.played.size(); }
  std::optional<std::int64_t> nextRun() const { return next_; }

  ModelSink sink;
  AudioMixer mixer;

 private:
  std::int64_t now_ = 0;
  std::optional<std::int64_t> next_;
};

TEST(AudioMixer, ASoundOpensTheStreamAndIsHeardFromItsFirstFrameToItsLast) {
  Mixing m;
  EXPECT_FALSE(m.sink.isOpen);
  m.advance(5000);  // a long silence: nothing open
  EXPECT_EQ(m.sink.opens, 0);
  m.play(1000, 300);
  EXPECT_TRUE(m.sink.isOpen);
  m.advance(1000);
  // The first frame is the first one the device plays, and none is missing up to the last.
  EXPECT_EQ(m.heard(1000), std::make_pair(std::size_t{0}, framesOf(300)));
  EXPECT_EQ(m.sink.dryFrames, 0);
}

TEST(AudioMixer, ASoundIsHeardAtOnceThoughTheQueueBeforeItIsLong) {
  Mixing m;
  m.play(1000, 100);
  m.advance(600);  // the stream is open, its queue full of silence
  ASSERT_EQ(m.sink.queued.size(), static_cast<std::size_t>(kQueueFrames));
  const std::size_t asked = m.playedSoFar();
  m.play(2000, 200);
  m.advance(1000);
  const auto [at, frames] = m.heard(2000);
  EXPECT_LE(at - asked, framesOf(kHeldMs));
  EXPECT_EQ(frames, framesOf(200));
  EXPECT_EQ(m.sink.opens, 1);
}

TEST(AudioMixer, SoundsAMomentApartShareOneStreamWhichClosesAfterTheLast) {
  Mixing m;
  auto first = m.play(1000, 200);
  m.advance(200 + AudioMixer::kCloseAfterSilenceMs / 2);
  EXPECT_TRUE(first->ended);
  auto second = m.play(2000, 200);
  m.advance(200 + AudioMixer::kCloseAfterSilenceMs / 2);
  EXPECT_EQ(m.sink.opens, 1);
  EXPECT_TRUE(m.sink.isOpen);
  EXPECT_EQ(m.heard(2000).second, framesOf(200));
  m.advance(AudioMixer::kCloseAfterSilenceMs);
  EXPECT_FALSE(m.sink.isOpen);
  // Closed, the mixer asks to run again only when a sound comes.
  EXPECT_FALSE(m.nextRun().has_value());
}

TEST(AudioMixer, ASoundThatStartsWhileAnotherPlaysIsAddedToItWithoutABreakInEither) {
  Mixing m;
  m.play(1000, 400);
  m.advance(100);
  m.play(500, 100);
  m.advance(600);
  EXPECT_EQ(m.heard(1500).second, framesOf(100));
  EXPECT_EQ(std::count(m.sink.played.begin(), m.sink.played.end(), 1000), framesOf(300));
  // The first sound's frames, alone and added to, follow each other without a gap.
  const auto first = std::find(m.sink.played.begin(), m.sink.played.end(), 1000);
  const auto gap = std::find(first, m.sink.played.end(), 0);
  EXPECT_EQ(static_cast<std::size_t>(gap - first), framesOf(400));
}

TEST(AudioMixer, AStoppedSoundFallsSilentAtOnceThoughItFilledTheQueue) {
  Mixing m;
  auto voice = m.play(1000, 3000);
  m.advance(100);
  m.stop(*voice);
  m.advance(2000);
  // What the device held still plays; nothing after it.
  EXPECT_LE(m.heard(1000).second, framesOf(100 + kHeldMs + 1));
  EXPECT_TRUE(voice->ended);
}

TEST(AudioMixer, AMixerHeldUpForHalfASecondLeavesNoGap) {
  Mixing m;
  m.play(1000, 2000);
  m.advance(300);
  m.stall(700);
  m.advance(1500);
  EXPECT_EQ(m.heard(1000), std::make_pair(std::size_t{0}, framesOf(2000)));
  EXPECT_EQ(m.sink.dryFrames, 0);
}

TEST(AudioMixer, ASoundHasPlayedAsFarAsTheDeviceHasPlayedItAndEndsWhenItsLastFrameIsHeard) {
  Mixing m;
  auto voice = m.play(1000, 300);
  m.advance(100);
  // Written whole at once, heard only in part.
  EXPECT_NEAR(static_cast<double>(voice->framesPlayed),
              static_cast<double>(framesOf(100 - kHeldMs)),
              static_cast<double>(framesOf(AudioMixer::kTopUpEveryMs)));
  m.advance(300 - 100);
  EXPECT_FALSE(voice->ended);
  m.advance(kHeldMs + AudioMixer::kTopUpEveryMs);
  EXPECT_TRUE(voice->ended);
  EXPECT_EQ(voice->framesPlayed, static_cast<std::int64_t>(framesOf(300)));
}

TEST(AudioMixer, ASoundWaitsForAStreamStillOpeningAndIsHeardWholeOnceItIsReady) {
  Mixing m;
  m.sink.openingMs = 300;
  auto voice = m.play(1000, 200);
  m.advance(250);
  EXPECT_FALSE(voice->ended);
  EXPECT_FALSE(voice->unheard);
  m.advance(1000);
  EXPECT_EQ(m.heard(1000), std::make_pair(std::size_t{0}, framesOf(200)));
}

TEST(AudioMixer, AFailedStreamIsClosedAndTheNextSoundOpensANewOne) {
  Mixing m;
  auto lost = m.play(1000, 500);
  m.advance(100);
  m.sink.failed = true;
  m.advance(20);
  EXPECT_FALSE(m.sink.isOpen);
  EXPECT_TRUE(lost->ended);
  EXPECT_TRUE(lost->unheard);
  m.play(2000, 100);
  m.advance(200);
  EXPECT_EQ(m.sink.opens, 2);
  EXPECT_EQ(m.heard(2000).second, framesOf(100));
}

TEST(AudioMixer, WithoutADeviceASoundEndsUnheardAndTheNextOneTriesAgain) {
  Mixing m;
  m.sink.device = false;
  auto voice = m.play(1000, 100);
  EXPECT_TRUE(voice->ended);
  EXPECT_TRUE(voice->unheard);
  EXPECT_FALSE(m.nextRun().has_value());
  m.sink.device = true;
  m.play(1000, 100);
  m.advance(200);
  EXPECT_EQ(m.heard(1000).second, framesOf(100));
}

}  // namespace
