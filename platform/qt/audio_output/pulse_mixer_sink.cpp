#include <errno.h>
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/qt/mixer_sink_module.h"

namespace platform::qt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 48000;
constexpr int kFrameBytes = 2 * sizeof(std::int16_t);
// The stream's queue: a busy machine may hold the mixer's thread up for a good part of a
// second, and the stream must not run dry meanwhile. A new sound does not wait behind it: it is
// written at the read position.
constexpr int kQueueMs = 1000;
// How much the server takes from the stream at a time (early requests): a sound written at the
// read position is heard about this long after. PulseAudio sizes the device's own buffer by it.
constexpr int kTakeMs = 10;
// PipeWire runs its whole graph at that period: where its threads do not run in real time (a
// busy machine, a virtual one), 10 ms breaks up, while its longest period, 2048 frames, holds
// as well as any client's.
constexpr int kPipeWireTakeMs = 43;
// How long a stream may take to open before its sounds are given up: a local server answers in
// a few milliseconds, but one that has just started may need a second to offer its device.
constexpr auto kOpenTimeout = std::chrono::milliseconds(3000);
// How long one call of the mixer waits for the stream to open; it then goes on at the next.
constexpr auto kOpenStep = std::chrono::milliseconds(50);
// How long the server may take to tell where it reads; until it does, nothing is written.
constexpr auto kTimingTimeout = std::chrono::milliseconds(200);

std::uint32_t bytesOf(int ms) {
  return static_cast<std::uint32_t>(kRate / 1000 * ms * kFrameBytes);
}

// A playback stream on the sound server's default sink, driven from the mixer's thread through a
// main loop of its own that is run only when the mixer calls.
//
// The connection to the server is made anew whenever the last one is gone: after the server
// restarted, or when it came up after the program, the next sound connects again and is heard.
// Connecting and opening hold the mixer up for a moment at a time only: they go on at each of its
// calls until the stream is ready or the time is up.
class PulseMixerSink : public MixerSink {
 public:
  // Starts connecting now, so that the first sound does not wait for it.
  PulseMixerSink() : loop_(pa_mainloop_new()) { connect(); }

  ~PulseMixerSink() override {
    close();
    dropContext();
    pa_mainloop_free(loop_);
  }
  PulseMixerSink(const PulseMixerSink&) = delete;
  PulseMixerSink& operator=(const PulseMixerSink&) = delete;

  bool open() override {
    close();
    dispatch();
    if (context_ != nullptr && contextState() == Failed) dropContext();
    if (context_ == nullptr && !connect()) return false;
    openBy_ = Clock::now() + kOpenTimeout;
    return true;
  }

  int sampleRate() const override { return kRate; }

  std::optional<Queue> queue() override {
    dispatch();
    // Opening goes on here, a while at each call, until the stream is ready.
    waitUntil(std::min(openBy_, Clock::now() + kOpenStep), [this] { return opened() != Waiting; });
    switch (opened()) {
      case Waiting:
        if (Clock::now() > openBy_) return std::nullopt;
        return Queue{};
      case Failed:
        return std::nullopt;
      case Ready:
        break;
    }
    ready_ = true;
    return whereItReads();
  }

  void write(const std::int16_t* frames, std::size_t count, bool atReadPosition) override {
    if (stream_ == nullptr) return;
    pa_stream_write(stream_, frames, count * kFrameBytes, nullptr, 0,
                    atReadPosition ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE);
    // What was written goes to the server now, not at the next top-up.
    dispatch();
  }

  void close() override {
    ready_ = false;
    if (stream_ == nullptr) return;
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
    dispatch();
  }

 private:
  enum State { Waiting, Ready, Failed };

  State contextState() const {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) return Ready;
    return PA_CONTEXT_IS_GOOD(state) ? Waiting : Failed;
  }

  State streamState() const {
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY) return Ready;
    return PA_STREAM_IS_GOOD(state) ? Waiting : Failed;
  }

  // Takes the connection and the stream a step further, making them where needed.
  State opened() {
    if (context_ == nullptr) return Failed;
    switch (contextState()) {
      case Failed:
        dropContext();
        return Failed;
      case Waiting:
        return Waiting;
      case Ready:
        break;
    }
    if (!serverKnown()) return Waiting;
    if (stream_ == nullptr && !makeStream()) return Failed;
    const State stream = streamState();
    // A server that has just started may refuse a stream until its device is there.
    if (stream == Failed && !ready_) {
      close();
      return Waiting;
    }
    return stream;
  }

  // Asks the server where it reads and waits for the answer (a local round trip).
  std::optional<Queue> whereItReads() {
    pa_operation* asked = pa_stream_update_timing_info(stream_, nullptr, nullptr);
    if (asked == nullptr) return std::nullopt;
    const bool answered = waitUntil(Clock::now() + kTimingTimeout, [&] {
      return pa_operation_get_state(asked) != PA_OPERATION_RUNNING;
    });
    pa_operation_unref(asked);
    if (streamState() != Ready) return std::nullopt;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    if (!answered || timing == nullptr || timing->write_index_corrupt ||
        timing->read_index_corrupt) {
      // A slow server: the queue is long enough to wait for the next call.
      return Queue{};
    }
    const std::int64_t unread =
        std::max<std::int64_t>(0, (timing->write_index - timing->read_index) / kFrameBytes);
    // What the device holds, and the period the server has taken on top of it: PipeWire counts
    // none of its graph's in the device's latency, and a sound taken as heard too soon is cut
    // when the program ends.
    const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream_);
    const auto held = static_cast<std::int64_t>(
        (pa_usec_to_bytes(timing->sink_usec, pa_stream_get_sample_spec(stream_)) +
         granted->minreq) /
        kFrameBytes);
    const std::int64_t queued = granted->tlength / kFrameBytes;
    return Queue{.ready = true,
                 .unread = unread,
                 .unheard = unread + held,
                 .room = std::max<std::int64_t>(0, queued - unread)};
  }

  // Handles what the server sent, without waiting.
  void dispatch() {
    while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
    }
  }

  // Runs the loop until `done` holds or the deadline has passed.
  template <typename Done>
  bool waitUntil(Clock::time_point deadline, Done done) {
    while (!done()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
      if (left.count() <= 0 || pa_mainloop_prepare(loop_, static_cast<int>(left.count())) < 0 ||
          pa_mainloop_poll(loop_) < 0 || pa_mainloop_dispatch(loop_) < 0) {
        return false;
      }
    }
    return true;
  }

  bool connect() {
    // The program's name, as the server's client list shows it.
    context_ = pa_context_new(pa_mainloop_get_api(loop_), program_invocation_short_name);
    if (context_ == nullptr) return false;
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      dropContext();
      return false;
    }
    return true;
  }

  // Asks once a connection which server it reached; true once it has said (or could not).
  bool serverKnown() {
    if (pipeWire_) return true;
    if (askedServer_ == nullptr) {
      askedServer_ = pa_context_get_server_info(
          context_,
          [](pa_context*, const pa_server_info* info, void* self) {
            static_cast<PulseMixerSink*>(self)->pipeWire_ =
                info != nullptr && std::strstr(info->server_name, "PipeWire") != nullptr;
          },
          this);
      if (askedServer_ == nullptr) return false;
    }
    if (pa_operation_get_state(askedServer_) == PA_OPERATION_RUNNING) return false;
    pa_operation_unref(askedServer_);
    askedServer_ = nullptr;
    if (!pipeWire_) pipeWire_ = false;
    return true;
  }

  bool makeStream() {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
    stream_ = pa_stream_new(context_, "sound", &spec, nullptr);
    if (stream_ == nullptr) return false;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = bytesOf(kQueueMs);
    const int takeMs = *pipeWire_ ? kPipeWireTakeMs : kTakeMs;
    attr.prebuf = bytesOf(takeMs);
    attr.minreq = bytesOf(takeMs);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, PA_STREAM_EARLY_REQUESTS, nullptr,
                                   nullptr) < 0) {
      close();
      return false;
    }
    return true;
  }

  void dropContext() {
    close();
    if (askedServer_ != nullptr) {
      pa_operation_cancel(askedServer_);
      pa_operation_unref(askedServer_);
      askedServer_ = nullptr;
    }
    pipeWire_.reset();
    if (context_ == nullptr) return;
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }

  pa_mainloop* loop_;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  // The stream has been ready since it was opened.
  bool ready_ = false;
  // Whether the connection reached PipeWire's PulseAudio service, once the server has said.
  std::optional<bool> pipeWire_;
  pa_operation* askedServer_ = nullptr;
  Clock::time_point openBy_ = Clock::now() + kOpenTimeout;
};

}  // namespace

}  // namespace platform::qt

extern "C" __attribute__((visibility("default"))) platform::MixerSink* sorandelCreateMixerSink() {
  return new platform::qt::PulseMixerSink;
}
