#pragma once

#include <QString>
#include <memory>

#include "core/listening/microphone.h"

namespace fretlark {

// Loads the listening module (see module_loader.h) and makes the
// microphone's listening from it. Null with `why` set, in words for the
// player, when the module is missing, broken or of another version.
std::unique_ptr<MicrophoneListening> loadMicrophoneListening(int recentSeconds, QString& why);

}  // namespace fretlark
