#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <array>
#include <functional>

#include "gui/windowing/child_form.h"
#include "gui/windowing/controls.h"

namespace fretlark {

class Forms;
class Listener;
class MainFrame;
class Settings;

// Options > Play to Answer: what the program listens to (nothing, a
// microphone or line input, or a MIDI source), how sensitive it is, and what
// it hears now. Every choice takes effect at once and is kept in the
// settings file.
class frmPlayToAnswer : public ChildForm {
  Q_OBJECT
 public:
  frmPlayToAnswer(Forms& forms, const MainFrame& frame, Settings& settings, Listener& playListener);

  void Form_Load() override;
  void Form_Unload() override;
  void Option1_Click(int Index);
  void cboDevice_Click();
  void cboPort_Click();
  void chkPerString_Click();
  void sldSensitivity_Change();
  void Command1_Click();
  // Saves the microphone's last 15 seconds as a WAV file the user names.
  void Command2_Click();
  // Shows the level, the noise floor, what the input is like and the note heard now.
  void ShowHeard();

  // Asks where to save the sound; an empty name is no save. A file dialog,
  // unless a test says otherwise.
  std::function<QString()> askSavePath;

  TwipsLabel* Label1;                      // "Listen to"
  std::array<QRadioButton*, 3> Option1{};  // Off, Microphone, MIDI
  QComboBox* cboDevice;                    // the audio inputs
  QComboBox* cboPort;                      // the MIDI sources
  QCheckBox* chkPerString;
  TwipsLabel* lblReason;  // why a choice is not available, or what went wrong
  TwipsLabel* Label2;     // "Input level"
  QProgressBar* pbLevel;
  QProgressBar* pbFloor;     // the room's noise floor, on the level's scale
  TwipsLabel* lblCondition;  // too quiet, too loud, too noisy: in words
  TwipsLabel* Label3;        // "Heard"
  TwipsLabel* lblHeard;
  TwipsLabel* Label4;  // "Sensitivity"
  QSlider* sldSensitivity;
  QPushButton* Command1;  // "OK"
  QPushButton* Command2;  // "Save Last 15 Seconds..."

 private:
  Forms& forms_;
  const MainFrame& frame_;
  Settings& settings_;
  Listener& listener_;
  Listener& listener();
  // Starts the chosen mode with the chosen device; on failure shows why and
  // falls back to Off for this run (the file keeps the choice).
  void applyChoice();
  bool loading_ = false;
};

// The "Play to Answer..." item of the Options menu.
void PlayToAnswer_Click(Forms& forms);

// The name, octave and cents of a heard note, e.g. "A4 +3 cents".
QString heardNoteText(int midi, float cents);

}  // namespace fretlark
