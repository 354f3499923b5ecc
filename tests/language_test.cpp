/*
 * Tests the language and note-naming features on a TestProgram started from settings text. It
 * covers the Options menu's order, the four note namings on the staff buttons, the fretboard
 * labels, the instrument window and the uncover cursor. It also checks when a naming is read from
 * or written to the settings file, and the language window's kept choice and notice. Finally it
 * checks that installed German and French translations keep access keys distinct and translate
 * Qt's standard message box buttons. Each test builds its own program.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <set>

#include "core/language/translations.h"
#include "gui/app/main_window.h"
#include "gui/artwork/cursors.h"
#include "gui/windowing/qt_platform.h"
#include "gui/windows/fretboard/fretboard_window.h"
#include "gui/windows/instrument/instrument_window.h"
#include "gui/windows/language/language_window.h"
#include "gui/windows/staff/staff_window.h"
#include "support/menu_captions.h"
#include "support/test_program.h"

namespace fretlark {
namespace {

using testing::TestProgram;

// Settings text every test starts from; tests append lines such as NoteNames= or Language= after
// it, which works because it ends with a newline.
const QString kSoundOff = QStringLiteral("[TonewellSetup]\nSnd=1\n");

// Depth first: a menu goes in before its submenus, so the list holds every menu reachable from the
// one passed.
void collectMenus(QMenu* menu, std::vector<QMenu*>& menus) {
  menus.push_back(menu);
  for (QAction* item : menu->actions())
    if (item->menu()) collectMenus(item->menu(), menus);
}

// The staff window's seven buttons as they read, left to right.
QString buttonNames(Form1& staff) {
  // Single spaces between names, e.g. "C D E F G A B" under the English naming, so each case's
  // string is compared whole.
  QStringList names;
  for (QPushButton* button : staff.Command1) names << button->text();
  return names.join(' ');
}

// Answers the staff note with the button of its letter: right whatever the
// button shows. Returns whether the next note came.
bool answerRight(TestProgram& program) {
  Form1& staff = program.app().forms.get<Form1>();
  const int before = program.study().shownEntry;
  // The button is chosen by the letter's place in CDEFGAB, not by its text: letter B gives 6, the
  // seventh button, which reads H under naming 1.
  const int index = QStringLiteral("CDEFGAB").indexOf(program.study().staffLetter);
  program.platform.advance(1.0);
  staff.Command1[static_cast<std::size_t>(index)]->click();
  // The next note counts as come only when the shown entry changed and Label1 is hidden again.
  return program.study().shownEntry != before && staff.Label1->isHidden();
}

TEST(OptionsMenu, LanguageAndNoteNamesComeAfterTheExistingItems) {
  TestProgram program(kSoundOff);
  program.start();
  MDIForm1& mdi = program.mdi();
  const QList<QAction*> items = mdi.optionsMenu()->actions();
  // At least three items, so indexing from the end stays in range.
  ASSERT_GE(items.size(), 3);
  EXPECT_EQ(items[items.size() - 3], mdi.instrumentAction());
  EXPECT_EQ(items[items.size() - 2], mdi.languageAction());
  EXPECT_EQ(items.back()->menu(), mdi.noteNamingMenu());
  EXPECT_EQ(testing::spokenCaption(mdi.languageAction()), QStringLiteral("Language\u2026"));
  EXPECT_EQ(testing::spokenCaption(items.back()), QStringLiteral("Note Names"));
}

// The note names follow the choice, kept for the next start; a right answer
// stays right whatever the button reads.
TEST(NoteNames, ButtonsAndLetterFollowTheChoiceAndAnswersStayJudgedByPitch) {
  // naming is the index used both by noteNamingAction and by NoteNames= in the settings file.
  struct Case {
    int naming;
    const char16_t* buttons;
  };
  // English comes last, so the loop ends on the naming it started from.
  const Case cases[] = {
      {1, u"C D E F G A H"},
      {2, u"Do R\u00E9 Mi Fa Sol La Si"},
      {3, u"Do Re Mi Fa Sol La Si"},
      {0, u"C D E F G A B"},
  };
  TestProgram program(kSoundOff);
  program.start();
  MDIForm1& mdi = program.mdi();
  Form1& staff = program.app().forms.get<Form1>();
  EXPECT_EQ(buttonNames(staff), QStringLiteral("C D E F G A B"));
  EXPECT_TRUE(mdi.noteNamingAction(0)->isChecked());
  // The first button's font before any change; namings 0 and 1 must keep it, while the longer
  // solfège names are only required to fit.
  const QFont designed = staff.Command1[0]->font();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naming);
    mdi.noteNamingAction(c.naming)->trigger();
    EXPECT_EQ(buttonNames(staff), QString::fromUtf16(c.buttons));
    // Exactly one of the four naming actions is checked: the one just triggered.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mdi.noteNamingAction(i)->isChecked(), i == c.naming);
    // The choice reaches the settings file as soon as it is triggered.
    EXPECT_TRUE(program.readIni().contains(QStringLiteral("NoteNames=%1").arg(c.naming)));
    // Every name whole on its button; the letters at their designed size.
    for (QPushButton* button : staff.Command1)
      EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 6)
          << button->text().toStdString();
    if (c.naming <= 1) EXPECT_EQ(staff.Command1[0]->font(), designed);
    // Two answers under each naming: the study keeps advancing after the names change.
    EXPECT_TRUE(answerRight(program));
    EXPECT_TRUE(answerRight(program));
  }

  // The uncover study's letter as the naming writes it.
  mdi.noteNamingAction(1)->trigger();
  // An English letter handed to the staff shows in the current naming, and the label follows a
  // later naming change: B reads H, then Si.
  staff.setLetter(QStringLiteral("B"));
  EXPECT_EQ(staff.Label2->text(), QStringLiteral("H"));
  mdi.noteNamingAction(2)->trigger();
  EXPECT_EQ(staff.Label2->text(), QStringLiteral("Si"));
}

// The board's names follow the naming, each whole on its label, and a click
// on one answers by its note; English gives back the designed board.
TEST(NoteNames, FretboardLabelsFollowFitAndAnswerByTheirNote) {
  TestProgram program(kSoundOff);
  program.start();
  MDIForm1& mdi = program.mdi();
  // With sharps shown the board carries labels such as A#, which the German check below needs as
  // Ais.
  mdi.showSharpsAction()->trigger();
  Form2* board = program.app().forms.loaded<Form2>();
  ASSERT_NE(board, nullptr);
  std::vector<TwipsLabel*> labels = board->Label2;
  // Label2 comes first, so an index below Label2.size() is a Label2 index, as Label2_Click needs.
  labels.insert(labels.end(), board->Label1.begin(), board->Label1.end());
  QStringList english;
  std::vector<QFont> fonts;
  // Texts with their blanks and fonts are kept, so the return to English can be compared exactly.
  for (TwipsLabel* label : labels) english << label->text(), fonts.push_back(label->font());
  QStringList names;  // as the labels read them aloud, without the designed blank
  for (const QString& text : english) names << text.trimmed();
  ASSERT_TRUE(names.contains(QStringLiteral("B")));
  ASSERT_TRUE(names.contains(QStringLiteral("A#")));

  // Every naming but English, which is checked last against the first reading.
  for (int naming = 1; naming < kNoteNamingCount; ++naming) {
    SCOPED_TRACE(naming);
    mdi.noteNamingAction(naming)->trigger();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i]->text().trimmed(),
                namedNote(static_cast<NoteNaming>(naming), english[int(i)].trimmed()));
      EXPECT_LE(QFontMetrics(labels[i]->font()).horizontalAdvance(labels[i]->text()),
                labels[i]->width())
          << labels[i]->text().toStdString();
    }
    // A click on the label of the staff note's letter is right, whatever it reads.
    const int at = names.indexOf(program.study().staffLetter);
    ASSERT_GE(at, 0);
    ASSERT_LT(at, static_cast<int>(board->Label2.size()));
    const int before = program.study().shownEntry;
    program.platform.advance(1.0);
    board->Label2_Click(at);
    EXPECT_NE(program.study().shownEntry, before);
  }
  // Under naming 1, B must read H and A# must read Ais.
  const QStringList german{"H", "Ais"};
  mdi.noteNamingAction(1)->trigger();
  for (const QString& name : german)
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](TwipsLabel* l) {
      return l->text().trimmed() == name;
    })) << name.toStdString();

  // Back to English, every label's text, blanks included, and its font equal the first reading.
  mdi.noteNamingAction(0)->trigger();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i]->text(), english[int(i)]);
    EXPECT_EQ(labels[i]->font(), fonts[i]);
  }
}

// Options > Instrument's string notes in the naming; the tuning stays the same.
TEST(NoteNames, InstrumentWindowNamesTheStringsNotes) {
  // NoteNames=1 in the settings text, so the German naming holds from the start, without a choice.
  TestProgram program(kSoundOff + QStringLiteral("NoteNames=1\n"));
  program.start();
  program.mdi().instrumentAction()->trigger();
  auto* window = program.app().forms.loaded<frmInstrument>();
  ASSERT_NE(window, nullptr);
  window->cboTuning->setCurrentIndex(static_cast<int>(Preset::Custom));
  EXPECT_EQ(window->cboNote[1]->currentText(), QStringLiteral("H"));  // the B string
  EXPECT_EQ(window->cboNote[1]->itemText(10), QStringLiteral("Ais"));
  // Only the names change: the chosen tuning's open strings stay the standard ones.
  EXPECT_EQ(window->chosen().open, Instrument::standard().open);
}

// The uncover study's cursor names the turn's note as the buttons do.
TEST(NoteNames, UncoverCursorNamesTheTurnsNote) {
  // ini[10] is the character after "NoteNames=", which is 10 characters long, so '0' picks the
  // English branch below.
  for (const char* ini : {"NoteNames=3\n", "NoteNames=0\n"}) {
    SCOPED_TRACE(ini);
    TestProgram program(kSoundOff + QString::fromLatin1(ini));
    program.start();
    program.mdi().uncoverNotesAction()->trigger();
    const int letter = program.study().targetLetter;
    ASSERT_GE(letter, 0);
    // targetLetter counts from A: 1 gives "B".
    const QString english = QString(QChar(u'A' + letter));
    const QCursor cursor = program.app().forms.get<Form2>().cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    // English keeps the artwork's letter cursor with that letter's own hot spot; another naming
    // draws the name as an image with kNoteNameHotSpot.
    if (ini[10] == '0') {
      EXPECT_EQ(cursor.hotSpot(), artwork::cursorHotSpot(artwork::letterCursorId(letter)));
      continue;
    }
    EXPECT_EQ(cursor.hotSpot(), artwork::kNoteNameHotSpot);
    const QImage shown = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The expected image is drawn at the shown pixmap's device pixel ratio, so the two images can
    // be compared pixel by pixel.
    const QImage named = artwork::noteNameCursorImage(namedNote(NoteNaming::Solfege, english),
                                                      shown.devicePixelRatio())
                             .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, named) << english.toStdString();
  }
}

// With no kept NoteNames the naming follows the language: de gives 1, fr 2, en 0. A kept value
// wins, and an unusable 9 falls back to the language's naming.
TEST(NoteNames, KeptOrTheLanguagesOwn) {
  struct Case {
    const char* ini;
    const char* language;
    int naming;
    const char16_t* buttons;
  };
  const Case cases[] = {
      {"", "de", 1, u"C D E F G A H"},
      {"", "fr", 2, u"Do R\u00E9 Mi Fa Sol La Si"},
      {"", "en", 0, u"C D E F G A B"},
      {"NoteNames=0\n", "de", 0, u"C D E F G A B"},
      {"NoteNames=1\n", "fr", 1, u"C D E F G A H"},
      {"NoteNames=9\n", "de", 1, u"C D E F G A H"},  // unusable: the language's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + c.language);
    TestProgram program(kSoundOff + QString::fromLatin1(c.ini));
    // Set before start, because start chooses the naming from the language.
    program.app().language = QString::fromLatin1(c.language);
    program.start();
    EXPECT_EQ(buttonNames(program.app().forms.get<Form1>()), QString::fromUtf16(c.buttons));
    EXPECT_TRUE(program.mdi().noteNamingAction(c.naming)->isChecked());
    // Read, never written, until the player chooses.
    EXPECT_EQ(program.readIni().contains(QStringLiteral("NoteNames=")), c.ini[0] != 0);
  }
}

TEST(LanguageWindow, KeepsTheChoiceForTheNextStartAndSaysSo) {
  TestProgram program(kSoundOff + QStringLiteral("Language=fr\n"));
  program.start();
  program.mdi().languageAction()->trigger();
  auto* window = program.app().forms.loaded<frmLanguage>();
  ASSERT_NE(window, nullptr);
  QStringList entries;
  for (int i = 0; i < window->lstLanguage->count(); ++i)
    entries << window->lstLanguage->item(i)->text();
  // The row index follows this order: row 0 is the desktop's language, 1 English, 2 Deutsch.
  EXPECT_EQ(entries,
            (QStringList{"The desktop's language", "English", "Deutsch", "Fran\u00E7ais"}));
  EXPECT_EQ(window->chosen(), QStringLiteral("fr")) << "the kept one is chosen";
  EXPECT_EQ(window->lstLanguage->accessibleName(), QStringLiteral("Language"));

  // Cancel keeps the file as it was.
  window->cmdCancel_Click();
  EXPECT_FALSE(program.app().forms.isLoaded<frmLanguage>());
  EXPECT_TRUE(program.readIni().contains(QStringLiteral("Language=fr")));

  program.mdi().languageAction()->trigger();
  window = program.app().forms.loaded<frmLanguage>();
  ASSERT_NE(window, nullptr);
  window->lstLanguage->setCurrentRow(2);
  window->cmdOK_Click();
  EXPECT_TRUE(program.readIni().contains(QStringLiteral("Language=de")));
  EXPECT_EQ(program.mdi().noticeText(),
            QStringLiteral("Fretlark speaks Deutsch from its next start."));

  // The language already spoken needs no notice; the desktop's is an empty key.
  program.mdi().closeNotice();
  program.mdi().languageAction()->trigger();
  window = program.app().forms.loaded<frmLanguage>();
  ASSERT_NE(window, nullptr);
  window->lstLanguage->setCurrentRow(1);
  window->cmdOK_Click();
  EXPECT_TRUE(program.readIni().contains(QStringLiteral("Language=en")));
  EXPECT_EQ(program.mdi().noticeText(), QString());
  program.mdi().languageAction()->trigger();
  program.app().forms.loaded<frmLanguage>()->lstLanguage->setCurrentRow(0);
  program.app().forms.loaded<frmLanguage>()->cmdOK_Click();
  // The desktop's language is kept as an empty value; either line ending is accepted.
  EXPECT_TRUE(program.readIni().contains(QStringLiteral("Language=\n")) ||
              program.readIni().contains(QStringLiteral("Language=\r\n")));
}

// In every translation each title and item keeps an access key of its own.
TEST(TranslatedMenus, EveryTitleAndItemHasItsOwnAccessKey) {
  for (const char* language : {"de", "fr"}) {
    SCOPED_TRACE(language);
    Translations translations;
    ASSERT_TRUE(translations.install(QString::fromLatin1(language),
                                     {QStringLiteral(FRETLARK_PROGRAM_DIR)}));
    TestProgram program(kSoundOff);
    program.start();
    QMenuBar* bar = program.mdi().menuBar();
    // The first title differs from its English caption, which shows the translation took effect.
    EXPECT_NE(testing::spokenCaption(bar->actions().first()), QStringLiteral("Fret Board"));
    std::vector<QMenu*> menus;
    std::set<QString> titleKeys;
    for (QAction* title : bar->actions()) {
      // QKeySequence::mnemonic gives the key marked by & in the text, or an empty sequence when
      // there is none.
      const QString key = QKeySequence::mnemonic(title->text()).toString();
      EXPECT_FALSE(key.isEmpty()) << title->text().toStdString();
      // Titles must be unique across the bar; items need only be unique within their own menu, and
      // each submenu is checked as a menu of its own.
      EXPECT_TRUE(titleKeys.insert(key).second) << "two titles on " << key.toStdString();
      if (title->menu()) collectMenus(title->menu(), menus);
    }
    for (QMenu* menu : menus) {
      std::set<QString> keys;
      for (QAction* item : menu->actions()) {
        if (item->isSeparator()) continue;
        const QString key = QKeySequence::mnemonic(item->text()).toString();
        EXPECT_FALSE(key.isEmpty()) << item->text().toStdString();
        EXPECT_TRUE(keys.insert(key).second)
            << item->text().toStdString() << ": two items on " << key.toStdString();
      }
    }
  }
}

// The program's own message boxes with Qt's standard buttons in the language.
TEST(TranslatedMessageBoxes, StandardButtonsSpeakTheLanguage) {
  struct Case {
    const char* language;
    const char* yes;
    const char* no;
  };
  // The expected texts carry the & access keys of Qt's standard buttons.
  for (const Case& c : {Case{"de", "&Ja", "&Nein"}, Case{"fr", "&Oui", "&Non"}}) {
    SCOPED_TRACE(c.language);
    Translations translations;
    ASSERT_TRUE(translations.install(QString::fromLatin1(c.language),
                                     {QStringLiteral(FRETLARK_PROGRAM_DIR)}));
    QtPlatform platform;
    MessageBoxRequest request;
    request.text = QCoreApplication::translate("Trainer", "Would You Like To Do It Again ?");
    request.buttons = MessageBoxRequest::Buttons::YesNo;
    QStringList buttons;
    QString text;
    // Runs once the message box's modal loop is running: it finds the box as the active modal
    // widget, records its text and buttons, and clicks No, which ends messageBox with kAnswerNo.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(platform.messageBox(request), kAnswerNo);
    // Both lists are sorted, so the buttons' order in the box does not matter.
    buttons.sort();
    QStringList want{QString::fromUtf8(c.yes), QString::fromUtf8(c.no)};
    want.sort();
    EXPECT_EQ(buttons, want);
    // The text must differ from the English source, so the Trainer context string was translated.
    EXPECT_NE(text, QStringLiteral("Would You Like To Do It Again ?"));
  }
}

}  // namespace
}  // namespace fretlark
