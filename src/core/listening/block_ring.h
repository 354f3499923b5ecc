#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fretlark {

// Blocks of samples handed from the sound server's thread to the detection
// thread: one producer, one consumer, no lock. push() copies and never waits,
// allocates or calls the system, so a sound server's cycle stays short however
// busy the machine is; a block that finds the ring full is lost and counted.
// Each block keeps the moment its last sample was captured, so that what is
// heard in it is timed by when it was played, not by when it was looked at.
class BlockRing {
 public:
  using Clock = std::chrono::steady_clock;

  // `slotCount` blocks of up to `slotFrames` samples at `sampleRate`.
  BlockRing(std::size_t slotCount, std::size_t slotFrames, unsigned sampleRate);
  BlockRing(const BlockRing&) = delete;
  BlockRing& operator=(const BlockRing&) = delete;

  // The producer's side. A block longer than a slot is split, each part
  // timed by its own last sample. Returns false when some of it was lost.
  bool push(const float* samples, std::size_t count, Clock::time_point end) noexcept;

  // The consumer's side: every block queued, oldest first, as
  // f(samples, count, end); each slot is free again once f returns.
  // Returns how many blocks were handed over.
  template <class F>
  std::size_t drain(F&& f) {
    std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    const std::size_t handed = head - tail;
    for (; tail != head; ++tail) {
      const Slot& slot = slots_[tail % slots_.size()];
      f(samples_.data() + (tail % slots_.size()) * slotFrames_, slot.count, slot.end);
      tail_.store(tail + 1, std::memory_order_release);
    }
    return handed;
  }

  // Pushes that lost samples, and the samples lost, since the ring was made.
  std::uint64_t lostBlocks() const { return lostBlocks_.load(std::memory_order_relaxed); }
  std::uint64_t lostSamples() const { return lostSamples_.load(std::memory_order_relaxed); }

 private:
  struct Slot {
    std::size_t count = 0;
    Clock::time_point end{};
  };
  static_assert(std::atomic<std::size_t>::is_always_lock_free);
  static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

  const std::size_t slotFrames_;
  const unsigned sampleRate_;
  std::vector<float> samples_;
  std::vector<Slot> slots_;
  // Counted up for ever (wrapping is harmless: only differences are used).
  alignas(64) std::atomic<std::size_t> head_{0};  // the producer's
  alignas(64) std::atomic<std::size_t> tail_{0};  // the consumer's
  alignas(64) std::atomic<std::uint64_t> lostBlocks_{0};
  std::atomic<std::uint64_t> lostSamples_{0};
};

}  // namespace fretlark
