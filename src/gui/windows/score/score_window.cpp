/*
 * Builds and runs the Score Your Knowledge window, where one group picks a time limit and starts a
 * timed run, another picks a number of tries and starts a counted run, and a third shows the
 * score. Option choices pass through their clicked signals to Option1_Click and Option2_Click,
 * which save the choice in settings; Option2_Click also passes the tries limit to the trainer's
 * score. Command1_Click starts a one-second timer whose ticks move the clock on and end a timed
 * run through timeIsUp.
 */
#include "gui/windows/score/score_window.h"

#include <QPointer>

#include "core/platform/numbers.h"
#include "core/settings/settings.h"
#include "core/trainer/trainer.h"
#include "gui/windowing/controls.h"

namespace fretlark {

namespace {

QGroupBox* frame(QWidget* parent, const QString& title, double left, double top, double width,
                 double height) {
  auto* box = new QGroupBox(title, parent);
  placeTwips(*box, left, top, width, height);
  return box;
}

// A sunken, centred label used as a read-out box; it stays empty unless text is given.
QLabel* box(QWidget* parent, double left, double top, double width, double height,
            const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  placeTwips(*label, left, top, width, height);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QPushButton* button(QWidget* parent, const QString& caption, double left, double top, double width,
                    double height) {
  auto* b = new QPushButton(caption, parent);
  placeTwips(*b, left, top, width, height);
  return b;
}

// These keep the untranslated text; tr in the constructor's loop translates them, under the Form5
// context they are marked with.
const char* const kTimeOptions[] = {QT_TRANSLATE_NOOP("fretlark::Form5", "30 Seconds"),
                                    QT_TRANSLATE_NOOP("fretlark::Form5", "1 Minute"),
                                    QT_TRANSLATE_NOOP("fretlark::Form5", "2 Minutes"),
                                    QT_TRANSLATE_NOOP("fretlark::Form5", "3 Minutes")};
const double kTimeOptionTops[] = {255, 525, 780, 1050};
// Shown as written and also parsed as the tries limit by Option2_Click, so each entry must stay a
// plain number.
const char* const kTriesOptions[] = {"5", "10", "15", "20"};
const double kTriesOptionTops[] = {255, 510, 780, 1035};

}  // namespace

Form5::Form5(Platform& platform, Trainer& trainer, Settings& settings)
    : ChildForm(tr("Score Your Knowledge"), Frame::None, 2655, 3660),
      platform_(platform),
      trainer_(trainer),
      settings_(settings) {
  setAccessibleName(windowTitle());
  setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));

  // Time limit
  Frame1 = frame(this, tr(" Select a Time "), 45, -15, 2565, 1290);
  for (int i = 0; i < 4; ++i) {
    Option1[i] = new QRadioButton(tr(kTimeOptions[i]), Frame1);
    placeTwips(*Option1[i], 100, kTimeOptionTops[i], 1215, 255);
  }
  Option1[0]->setChecked(true);
  Frame4 = frame(Frame1, tr(" Time "), 1365, 135, 1095, 615);
  Label3 = box(Frame4, 105, 225, 885, 285);
  Label3->setAccessibleDescription(tr("Time"));
  Command1 = button(Frame1, tr("Start"), 1710, 855, 735, 360);

  // Number of tries
  Frame2 = frame(this, tr(" Select a Number "), 45, 1275, 2550, 1305);
  for (int i = 0; i < 4; ++i) {
    Option2[i] = new QRadioButton(QString::fromLatin1(kTriesOptions[i]), Frame2);
    placeTwips(*Option2[i], 100, kTriesOptionTops[i], 735, 255);
  }
  Option2[0]->setChecked(true);
  Frame5 = frame(Frame2, tr("Tries Selected "), 1065, 180, 1335, 615);
  Label4 = box(Frame5, 375, 240, 600, 255, QStringLiteral("5"));
  Label4->setAccessibleDescription(tr("Tries selected"));
  Command2 = button(Frame2, tr("Start"), 1710, 870, 735, 360);

  // Score
  Frame3 = frame(this, tr(" Your Score "), 45, 2565, 2565, 1095);
  const char* const captions[] = {QT_TR_NOOP("Wrong"), QT_TR_NOOP("Right"), QT_TR_NOOP("Total")};
  // The captions are listed Wrong, Right, Total, but their left edges put Total in the middle,
  // over the box that shows the total.
  const double captionLefts[] = {225, 1905, 1080};
  for (int i = 0; i < 3; ++i) {
    Label1[i] = new QLabel(tr(captions[i]), Frame3);
    placeTwips(*Label1[i], captionLefts[i], 510, 600, 225);
  }
  const double boxLefts[] = {195, 990, 1815};
  const char* const boxNames[] = {QT_TR_NOOP("Wrong answers"), QT_TR_NOOP("Total answers"),
                                  QT_TR_NOOP("Right answers")};
  for (int i = 0; i < 3; ++i) {
    Label2[i] = box(Frame3, boxLefts[i], 750, 570, 270);
    // A screen reader reads the count as the name and this after it.
    Label2[i]->setAccessibleDescription(tr(boxNames[i]));
  }
  Command3 = button(Frame3, tr("Reset"), 1740, 165, 735, 285);

  // Ticks once a second; Command1_Click turns it on, and timeIsUp and Form_Terminate turn it off.
  Timer1 = platform_.makeTimer(1000, [this] { Timer1_Timer(); });

  // One connection per option: a selection from code goes through the same signal.
  for (int i = 0; i < 4; ++i) {
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
  }
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void Form5::Form_Load() {
  moveTo(1215, 1845);
  // A fresh window counts nothing until a Start, whatever an earlier one counted.
  trainer_.score().reset();
}

void Form5::Form_Unload() {
  // Answers given while the window is closed are not counted.
  trainer_.score().reset();
}

void Form5::Form_Activate() {
  emptyScoreBoxes();
  // Each select emits clicked, so the saved values go through the click handlers and are written
  // back to settings; a saved value out of range becomes option 0.
  selectOption2(settings_.read(keys::Amount));
  selectOption1(settings_.read(keys::MinSelect));
}

void Form5::Form_Terminate() {
  Timer1->setEnabled(false);
}

void Form5::selectOption1(int Index) {
  if (Index < 0 || Index > 3) Index = 0;
  Option1[Index]->setChecked(true);
  // setChecked alone does not emit clicked, so the signal is emitted here to run Option1_Click.
  emit Option1[Index]->clicked(true);
}

void Form5::selectOption2(int Index) {
  if (Index < 0 || Index > 3) Index = 0;
  Option2[Index]->setChecked(true);
  emit Option2[Index]->clicked(true);
}

void Form5::Option1_Click(int Index) {
  // An index out of range keeps the previous TimeChoice, and that value is still written back to
  // settings.
  if (Index >= 0 && Index <= 3) TimeChoice = static_cast<std::int16_t>(Index);
  settings_.write(keys::MinSelect, TimeChoice);
}

void Form5::Option2_Click(int Index) {
  if (Index < 0 || Index > 3) return;
  Label4->setText(QString::fromLatin1(kTriesOptions[Index]));
  // The limit is parsed from the label just set: index 2 shows "15" and sets a limit of 15.
  trainer_.score().setTriesLimit(Label4->text().toInt());
  settings_.write(keys::Amount, static_cast<std::int16_t>(Index));
}

void Form5::Command1_Click() {
  Timer1->setEnabled(true);
  // The clock and the minute count restart before the run starts, so the first tick shows zero
  // minutes and zero seconds.
  TimerSeconds = 0;
  TimerMinutes = 0;
  emptyScoreBoxes();
  Label3->clear();
  MinutesCounted = 0;
  trainer_.score().start(ScoreCount::Run::Timed);
  trainer_.nextQuestion();
}

void Form5::Command2_Click() {
  emptyScoreBoxes();
  trainer_.score().start(ScoreCount::Run::Tries);
  trainer_.nextQuestion();
}

void Form5::Command3_Click() {
  emptyScoreBoxes();
}

void Form5::Timer1_Timer() {
  // The label shows the count from before this tick: the tick that takes TimerSeconds from 30 to
  // 31 shows 30.
  Label3->setText(numberText(TimerMinutes) + QStringLiteral(" :") + numberText(TimerSeconds));
  ++TimerSeconds;
  // Keeps watch on the window across timeIsUp, whose message box can let the window be destroyed
  // before it returns.
  QPointer<Form5> self(this);
  // With 30 seconds chosen, the run ends on the tick that shows 30.
  if (TimerSeconds > 30 && TimeChoice == 0) {
    timeIsUp(QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("30 Seconds are up !"));
    if (!self) return;  // the program closed while the message was open
  }
  // A minute turns after the tick that shows 60, so from a fresh start the first minute takes 61
  // ticks.
  if (TimerSeconds > 60) {
    MinutesCounted += 1;
    TimerSeconds = 0;
    ++TimerMinutes;
    // Limits are met only at the minute change itself: a limit chosen after its
    // minute has passed never ends the run.
    static const char* const kMessages[] = {QT_TR_NOOP("1 Minute is up !"),
                                            QT_TR_NOOP("2 Minutes are up !"),
                                            QT_TR_NOOP("3 Minutes are up !")};
    // The loop stops once self is null, because a timeIsUp message can close the program; at most
    // one pass matches, since TimeChoice holds a single value.
    for (int minutes = 1; minutes <= 3 && self; ++minutes) {
      if (TimeChoice == minutes && MinutesCounted == minutes)
        timeIsUp(QString::number(minutes), QStringLiteral("0"), tr(kMessages[minutes - 1]));
    }
  }
}

void Form5::timeIsUp(const QString& minutes, const QString& seconds, const QString& message) {
  // Stops the clock first, so no tick arrives while the message box is open, then shows the limit
  // that was reached.
  Timer1->setEnabled(false);
  Label3->setText(minutes + QStringLiteral(" :") + seconds);
  trainer_.score().timeIsUp();
  platform_.messageBox({message, tr("Times Up"), MessageBoxRequest::Buttons::Ok,
                        MessageBoxRequest::Icon::Information});
}

void Form5::emptyScoreBoxes() {
  for (QLabel* label : Label2) label->clear();
}

void Form5::showCounts(int wrong, int total, int right) {
  // The arguments follow the boxes from left to right: wrong, total, right.
  Label2[0]->setText(QString::number(wrong));
  Label2[1]->setText(QString::number(total));
  Label2[2]->setText(QString::number(right));
}

}  // namespace fretlark
