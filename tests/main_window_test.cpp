#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <set>

#include "gui/app/main_window.h"
#include "gui/windowing/twips.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/guide/guide_window.h"
#include "gui/windows/play_to_answer/play_to_answer_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/menu_captions.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

const QString kSoundOff = QStringLiteral("[TonewellSetup]\nSnd=1\n");

// Resizes the main window and lets the window layer settle (scroll bars
// come and go after their windows have moved).
void resizeMain(TestProgram& program, double width, double height) {
  program.mdi().setOuterSizeTwips(width, height);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Where the placement rule puts the staff and the fretboard for a main window
// of outer size w x h, kept inside the client area's top left.
struct Places {
  double staffLeft, staffTop, boardLeft, boardTop;
};
Places rule(double w, double h) {
  const double staffTop = std::max(0.0, (h - 4350 - 2370) / 2);
  return {std::max(0.0, (w - 4680 - 170) / 2), staffTop, std::max(0.0, (w - 9885 - 170) / 2),
          std::max((h - 2205 + 2900) / 2, staffTop + 3700 + 7.5)};
}

// A window's frame on the area's viewport: where the user sees it.
QRect shownAt(const ChildForm& form) {
  return form.subWindow()->geometry();
}

QRect expectedOnViewport(const TestProgram& program, double left, double top, double width,
                         double height) {
  QMdiArea* area = const_cast<TestProgram&>(program).mdi().area();
  return twipsRect(left, top, width, height)
      .translated(-area->horizontalScrollBar()->value(), -area->verticalScrollBar()->value());
}

TEST(MainWindowResize, MaximiseRestoreAndEveryResizeLeaveTheChildWindowsWhereTheRulePutsThem) {
  // A maximise, a restore, and resizes either way, with the fretboard open
  // and closed: after each the staff window and the board stand where the
  // rule puts them for the new size, and the board stays in view.
  const struct {
    double width, height;
  } sizes[] = {{10080, 6900}, {19200, 14400}, {10080, 6900}, {19200, 14400},
               {12000, 6000}, {10080, 6900},  {15000, 9000}};
  for (bool boardOpen : {true, false}) {
    SCOPED_TRACE(boardOpen ? "fretboard open" : "fretboard closed");
    TestProgram program(kSoundOff);
    program.start(10080, 6900);
    Application& app = program.app();
    if (boardOpen) app.forms.get<Form2>();
    Form1& staff = app.forms.get<Form1>();
    for (const auto& size : sizes) {
      SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
      resizeMain(program, size.width, size.height);
      ASSERT_EQ(program.mdi().Width(), size.width);
      ASSERT_EQ(program.mdi().Height(), size.height);
      const Places want = rule(size.width, size.height);
      EXPECT_DOUBLE_EQ(staff.Left(), want.staffLeft);
      EXPECT_DOUBLE_EQ(staff.Top(), want.staffTop);
      EXPECT_EQ(shownAt(staff), expectedOnViewport(program, want.staffLeft, want.staffTop, 4680,
                                                   boardOpen ? 3700 : 4350));
      EXPECT_TRUE(staff.Visible());
      ASSERT_EQ(app.forms.isLoaded<Form2>(), boardOpen) << "a resize opens or closes nothing";
      if (!boardOpen) continue;
      Form2& board = *app.forms.loaded<Form2>();
      EXPECT_DOUBLE_EQ(board.Left(), want.boardLeft);
      EXPECT_DOUBLE_EQ(board.Top(), want.boardTop);
      EXPECT_EQ(shownAt(board),
                expectedOnViewport(program, want.boardLeft, want.boardTop, 9885, 2205));
      EXPECT_TRUE(board.Visible());
      // Below the shortened staff window, never over it.
      EXPECT_GE(board.Top(), staff.Top() + staff.Height());
    }
  }
}

TEST(MainWindowResize, RealMaximiseAndRestorePlaceByTheNewSize) {
  TestProgram program(kSoundOff);
  program.start(10080, 6900);
  Application& app = program.app();
  Form2& board = app.forms.get<Form2>();
  Form1& staff = app.forms.get<Form1>();
  for (bool maximised : {true, false, true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    if (maximised)
      program.mdi().showMaximized();
    else
      program.mdi().showNormal();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const Places want = rule(program.mdi().Width(), program.mdi().Height());
    EXPECT_DOUBLE_EQ(staff.Top(), want.staffTop);
    EXPECT_DOUBLE_EQ(board.Left(), want.boardLeft);
    EXPECT_DOUBLE_EQ(board.Top(), want.boardTop);
    EXPECT_TRUE(board.Visible());
  }
}

TEST(MainWindowScrolling, ASmallMainWindowScrollsToEveryChildWindowAndBackWhenGrown) {
  TestProgram program(kSoundOff);
  program.start(10080, 6900);
  Application& app = program.app();
  Form1& staff = app.forms.get<Form1>();
  QMdiArea* area = program.mdi().area();
  QScrollBar* across = area->horizontalScrollBar();
  QScrollBar* down = area->verticalScrollBar();
  EXPECT_EQ(across->maximum(), 0) << "everything fits at the designed size";
  EXPECT_EQ(down->maximum(), 0);

  // Shrunk below the staff window: the scroll range reaches its far edges,
  // answer buttons included, and no farther.
  resizeMain(program, 3000, 3000);
  const QSize view = area->viewport()->size();
  const QRect staffPlace = twipsRect(staff.Left(), staff.Top(), staff.Width(), staff.Height());
  EXPECT_EQ(across->minimum(), 0);
  EXPECT_EQ(down->minimum(), 0);
  EXPECT_EQ(across->maximum(), staffPlace.right() + 1 - view.width());
  EXPECT_EQ(down->maximum(), staffPlace.bottom() + 1 - view.height());

  across->setValue(across->maximum());
  down->setValue(down->maximum());
  QCoreApplication::processEvents();
  const QRect seen = shownAt(staff);
  EXPECT_EQ(seen.right(), view.width() - 1);
  EXPECT_EQ(seen.bottom(), view.height() - 1);
  const QRect lastButton(staff.Command1[6]->mapTo(area->viewport(), QPoint(0, 0)),
                         staff.Command1[6]->size());
  EXPECT_TRUE(area->viewport()->rect().contains(lastButton)) << "the answer buttons in reach";

  // Opened while scrolled, the fretboard still goes to its place on the area.
  Form2& board = app.forms.get<Form2>();
  QCoreApplication::processEvents();
  EXPECT_EQ(shownAt(board), expectedOnViewport(program, board.Left(), board.Top(), 9885, 2205));

  // Grown again: no scroll bars left, the windows at their places unscrolled.
  resizeMain(program, 10080, 6900);
  EXPECT_EQ(across->maximum(), 0);
  EXPECT_EQ(down->maximum(), 0);
  const Places want = rule(10080, 6900);
  EXPECT_EQ(shownAt(staff), twipsRect(want.staffLeft, want.staffTop, 4680, 3700));
  EXPECT_EQ(shownAt(board), twipsRect(want.boardLeft, want.boardTop, 9885, 2205));
}

// Every menu of the bar, its submenus included, with the title it is under.
void collectMenus(QMenu* menu, std::vector<QMenu*>& menus) {
  menus.push_back(menu);
  for (QAction* item : menu->actions())
    if (item->menu()) collectMenus(item->menu(), menus);
}

TEST(MenuKeys, EveryTitleAndItemHasItsOwnAccessKeyAndReadsAsItsCaption) {
  TestProgram program(kSoundOff);
  program.start();
  QMenuBar* bar = program.mdi().menuBar();
  std::vector<QMenu*> menus;
  std::set<QString> titleKeys;
  QStringList titles;
  for (QAction* title : bar->actions()) {
    const QString key = QKeySequence::mnemonic(title->text()).toString();
    EXPECT_FALSE(key.isEmpty()) << title->text().toStdString();
    EXPECT_TRUE(titleKeys.insert(key).second) << "two titles on " << key.toStdString();
    titles << testing::spokenCaption(title);
    if (title->menu()) collectMenus(title->menu(), menus);
  }
  EXPECT_EQ(titles, (QStringList{"Fret Board", "Options", "Sound", "About", "Help"}))
      << "Help comes after the described menus";
  for (QMenu* menu : menus) {
    std::set<QString> keys;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const QString key = QKeySequence::mnemonic(item->text()).toString();
      SCOPED_TRACE(item->text().toStdString());
      EXPECT_FALSE(key.isEmpty());
      EXPECT_TRUE(keys.insert(key).second) << "two items of one menu on " << key.toStdString();
      EXPECT_FALSE(testing::spokenCaption(item).contains(u'&'));
    }
  }
  // The described captions as they are read, the access keys aside.
  MDIForm1& mdi = program.mdi();
  const struct {
    QAction* item;
    const char* caption;
  } captions[] = {{mdi.guessNotesAction(), "Guess Notes"},
                  {mdi.showFlatsAction(), "Show Note Names + Flats"},
                  {mdi.showSharpsAction(), "Show Note Names + Sharps"},
                  {mdi.hideProgressTimerAction(), "Hide Progress Timer"},
                  {mdi.selectDeviceAction(), "Select Device"},
                  {mdi.soundOffAction(), "Off"},
                  {mdi.allNotesOffAction(), "All Notes Off"},
                  {mdi.aboutAction(), "About"}};
  for (const auto& c : captions) EXPECT_EQ(testing::spokenCaption(c.item), c.caption);
}

TEST(MenuKeys, F10OpensTheFirstMenuWhereverTheFocusIs) {
  // Alt alone and Alt with a letter are the menu bar's own; the end-to-end
  // menu_keys.sh tries them on a real display.
  TestProgram program(kSoundOff);
  program.start();
  MDIForm1& mdi = program.mdi();
  QApplication::setActiveWindow(&mdi);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mdi));
  QMenu* fretBoard = mdi.menuBar()->actions().first()->menu();
  Form1& staff = program.app().forms.get<Form1>();
  Form2& board = program.app().forms.get<Form2>();
  for (QWidget* focus : {board.Picture1, static_cast<QWidget*>(staff.Command1[3])}) {
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fretBoard->isVisible(); }, 2000))
        << focus->metaObject()->className();
    // Esc closes it, and Esc again leaves the menu bar.
    QTest::keyClick(fretBoard, Qt::Key_Escape);
    QTest::keyClick(mdi.menuBar(), Qt::Key_Escape);
    EXPECT_FALSE(fretBoard->isVisible());
    QApplication::setActiveWindow(&mdi);
  }
}

TEST(HelpMenu, TheGuideTellsTheStudiesAndWindowsAndAboutTheVersion) {
  TestProgram program(kSoundOff);
  program.start();
  program.mdi().guideAction()->trigger();
  GuideWindow* guide = program.app().forms.loaded<GuideWindow>();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->Visible());
  const QString text = guide->Text1->toPlainText();
  for (const char* part : {"Guess Notes", "Uncover Notes", "Progress", "Play to Answer",
                           "Practise by Memory", "Score", "F10"})
    EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
  // Inside the client area, whole.
  EXPECT_GE(guide->Left(), 0);
  EXPECT_GE(guide->Top(), 0);

  program.mdi().aboutAction()->trigger();
  Form3& about = program.app().forms.get<Form3>();
  EXPECT_TRUE(about.footer().startsWith(QStringLiteral("Version ")));
  EXPECT_TRUE(about.accessibleDescription().endsWith(about.footer()));
  EXPECT_EQ(about.windowTitle(), "About Fretlark") << "its described title stays";
}

TEST(DarkDesktop, TheStaffAndTheBoardKeepTheirOwnColours) {
  // A dark desktop palette (light text on dark ground) as the GTK theme's
  // dark variant gives, before the windows are made.
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    dark.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(group, QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(group, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(group, QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
  }
  QApplication::setPalette(dark);
  {
    TestProgram program(kSoundOff);
    program.start();
    Form1& staff = program.app().forms.get<Form1>();
    // The clef alone: the staff lines that run behind it step aside.
    std::vector<QWidget*> lines;
    for (QWidget* child : staff.Picture1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isHidden()) lines.push_back(child);
    for (QWidget* line : lines) line->hide();
    const QImage clef = staff.Picture1->grab().toImage();
    for (QWidget* line : lines) line->show();
    int darkInk = 0;
    for (int y = 0; y < clef.height(); ++y)
      for (int x = 0; x < clef.width(); ++x)
        if (clef.pixelColor(x, y).lightness() < 60) ++darkInk;
    // The glyph fills a good part of its 42 x 103 box in black; the ground is white.
    EXPECT_GT(darkInk, 300) << "the clef is drawn dark on the white staff";
    EXPECT_EQ(clef.pixelColor(1, 1), QColor(Qt::white));
    const QImage window = staff.grab().toImage();
    EXPECT_EQ(window.pixelColor(twipsToPx(3000), twipsToPx(500)), QColor(Qt::white));

    // The uncover letter and the board's names: black ink on their own grounds.
    staff.setLetter(QStringLiteral("G"));
    EXPECT_EQ(staff.Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
    Form2& board = program.app().forms.get<Form2>();
    EXPECT_EQ(board.Label2[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(board.Picture1->palette().color(QPalette::Window), QColor(255, 224, 192));
    // Buttons follow the desktop.
    EXPECT_EQ(staff.Command1[0]->palette().color(QPalette::ButtonText),
              dark.color(QPalette::ButtonText));
  }
  QApplication::setPalette(before);
}

TEST(PlayToAnswerWidth, NoCaptionNorLongDeviceNameIsCut) {
  // Run at 100 % and again at 200 % (QT_SCALE_FACTOR=2, see CMakeLists.txt).
  TestProgram program(kSoundOff);
  program.start();
  program.mdi().playToAnswerAction()->trigger();
  frmPlayToAnswer* window = program.app().forms.loaded<frmPlayToAnswer>();
  ASSERT_NE(window, nullptr);
  // Names as sound cards and MIDI ports give them, and both reasons at once.
  window->cboDevice->addItem(QStringLiteral("HDA Intel PCH: ALC1220 Analog (hw:0,0)"));
  window->cboDevice->setCurrentIndex(window->cboDevice->count() - 1);
  window->cboPort->addItem(QStringLiteral("Scarlett 2i4 USB:Scarlett 2i4 USB MIDI 1 24:0"));
  window->cboPort->setCurrentIndex(window->cboPort->count() - 1);
  window->lblReason->setText(
      QStringLiteral("No audio input is connected. No MIDI input is connected."));
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->parentWidget() != window) continue;
    SCOPED_TRACE(control->accessibleName().toStdString());
    if (auto* label = qobject_cast<QLabel*>(control)) {
      if (label->text().isEmpty()) continue;
      if (label->wordWrap())
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
      else
        EXPECT_LE(label->sizeHint().width(), label->width());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
      QStyleOptionComboBox option;
      option.initFrom(box);
      const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, box);
      EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()), field.width())
          << box->currentText().toStdString();
    }
  }
  // Whole inside the client area at the main window's designed size.
  const QRect area = program.mdi().area()->viewport()->rect();
  EXPECT_TRUE(area.contains(window->subWindow()->geometry()));
}

}  // namespace
}  // namespace fretlark
