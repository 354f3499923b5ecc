/*
 * Wires the MIDI port's failures to a message box and its fallback notice to the main window.
 */
#include "app/app.h"

#include "app/mdi_form.h"

namespace fretlark {

App::App(Platform& platform, MidiBackend& midi)
    : platform(platform),
      port(midi),
      forms(*this),
      trainerView(*this),
      trainer(platform, port, trainerView) {
  port.setErrorHandler([this](const MidiPortError& error) {
    MessageBoxRequest box;
    box.text = QString::fromStdString(error.text);
    this->platform.messageBox(box);
  });
  port.setFallbackHandler([this](const QString& text) {
    // Until the main window is attached, the notice counts as not shown.
    if (mdi == nullptr) return false;
    mdi->showNotice(text);
    return true;
  });
}

}  // namespace fretlark
