#include "gui/app/played_answers.h"

#include <QApplication>

#include "core/listening/listener.h"
#include "core/platform/byte_text.h"
#include "core/settings/settings.h"
#include "core/sound/midi_port.h"
#include "gui/app/application.h"

namespace fretlark {

void ListenedNotePlayer::noteOn(int channel, int note, int velocity) {
  // Told first: over ALSA the note can come back through a loop before
  // noteOn returns.
  if (port_.soundOn() && port_.isOpen()) {
    listener_.ownNoteStarted(note, channel, velocity);
    told_ = true;
  }
  port_.noteOn(channel, note, velocity);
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
  QString text;
  if (mode == Listener::Mode::Midi && Listener::isOwnMidiPort(device)) {
    // Kept by an older version: the program's own output, whose notes answered
    // themselves. The choice is forgotten, so this is told once.
    app.settings.write({{keys::ListenMode, 0}, {keys::ListenMidiPort, QString()}});
    text = QCoreApplication::translate(
               "PlayedAnswers",
               "Playing to answer is off, answer with clicks: the MIDI input chosen, %1, "
               "is this program's own output. Choose an instrument under Options, Play to "
               "Answer.")
               .arg(visibleText(device));
  } else if (listener.start(mode, device)) {
    return;
  } else {
    text = QCoreApplication::translate("PlayedAnswers",
                                       "Playing to answer is off, answer with clicks: %1.")
               .arg(listener.errorText());
  }
  // Beside a notice of the sound device, if one is up.
  const QString shown = app.mdi->noticeText();
  app.mdi->showNotice(shown.isEmpty() ? text : shown + QLatin1Char('\n') + text);
}

}  // namespace fretlark
