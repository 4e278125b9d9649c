#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio_output.h"

namespace platform {

// A device stream the mixer writes to: 16-bit stereo frames at the rate it was opened with.
// The stream keeps a long queue, so that a mixer held up for a while on a busy machine does not
// let it run dry; a new sound need not wait behind that queue, as the mixer writes it in place
// of what the device has not taken yet.
class MixerSink {
 public:
  // What the stream holds now, in frames.
  struct Queue {
    // False while the stream is still opening, or cannot tell where the device reads: nothing
    // is written or counted as heard then.
    bool ready = false;
    // Written, and not yet taken by the device: what a write at the read position replaces.
    std::int64_t unread = 0;
    // Written, and not yet heard: the unread frames and those the device holds.
    std::int64_t unheard = 0;
    // What the stream takes now without waiting.
    std::int64_t room = 0;
  };

  virtual ~MixerSink() = default;
  // Starts opening a new stream; false when there is no device to open.
  virtual bool open() = 0;
  virtual int sampleRate() const = 0;
  // Nothing once the stream has failed, or did not open in time.
  virtual std::optional<Queue> queue() = 0;
  // Appends `count` frames to what was written, or, `atReadPosition`, writes them in place of
  // every unread frame (the device's next frame is then the first of these).
  virtual void write(const std::int16_t* frames, std::size_t count, bool atReadPosition) = 0;
  virtual void close() = 0;
};

// Mixes every sound that plays (recordings and effects, which may overlap) into one sink that
// is open only while there is something to hear, so that an idle program and sound server both
// sleep:
// - a sound that starts opens the sink if it is closed; once the stream is ready the sound is
//   written at the read position, its first frame first, so it is heard at once;
// - while the sink is open, its queue is kept full (silence where nothing plays), so it never
//   runs dry;
// - a sound that stops is taken out of the queue from the read position on;
// - a sound has been played as far as the device has played it, and has ended once its last
//   frame has been heard;
// - the sink closes after a silence, so sounds a moment apart share one stream;
// - a sink that fails is closed, and the next sound opens a new one.
class AudioMixer {
 public:
  // How often the sink's queue is topped up and what was heard is counted while it is open.
  static constexpr std::int64_t kTopUpEveryMs = 10;
  // The silence after which the sink closes.
  static constexpr std::int64_t kCloseAfterSilenceMs = 1500;

  // One sound. Its counters are read by any thread; the rest belongs to the mixer.
  struct Voice {
    std::unique_ptr<PcmSource> source;
    PcmFormat format;
    // Frames of the source heard so far.
    std::atomic<std::int64_t> framesPlayed{0};
    // Every frame has been heard, or the sound could not be played.
    std::atomic<bool> ended{false};
    std::atomic<bool> stopped{false};
    // No device took the sound (none there, or it failed while the sound played).
    std::atomic<bool> unheard{false};

    // Frames of the stream, counted from its opening: where the sound's first frame lies,
    // and up to where it has been rendered.
    bool placed = false;
    std::int64_t startAt = 0;
    std::int64_t renderedTo = 0;
    // Where its last frame ends, once the source has ended.
    std::optional<std::int64_t> endAt;
    // Its rendered stereo frames from `keptFrom` to `renderedTo`, for writing the queue anew.
    std::vector<std::int16_t> kept;
    std::int64_t keptFrom = 0;

    std::vector<std::int16_t> chunk;
    std::size_t chunkFrames = 0;
    std::size_t chunkNext = 0;
    double phase = 0;
    std::int16_t a[2] = {0, 0};
    std::int16_t b[2] = {0, 0};
    bool primed = false;
    bool sourceDone = false;

    bool nextFrame(std::int16_t out[2]);
    void holdLast();
    // Renders up to `frames` frames at `rate` into `out`, resampling linearly; fewer once
    // the source has ended.
    std::size_t render(std::int16_t* out, std::size_t frames, int rate);
    // Renders on to stream frame `to` and keeps what it rendered.
    void renderUpTo(std::int64_t to, int rate);
    // Forgets the kept frames before stream frame `from`.
    void forgetBefore(std::int64_t from);
  };

  explicit AudioMixer(MixerSink& sink) : sink_(sink) {}
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Adds a sound (any thread); it is heard from the next run(). A source without a playable
  // format gives a voice that has already ended.
  std::shared_ptr<Voice> add(std::unique_ptr<PcmSource> source);
  // Opens, fills, tops up and closes the sink as the rules above say (the audio thread). Returns
  // when to run next; nothing when only a new sound needs a run.
  std::optional<std::int64_t> run(std::int64_t nowMs);
  bool sinkOpen() const { return open_; }
  // True while some sound has frames left to be heard (any thread).
  bool busy();
  // Called (audio thread) whenever the first frames of a sound go to the sink.
  void setFirstFrameObserver(std::function<void()> observer);

 private:
  void fail(const std::vector<std::shared_ptr<Voice>>& voices);
  void countHeard(const std::vector<std::shared_ptr<Voice>>& voices, std::int64_t heard);
  // Mixes stream frames [from, to) of `voices` into `out_`.
  void mix(const std::vector<std::shared_ptr<Voice>>& voices, std::int64_t from, std::int64_t to);

  MixerSink& sink_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Voice>> voices_;
  std::function<void()> firstFrame_;
  bool open_ = false;
  // Stream frames written since the sink opened.
  std::int64_t written_ = 0;
  std::int64_t lastSoundMs_ = 0;
  std::vector<std::int32_t> mix_;
  std::vector<std::int16_t> out_;
};

}  // namespace platform
