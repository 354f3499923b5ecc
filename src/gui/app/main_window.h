#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <array>

#include "core/platform/platform.h"
#include "gui/windowing/main_frame.h"

namespace fretlark {

class Application;
class Listener;
class NoticeBar;

// The main window: the frame of the whole program. Its menu bar starts every
// study, display and sound command; every other window lives in its client area.
class MDIForm1 : public QMainWindow, public MainFrame {
  Q_OBJECT
 public:
  // The menus reach every part: the program hands itself over.
  explicit MDIForm1(Application& app);

  // Its load step: it centres itself on the screen.
  void centreOnScreen() { MDIForm_Load(); }
  // As closing the main window: every child window goes, the port closes,
  // the program ends.
  void closeProgram() { MDIForm_Unload(); }

  // Outer size and place, in twips.
  double Width() const override;
  double Height() const override;
  double Left() const;
  double Top() const;
  void setOuterSizeTwips(double width, double height);
  // Makes the client area at least this large (twips), never smaller.
  void growClientArea(double width, double height);
  QString Caption() const { return windowTitle(); }
  void setCaption(const QString& caption) override { setWindowTitle(caption); }
  QMdiArea* area() const { return area_; }
  // A short message along the bottom of the client area that stops nothing:
  // it goes with a click on it or after a while (see NoticeBar). Empty text
  // when none shows.
  void showNotice(const QString& text);
  QString noticeText() const;
  void closeNotice();
  // The notice along the bottom, once one has been shown.
  const NoticeBar* noticeBar() const { return notice_; }
  // Along the bottom right of the client area while playing to answer is
  // on: what the program listens to. Empty when listening is off.
  QString listeningText() const;
  QLabel* listeningIndicator() const { return listening_; }

  // The menu items, as the user chooses them.
  QAction* guessNotesAction() const { return GuessFretPostion; }
  QAction* uncoverNotesAction() const { return UncoverMajorNotes; }
  QAction* namePositionAction() const { return NamePosition; }
  QAction* findByEarAction() const { return FindByEar; }
  QAction* exactPositionAction() const { return ExactPosition; }  // checked: on a named string
  QAction* showFlatsAction() const { return GuessNoteFlat; }
  QAction* showSharpsAction() const { return NoteNames; }
  QAction* showNaturalsAction() const { return MajorNotes; }
  QAction* hideFretboardAction() const { return HideFretBoard; }
  QMenu* optionsMenu() const { return Opt; }
  QAction* showProgressTimerAction() const { return TimeTest; }
  QAction* hideProgressTimerAction() const { return TimeTest2; }
  QAction* progressAction() const { return Progress; }
  QAction* playToAnswerAction() const { return PlayToAnswer; }
  QAction* weakSpotsAction() const { return WeakSpots; }  // checked: Practise by Memory
  QAction* instrumentAction() const { return InstrumentItem; }
  QAction* languageAction() const { return LanguageItem; }
  QMenu* noteNamingMenu() const { return NoteNaming; }
  // Options > Note Names: one item a naming, by its number (see NoteNaming).
  QAction* noteNamingAction(int index) const { return NoteNamingItem.at(index); }
  // The naming in use checked, the others not.
  void markNoteNaming(int index);
  QAction* selectDeviceAction() const { return SelectDevice; }
  QAction* selectInstrumentAction() const { return SelectInstrument; }
  QMenu* soundOnOffMenu() const { return SoundOnOff; }
  QAction* soundOnAction() const { return On1[0]; }
  QAction* soundOffAction() const { return On1[1]; }
  QAction* allNotesOffAction() const { return AllSoundOff; }
  QAction* aboutAction() const { return About; }
  QMenu* helpMenu() const { return Help; }
  QAction* guideAction() const { return Guide; }
  // The Sound menu as sound is on or off: "On" or "Off" checked, and "All
  // Notes Off" enabled only with sound.
  void markSound(bool on);

  // What the program listens to while playing to answer is on.
  Listener* playListener() const { return playListener_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void MDIForm_Load();
  void MDIForm_Unload();

  // Menu handlers
  void GuessFretPostion_Click();
  void UncoverMajorNotes_Click();
  void NamePosition_Click();
  void FindByEar_Click();
  void ExactPosition_Click();
  void GuessNoteFlat_Click();
  void NoteNames_Click();
  void MajorNotes_Click();
  void HideFretBoard_Click();
  void TimeTest_Click();
  void TimeTest2_Click();
  void Progress_Click();
  void PlayToAnswer_Click();
  void WeakSpots_Click();
  void Instrument_Click();
  void Language_Click();
  void NoteNaming_Click(int Index);
  void SelectDevice_Click();
  void SelectInstrument_Click();
  void On1_Click(int Index);
  void AllSoundOff_Click();
  void About_Click();
  void Guide_Click();
  // The menu bar's first menu, open for the keyboard.
  void openFirstMenu();

  // A window manager frames the window after it is shown: the outer size the
  // staff window was placed by changes then.
  void checkFrame();

  // Menus and items, by their design names
  QMenu* Show;
  QMenu* FretBoard;
  QAction* GuessFretPostion;
  QAction* UncoverMajorNotes;
  QAction* NamePosition;
  QAction* FindByEar;
  QAction* ExactPosition;  // Guess Notes asks the note on a named string
  QAction* GuessNoteFlat;
  QAction* NoteNames;
  QAction* MajorNotes;
  QAction* HideFretBoard;
  QMenu* Opt;
  QAction* TimeTest;
  QAction* TimeTest2;
  QAction* Progress;
  QAction* PlayToAnswer;
  QAction* WeakSpots;
  QAction* InstrumentItem;  // Options > Instrument...
  QAction* LanguageItem;    // Options > Language...
  QMenu* NoteNaming;        // Options > Note Names
  std::array<QAction*, 4> NoteNamingItem{};
  QMenu* Snd;
  QAction* SelectDevice;
  QAction* SelectInstrument;
  QMenu* SoundOnOff;
  std::array<QAction*, 2> On1{};
  QAction* AllSoundOff;
  QAction* About;
  QMenu* Help;
  QAction* Guide;

  Listener* playListener_;

  Application& app;
  QMdiArea* area_;
  QSize frame_;
  void showListening();
  QLabel* listening_ = nullptr;
  NoticeBar* notice_ = nullptr;  // made at the first notice
};

}  // namespace fretlark
