/*
 * Edits the instrument: a tuning preset or a custom list of open-string MIDI notes, plus frets,
 * capo and handedness. The constructor builds a note box, octave box and MIDI label for every
 * possible string, and showTuning shows only as many rows as the tuning has strings. Form_Load
 * copies the current instrument into the controls while loading_ is set, so the change handlers
 * stay quiet. cboTuning_Click then decides which controls are editable. OK builds an Instrument
 * with chosen(), unloads the window and only then calls the apply callback; Cancel and Esc only
 * unload.
 */
#include "gui/windows/instrument/instrument_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"

namespace fretlark {

namespace {

// The index here is the pitch class (MIDI note mod 12), so C is 0 and B is 11; showTuning,
// openNote and setNoteNaming all rely on this order.
constexpr const char* kNoteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
// Octaves offered for an open string: C0 (MIDI 12) to B6, cut to the open range.
constexpr int kLowestOctave = 0, kHighestOctave = 6;

}  // namespace

frmInstrument::frmInstrument(Forms& forms, const MainFrame& frame, Instrument current, Apply apply)
    : ChildForm(tr("Instrument"), Frame::FixedSingle, 5400, 6600, true),
      forms_(forms),
      frame_(frame),
      current_(std::move(current)),
      apply_(std::move(apply)) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  cboTuning = new QComboBox(this);
  for (int i = 0; i < kPresetCount; ++i) cboTuning->addItem(presetName(static_cast<Preset>(i)));
  // Presets come first in enum order, so an index below kPresetCount casts straight to a Preset;
  // this item, at kPresetCount, is read as Custom by cboTuning_Click and chosen().
  cboTuning->addItem(tr("Custom"));
  cboTuning->setAccessibleName(tr("Tuning"));
  form->addRow(tr("&Tuning:"), cboTuning);

  spnStrings = new QSpinBox(this);
  spnStrings->setRange(kMinStrings, kMaxStrings);
  spnStrings->setAccessibleName(tr("Strings"));
  form->addRow(tr("&Strings:"), spnStrings);

  auto* grid = new QGridLayout;
  // Rows for all kMaxStrings strings are made up front and only shown or hidden afterwards, so
  // changing the string count never creates or deletes widgets.
  for (int i = 0; i < kMaxStrings; ++i) {
    lblString[i] = new QLabel(tr("String %1:").arg(i + 1), this);
    cboNote[i] = new QComboBox(this);
    for (const char* name : kNoteNames) cboNote[i]->addItem(QString::fromLatin1(name));
    cboNote[i]->setAccessibleName(tr("String %1 note").arg(i + 1));
    spnOctave[i] = new QSpinBox(this);
    spnOctave[i]->setRange(kLowestOctave, kHighestOctave);
    spnOctave[i]->setAccessibleName(tr("String %1 octave").arg(i + 1));
    lblMidi[i] = new QLabel(this);
    lblString[i]->setBuddy(cboNote[i]);
    grid->addWidget(lblString[i], i, 0);
    grid->addWidget(cboNote[i], i, 1);
    grid->addWidget(spnOctave[i], i, 2);
    grid->addWidget(lblMidi[i], i, 3);
    // A change to either the note or the octave of row i reaches String_Change(i); i is captured
    // by value, so each row reports its own index.
    connect(cboNote[i], &QComboBox::currentIndexChanged, this, [this, i] { String_Change(i); });
    connect(spnOctave[i], &QSpinBox::valueChanged, this, [this, i] { String_Change(i); });
  }
  layout->addLayout(grid);

  auto* more = new QFormLayout;
  spnFrets = new QSpinBox(this);
  spnFrets->setRange(kMinFrets, kMaxFrets);
  spnFrets->setAccessibleName(tr("Frets"));
  more->addRow(tr("&Frets:"), spnFrets);
  spnCapo = new QSpinBox(this);
  spnCapo->setRange(0, kMaxCapo);
  spnCapo->setSpecialValueText(tr("No capo"));
  spnCapo->setAccessibleName(tr("Capo on fret"));
  more->addRow(tr("&Capo on fret:"), spnCapo);
  chkLeftHanded = new QCheckBox(tr("&Left-handed (the board mirrored)"), this);
  more->addRow(chkLeftHanded);
  layout->addLayout(more);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(tr("OK"), this);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);

  connect(cboTuning, &QComboBox::currentIndexChanged, this, [this] { cboTuning_Click(); });
  connect(spnStrings, &QSpinBox::valueChanged, this, [this] { spnStrings_Change(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmInstrument::Form_Load() {
  const MainFrame& mdi = frame_;
  moveTo(std::max(0.0, (mdi.Width() - Width()) / 2), std::max(0.0, (mdi.Height() - Height()) / 3));
  // Setting the values below fires the change signals; with loading_ set, spnStrings_Change and
  // String_Change return early, and cboTuning_Click does not replace the strings of current_ with
  // a preset's.
  loading_ = true;
  cboTuning->setCurrentIndex(static_cast<int>(current_.preset));
  showTuning(current_.open);
  spnFrets->setValue(current_.frets);
  spnCapo->setValue(current_.capo);
  chkLeftHanded->setChecked(current_.leftHanded);
  loading_ = false;
  // Run by hand once loading_ is cleared, because the combo emits no change when the index is
  // already the preset's. A preset choice reshows that preset's tuning here, and the editable
  // state is set in every case.
  cboTuning_Click();
  cboTuning->setFocus();
}

void frmInstrument::showTuning(const std::vector<int>& open) {
  // The flag is saved and restored rather than cleared, so a call from Form_Load leaves it set.
  // Setting it keeps the string-count box's signal from re-entering spnStrings_Change.
  const bool was = loading_;
  loading_ = true;
  spnStrings->setValue(static_cast<int>(open.size()));
  for (int i = 0; i < kMaxStrings; ++i) {
    const bool shown = i < static_cast<int>(open.size());
    lblString[i]->setVisible(shown);
    cboNote[i]->setVisible(shown);
    spnOctave[i]->setVisible(shown);
    lblMidi[i]->setVisible(shown);
    if (!shown) continue;
    // Splits a MIDI note: the pitch class is note % 12 and the octave is note / 12 - 1, so MIDI 64
    // gives E (index 4) in octave 4, and MIDI 12 gives C in octave 0.
    cboNote[i]->setCurrentIndex(open[i] % 12);
    spnOctave[i]->setValue(open[i] / 12 - 1);
    lblMidi[i]->setText(tr("MIDI %1").arg(open[i]));
  }
  loading_ = was;
}

int frmInstrument::openNote(int string) const {
  // The inverse of showTuning's split: (4 + 1) * 12 + 4 = 64 for E4. Pairs outside
  // kLowestOpenNote..kHighestOpenNote are pulled to the nearer end, and the MIDI label and
  // chosen() report that clamped note.
  const int midi = (spnOctave[string]->value() + 1) * 12 + cboNote[string]->currentIndex();
  return std::clamp(midi, kLowestOpenNote, kHighestOpenNote);
}

void frmInstrument::cboTuning_Click() {
  const bool custom = cboTuning->currentIndex() >= kPresetCount;
  // While loading, the shown strings are the current instrument's, so a preset does not overwrite
  // them.
  if (!custom && !loading_)
    showTuning(presetTuning(static_cast<Preset>(cboTuning->currentIndex())));
  // A preset's strings are the preset's; choosing them is choosing Custom.
  spnStrings->setEnabled(custom);
  // Hidden rows are enabled or disabled too, so a row shown later already has the right state.
  for (int i = 0; i < kMaxStrings; ++i) {
    cboNote[i]->setEnabled(custom);
    spnOctave[i]->setEnabled(custom);
  }
}

void frmInstrument::spnStrings_Change() {
  if (loading_) return;
  std::vector<int> open;
  // Shown rows keep their notes, and rows past the new count drop out. Each newly shown row gets
  // five semitones (a fourth) below the row above it, but no lower than kLowestOpenNote: going
  // from 6 to 7 strings with the sixth at MIDI 40 gives the seventh 35. Row 0 always reads its own
  // boxes.
  for (int i = 0; i < spnStrings->value(); ++i)
    // A new string below the last: a fourth lower than it.
    open.push_back(cboNote[i]->isVisible() || i == 0 ? openNote(i)
                                                     : std::max(kLowestOpenNote, open.back() - 5));
  showTuning(open);
}

void frmInstrument::String_Change(int Index) {
  if (loading_) return;
  // openNote clamps, so the label and its accessible name give the note the instrument will
  // actually get, not a raw note/octave pair.
  const int midi = openNote(Index);
  lblMidi[Index]->setText(tr("MIDI %1").arg(midi));
  lblMidi[Index]->setAccessibleName(tr("String %1 sounds MIDI note %2").arg(Index + 1).arg(midi));
}

Instrument frmInstrument::chosen() const {
  Instrument instrument;
  // For a preset the string rows are not read at all; only frets, capo and hand come from the
  // controls below.
  if (cboTuning->currentIndex() < kPresetCount) {
    instrument = Instrument::fromPreset(static_cast<Preset>(cboTuning->currentIndex()));
  } else {
    std::vector<int> open;
    // Each shown string's note comes through openNote, so every value is already clamped to the
    // open range.
    for (int i = 0; i < spnStrings->value(); ++i) open.push_back(openNote(i));
    instrument = Instrument::custom(std::move(open));
    instrument.preset = Preset::Custom;
  }
  instrument.frets = spnFrets->value();
  // A capo value of 0 is the spin box's "No capo" setting.
  instrument.capo = spnCapo->value();
  instrument.leftHanded = chkLeftHanded->isChecked();
  return instrument;
}

void frmInstrument::cmdOK_Click() {
  const Instrument instrument = chosen();
  // The instrument and the callback are copied into locals before the unload, so the call below
  // reads nothing from the window.
  Apply apply = apply_;
  // The window goes first (deleted once this click is over): the board it
  // changes may stand where it stood.
  forms_.unload<frmInstrument>();
  // An empty Apply is skipped, and OK then only closes the window.
  if (apply) apply(instrument);
}

void frmInstrument::cmdCancel_Click() {
  forms_.unload<frmInstrument>();
}

// Esc cancels and Return or Enter accept; any other key goes to the base class.
void frmInstrument::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdOK_Click();
    return;
  }
  ChildForm::keyPressEvent(event);
}

void frmInstrument::setNoteNaming(NoteNaming naming) {
  // Only the item texts change; indices stay pitch classes 0..11, so openNote and each box's
  // current choice keep their pitch.
  for (QComboBox* box : cboNote)
    for (int pc = 0; pc < box->count(); ++pc) box->setItemText(pc, noteName(naming, pc));
}

void Instrument_Click(Forms& forms) {
  forms.get<frmInstrument>().setVisibleState(true);
}

}  // namespace fretlark
