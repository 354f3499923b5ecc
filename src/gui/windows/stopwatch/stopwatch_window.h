#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <memory>

#include "core/platform/platform.h"
#include "gui/windowing/child_form.h"

namespace fretlark {

class Forms;

// The progress timer: a small stopwatch that counts whole seconds and shows
// minutes, a colon and two second digits. Unloading it discards its count.
class Form4 : public ChildForm {
  Q_OBJECT
 public:
  explicit Form4(Platform& platform);

  void Form_Load() override;
  void Form_Terminate() override;
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Timer1_Timer();

  QGroupBox* Frame1;  // "Progress Timer "
  QLineEdit* Text1;
  QPushButton* Command1;  // "Start"
  QPushButton* Command2;  // "Stop"
  QPushButton* Command3;  // "Reset"
  std::unique_ptr<WindowTimer> Timer1;

  // Window state
  int WatchSeconds = 0;
  int WatchMinutes = 0;
  QString WatchSecondsText;
};

// Options menu: "Show Progress Timer " (loading it when needed; a shown
// stopwatch is left as it is) and "Hide Progress Timer" (unloads it).
void TimeTest_Click(Forms& forms);
void TimeTest2_Click(Forms& forms);

}  // namespace fretlark
