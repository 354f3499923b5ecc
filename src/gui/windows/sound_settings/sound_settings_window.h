#pragma once

#include <QListWidget>
#include <QPushButton>

#include "gui/windowing/child_form.h"
#include "gui/windowing/controls.h"

namespace fretlark {

class Forms;
class MainFrame;
class Settings;
class MidiPort;

// Role of a Devices list entry's item data: the device number (-1 is the
// built-in synthesizer, the default device).
inline constexpr int kDeviceNumberRole = Qt::UserRole;
// The device number of the entry that marks a stored port as missing.
inline constexpr int kMissingDevice = -2;

// The sound settings window (`main` in the designs): the Devices list and the
// Sounds list share one place, and the Sound menu shows one of them. A choice
// in either list takes effect at once and is kept in the settings file.
class SoundSettingsWindow : public ChildForm {
  Q_OBJECT
 public:
  // `programDir` holds genmidi.txt, the instrument names.
  SoundSettingsWindow(Forms& forms, const MainFrame& frame, Settings& settings, MidiPort& port,
                      const QString& programDir);

  void Form_Load() override;
  // The default device, then the system's output ports, each entry carrying
  // its device number; a stored port that is missing comes last.
  void ListMidiDevices();
  void loadSoundList();
  void List1_Click();
  void lst_sound_list_Click();
  void Command1_Click();

  TwipsLabel* Label1;  // "Devices"
  TwipsLabel* Label2;  // "Sounds"
  QListWidget* List1;  // the Devices list; item data: the device number
  QListWidget* lst_sound_list;
  QPushButton* Command1;  // "OK"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Selecting an entry from code runs the list's click handling, as a click does.
  void connectClick(QListWidget* list, void (SoundSettingsWindow::*handler)());
  // Selects the stored position on load; when the list has no such position,
  // the first entry or nothing. Only a selection of the stored value writes
  // it back.
  // What loading selects when the position is not in the list.
  enum class OutOfList { SelectFirst, SelectNothing };
  void selectOnLoad(QListWidget* list, int position, bool stored, OutOfList outOfList);

  bool keepStoredValue_ = false;  // the selection in progress is a stand-in: write nothing
  bool pressChangedRow_ = false;  // the mouse press under way moved the selection

  Forms& forms_;
  const MainFrame& frame_;
  Settings& settings_;
  MidiPort& port_;
  QString programDir_;
};

// "Select Device" and "Select Instrument": the window, opened when closed,
// with the one list.
void showDeviceList(Forms& forms);
void showSoundList(Forms& forms);

}  // namespace fretlark
