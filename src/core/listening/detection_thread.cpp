/*
 * Sizes the ring to hold kBacklog of input and runs the consumer loop on its own thread: the loop
 * drains the ring, sleeps kPollInterval when it found nothing, and once stop() sets the flag
 * drains one last time before ending.
 */
#include "core/listening/detection_thread.h"

#include <algorithm>

namespace fretlark {
namespace {

std::size_t slotsFor(unsigned sampleRate, std::size_t blockFrames) {
  const double seconds = std::chrono::duration<double>(DetectionThread::kBacklog).count();
  // 3 s at 48 kHz in 256-frame blocks gives 562 + 1 = 563 slots; never fewer than 8.
  return std::max<std::size_t>(
      8, std::size_t(seconds * sampleRate / double(std::max<std::size_t>(blockFrames, 1))) + 1);
}

}  // namespace

DetectionThread::DetectionThread(unsigned sampleRate, std::size_t blockFrames, Consumer consume)
    : ring_(slotsFor(sampleRate, blockFrames), std::max<std::size_t>(blockFrames, 1), sampleRate),
      consume_(std::move(consume)) {
  // Started last, after ring_ and consume_ are built, since run() uses both at once.
  thread_ = std::thread([this] { run(); });
}

DetectionThread::~DetectionThread() {
  stop();
}

void DetectionThread::stop() {
  // A joined thread is no longer joinable, so the destructor's call after an explicit stop() does
  // nothing.
  if (!thread_.joinable()) return;
  stopping_.store(true, std::memory_order_release);
  thread_.join();
}

void DetectionThread::run() {
  const auto handOver = [this](const float* samples, std::size_t count, Clock::time_point end) {
    consume_(samples, count, end);
  };
  while (!stopping_.load(std::memory_order_acquire)) {
    // Polled rather than woken: waking a thread is a system call, which the
    // sound server's thread must not make.
    if (ring_.drain(handOver) == 0) std::this_thread::sleep_for(kPollInterval);
  }
  // Blocks pushed before the flag was seen are handed over rather than dropped.
  ring_.drain(handOver);
}

}  // namespace fretlark
