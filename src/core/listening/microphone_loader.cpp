/*
 * Finds the listening module's entry point through loadModuleEntry, then asks it for a
 * MicrophoneListening built for this interface version and the given seconds of recent sound; null
 * comes back when either step fails.
 */
#include "core/listening/microphone_loader.h"

#include "core/platform/module_loader.h"

namespace fretlark {

std::unique_ptr<MicrophoneListening> loadMicrophoneListening(int recentSeconds, QString& why) {
  const QString name = QStringLiteral("fretlark-listening.so");
  const QString purpose = QStringLiteral("listening to a microphone");
  auto make = reinterpret_cast<MakeMicrophoneListening>(
      loadModuleEntry(name, kMicrophoneListeningEntry, purpose, why));
  if (make == nullptr) return nullptr;
  MicrophoneListening* made = make(kMicrophoneListeningVersion, recentSeconds);
  // A null from the entry point means the module turned down the version passed to it.
  if (made == nullptr)
    why = QStringLiteral("%1 needs %2 of this version of the program, and the one found is not")
              .arg(purpose, name);
  return std::unique_ptr<MicrophoneListening>(made);
}

}  // namespace fretlark
