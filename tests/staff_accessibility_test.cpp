#include <gtest/gtest.h>

#include <QAccessible>

#include "core/trainer/staff_notes.h"
#include "gui/windows/staff/staff_place.h"
#include "gui/windows/staff/staff_window.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

// The events these changes raise reach a screen reader only through a
// platform bridge, which the offscreen platform lacks: the end-to-end test
// over the accessibility bus checks them.
class StaffSpeech : public ::testing::Test {
 protected:
  void SetUp() override { program.start(); }
  Form1& staff() { return program.app().forms.get<Form1>(); }
  // The description the staff should have for the note now drawn.
  QString expectedDescription() {
    const std::optional<int> step = StaffStepOfHeadTop(program.staffTop());
    return step ? QStringLiteral("Note ") + StaffPlaceText(*step) : QString();
  }
  void answer(bool right) {
    const QString letters = QStringLiteral("CDEFGAB");
    int index = static_cast<int>(letters.indexOf(program.study().staffLetter));
    if (!right) index = (index + 1) % 7;
    staff().Command1_Click(index);
  }

  TestProgram program{"[TonewellSetup]\nSnd=1\n"};
};

TEST_F(StaffSpeech, TheDescriptionFollowsEveryNewNote) {
  EXPECT_EQ(staff().accessibleName(), "Staff");
  ASSERT_FALSE(expectedDescription().isEmpty());
  EXPECT_EQ(staff().accessibleDescription(), expectedDescription());
  for (int i = 0; i < 5; ++i) {
    const QString before = staff().accessibleDescription();
    answer(true);
    EXPECT_EQ(staff().accessibleDescription(), expectedDescription()) << "note " << i;
    EXPECT_NE(staff().accessibleDescription(), before) << "a new note stands elsewhere";
  }
  // The description never gives the note's name away.
  for (QChar letter : QStringLiteral("ABCDEFG"))
    EXPECT_FALSE(staff().accessibleDescription().contains(QStringLiteral(" ") + letter + " "));
}

TEST_F(StaffSpeech, TryAgainIsAnAlert) {
  QAccessibleInterface* tryAgain = QAccessible::queryAccessibleInterface(staff().Label1);
  ASSERT_NE(tryAgain, nullptr);
  EXPECT_EQ(tryAgain->role(), QAccessible::AlertMessage);
  EXPECT_EQ(tryAgain->text(QAccessible::Name), "Please Try Again");
  EXPECT_TRUE(tryAgain->state().invisible);
  answer(false);
  EXPECT_FALSE(tryAgain->state().invisible);
  answer(true);
  EXPECT_TRUE(tryAgain->state().invisible) << "the next note clears it";
}

}  // namespace
}  // namespace fretlark
