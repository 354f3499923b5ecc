#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QTest>
#include <functional>

#include "gui/app/main_window.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

// The controls Tab stops at in a window, in its focus chain.
std::vector<QWidget*> tabStops(QWidget& window) {
  std::vector<QWidget*> stops;
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
    if (window.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) &&
        w->isEnabled())
      stops.push_back(w);
  return stops;
}

QString nameOf(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    program.start();
    QApplication::setActiveWindow(&program.mdi());
  }
  // Keys as the keyboard sends them: to the focused control.
  void key(QWidget* focus, Qt::Key k) {
    QWidget* form = focus;
    while (form && !dynamic_cast<ChildForm*>(form)) form = form->parentWidget();
    ASSERT_NE(form, nullptr);
    program.mdi().area()->setActiveSubWindow(static_cast<ChildForm*>(form)->subWindow());
    focus->setFocus(Qt::TabFocusReason);
    QTest::keyClick(program.mdi().windowHandle(), k);
  }
  TestProgram program{"[TonewellSetup]\nSnd=1\n"};
};

// Every window a keyboard user opens has its controls in the Tab order, each
// with a name a screen reader can say.
TEST_F(WindowKeys, EveryControlIsATabStopWithAName) {
  MDIForm1& mdi = program.mdi();
  const struct {
    const char* window;
    std::function<ChildForm&()> open;
    int controls;  // at least this many Tab stops
  } windows[] = {
      {"staff", [&]() -> ChildForm& { return program.app().forms.get<Form1>(); }, 7},
      {"score", [&]() -> ChildForm& { return program.app().forms.get<Form5>(); }, 5},
      {"stopwatch",
       [&]() -> ChildForm& {
         mdi.showProgressTimerAction()->trigger();
         return program.app().forms.get<Form4>();
       },
       4},
      {"sounds",
       [&]() -> ChildForm& {
         mdi.selectInstrumentAction()->trigger();
         return program.app().forms.get<SoundSettingsWindow>();
       },
       2},
      {"devices",
       [&]() -> ChildForm& {
         mdi.selectDeviceAction()->trigger();
         return program.app().forms.get<SoundSettingsWindow>();
       },
       2},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    ChildForm& form = w.open();
    const std::vector<QWidget*> stops = tabStops(form);
    EXPECT_GE(static_cast<int>(stops.size()), w.controls);
    for (QWidget* stop : stops)
      EXPECT_FALSE(nameOf(stop).trimmed().isEmpty()) << stop->metaObject()->className();
  }

  // The About window is a picture: its words are its description.
  mdi.aboutAction()->trigger();
  Form3& about = program.app().forms.get<Form3>();
  QAccessibleInterface* aboutAccessible = QAccessible::queryAccessibleInterface(&about);
  EXPECT_EQ(aboutAccessible->text(QAccessible::Name), "About Fretlark");
  EXPECT_TRUE(aboutAccessible->text(QAccessible::Description).contains("Uncover Notes"));
}

TEST_F(WindowKeys, ArrowsChooseOptionsAndEnterOrSpacePressesButtons) {
  Form5& score = program.app().forms.get<Form5>();
  key(score.Option1[0], Qt::Key_Down);
  EXPECT_TRUE(score.Option1[1]->isChecked());
  EXPECT_EQ(score.TimeChoice, 1) << "the option's handler ran";
  key(score.Option2[0], Qt::Key_Down);
  EXPECT_EQ(score.Label4->text(), "10");

  // Enter on the tries' Start begins a run that counts the answers.
  key(score.Command2, Qt::Key_Return);
  const QString letters = QStringLiteral("CDEFGAB");
  Form1& staff = program.app().forms.get<Form1>();
  staff.Command1_Click((static_cast<int>(letters.indexOf(program.study().staffLetter)) + 1) % 7);
  EXPECT_EQ(score.Label2[0]->text(), "1") << "one wrong answer counted";

  // The stopwatch: Enter starts it, Space stops it.
  program.mdi().showProgressTimerAction()->trigger();
  Form4& watch = program.app().forms.get<Form4>();
  key(watch.Command1, Qt::Key_Enter);
  EXPECT_TRUE(watch.Timer1->isEnabled());
  key(watch.Command2, Qt::Key_Space);
  EXPECT_FALSE(watch.Timer1->isEnabled());

  // Enter on an answer button answers; Esc still ends the program from there
  // (checked elsewhere), and a letter key does nothing.
  const QString before = program.study().staffLetter;
  const int right = static_cast<int>(letters.indexOf(before));
  staff.Label1->hide();
  key(staff.Command1[(right + 1) % 7], Qt::Key_C);
  EXPECT_TRUE(staff.Label1->isHidden()) << "a character key is no answer";
  key(staff.Command1[right], Qt::Key_Enter);
  EXPECT_EQ(program.study().answerLetter, before);
}

}  // namespace
}  // namespace fretlark
