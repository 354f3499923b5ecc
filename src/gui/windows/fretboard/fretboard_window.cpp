#include "gui/windows/fretboard/fretboard_window.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/instrument/fretboard_model.h"
#include "core/platform/platform.h"
#include "core/trainer/trainer.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"
#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/board_keyboard.h"
#include "gui/windows/fretboard/fretboard_geometry.h"
#include "gui/windows/score/score_window.h"
#include "gui/windows/staff/staff_window.h"

namespace fretlark {

namespace {

// The look of the window, all in one place.
const QColor kWindowColour(128, 0, 0);
const QColor kBoardColour(255, 224, 192);
const QColor kMarkerColour(0, 0, 255);
const QColor kMarkColour(220, 0, 0);
const QColor kCaptionColour(Qt::white);  // the highlight-text colour of the classic scheme
int mouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// The board: every press that no visible label takes lands here, with its
// position in twips.
class Board : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(int, int, float, float)> mouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (mouseDown)
      mouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()),
                static_cast<float>(pxToTwips(event->position().x())),
                static_cast<float>(pxToTwips(event->position().y())));
  }
  // Qt delivers the second press of a double-click as a double-click event,
  // which by default runs the press handler again: one physical double-click
  // would answer twice, the second time against the next note.
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

// A label on the board. It takes every press over it, so the board never
// sees one; a left click (press and release over the label) runs `clicked`.
class BoardLabel : public TwipsLabel {
 public:
  BoardLabel(QWidget* parent, const LabelDesign& design)
      : TwipsLabel(parent, design.caption, design.left, design.top, design.width, design.height) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignTop | (design.centred ? Qt::AlignHCenter : Qt::AlignLeft));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBoardColour);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
  }
  std::function<void()> clicked;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    pressed_ = event->button() == Qt::LeftButton;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && clicked) clicked();
  }
  // The second press of a double-click is no new click (see the board).
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    pressed_ = false;
  }

 private:
  bool pressed_ = false;
};

}  // namespace

Form2::Form2(Forms& forms, const MainFrame& frame, Trainer& trainer, Platform& platform,
             const Instrument& instrument)
    : ChildForm(QStringLiteral("Fretlark"), Frame::None, BoardGeometry(instrument).windowWidth(),
                BoardGeometry(instrument).windowHeight()),
      forms_(forms),
      frame_(frame),
      trainer_(trainer),
      platform_(platform),
      geometry_(instrument) {
  setAutoFillBackground(true);
  QPalette windowPalette = palette();
  windowPalette.setColor(QPalette::Window, kWindowColour);
  setPalette(windowPalette);

  auto* board = new Board(this);
  placeTwips(*board, geometry_.boardLeft(), geometry_.boardTop(), geometry_.boardWidth(),
             geometry_.boardHeight());
  board->setAutoFillBackground(true);
  useOwnColours(*board, kBoardColour, Qt::black);
  board->mouseDown = [this](int button, int shift, float x, float y) {
    Picture1_MouseDown(button, shift, x, y);
  };
  Picture1 = board;

  // Lines first, so that the labels and markers lie over them.
  for (const BoardGeometry::Line& s : geometry_.strings())
    Strings.push_back(new LineItem(Picture1, s.x1, s.y1, s.x2, s.y2, s.width));
  const BoardGeometry::Line nut = geometry_.nut();
  Nut = new LineItem(Picture1, nut.x1, nut.y1, nut.x2, nut.y2, nut.width);
  for (const BoardGeometry::Line& f : geometry_.fretWires())
    Fret1.push_back(new LineItem(Picture1, f.x1, f.y1, f.x2, f.y2, f.width));

  for (int i = 0; i < geometry_.labelCount(); ++i) {
    auto* label = new BoardLabel(Picture1, geometry_.noteLabel(i));
    label->clicked = [this, i] { Label2_Click(i); };
    Label2.push_back(label);
  }
  // The open-string labels have no click handler; they only keep presses off the board.
  for (int row = 0; row < geometry_.stringCount(); ++row)
    Label1.push_back(new BoardLabel(Picture1, geometry_.openStringLabel(row)));

  // The first-position markers are put in place by PlaceMarkers at every load.
  for (const MarkerPlace& place : geometry_.markers()) {
    auto* shape = new ShapeItem(Picture1, ShapeItem::Kind::Circle, place.left, place.top, 240, 225);
    shape->setFill(kMarkerColour);
    shape->setBorder(Qt::black, 1);
    // Behind a capo nothing is asked, so nothing is covered there.
    shape->setVisible(!place.firstPosition && geometry_.instrument().playable(place.cell));
    Shape2.push_back(shape);
  }

  // The strip above the board: fret captions and inlay dots.
  for (const BoardGeometry::Caption& c : geometry_.fretCaptions()) {
    auto* label = new TwipsLabel(this, c.text, c.left, 0, c.width, 180);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setFont(designFont(QStringLiteral("MS Serif"), 6.75, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kCaptionColour);
    label->setPalette(pal);
    Label3.push_back(label);
  }
  for (double left : geometry_.inlayLefts()) {
    auto* dot = new ShapeItem(this, ShapeItem::Kind::Circle, left, -45, 150, 285);
    dot->setFill(Qt::white);
    dot->setBorder(Qt::white, 1);
    Shape1.push_back(dot);
  }

  // Over the markers and labels, under the focus mark.
  Shape3 = new ShapeItem(Picture1, ShapeItem::Kind::Circle, 0, 0, 240, 225);
  Shape3->setFill(kMarkColour);
  Shape3->setBorder(Qt::white, 2);
  Shape3->hide();

  // Last, so that its focus mark lies over everything on the board.
  Keyboard = new BoardKeyboard(*this);
  boardHelp_ = Picture1->accessibleDescription();
}

void Form2::Form_Load() {
  // The staff window gets shorter, its answer buttons cut off, and the
  // fretboard stands right below it.
  Form1& staff = forms_.get<Form1>();
  // While the staff offers all twelve names, they stay in view above the board.
  staff.setHeight(staff.twelveNamesOffered() ? Form1::kFullHeight : Form1::kShortHeight);
  placeBelowStaff(staff);
  for (auto* label : Label2) label->hide();
  for (auto* label : Label1) label->hide();
  PlaceMarkers();
  // A board opened anew while a position is asked shows it again.
  const TrainerState& study = trainer_.state();
  if (study.namePositionMode && study.markedCell) markPosition(study.markedCell);
}

void Form2::placeBelowStaff(const Form1& staff) {
  const float W = static_cast<float>(frame_.Width());
  const float H = static_cast<float>(frame_.Height());
  const float width = static_cast<float>(geometry_.windowWidth());
  const float height = static_cast<float>(geometry_.windowHeight());
  // By the main window's size the board's top is 7.5 twips below the staff
  // window's; a staff window kept down to the client area's top (a main window
  // without a frame) keeps that gap, so the board never covers its lower edge.
  const float below = static_cast<float>(staff.Top() + staff.Height()) + 7.5f;
  moveTo(std::max(0.0f, (W - width - 170.0f) / 2.0f),
         std::max((H - height + 2900.0f) / 2.0f, below));
}

void Form2::Form_QueryUnload() {
  // While the program shuts down, a window that is already gone stays gone.
  if (Form1* staff = forms_.refer<Form1>()) {
    staff->hideLetter();
    staff->setHeight(4350);
  }
  if (Form5* score = forms_.refer<Form5>()) score->setEnabledState(true);
}

void Form2::PlaceMarkers() {
  const auto& table = geometry_.markers();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!table[i].firstPosition || !geometry_.instrument().playable(table[i].cell)) continue;
    Shape2[i]->setLeftTop(table[i].left, table[i].top);
    Shape2[i]->show();
  }
}

ShapeItem* Form2::marker(int fret, int row) const {
  const int i = geometry_.markerOf({fret, row});
  return i < 0 ? nullptr : Shape2[static_cast<std::size_t>(i)];
}

void Form2::setPointer(const QCursor& cursor) {
  setCursor(cursor);
}

void Form2::uncover(int fret, int row) {
  ShapeItem* shape = marker(fret, row);
  if (!shape) return;  // no marker there, nothing to uncover
  shape->hide();
  if (fret == 0)
    Label1[row]->show();
  else
    Label2[geometry_.labelIndex({fret, row})]->show();
}

void Form2::markPosition(std::optional<FretCell> cell) {
  marked_.reset();
  if (!cell || !geometry_.instrument().holds(*cell)) {
    Shape3->hide();
    Picture1->setAccessibleDescription(boardHelp_);
    return;
  }
  const QString name = Keyboard->positionName(*cell);  // before it reads as marked
  marked_ = cell;
  for (auto* shape : Shape2) shape->hide();
  const CellArea area = geometry_.cellBounds(*cell);
  Shape3->setLeftTop(area.centreX() - Shape3->widthTwips() / 2,
                     area.centreY() - Shape3->heightTwips() / 2);
  Shape3->show();
  Keyboard->focusMark()->raise();
  Picture1->setAccessibleDescription(tr("Marked position: %1. %2").arg(name, boardHelp_));
}

void Form2::Picture1_MouseDown(int, int, float X, float Y) {
  // Bare wood between the cells is no answer at all.
  const std::optional<FretCell> cell = geometry_.hitTest(X, Y);
  // Behind a capo is no position either.
  if (cell && geometry_.instrument().playable(*cell))
    trainer_.answer(
        Answer::press(*cell, geometry_.instrument().note(*cell), platform_.secondsSinceMidnight()));
}

void Form2::Label2_Click(int Index) {
  trainer_.answer(Answer::label(geometry_.cellOfLabel(Index),
                                englishNote(naming_, Label2[Index]->text().trimmed()),
                                platform_.secondsSinceMidnight()));
}

void Form2::setNoteText(TwipsLabel* label, const QString& englishName) {
  showName(label, namedNote(naming_, englishName));
}

void Form2::showName(TwipsLabel* label, const QString& text) {
  label->setText(text);
  QFont font = designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
  if (naming_ != NoteNaming::English) {
    while (QFontMetrics(font).horizontalAdvance(text) > label->width() && font.pointSizeF() > 6)
      font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  label->setFont(font);
}

void Form2::setNoteNaming(NoteNaming naming) {
  const NoteNaming shown = naming_;
  naming_ = naming;
  for (auto* labels : {&Label2, &Label1})
    for (TwipsLabel* label : *labels) {
      // The designed captions stand a blank off the left edge; it stays.
      const QString text = label->text();
      const QString blank = text.startsWith(u' ') ? QStringLiteral(" ") : QString();
      showName(label, blank + namedNote(naming, englishNote(shown, text.trimmed())));
    }
}

}  // namespace fretlark
