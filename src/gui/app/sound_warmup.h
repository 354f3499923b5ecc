#pragma once

#include <QObject>
#include <chrono>

namespace fretlark {

class MidiPort;

// Tells the MIDI backend that a note is likely soon whenever the user moves
// the pointer, clicks or types in the program, while sound is on and a port
// is open. The built-in synthesizer keeps its audio output open for a while
// after that, so that an answer's note is heard at once, and lets it close
// when nobody is at the program.
class SoundWarmUp : public QObject {
 public:
  explicit SoundWarmUp(MidiPort& port);
  ~SoundWarmUp() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MidiPort& port_;
  // Pointer motion comes in hundreds of events a second; the backend hears
  // of it once a second at most.
  std::chrono::steady_clock::time_point lastTold_{};
};

}  // namespace fretlark
