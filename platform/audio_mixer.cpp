/*
 * Mixes every added sound into one 16-bit stereo stream for a MixerSink. Each voice pulls frames
 * from its source in chunks and resamples them linearly to the sink's rate. It keeps what it
 * rendered from the device's read position on, so run() can rewrite the unread part of the queue
 * when a sound starts or stops. run(), on the audio thread, opens the sink once a voice waits,
 * counts what the device has heard, mixes up to the queue's room and closes the sink after a
 * silence. add(), busy() and the destructor share only the voice list and observer with it, under
 * the mutex.
 */
#include "platform/audio_mixer.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kSinkChannels = 2;
constexpr std::size_t kChunkFrames = 1024;
// Longer than the most a sound server takes from a stream at a time.
constexpr std::int64_t kFirstPieceMs = 100;

}  // namespace

// Refills the chunk once every frame in it is used; a mono source gives the same sample to both
// channels, and channels past the second are skipped.
bool AudioMixer::Voice::nextFrame(std::int16_t out[2]) {
  if (chunkNext == chunkFrames) {
    const auto channels = static_cast<std::size_t>(format.channels);
    chunk.resize(kChunkFrames * channels);
    chunkFrames = source->read(chunk.data(), kChunkFrames);
    chunkNext = 0;
    if (chunkFrames == 0) return false;
  }
  const std::int16_t* f = chunk.data() + chunkNext * static_cast<std::size_t>(format.channels);
  out[0] = f[0];
  out[1] = format.channels > 1 ? f[1] : f[0];
  ++chunkNext;
  return true;
}

std::size_t AudioMixer::Voice::render(std::int16_t* out, std::size_t frames, int rate) {
  // The first call loads `a` and `b` with the source's first two frames; a source with no frames
  // renders nothing.
  if (!primed) {
    primed = true;
    if (!nextFrame(a)) {
      sourceDone = true;
      return 0;
    }
    holdLast();
  }
  // Source frames per output frame: a 24000 Hz source at 48000 gives 0.5, so each source frame
  // spans two output frames.
  const double step = static_cast<double>(format.sampleRate) / rate;
  for (std::size_t i = 0; i < frames; ++i) {
    // Steps `a`/`b` forward a source frame at a time; once the held last frame has been passed,
    // the output stops here.
    while (phase >= 1.0) {
      if (sourceDone) return i;
      phase -= 1.0;
      a[0] = b[0];
      a[1] = b[1];
      holdLast();
    }
    // Linear blend: a=0, b=100, phase=0.25 gives 25.
    out[2 * i] = static_cast<std::int16_t>(a[0] + (b[0] - a[0]) * phase);
    out[2 * i + 1] = static_cast<std::int16_t>(a[1] + (b[1] - a[1]) * phase);
    phase += step;
  }
  return frames;
}

// The next frame into `b`; past the source's end `b` holds the last one, so that it is played
// too.
void AudioMixer::Voice::holdLast() {
  if (nextFrame(b)) return;
  b[0] = a[0];
  b[1] = a[1];
  sourceDone = true;
}

void AudioMixer::Voice::renderUpTo(std::int64_t to, int rate) {
  // Once the source has ended nothing more is rendered, so `endAt` stays where the last frame
  // ends.
  if (endAt || to <= renderedTo) return;
  const auto frames = static_cast<std::size_t>(to - renderedTo);
  const std::size_t before = kept.size();
  kept.resize(before + frames * kSinkChannels);
  const std::size_t rendered = render(kept.data() + before, frames, rate);
  kept.resize(before + rendered * kSinkChannels);
  renderedTo += static_cast<std::int64_t>(rendered);
  if (rendered < frames) endAt = renderedTo;
}

void AudioMixer::Voice::forgetBefore(std::int64_t from) {
  // Never drops past what was rendered: keptFrom=1000, from=1500, renderedTo=3000 drops 500 frames
  // (1000 samples).
  const std::int64_t drop = std::min(from, renderedTo) - keptFrom;
  if (drop <= 0) return;
  kept.erase(kept.begin(), kept.begin() + drop * kSinkChannels);
  keptFrom += drop;
}

AudioMixer::~AudioMixer() {
  std::lock_guard lock(mutex_);
  // Streams still holding a voice then report it finished.
  for (const auto& v : voices_) v->stopped = true;
}

std::shared_ptr<AudioMixer::Voice> AudioMixer::add(std::unique_ptr<PcmSource> source) {
  auto voice = std::make_shared<Voice>();
  voice->format = source->format();
  voice->source = std::move(source);
  // Such a voice never joins the list, so run() never sees it.
  if (voice->format.channels <= 0 || voice->format.sampleRate <= 0) {
    voice->ended = true;
    voice->unheard = true;
    return voice;
  }
  std::lock_guard lock(mutex_);
  voices_.push_back(voice);
  return voice;
}

bool AudioMixer::busy() {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [](const auto& v) { return !v->ended && !v->stopped; });
}

void AudioMixer::setFirstFrameObserver(std::function<void()> observer) {
  std::lock_guard lock(mutex_);
  firstFrame_ = std::move(observer);
}

// The sounds that were to be heard follow the clock instead; the next sound tries again.
void AudioMixer::fail(const std::vector<std::shared_ptr<Voice>>& voices) {
  for (const auto& v : voices) {
    v->unheard = true;
    v->ended = true;
  }
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const auto& v) { return v->ended.load(); });
}

void AudioMixer::countHeard(const std::vector<std::shared_ptr<Voice>>& voices, std::int64_t heard) {
  for (const auto& v : voices) {
    if (!v->placed || v->stopped) continue;
    // The heard position is clamped to the voice's span, then turned into source frames: 4800
    // stream frames at 48000 for a 22050 Hz source give 2205.
    const std::int64_t end = v->endAt.value_or(v->renderedTo);
    const std::int64_t frames = std::clamp(heard, v->startAt, end) - v->startAt;
    v->framesPlayed.store(frames * v->format.sampleRate / sink_.sampleRate(),
                          std::memory_order_relaxed);
    if (v->endAt && heard >= *v->endAt) v->ended = true;
  }
}

void AudioMixer::mix(const std::vector<std::shared_ptr<Voice>>& voices, std::int64_t from,
                     std::int64_t to) {
  // Summed in 32 bits so overlapping voices do not wrap before being clamped to 16 bits.
  mix_.assign(static_cast<std::size_t>(to - from) * kSinkChannels, 0);
  for (const auto& v : voices) {
    v->renderUpTo(to, sink_.sampleRate());
    const std::int64_t begin = std::max(from, v->keptFrom);
    const std::int64_t end = std::min(to, v->renderedTo);
    for (std::int64_t f = begin; f < end; ++f) {
      const auto in = static_cast<std::size_t>(f - v->keptFrom) * kSinkChannels;
      const auto at = static_cast<std::size_t>(f - from) * kSinkChannels;
      mix_[at] += v->kept[in];
      mix_[at + 1] += v->kept[in + 1];
    }
  }
  out_.resize(mix_.size());
  std::transform(mix_.begin(), mix_.end(), out_.begin(), [](std::int32_t s) {
    return static_cast<std::int16_t>(std::clamp(s, -32768, 32767));
  });
}

std::optional<std::int64_t> AudioMixer::run(std::int64_t nowMs) {
  std::vector<std::shared_ptr<Voice>> voices;
  std::function<void()> firstFrame;
  {
    std::lock_guard lock(mutex_);
    // A stopped voice never placed has nothing in the queue to take out, so it is dropped here.
    std::erase_if(voices_, [](const auto& v) { return v->ended || (v->stopped && !v->placed); });
    voices = voices_;
    firstFrame = firstFrame_;
  }
  if (!open_) {
    if (voices.empty()) return std::nullopt;
    if (!sink_.open()) {
      fail(voices);
      return std::nullopt;
    }
    open_ = true;
    // Stream frames count from this opening, so positions restart at zero.
    written_ = 0;
    lastSoundMs_ = nowMs;
  }
  const std::optional<MixerSink::Queue> queue = sink_.queue();
  if (!queue) {
    sink_.close();
    open_ = false;
    fail(voices);
    return std::nullopt;
  }
  // Nothing is written or counted until the sink can tell where the device reads.
  if (!queue->ready) return nowMs + kTopUpEveryMs;

  // First frame the device has not taken yet, in stream frames.
  const std::int64_t readAt = written_ - queue->unread;
  countHeard(voices, written_ - queue->unheard);
  // A new sound, or one stopped with frames still unread, changes the queue from the read
  // position on.
  bool anew = false;
  std::vector<std::shared_ptr<Voice>> playing;
  for (const auto& v : voices) {
    if (v->stopped) {
      anew = anew || v->renderedTo > readAt;
      v->ended = true;
      continue;
    }
    anew = anew || !v->placed;
    playing.push_back(v);
  }
  if (!playing.empty()) lastSoundMs_ = nowMs;
  // Closes only after kCloseAfterSilenceMs with nothing playing and nothing to take out of the
  // queue.
  if (playing.empty() && !anew && nowMs - lastSoundMs_ >= kCloseAfterSilenceMs) {
    sink_.close();
    open_ = false;
    return std::nullopt;
  }

  // Rewriting from the read position mixes the placed voices again from their kept frames; new
  // voices start there too.
  const std::int64_t from = anew ? readAt : written_;
  const std::int64_t to = written_ + queue->room;
  if (to > from) {
    bool first = false;
    for (const auto& v : playing) {
      if (v->placed) continue;
      v->placed = true;
      v->startAt = v->renderedTo = v->keptFrom = from;
      first = true;
    }
    // A queue written anew goes first in a short piece, so that the device need not wait while
    // the rest of it is decoded and mixed.
    const std::int64_t pieceTo =
        anew ? std::min(to, from + sink_.sampleRate() * kFirstPieceMs / 1000) : to;
    mix(playing, from, pieceTo);
    sink_.write(out_.data(), static_cast<std::size_t>(pieceTo - from), anew);
    if (first && firstFrame) firstFrame();
    if (pieceTo < to) {
      mix(playing, pieceTo, to);
      sink_.write(out_.data(), static_cast<std::size_t>(to - pieceTo), false);
    }
    written_ = to;
  }
  // A later rewrite never starts before this read position, so earlier kept frames are no longer
  // needed.
  for (const auto& v : playing) v->forgetBefore(readAt);
  return nowMs + kTopUpEveryMs;
}

}  // namespace platform
