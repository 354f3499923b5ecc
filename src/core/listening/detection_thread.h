#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

#include "core/listening/block_ring.h"

namespace fretlark {

// The listener's own thread for the pitch detection. The sound server's
// thread only push()es each block into a ring and returns; this thread takes
// the blocks out and hands them, with their capture times, to the consumer.
// A slow detection (a loaded machine) then delays the notes a little instead
// of making the sound server drop the program's cycles.
class DetectionThread {
 public:
  using Clock = BlockRing::Clock;
  using Consumer =
      std::function<void(const float* samples, std::size_t count, Clock::time_point end)>;

  // How long the detection may fall behind before blocks are lost.
  static constexpr std::chrono::milliseconds kBacklog{3000};
  // How often the thread looks into the ring when it found it empty: shorter
  // than a sound server's usual period, so that a block waits at most this long.
  static constexpr std::chrono::milliseconds kPollInterval{2};

  // Starts the thread. `blockFrames` is the usual block's length (a longer
  // one is split); the ring holds kBacklog at `sampleRate`.
  DetectionThread(unsigned sampleRate, std::size_t blockFrames, Consumer consume);
  // Stops the thread (see stop()).
  ~DetectionThread();
  DetectionThread(const DetectionThread&) = delete;
  DetectionThread& operator=(const DetectionThread&) = delete;

  // From the sound server's thread: copies the block and returns at once.
  void push(const float* samples, std::size_t count, Clock::time_point end) noexcept {
    ring_.push(samples, count, end);
  }

  // Hands over what is still queued, then ends the thread. Call it once the
  // sound server pushes no more; the consumer is not called after it.
  void stop();

  // Blocks lost to a full ring since the start.
  std::uint64_t lostBlocks() const { return ring_.lostBlocks(); }

 private:
  void run();

  BlockRing ring_;
  Consumer consume_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace fretlark
