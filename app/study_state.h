#pragma once

#include <QString>
#include <cstdint>

namespace fretlark {

// The record through which the windows and modules share what the trainer
// does not keep. One instance, owned by the application; nothing in it is saved
// (choices that outlive a run go to the settings file).
struct StudyState {
  // Start-up and settings
  QString AppPath;  // directory the program was started from

  // Fretboard display
  bool SharpsMode = false;
};

}  // namespace fretlark
