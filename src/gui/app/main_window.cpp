#include "gui/app/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <future>
#include <system_error>

#include "core/listening/listener.h"
#include "core/settings/settings.h"
#include "gui/app/application.h"
#include "gui/app/sound_switch.h"
#include "gui/app/startup.h"
#include "gui/artwork/sheet_music.h"
#include "gui/windowing/notice_bar.h"
#include "gui/windowing/twips.h"
#include "gui/windows/about/about_window.h"
#include "gui/windows/fretboard/display_commands.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
#include "gui/windows/guide/guide_window.h"
#include "gui/windows/instrument/instrument_window.h"
#include "gui/windows/language/language_window.h"
#include "gui/windows/play_to_answer/play_to_answer_window.h"
#include "gui/windows/progress/progress_window.h"
#include "gui/windows/sound_settings/sound_settings_window.h"
#include "gui/windows/staff/staff_window.h"
#include "gui/windows/stopwatch/stopwatch_window.h"

namespace fretlark {

namespace {

// The client area: light grey with a page of guitar sheet music on it.
class SheetMusicArea : public QMdiArea {
 public:
  // Child windows beyond a small main window stay in reach by scrolling.
  explicit SheetMusicArea(QWidget* parent) : QMdiArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The page of staves and lettering costs about as much as the rest of the
    // start-up before the first paint: it is drawn beside it, and the first
    // paint takes it (waiting for it, if need be, so that frame is the same).
    const qreal ratio = devicePixelRatioF();
    try {
      drawing_ =
          std::async(std::launch::async, [ratio] { return artwork::sheetMusicImage(ratio); });
    } catch (const std::system_error&) {
      // No thread to spare: the first paint draws it.
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0xC0, 0xC0, 0xC0));
    const qreal ratio = devicePixelRatioF();
    if (drawing_.valid()) picture_ = QPixmap::fromImage(drawing_.get());
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio)
      picture_ = artwork::sheetMusicPicture(ratio);
    painter.drawPixmap(0, 0, picture_);
  }

 private:
  QPixmap picture_;
  std::future<QImage> drawing_;
};

}  // namespace

MDIForm1::MDIForm1(Application& app) : app(app) {
  setWindowTitle(QStringLiteral("Fretlark"));
  area_ = new SheetMusicArea(this);
  setCentralWidget(area_);
  playListener_ = new Listener(this);
  // A device that vanished is told once; answers go back to clicks.
  connect(playListener_, &Listener::inputLost, this,
          [this](const QString& text) { showNotice(text); });
  connect(playListener_, &Listener::listeningChanged, this, [this] { showListening(); });

  // Every title and item has its access key (Alt+letter on the bar, the
  // letter in an open menu); the '&' is no part of the caption a screen
  // reader says.
  QMenuBar* bar = menuBar();
  Show = bar->addMenu(tr("&Fret Board"));
  FretBoard = Show->addMenu(tr("&Studys"));
  GuessFretPostion = FretBoard->addAction(tr("&Guess Notes"));
  UncoverMajorNotes = FretBoard->addAction(tr("&Uncover  Notes"));
  NamePosition = FretBoard->addAction(tr("&Name the Position"));
  FindByEar = FretBoard->addAction(tr("Find by &Ear"));
  FretBoard->addSeparator();
  ExactPosition = FretBoard->addAction(tr("E&xact Position in Guess Notes"));
  ExactPosition->setCheckable(true);
  GuessNoteFlat = Show->addAction(tr("Show Note Names + &Flats"));
  NoteNames = Show->addAction(tr("Show Note Names + Sh&arps"));
  MajorNotes = Show->addAction(tr("Show &Major Note Names"));
  HideFretBoard = Show->addAction(tr("&Hide Fret Board"));
  Opt = bar->addMenu(tr("&Options"));
  TimeTest = Opt->addAction(tr("&Show Progress Timer "));
  TimeTest2 = Opt->addAction(tr("&Hide Progress Timer"));
  Progress = Opt->addAction(tr("&Progress\u2026"));
  PlayToAnswer = Opt->addAction(tr("Play to &Answer\u2026"));
  WeakSpots = Opt->addAction(tr("Practise by &Memory"));
  InstrumentItem = Opt->addAction(tr("&Instrument\u2026"));
  LanguageItem = Opt->addAction(tr("&Language\u2026"));
  NoteNaming = Opt->addMenu(tr("Note &Names"));
  // In the order of the naming's numbers; each shows its seven names.
  NoteNamingItem = {
      NoteNaming->addAction(tr("&English (C D E F G A B)")),
      NoteNaming->addAction(tr("&German (C D E F G A H)")),
      NoteNaming->addAction(tr("&French (Do R\u00E9 Mi Fa Sol La Si)")),
      NoteNaming->addAction(tr("&Italian, Spanish, Portuguese (Do Re Mi Fa Sol La Si)"))};
  for (QAction* item : NoteNamingItem) item->setCheckable(true);
  WeakSpots->setCheckable(true);
  Snd = bar->addMenu(tr("&Sound"));
  SelectDevice = Snd->addAction(tr("Select &Device"));
  SelectInstrument = Snd->addAction(tr("Select &Instrument"));
  SoundOnOff = Snd->addMenu(tr("Sound &On\\Off"));
  On1[0] = SoundOnOff->addAction(tr("&On"));
  On1[1] = SoundOnOff->addAction(tr("O&ff"));
  for (QAction* item : On1) item->setCheckable(true);
  AllSoundOff = Snd->addAction(tr("All &Notes Off"));
  About = bar->addAction(tr("&About"));
  Help = bar->addMenu(tr("&Help"));
  Guide = Help->addAction(tr("&Guide"));

  // F10 opens the first menu, as on the desktop's other programs (Alt alone
  // already takes the keyboard to the menu bar).
  auto* openMenus = new QAction(this);
  openMenus->setShortcut(Qt::Key_F10);
  openMenus->setShortcutContext(Qt::WindowShortcut);
  addAction(openMenus);
  connect(openMenus, &QAction::triggered, this, [this] { openFirstMenu(); });

  connect(GuessFretPostion, &QAction::triggered, this, [this] { GuessFretPostion_Click(); });
  connect(UncoverMajorNotes, &QAction::triggered, this, [this] { UncoverMajorNotes_Click(); });
  connect(NamePosition, &QAction::triggered, this, [this] { NamePosition_Click(); });
  connect(FindByEar, &QAction::triggered, this, [this] { FindByEar_Click(); });
  connect(ExactPosition, &QAction::triggered, this, [this] { ExactPosition_Click(); });
  connect(GuessNoteFlat, &QAction::triggered, this, [this] { GuessNoteFlat_Click(); });
  connect(NoteNames, &QAction::triggered, this, [this] { NoteNames_Click(); });
  connect(MajorNotes, &QAction::triggered, this, [this] { MajorNotes_Click(); });
  connect(HideFretBoard, &QAction::triggered, this, [this] { HideFretBoard_Click(); });
  connect(TimeTest, &QAction::triggered, this, [this] { TimeTest_Click(); });
  connect(TimeTest2, &QAction::triggered, this, [this] { TimeTest2_Click(); });
  connect(Progress, &QAction::triggered, this, [this] { Progress_Click(); });
  connect(PlayToAnswer, &QAction::triggered, this, [this] { PlayToAnswer_Click(); });
  connect(WeakSpots, &QAction::triggered, this, [this] { WeakSpots_Click(); });
  connect(InstrumentItem, &QAction::triggered, this, [this] { Instrument_Click(); });
  connect(LanguageItem, &QAction::triggered, this, [this] { Language_Click(); });
  for (int i = 0; i < static_cast<int>(NoteNamingItem.size()); ++i)
    connect(NoteNamingItem[i], &QAction::triggered, this, [this, i] { NoteNaming_Click(i); });
  connect(SelectDevice, &QAction::triggered, this, [this] { SelectDevice_Click(); });
  connect(SelectInstrument, &QAction::triggered, this, [this] { SelectInstrument_Click(); });
  // A checkable item toggles itself on a click; the handler decides the marks.
  for (int i = 0; i < 2; ++i)
    connect(On1[i], &QAction::triggered, this, [this, i] {
      On1[i]->setChecked(!On1[i]->isChecked());
      On1_Click(i);
    });
  connect(AllSoundOff, &QAction::triggered, this, [this] { AllSoundOff_Click(); });
  connect(About, &QAction::triggered, this, [this] { About_Click(); });
  connect(Guide, &QAction::triggered, this, [this] { Guide_Click(); });

  // The client area is designed at 10080 x 6300 twips.
  area_->setMinimumSize(1, 1);
  resize(twipsToPx(10080), twipsToPx(6300) + menuBar()->sizeHint().height());
}

double MDIForm1::Width() const {
  return pxToTwips(frameGeometry().width());
}
double MDIForm1::Height() const {
  return pxToTwips(frameGeometry().height());
}
double MDIForm1::Left() const {
  return pxToTwips(frameGeometry().x());
}
double MDIForm1::Top() const {
  return pxToTwips(frameGeometry().y());
}

void MDIForm1::setOuterSizeTwips(double width, double height) {
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(twipsToPx(width) - frame.width(), twipsToPx(height) - frame.height());
}

void MDIForm1::growClientArea(double width, double height) {
  const int w = std::max(area_->width(), twipsToPx(width));
  const int h = std::max(area_->height(), twipsToPx(height));
  if (w == area_->width() && h == area_->height()) return;
  resize(size() + QSize(w - area_->width(), h - area_->height()));
}

void MDIForm1::MDIForm_Load() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const double left = (pxToTwips(s.width()) - Width()) / 2;
  const double top = (pxToTwips(s.height()) - Height()) / 2;
  move(s.x() + twipsToPx(left), s.y() + twipsToPx(top));
}

void MDIForm1::MDIForm_Unload() {
  shutDown(app);
  app.platform.endProgram(0);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  MDIForm_Unload();
}

void MDIForm1::showNotice(const QString& text) {
  if (!notice_) notice_ = new NoticeBar(this, app.platform);
  notice_->post(text, area_->geometry());
}

void MDIForm1::showListening() {
  const Listener::Mode mode = playListener_->mode();
  if (mode == Listener::Mode::Off) {
    if (listening_) listening_->hide();
    return;
  }
  if (!listening_) {
    listening_ = new QLabel(this);
    listening_->setAccessibleName(tr("Listening"));
    listening_->setStyleSheet(QStringLiteral(
        "background-color: #FFFFE1; color: black; border: 1px solid #808080; padding: 1px 4px;"));
    listening_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  const QString source = mode == Listener::Mode::Microphone ? tr("microphone") : tr("MIDI");
  const QString full = tr("\u25CF Listening to the %1: %2").arg(source, playListener_->device());
  // On the client area's visible part, above any scroll bar; a long device
  // name gives way in its middle, whole in the tool tip.
  const QRect view(area_->viewport()->mapTo(this, QPoint(0, 0)), area_->viewport()->size());
  const int room = std::max(80, view.width() / 2);
  listening_->setText(listening_->fontMetrics().elidedText(full, Qt::ElideMiddle, room - 12));
  listening_->setToolTip(full);
  listening_->setAccessibleDescription(full);
  listening_->adjustSize();
  listening_->move(view.right() - listening_->width() - 3,
                   view.bottom() - listening_->height() - 3);
  listening_->show();
  listening_->raise();
  if (notice_ && !notice_->isHidden()) notice_->raise();
}

QString MDIForm1::listeningText() const {
  return listening_ && !listening_->isHidden() ? listening_->accessibleDescription() : QString();
}

QString MDIForm1::noticeText() const {
  return notice_ ? notice_->shownText() : QString();
}

void MDIForm1::closeNotice() {
  if (notice_) notice_->dismiss();
}

void MDIForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  checkFrame();
}

void MDIForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  showListening();
  // A maximise or restore is a resize: the windows placed by the main
  // window's size follow it.
  frame_ = frameGeometry().size() - geometry().size();
  placeChildWindows(app);
}

void MDIForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) checkFrame();
}

void MDIForm1::checkFrame() {
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame == frame_) return;
  frame_ = frame;
  placeChildWindows(app);
}

void MDIForm1::GuessFretPostion_Click() {
  app.trainer.startGuessStudy();
}
void MDIForm1::UncoverMajorNotes_Click() {
  app.trainer.startUncoverStudy();
}
void MDIForm1::NamePosition_Click() {
  // The staff keeps its full height, its twelve answer buttons in view, with
  // the board 7.5 twips below it: the client area grows to hold both, as it
  // does for a larger board. The staff's top is (outer height - full height -
  // 2370) / 2, or the client area's top where that would lie above it.
  const double board = BoardGeometry(app.instrument).windowHeight();
  const double frame = Height() - pxToTwips(area_->height());
  const double stack = Form1::kFullHeight + 7.5 + board;
  growClientArea(pxToTwips(area_->width()),
                 std::max(stack, 2 * stack + frame - Form1::kFullHeight - 2370));
  app.trainer.startNamePositionStudy();
}
void MDIForm1::FindByEar_Click() {
  // Its questions are only heard: with sound off it is told, and starts all the same.
  if (!app.port.soundOn())
    showNotice(
        tr("Find by Ear plays the note to find: turn the sound on under Sound, "
           "Sound On\\Off."));
  app.trainer.startFindByEarStudy();
}
void MDIForm1::ExactPosition_Click() {
  // Qt has toggled the mark already; a file that cannot be written keeps the choice for this run.
  const bool on = ExactPosition->isChecked();
  app.settings.write(keys::ExactPosition, on ? 1 : 0);
  app.trainer.setExactPosition(on);
}
void MDIForm1::GuessNoteFlat_Click() {
  app.fretboardDisplay.showFlats();
}
void MDIForm1::NoteNames_Click() {
  app.fretboardDisplay.showSharps();
}
void MDIForm1::MajorNotes_Click() {
  app.fretboardDisplay.showNaturals();
}
void MDIForm1::HideFretBoard_Click() {
  app.fretboardDisplay.hideFretboard();
}
void MDIForm1::TimeTest_Click() {
  fretlark::TimeTest_Click(app.forms);
}
void MDIForm1::TimeTest2_Click() {
  fretlark::TimeTest2_Click(app.forms);
}

void MDIForm1::PlayToAnswer_Click() {
  fretlark::PlayToAnswer_Click(app.forms);
}
void MDIForm1::Instrument_Click() {
  fretlark::Instrument_Click(app.forms);
}
void MDIForm1::Language_Click() {
  fretlark::Language_Click(app.forms);
}
void MDIForm1::NoteNaming_Click(int Index) {
  app.chooseNoteNaming(static_cast<fretlark::NoteNaming>(Index));
}
void MDIForm1::markNoteNaming(int index) {
  for (int i = 0; i < static_cast<int>(NoteNamingItem.size()); ++i)
    NoteNamingItem[i]->setChecked(i == index);
}
void MDIForm1::WeakSpots_Click() {
  // Qt has toggled the mark already; a file that cannot be written keeps the choice for this run.
  app.practiseWeakSpots = WeakSpots->isChecked();
  app.settings.write(keys::WeakSpots, app.practiseWeakSpots ? 1 : 0);
  if (app.practiseWeakSpots) app.progress.prepareMemory();
}
void MDIForm1::SelectDevice_Click() {
  showDeviceList(app.forms);
}
void MDIForm1::SelectInstrument_Click() {
  showSoundList(app.forms);
}

void MDIForm1::markSound(bool on) {
  On1[0]->setChecked(on);
  On1[1]->setChecked(!on);
  AllSoundOff->setEnabled(on);
}

void MDIForm1::On1_Click(int Index) {
  if (Index == 0 || Index == 1) setSoundOn(app, Index == 0);
}

void MDIForm1::AllSoundOff_Click() {
  app.port.allNotesOff();
}

void MDIForm1::Progress_Click() {
  fretlark::Progress_Click(app.forms);
}

void MDIForm1::About_Click() {
  app.forms.get<Form3>().setVisibleState(true);
}

void MDIForm1::Guide_Click() {
  app.forms.get<GuideWindow>().setVisibleState(true);
}

void MDIForm1::openFirstMenu() {
  QMenuBar* bar = menuBar();
  if (!bar || bar->actions().isEmpty()) return;
  QAction* first = bar->actions().first();
  if (first->menu() && first->menu()->isVisible()) return;
  // The bar may still hold the menu it opened last; it opens a menu only
  // when the active one changes.
  bar->setActiveAction(nullptr);
  bar->setActiveAction(first);
}

}  // namespace fretlark
