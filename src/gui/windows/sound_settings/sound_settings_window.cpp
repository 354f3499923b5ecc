#include "gui/windows/sound_settings/sound_settings_window.h"

#include <QEvent>
#include <QPointer>

#include "core/settings/settings.h"
#include "core/sound/instrument_names.h"
#include "core/sound/midi_port.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"

namespace fretlark {

// 3000 x 3165 twips is the room the controls need (the OK button ends at 3045),
// so it is the client area; the title bar comes on top of it.
SoundSettingsWindow::SoundSettingsWindow(Forms& forms, const MainFrame& frame, Settings& settings,
                                         MidiPort& port, const QString& programDir)
    : ChildForm(QStringLiteral("Fretlark"), Frame::FixedSingle, 3000, 3165, true),
      forms_(forms),
      frame_(frame),
      settings_(settings),
      port_(port),
      programDir_(programDir) {
  setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));

  Label1 = new TwipsLabel(this, tr("Devices"), 120, 90, 1215, 255);
  Label2 = new TwipsLabel(this, tr("Sounds"), 150, 75, 1215, 255);

  // The two lists lie in the same place; the Devices list is the wider one.
  List1 = new QListWidget(this);
  placeTwips(*List1, 60, 330, 2835, 2175);
  List1->setSortingEnabled(false);
  List1->setAccessibleName(tr("Devices"));
  List1->hide();
  lst_sound_list = new QListWidget(this);
  placeTwips(*lst_sound_list, 60, 330, 2175, 2175);
  lst_sound_list->setSortingEnabled(false);
  lst_sound_list->setAccessibleName(tr("Sounds"));
  lst_sound_list->hide();

  Command1 = new QPushButton(tr("OK"), this);
  placeTwips(*Command1, 615, 2685, 1620, 360);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  connectClick(List1, &SoundSettingsWindow::List1_Click);
  connectClick(lst_sound_list, &SoundSettingsWindow::lst_sound_list_Click);
}

void SoundSettingsWindow::connectClick(QListWidget* list, void (SoundSettingsWindow::*handler)()) {
  // A new selection, by the user or by code, is a click on the list.
  connect(list, &QListWidget::currentRowChanged, this, [this, handler](int row) {
    pressChangedRow_ = true;
    if (row >= 0) (this->*handler)();
  });
  // A click on the entry already chosen chooses it again (a device that failed
  // to open can be tried once more).
  list->viewport()->installEventFilter(this);
  connect(list, &QListWidget::itemClicked, this, [this, handler] {
    if (!pressChangedRow_) (this->*handler)();
    pressChangedRow_ = false;
  });
}

bool SoundSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1->viewport() || watched == lst_sound_list->viewport()) {
    // A new press has chosen nothing yet; the second press of a double click
    // counts as the first one's click, not as another.
    if (event->type() == QEvent::MouseButtonPress) pressChangedRow_ = false;
    if (event->type() == QEvent::MouseButtonDblClick) pressChangedRow_ = true;
  }
  return ChildForm::eventFilter(watched, event);
}

void SoundSettingsWindow::Form_Load() {
  const MainFrame& mdi = frame_;
  moveTo((mdi.Width() - Width()) / 2, (mdi.Height() - Height()) / 3);

  ListMidiDevices();
  loadSoundList();

  // Whether the file itself holds the value (rather than nothing, garbage or a
  // value the reader replaced by its first-run one).
  const std::optional<std::int16_t> storedDevice = settings_.stored(keys::Device);
  std::int16_t device = storedDevice.value_or(keys::Device.firstRun);
  const bool deviceStored = storedDevice.has_value();
  // The entry marking a missing port is no device to select.
  const int lastEntry = List1->count() - 1;
  if (lastEntry >= 0 && device == lastEntry &&
      List1->item(lastEntry)->data(kDeviceNumberRole).toInt() == kMissingDevice)
    device = -1;
  const std::optional<std::int16_t> storedSound = settings_.stored(keys::Sound);
  const std::int16_t sound = storedSound.value_or(keys::Sound.firstRun);
  const bool soundStored = storedSound.has_value();

  // Each selection opens a device or sends an instrument, and an error box may
  // come up; the window can be closed while it is open.
  QPointer<SoundSettingsWindow> self(this);
  Forms& forms = forms_;
  auto closed = [&] { return !self || forms.loaded<SoundSettingsWindow>() != self; };
  selectOnLoad(List1, device, deviceStored, OutOfList::SelectFirst);
  if (closed()) return;
  // Program 0 is an instrument like any other: the device keeps the one it
  // was given rather than a stand-in.
  selectOnLoad(lst_sound_list, sound, soundStored, OutOfList::SelectNothing);
  if (closed()) return;
  forms.keepOnTop(*this);
}

void SoundSettingsWindow::selectOnLoad(QListWidget* list, int position, bool stored,
                                       OutOfList outOfList) {
  if (list->count() == 0) return;
  const bool inList = position >= 0 && position < list->count();
  if (!inList && outOfList == OutOfList::SelectNothing) return;
  // A device that is gone, or a value that was never stored: the first entry
  // (or the first-run choice) serves for this run, and the file keeps what it
  // holds until the user chooses.
  keepStoredValue_ = !(inList && stored);
  QPointer<SoundSettingsWindow> self(this);
  list->setCurrentRow(inList ? position : 0);
  if (self) keepStoredValue_ = false;
}

void SoundSettingsWindow::ListMidiDevices() {
  QListWidget& list = *List1;
  list.clear();
  auto add = [&list](const QString& name, int device) {
    list.addItem(name);
    // The item just added, whatever order the list keeps.
    list.item(list.count() - 1)->setData(kDeviceNumberRole, device);
  };
  for (const MidiDevice& device : port_.devices())
    add(QString::fromStdString(device.name), device.number);
  // The stored port that was not there: shown last, so the other entries keep
  // their positions, and not to be chosen.
  const std::int16_t missing = port_.missingPosition();
  if (missing > 0) {
    const QString entry =
        port_.missingName().isEmpty()
            ? tr("Entry %1").arg(missing)
            : tr("Entry %1, \u201C%2\u201D").arg(QString::number(missing), port_.missingName());
    add(entry + tr(": missing (the stored port is not connected)"), kMissingDevice);
    list.item(list.count() - 1)->setFlags(Qt::NoItemFlags);
  }
}

void SoundSettingsWindow::loadSoundList() {
  lst_sound_list->addItems(fretlark::loadSoundList(programDir_));
}

void SoundSettingsWindow::List1_Click() {
  const int row = List1->currentRow();
  if (row < 0) return;
  // Taken before the port calls: an error box lets other handlers run.
  const auto device = static_cast<std::int16_t>(List1->item(row)->data(kDeviceNumberRole).toInt());
  const QString name = List1->item(row)->text();
  if (device == kMissingDevice) return;
  const bool write = !keepStoredValue_;
  MidiPort& port = port_;
  Settings& settings = settings_;

  port.close();
  port.open(device);
  // The new device plays the chosen instrument.
  const std::int16_t program = settings.read(keys::Sound);
  port.programChange(0, 0, program);
  if (!write) return;
  // The list position, not the device number, decides what opens; the name
  // goes with it so that a port missing later can be named.
  settings.write({{keys::Device, static_cast<std::int16_t>(row)}, {keys::DeviceName, name}});
  port.forgetMissingPort();
}

void SoundSettingsWindow::lst_sound_list_Click() {
  const int row = lst_sound_list->currentRow();
  if (row < 0) return;
  const bool write = !keepStoredValue_;
  MidiPort& port = port_;
  Settings& settings = settings_;

  port.programChange(0, 0, row);
  if (!write) return;
  settings.write(keys::Sound, static_cast<std::int16_t>(row));
}

void SoundSettingsWindow::Command1_Click() {
  // Both lists are built afresh at the next load.
  forms_.unload<SoundSettingsWindow>();
}

void showDeviceList(Forms& forms) {
  forms.get<SoundSettingsWindow>();
  // Loading may have shown an error box, during which the window could close.
  SoundSettingsWindow* window = forms.loaded<SoundSettingsWindow>();
  if (!window) return;
  window->setVisibleState(true);
  window->List1->show();
  window->Label2->hide();
}

void showSoundList(Forms& forms) {
  forms.get<SoundSettingsWindow>();
  SoundSettingsWindow* window = forms.loaded<SoundSettingsWindow>();
  if (!window) return;
  window->setVisibleState(true);
  window->lst_sound_list->show();
  window->Label1->hide();
}

}  // namespace fretlark
