#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <memory>

#include "core/platform/platform.h"
#include "gui/windowing/child_form.h"

namespace fretlark {

class Settings;
class Trainer;

// The score window: a practice run limited by time (30 seconds to 3 minutes)
// or by a number of tries (5 to 20), with the elapsed time and the run's
// wrong, total and right answers. It has no title bar; it comes into view the
// first time the fretboard goes away and stays until the program ends.
class Form5 : public ChildForm {
  Q_OBJECT
 public:
  Form5(Platform& platform, Trainer& trainer, Settings& settings);

  void Form_Load() override;
  void Form_Unload() override;
  void Form_Activate() override;
  void Form_Terminate() override;
  void Option1_Click(int Index);
  void Option2_Click(int Index);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Timer1_Timer();

  // Selects an option from code; the option's click handling runs exactly as
  // for a click by the user.
  void selectOption1(int Index);
  void selectOption2(int Index);

  // The run's counts in the Wrong, Total and Right boxes.
  void showCounts(int wrong, int total, int right);

  QGroupBox* Frame1;                       // " Select a Time "
  QGroupBox* Frame2;                       // " Select a Number "
  QGroupBox* Frame3;                       // " Your Score "
  QGroupBox* Frame4;                       // " Time "
  QGroupBox* Frame5;                       // "Tries Selected "
  std::array<QRadioButton*, 4> Option1{};  // "30 Seconds" .. "3 Minutes"
  std::array<QRadioButton*, 4> Option2{};  // "5" .. "20"
  QLabel* Label3;                          // the Time box
  QLabel* Label4;                          // the Tries Selected box
  std::array<QLabel*, 3> Label1{};         // captions "Wrong", "Right", "Total"
  std::array<QLabel*, 3> Label2{};         // boxes under "Wrong", "Total", "Right"
  QPushButton* Command1;                   // time "Start"
  QPushButton* Command2;                   // tries "Start"
  QPushButton* Command3;                   // "Reset"
  std::unique_ptr<WindowTimer> Timer1;

  // Window state
  std::int16_t TimeChoice = 0;
  std::int16_t TimerSeconds = 0;
  std::int16_t TimerMinutes = 0;
  float MinutesCounted = 0;

 private:
  Platform& platform_;
  Trainer& trainer_;
  Settings& settings_;
  void emptyScoreBoxes();
  // Ends a timed run at its limit: the Time box shows the limit and the message appears.
  void timeIsUp(const QString& minutes, const QString& seconds, const QString& message);
};

}  // namespace fretlark
