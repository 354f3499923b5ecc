#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <functional>

#include "core/instrument/instrument.h"
#include "core/instrument/note_naming.h"
#include "gui/windowing/child_form.h"

namespace fretlark {

class Forms;
class MainFrame;

// Options > Instrument: the tuning (a preset or each string's open note and
// octave, with its MIDI note shown), the frets, the hand and the capo. OK
// hands the instrument over; Cancel and Esc leave the one in use.
class frmInstrument : public ChildForm {
  Q_OBJECT
 public:
  using Apply = std::function<void(const Instrument&)>;
  frmInstrument(Forms& forms, const MainFrame& frame, Instrument current, Apply apply);

  void Form_Load() override;
  void cboTuning_Click();
  void spnStrings_Change();
  void String_Change(int Index);
  void cmdOK_Click();
  void cmdCancel_Click();

  // The instrument as the controls set it now.
  Instrument chosen() const;
  // The strings' note lists name the notes so; the choice stays the pitch.
  void setNoteNaming(NoteNaming naming);

  QComboBox* cboTuning;  // the presets, then "Custom"
  QSpinBox* spnStrings;
  std::array<QLabel*, kMaxStrings> lblString{};    // "String 1"
  std::array<QComboBox*, kMaxStrings> cboNote{};   // C .. B
  std::array<QSpinBox*, kMaxStrings> spnOctave{};  // 0 .. 6
  std::array<QLabel*, kMaxStrings> lblMidi{};      // "MIDI 64"
  QSpinBox* spnFrets;
  QCheckBox* chkLeftHanded;
  QSpinBox* spnCapo;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showTuning(const std::vector<int>& open);
  int openNote(int string) const;

  Forms& forms_;
  const MainFrame& frame_;
  Instrument current_;
  Apply apply_;
  bool loading_ = false;
};

void Instrument_Click(Forms& forms);

}  // namespace fretlark
