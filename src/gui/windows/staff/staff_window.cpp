#include "gui/windows/staff/staff_window.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <algorithm>
#include <array>

#include "core/platform/platform.h"
#include "core/trainer/staff_notes.h"
#include "core/trainer/trainer.h"
#include "gui/artwork/treble_clef.h"
#include "gui/windowing/alert_label.h"
#include "gui/windowing/twips.h"
#include "gui/windows/staff/staff_description.h"
#include "gui/windows/staff/staff_geometry.h"

namespace fretlark {

namespace {

// The clef's box: the picture fills it, and the staff lines carry on behind it.
class ClefBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // The clef picture is 42 x 103 pixels, centred in the box and spanning the staff.
    const QRectF clef(QPointF((width() - 42) / 2.0, (height() - 103) / 2.0), QSizeF(42, 103));
    artwork::drawTrebleClef(painter, clef);
  }
};

constexpr const char* kLetters[] = {"C", "D", "E", "F", "G", "A", "B"};
// The sharp/flat buttons: the name they answer with, their caption and
// spoken name, and the letter button each stands to the right of.
struct AccidentalButton {
  const char* name;
  const char16_t* caption;
  const char* spoken;
  int after;
};
constexpr AccidentalButton kAccidentals[] = {
    {"C#", u"C\u266F\nD\u266D", QT_TRANSLATE_NOOP("fretlark::Form1", "C sharp or D flat"), 0},
    {"D#", u"D\u266F\nE\u266D", QT_TRANSLATE_NOOP("fretlark::Form1", "D sharp or E flat"), 1},
    {"F#", u"F\u266F\nG\u266D", QT_TRANSLATE_NOOP("fretlark::Form1", "F sharp or G flat"), 3},
    {"G#", u"G\u266F\nA\u266D", QT_TRANSLATE_NOOP("fretlark::Form1", "G sharp or A flat"), 4},
    {"A#", u"A\u266F\nB\u266D", QT_TRANSLATE_NOOP("fretlark::Form1", "A sharp or B flat"), 5},
};
// They stand between the staff and "Please Try Again", where no note is
// drawn while they show.
constexpr int kAccidentalTop = 2790, kAccidentalHeight = 450;

// Entries 1..21; index 0 is unused.
constexpr std::array<int, kStaffEntryCount + 1> kHeadTop{
    0,    640,  780,  900,  1040, 1140, 1280, 1380, 1520, 1620, 1760,
    1860, 1960, 2100, 2200, 2340, 2440, 2580, 2680, 2820, 2920, 3060,
};

// The stem stands on the head's right, up from just inside it.
constexpr int kStemAbove = 530, kStemBelow = 100;
// The uncover letter's top, above the head's.
constexpr int kLetterAbove = 115;

}  // namespace

int staffHeadTop(int entry) {
  return entry >= 1 && entry <= kStaffEntryCount ? kHeadTop[entry] : 0;
}

Form1::Form1(Trainer& trainer, Platform& platform, StaffWindowSteps steps)
    : ChildForm(QStringLiteral("Fretlark"), Frame::None, 4680, 4350),
      trainer_(trainer),
      platform_(platform),
      steps_(std::move(steps)) {
  // White (the title-bar text colour of the classic scheme) with black ink, on
  // a dark desktop too: the clef and the notes must stand out on it.
  useOwnColours(*this, Qt::white, Qt::black);
  setAccessibleName(tr("Staff"));

  Shape2 = new ShapeItem(this, ShapeItem::Kind::Rectangle, 15, 15, 4665, 4335);

  // The lines stand where the staff's steps are; only their ends are drawn by hand.
  const StaffGeometry& staff = kStaffWindowStaff;
  const double top = staff.yOfStep(kStaffLineSteps.front());
  const double bottom = staff.yOfStep(kStaffLineSteps.back());
  const double staffX1[] = {525, 525, 510, 510, 495};
  const double staffX2[] = {4125, 4125, 4110, 4110, 4095};
  for (int i = 0; i < 5; ++i) {
    const double y = staff.yOfStep(kStaffLineSteps[i]);
    Line1[i] = new LineItem(this, staffX1[i], y, staffX2[i], y, 2);
  }
  Line4[0] = new LineItem(this, 495, top, 495, bottom, 2);
  Line4[1] = new LineItem(this, 540, top, 540, bottom, 2);

  // The clef's box lies over the staff's start: the lines carry on inside it,
  // bottom to top.
  const double boxTop = 1125;
  Picture1 = new ClefBox(this);
  placeTwips(*Picture1, 480, boxTop, 630, 1530);
  Picture1->setAccessibleName(tr("Treble clef"));
  const double boxX1[] = {0, 15, 15, 30, 30};
  const double boxX2[] = {3600, 3615, 3615, 3630, 3630};
  for (int i = 0; i < 5; ++i) {
    const double y = staff.yOfStep(kStaffLineSteps[4 - i]) - boxTop;
    Line1[5 + i] = new LineItem(Picture1, boxX1[i], y, boxX2[i], y, 2);
  }
  Line4[2] = new LineItem(Picture1, 45, top - boxTop, 45, bottom - boxTop, 2);
  Line4[3] = new LineItem(Picture1, 0, top - boxTop, 0, bottom - boxTop, 2);

  for (int i = 0; i < 5; ++i) {
    const double y = staff.yOfStep(kLedgerLineSteps[i]);
    const double x1 = i == 0 ? 1890 : 1905, x2 = i == 0 ? 3045 : 3060;
    Line3[i] = new LineItem(this, x1, y, x2, y, 2);
  }

  Shape1 = new ShapeItem(this, ShapeItem::Kind::Circle, 2325, 0, 270, 240);
  Shape1->setFill(Qt::black);
  Line2 = new LineItem(this, 2565, -530, 2565, 100, 2);
  new StaffDescription(this, Shape1);

  Label1 = new AlertLabel(this, tr("Please Try Again"), 1455, 3300, 2220, 345);
  Label1->setFont(designFont(QStringLiteral("MS Sans Serif"), 13.5, false));
  Label1->setStyleSheet(QStringLiteral("color: red; background-color: white;"));
  Label1->hide();

  Label2 = new TwipsLabel(this, QString(), 4230, 1440, 345, 510);
  Label2->setFont(designFont(QStringLiteral("Times New Roman"), 20.25, true));
  Label2->setAttribute(Qt::WA_TranslucentBackground);
  Label2->hide();

  for (int i = 0; i < 7; ++i) {
    auto* button = new QPushButton(QString::fromLatin1(kLetters[i]), this);
    placeTwips(*button, 495 + 540 * i, 3750, 510, 495);
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 18, true));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    Command1[i] = button;
  }
  for (int i = 0; i < 5; ++i) {
    const AccidentalButton& a = kAccidentals[i];
    auto* button = new QPushButton(QString::fromUtf16(a.caption), this);
    placeTwips(*button, 495 + 540 * a.after + 270, kAccidentalTop, 510, kAccidentalHeight);
    button->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    button->setAccessibleName(tr(a.spoken));
    button->installEventFilter(this);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    Command2[i] = button;
  }

  // Read out with each note it names a string for: it is half the question.
  Label3 = new AlertLabel(this, QString(), 150, 120, 2130, 300);
  Label3->setTextFormat(Qt::PlainText);
  Label3->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
  Label3->setAttribute(Qt::WA_TranslucentBackground);
  Label3->hide();
}

void Form1::Form_Load() {
  subWindow()->installEventFilter(this);  // to hear of minimising
  steps_.loaded(*this);
}

void Form1::Form_Unload() {
  steps_.unloaded();
}

void Form1::Form_KeyPress(int KeyAscii) {
  if (KeyAscii == 27) steps_.escapePressed();
}

void Form1::Form_Resize(bool minimised) {
  if (minimised) steps_.minimised();
}

void Form1::Command1_Click(int Index) {
  trainer_.answer(
      Answer::button(QString::fromLatin1(kLetters[Index]), platform_.secondsSinceMidnight()));
}

void Form1::Command2_Click(int Index) {
  trainer_.answer(Answer::button(QString::fromLatin1(kAccidentals[Index].name),
                                 platform_.secondsSinceMidnight()));
}

void Form1::showNote(int entry) {
  Shape1->show();
  Line2->show();
  for (int ledger : staffNoteTable().at(static_cast<size_t>(entry)).ledgers) Line3[ledger]->show();
  const int top = staffHeadTop(entry);
  Shape1->setTopTwips(top);
  Line2->setY2(top + kStemBelow);
  Line2->setY1(top - kStemAbove);
}

void Form1::hideLedgerLines() {
  for (auto* line : Line3) line->hide();
}

void Form1::hideNote() {
  hideLedgerLines();
  Shape1->hide();
  Line2->hide();
}

void Form1::offerTwelveNames(bool on) {
  namesOffered_ = on;
  for (auto* button : Command2) button->setVisible(on);
}

void Form1::showAskedString(const QString& stringName) {
  if (stringName.isEmpty()) {
    Label3->hide();
    Label3->clear();
    return;
  }
  Label3->setText(tr("on the %1 string").arg(stringName));
  Label3->show();
}

void Form1::showTryAgain() {
  Label1->show();
}

void Form1::hideTryAgain() {
  Label1->hide();
}

void Form1::showLetter() {
  Label2->show();
}

void Form1::hideLetter() {
  Label2->hide();
}

void Form1::setLetter(const QString& letter) {
  letter_ = letter;
  Label2->setText(namedNote(naming_, letter));
  Label2->setTopTwips(Shape1->topTwips() - kLetterAbove);
}

void Form1::setNoteNaming(NoteNaming naming) {
  naming_ = naming;
  // The designed size where every name fits its button ("C" to "B" do);
  // smaller for longer names ("Sol"), the same for all seven.
  QFont font = designFont(QStringLiteral("MS Sans Serif"), 18, true);
  QStringList names;
  for (const char* letter : kLetters) names << namedNote(naming, QString::fromLatin1(letter));
  const int room = Command1[0]->width() - 6;
  auto widest = [&] {
    const QFontMetrics metrics(font);
    int w = 0;
    for (const QString& name : names) w = std::max(w, metrics.horizontalAdvance(name));
    return w;
  };
  while (widest() > room && font.pointSizeF() > 7) font.setPointSizeF(font.pointSizeF() - 0.5);
  for (int i = 0; i < 7; ++i) {
    Command1[i]->setText(names[i]);
    Command1[i]->setFont(font);
  }
  if (!letter_.isEmpty()) Label2->setText(namedNote(naming, letter_));
}

void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Form_KeyPress(27);
    return;
  }
  ChildForm::keyPressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // The window sees key presses before its buttons do.
  if (event->type() == QEvent::KeyPress) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      Form_KeyPress(27);
      return true;
    }
  }
  // The second press of a double-click arrives as a double-click event, which
  // would press the button again and answer a second time: it is no new press.
  if (event->type() == QEvent::MouseButtonDblClick &&
      (std::find(Command1.begin(), Command1.end(), watched) != Command1.end() ||
       std::find(Command2.begin(), Command2.end(), watched) != Command2.end())) {
    event->accept();
    return true;
  }
  if (watched == subWindow() && event->type() == QEvent::WindowStateChange) {
    Form_Resize(subWindow()->isMinimized());
  }
  return ChildForm::eventFilter(watched, event);
}

}  // namespace fretlark
