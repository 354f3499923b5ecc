#include "gui/app/played_answers.h"

#include <QApplication>

#include "core/listening/listener.h"
#include "core/settings/settings.h"
#include "core/sound/midi_port.h"
#include "gui/app/application.h"

namespace fretlark {

void ListenedNotePlayer::noteOn(int channel, int note, int velocity) {
  port_.noteOn(channel, note, velocity);
  if (!port_.soundOn() || !port_.isOpen()) return;
  listener_.ownNoteStarted(note);
  told_ = true;
}

void ListenedNotePlayer::noteOff(int channel, int note) {
  port_.noteOff(channel, note);
  if (!told_) return;
  listener_.ownNoteEnded();
  told_ = false;
}

void ListenedNotePlayer::silence() {
  port_.silence();
  if (!told_) return;
  listener_.ownNoteEnded();
  told_ = false;
}

void connectPlayedAnswers(Application& app) {
  QObject::connect(app.mdi->playListener(), &Listener::notePlayed, app.mdi.get(),
                   [&app](const PlayedNote& note) {
                     // A click could not reach the windows now either.
                     if (QApplication::activeModalWidget() != nullptr) return;
                     app.trainer.answer(Answer::played({note.midi, note.string},
                                                       app.platform.secondsSinceMidnight()));
                   });
}

void startStoredListening(Application& app) {
  Listener& listener = *app.mdi->playListener();
  const auto mode = static_cast<Listener::Mode>(app.settings.read(keys::ListenMode));
  if (mode == Listener::Mode::Off || listener.mode() != Listener::Mode::Off) return;
  listener.setSensitivity(app.settings.read(keys::ListenSensitivity));
  listener.setPerString(app.settings.read(keys::ListenPerString) == 1);
  const QString device = app.settings.read(
      mode == Listener::Mode::Microphone ? keys::ListenAudioDevice : keys::ListenMidiPort);
  if (listener.start(mode, device)) return;
  const QString text =
      QStringLiteral("Playing to answer is off, answer with clicks: %1.").arg(listener.errorText());
  // Beside a notice of the sound device, if one is up.
  const QString shown = app.mdi->noticeText();
  app.mdi->showNotice(shown.isEmpty() ? text : shown + QLatin1Char('\n') + text);
}

}  // namespace fretlark
