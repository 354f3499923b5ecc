/*
 * Chooses what the shared Listener hears (off, an audio input or a MIDI port) and shows its input
 * level, noise floor, input condition and the note heard now. Form_Load fills the device lists
 * from the Listener and restores the choices from Settings while loading_ is set, then calls
 * applyChoice once. Each later control change writes its setting and goes through applyChoice,
 * which restarts the Listener only when the mode or device differs. The Listener's signals refresh
 * the display through ShowHeard until Form_Unload drops those connections; listening itself goes
 * on.
 */
#include "gui/windows/play_to_answer/play_to_answer_window.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <cmath>

#include "core/instrument/fretboard_model.h"
#include "core/listening/listener.h"
#include "core/platform/byte_text.h"
#include "core/settings/settings.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"

namespace fretlark {

QString heardNoteText(int midi, float cents) {
  const int rounded = static_cast<int>(std::lround(cents));
  QString text = pitchNameWithOctave(midi);
  if (rounded == 0)
    return text + QCoreApplication::translate("fretlark::frmPlayToAnswer", " in tune");
  return text + QCoreApplication::translate("fretlark::frmPlayToAnswer", " %1%2 cents")
                    .arg(rounded > 0 ? "+" : "\u2212")
                    .arg(std::abs(rounded));
}

namespace {
// Wide enough for a sound card's full name ("HDA Intel PCH: ALC1220 Analog
// (hw:0,0)") and the per-string box's words, in this window's bold font.
constexpr double kWidth = 6600;
constexpr double kLeft = 1800;  // the controls' column, right of the captions
// The controls' width, from kLeft to 240 short of the right edge: 6600 - 240 - 1800 = 4560.
constexpr double kColumn = kWidth - 240 - kLeft;
}  // namespace

frmPlayToAnswer::frmPlayToAnswer(Forms& forms, const MainFrame& frame, Settings& settings,
                                 Listener& playListener)
    : ChildForm(tr("Play to Answer"), Frame::FixedSingle, kWidth, 4530, true),
      forms_(forms),
      frame_(frame),
      settings_(settings),
      listener_(playListener) {
  setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));

  Label1 = new TwipsLabel(this, tr("Listen to"), 120, 90, 2000, 255);
  // These captions are only marked for translation here and looked up by tr() where they are used.
  // A button's index equals the Listener mode number, which Form_Load and Option1_Click also use
  // as the ListenMode setting.
  const char* captions[] = {QT_TR_NOOP("Off"), QT_TR_NOOP("Microphone"), QT_TR_NOOP("MIDI")};
  const double tops[] = {360, 720, 1080};
  for (int i = 0; i < 3; ++i) {
    Option1[i] = new QRadioButton(tr(captions[i]), this);
    placeTwips(*Option1[i], 240, tops[i], kLeft - 300, 315);
    Option1[i]->setAccessibleName(tr("Listen to: %1").arg(tr(captions[i])));
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  cboDevice = new QComboBox(this);
  placeTwips(*cboDevice, kLeft, 720, kColumn, 315);
  cboDevice->setAccessibleName(tr("Audio input"));
  cboPort = new QComboBox(this);
  placeTwips(*cboPort, kLeft, 1080, kColumn, 315);
  cboPort->setAccessibleName(tr("MIDI input"));
  chkPerString = new QCheckBox(tr("One channel per string (MIDI guitar)"), this);
  placeTwips(*chkPerString, kLeft, 1440, kColumn, 285);
  chkPerString->setAccessibleName(tr("One channel per string"));

  lblReason = new TwipsLabel(this, QString(), 240, 1800, kWidth - 480, 510);
  lblReason->setWordWrap(true);
  lblReason->setAccessibleName(tr("Input status"));

  Label2 = new TwipsLabel(this, tr("Input level"), 240, 2430, kLeft - 300, 255);
  pbLevel = new QProgressBar(this);
  placeTwips(*pbLevel, kLeft, 2430, kColumn, 240);
  pbLevel->setRange(0, 100);
  pbLevel->setTextVisible(false);
  pbLevel->setAccessibleName(tr("Input level"));
  // The room's noise floor, a thin bar under the level on the same scale:
  // a note must rise well above it.
  pbFloor = new QProgressBar(this);
  placeTwips(*pbFloor, kLeft, 2685, kColumn, 75);
  pbFloor->setRange(0, 100);
  pbFloor->setTextVisible(false);
  pbFloor->setAccessibleName(tr("Noise floor"));
  Label3 = new TwipsLabel(this, tr("Heard"), 240, 2790, kLeft - 300, 255);
  lblHeard = new TwipsLabel(this, QStringLiteral("\u2014"), kLeft, 2790, kColumn, 255);
  lblHeard->setAccessibleName(tr("Note heard"));
  Label4 = new TwipsLabel(this, tr("Sensitivity"), 240, 3150, kLeft - 300, 255);
  sldSensitivity = new QSlider(Qt::Horizontal, this);
  placeTwips(*sldSensitivity, kLeft, 3120, kColumn, 315);
  // The slider's range is the setting's own bounds, so any stored value fits on it.
  sldSensitivity->setRange(keys::ListenSensitivity.min, keys::ListenSensitivity.max);
  sldSensitivity->setPageStep(1);
  sldSensitivity->setAccessibleName(tr("Sensitivity"));

  lblCondition = new TwipsLabel(this, QString(), 240, 3510, kWidth - 480, 450);
  lblCondition->setWordWrap(true);
  lblCondition->setAccessibleName(tr("Input condition"));

  Command2 = new QPushButton(tr("Save Last 15 Seconds\u2026"), this);
  placeTwips(*Command2, 240, 4080, 2640, 360);
  Command2->setAccessibleName(tr("Save the last 15 seconds heard"));
  Command1 = new QPushButton(tr("OK"), this);
  placeTwips(*Command1, kWidth - 240 - 1560, 4080, 1560, 360);
  Command1->setAccessibleName(tr("OK"));
  // Command2_Click treats an empty path from this dialog as a cancel.
  askSavePath = [this] {
    return QFileDialog::getSaveFileName(this, tr("Save What the Microphone Heard"),
                                        tr("fretlark-heard.wav"), tr("WAV sound (*.wav)"));
  };

  connect(cboDevice, &QComboBox::currentIndexChanged, this, [this] { cboDevice_Click(); });
  connect(cboPort, &QComboBox::currentIndexChanged, this, [this] { cboPort_Click(); });
  connect(chkPerString, &QCheckBox::clicked, this, [this] { chkPerString_Click(); });
  connect(sldSensitivity, &QSlider::valueChanged, this, [this] { sldSensitivity_Change(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // These connections to the shared Listener are removed in Form_Unload.
  connect(&listener(), &Listener::checked, this, [this] { ShowHeard(); });
  connect(&listener(), &Listener::notePlayed, this, [this] { ShowHeard(); });
  // setChecked emits no clicked signal, so Option1_Click does not run here: Off is shown with the
  // Listener's reason, but no setting is written and no restart is tried.
  connect(&listener(), &Listener::inputLost, this, [this](const QString& text) {
    lblReason->setText(text);
    Option1[0]->setChecked(true);
    ShowHeard();
  });
}

Listener& frmPlayToAnswer::listener() {
  return listener_;
}

void frmPlayToAnswer::Form_Load() {
  loading_ = true;
  const MainFrame& mdi = frame_;
  // Centred across, a third of the way down, with no lower limit at 0.
  moveTo((mdi.Width() - Width()) / 2, (mdi.Height() - Height()) / 3);

  const QStringList microphones = listener().microphones();
  const QStringList ports = listener().midiPorts();
  // Each item shows its name visibly (no raw line breaks, no direction
  // marks that would show it reversed) and keeps the name itself as its data,
  // which is what is stored and opened.
  for (const QString& name : microphones) cboDevice->addItem(visibleText(name), name);
  // The name itself is each item's data, so findData and currentData work with the real name, not
  // the shown text.
  for (const QString& name : ports) cboPort->addItem(visibleText(name), name);
  // A name longer still is shown whole in the list and as the tool tip.
  for (QComboBox* box : {cboDevice, cboPort}) {
    for (int i = 0; i < box->count(); ++i) box->setItemData(i, box->itemText(i), Qt::ToolTipRole);
    // The popup is widened to the widest item plus 8 pixels, so it shows whole names while the
    // closed box keeps its width.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 8);
  }
  // A stored name no longer in the list falls back to the first item. The change signals fired
  // here return early because loading_ is set.
  auto select = [](QComboBox* box, const QString& name) {
    const int at = box->findData(name);
    box->setCurrentIndex(at >= 0 ? at : 0);
  };
  // The audio device and MIDI port read from the settings file become the selected items.
  select(cboDevice, settings_.read(keys::ListenAudioDevice));
  select(cboPort, settings_.read(keys::ListenMidiPort));

  QStringList reasons;
  // Without an audio input, its button and list are disabled, and Form_Load's mode choice then
  // falls back to Off.
  if (microphones.isEmpty()) {
    Option1[1]->setEnabled(false);
    cboDevice->setEnabled(false);
    // No list at all when the listening module is missing: said as it is.
    const QString missing = listener().microphoneUnavailable();
    // The Listener's own text is capitalised and given a full stop so that it reads as a sentence.
    reasons << (missing.isEmpty() ? tr("No audio input is connected.")
                                  : missing.left(1).toUpper() + missing.mid(1) + QLatin1Char('.'));
  }
  if (ports.isEmpty()) {
    Option1[2]->setEnabled(false);
    cboPort->setEnabled(false);
    reasons << tr("No MIDI input is connected.");
  }
  // The reasons are joined by a space; the label is empty when both kinds of input exist.
  lblReason->setText(reasons.join(QLatin1Char(' ')));
  // setChecked emits no clicked signal, so the Listener is told the per-string choice explicitly
  // below.
  chkPerString->setChecked(settings_.read(keys::ListenPerString) == 1);
  sldSensitivity->setValue(settings_.read(keys::ListenSensitivity));
  // Set again here because setValue emits nothing when the value is unchanged.
  listener().setSensitivity(sldSensitivity->value());
  listener().setPerString(chkPerString->isChecked());

  // What listens now, or what the file asks for.
  int mode = static_cast<int>(listener().mode());
  // A running Listener's mode wins. Only when it is Off does the stored mode decide, and a mode
  // whose input is missing becomes Off (0).
  if (mode == 0) mode = settings_.read(keys::ListenMode);
  if (!Option1[mode]->isEnabled()) mode = 0;
  Option1[mode]->setChecked(true);
  loading_ = false;
  // loading_ is cleared first so that applyChoice acts; if the Listener already runs this mode and
  // device, nothing restarts.
  applyChoice();
  ShowHeard();
  forms_.keepOnTop(*this);
}

void frmPlayToAnswer::Form_Unload() {
  // Listening goes on without the window.
  disconnect(&listener(), nullptr, this, nullptr);
}

void frmPlayToAnswer::applyChoice() {
  if (loading_) return;
  Listener& l = listener();
  Listener::Mode mode = Listener::Mode::Off;
  QString device;
  if (Option1[1]->isChecked()) {
    mode = Listener::Mode::Microphone;
    device = cboDevice->currentData().toString();
  } else if (Option1[2]->isChecked()) {
    mode = Listener::Mode::Midi;
    device = cboPort->currentData().toString();
  }
  // Choosing again the same mode and device leaves the running Listener alone.
  if (l.mode() == mode && l.device() == device) return;
  // On success the reason line is cleared when listening starts. When switching to Off it is
  // cleared only if it begins with "The ", so Form_Load's "No ... input is connected." lines stay.
  if (l.start(mode, device)) {
    if (mode != Listener::Mode::Off || lblReason->text().startsWith(QStringLiteral("The ")))
      lblReason->clear();
    return;
  }
  // On failure the Listener's error is shown and Off is checked, so the buttons match what runs.
  lblReason->setText(l.errorText());
  Option1[0]->setChecked(true);
}

void frmPlayToAnswer::Option1_Click(int Index) {
  // The button is checked here too, so a direct call shows the same state as a click. Mode 1 or 2
  // is written together with its selected device in one write; with an empty list only the mode is
  // written.
  Option1[Index]->setChecked(true);
  // The device goes with the mode, so that the file names what listens.
  if (Index == 1 && cboDevice->currentIndex() >= 0)
    settings_.write(
        {{keys::ListenMode, 1}, {keys::ListenAudioDevice, cboDevice->currentData().toString()}});
  else if (Index == 2 && cboPort->currentIndex() >= 0)
    settings_.write(
        {{keys::ListenMode, 2}, {keys::ListenMidiPort, cboPort->currentData().toString()}});
  else
    settings_.write(keys::ListenMode, static_cast<std::int16_t>(Index));
  applyChoice();
}

void frmPlayToAnswer::cboDevice_Click() {
  // An index below 0 means an empty list. loading_ keeps Form_Load's own selection from being
  // written back.
  if (loading_ || cboDevice->currentIndex() < 0) return;
  settings_.write(keys::ListenAudioDevice, cboDevice->currentData().toString());
  applyChoice();
}

void frmPlayToAnswer::cboPort_Click() {
  if (loading_ || cboPort->currentIndex() < 0) return;
  settings_.write(keys::ListenMidiPort, cboPort->currentData().toString());
  applyChoice();
}

void frmPlayToAnswer::chkPerString_Click() {
  listener().setPerString(chkPerString->isChecked());
  // Stored as 1 or 0; Form_Load reads only 1 as checked.
  settings_.write(keys::ListenPerString, chkPerString->isChecked() ? 1 : 0);
}

void frmPlayToAnswer::sldSensitivity_Change() {
  // The Listener takes the value even while loading; only the write to the file waits until
  // loading is over.
  listener().setSensitivity(sldSensitivity->value());
  if (loading_) return;
  settings_.write(keys::ListenSensitivity, static_cast<std::int16_t>(sldSensitivity->value()));
}

void frmPlayToAnswer::ShowHeard() {
  const Listener& l = listener();
  const AudioInput::Level level = l.level();
  // The meter reads in decibels over the 60 dB a guitar input uses.
  const double db = level.peak > 0 ? 20.0 * std::log10(level.peak) : -120.0;
  auto onMeter = [](double db) {
    return std::clamp(static_cast<int>(std::lround((db + 60.0) * 100.0 / 60.0)), 0, 100);
  };
  pbLevel->setValue(onMeter(db));
  const std::optional<float> floor = l.noiseFloorDb();
  // The floor uses the same scale; with no estimate the bar stays empty.
  pbFloor->setValue(floor ? onMeter(*floor) : 0);
  QString words;
  // Condition words are given only while the microphone listens; MIDI and Off leave the line
  // empty.
  if (l.mode() == Listener::Mode::Microphone) {
    switch (l.inputCondition()) {
      case InputCondition::Clipping:
        words = tr("Too loud: the input clips. Turn its gain down or move the microphone back.");
        break;
      case InputCondition::TooNoisy:
        words = tr("Too noisy to take notes: play closer to the microphone or quiet the room.");
        break;
      case InputCondition::TooQuiet:
        words = tr("Too quiet to take notes: move the microphone closer or raise the sensitivity.");
        break;
      case InputCondition::SoundLost:
        words = tr("Some of the input was lost: the computer is too busy to listen to all of it.");
        break;
      case InputCondition::Fine:
        break;
    }
  }
  lblCondition->setText(words);
  // Saving is possible while the microphone listens or while the Listener still holds recent
  // sound.
  Command2->setEnabled(l.mode() == Listener::Mode::Microphone || l.hasRecent());
  const auto heard = l.heardNow();
  lblHeard->setText(heard ? heardNoteText(heard->midi, heard->cents) : QStringLiteral("\u2014"));
}

void frmPlayToAnswer::Command1_Click() {
  forms_.unload<frmPlayToAnswer>();
}

void frmPlayToAnswer::Command2_Click() {
  // A cancelled dialog, or no askSavePath at all, gives an empty path and nothing happens.
  const QString path = askSavePath ? askSavePath() : QString();
  if (path.isEmpty()) return;
  QString error;
  // The outcome, the saved path or the Listener's error, is shown in the reason line.
  if (listener().saveRecent(path, error))
    lblReason->setText(tr("Saved the last %1 seconds heard as %2.")
                           .arg(Listener::kRecentSeconds)
                           .arg(QDir::toNativeSeparators(path)));
  else
    lblReason->setText(tr("Nothing was saved: %1").arg(error));
}

void PlayToAnswer_Click(Forms& forms) {
  frmPlayToAnswer& window = forms.get<frmPlayToAnswer>();
  window.setVisibleState(true);
}

}  // namespace fretlark
