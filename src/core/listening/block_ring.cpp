/*
 * Implements the producer side of the ring: a block is copied into one or more fixed-size slots,
 * and each slot is published by advancing head_ with release, which drain() reads with acquire
 * before touching the slot.
 */
#include "core/listening/block_ring.h"

#include <algorithm>

namespace fretlark {

BlockRing::BlockRing(std::size_t slotCount, std::size_t slotFrames, unsigned sampleRate)
    : slotFrames_(std::max<std::size_t>(slotFrames, 1)),
      sampleRate_(std::max(sampleRate, 1u)),
      samples_(std::max<std::size_t>(slotCount, 1) * slotFrames_),
      slots_(std::max<std::size_t>(slotCount, 1)) {}

bool BlockRing::push(const float* samples, std::size_t count, Clock::time_point end) noexcept {
  std::size_t head = head_.load(std::memory_order_relaxed);
  for (std::size_t done = 0; done < count;) {
    // head and tail only grow, so their difference is the number of queued slots; when it reaches
    // the slot count the rest of the block is lost and counted, while parts already stored stay
    // queued.
    if (head - tail_.load(std::memory_order_acquire) >= slots_.size()) {
      lostBlocks_.fetch_add(1, std::memory_order_relaxed);
      lostSamples_.fetch_add(count - done, std::memory_order_relaxed);
      return false;
    }
    const std::size_t n = std::min(count - done, slotFrames_);
    const std::size_t at = head % slots_.size();
    std::copy(samples + done, samples + done + n, samples_.data() + at * slotFrames_);
    done += n;
    Slot& slot = slots_[at];
    slot.count = n;
    // The samples after this part were captured after it.
    slot.end = end - std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(double(count - done) / sampleRate_));
    head_.store(++head, std::memory_order_release);
  }
  return true;
}

}  // namespace fretlark
