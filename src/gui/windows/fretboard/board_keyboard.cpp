/*
 * Lets Form2's fretboard picture be worked from the keyboard and by screen readers. BoardKeyboard
 * filters the board's events: focus shows a green frame over the current position, arrow keys move
 * it, Space or Enter answers as a press there would, and mouse presses move it. For assistive
 * technology it builds, once, an invisible BoardPosition widget for each position. A factory
 * installed once gives these widgets an accessible interface that reports positionName, focus
 * state and press and focus actions, which route back through moveTo and answer. Positions come
 * from the window's BoardGeometry in twips and become pixels through twipsRect.
 */
#include "gui/windows/fretboard/board_keyboard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gui/windowing/twips.h"
#include "gui/windows/fretboard/fretboard_window.h"

namespace fretlark {

namespace {

const QColor kMarkColour(0, 100, 0);
constexpr int kMarkWidthPx = 2;
QRect cellRect(const BoardGeometry& geometry, FretCell cell) {
  const CellArea a = geometry.cellBounds(cell);
  return twipsRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
}

// The focus mark: a frame around the position, over labels and markers,
// letting every press through.
class FocusMark : public QWidget {
 public:
  explicit FocusMark(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = rect();
    // The four bands lie inside the widget's rect, and right() and bottom() are last pixels, hence
    // the +1: a 30-wide rect gets its right band at x 28 and 29.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), kMarkWidthPx), kMarkColour);
    painter.fillRect(QRect(r.left(), r.bottom() - kMarkWidthPx + 1, r.width(), kMarkWidthPx),
                     kMarkColour);
    painter.fillRect(QRect(r.left(), r.top(), kMarkWidthPx, r.height()), kMarkColour);
    painter.fillRect(QRect(r.right() - kMarkWidthPx + 1, r.top(), kMarkWidthPx, r.height()),
                     kMarkColour);
  }
};

// A position as a screen reader sees it: an invisible stand-in over the
// position, named by the keyboard.
class BoardPosition : public QWidget {
 public:
  BoardPosition(QWidget* board, BoardKeyboard& keys, FretCell cell)
      : QWidget(board), keys(keys), cell(cell) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sits exactly over its position and takes no mouse presses, so clicks still reach the board
    // and its labels.
    setGeometry(cellRect(keys.geometry(), cell));
  }
  BoardKeyboard& keys;
  const FretCell cell;
};

class BoardPositionAccessible : public QAccessibleWidget {
 public:
  explicit BoardPositionAccessible(BoardPosition* position)
      : QAccessibleWidget(position, QAccessible::Button) {}
  BoardPosition* position() const { return static_cast<BoardPosition*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return position()->keys.positionName(position()->cell);
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    const QWidget* board = position()->parentWidget();
    s.focused = board->hasFocus() && position()->keys.current() == position()->cell;
    return s;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    BoardKeyboard& keys = position()->keys;
    if (name == setFocusAction()) {
      keys.moveTo(position()->cell);
      // The mark is moved before the board takes the focus, so the focus announcement names this
      // position.
      position()->parentWidget()->setFocus(Qt::OtherFocusReason);
    } else if (name == pressAction()) {
      keys.moveTo(position()->cell);
      keys.answer();
    }
  }
};

QAccessibleInterface* boardPositionFactory(const QString&, QObject* object) {
  // Any other object gets nullptr from this factory.
  if (auto* position = dynamic_cast<BoardPosition*>(object))
    return new BoardPositionAccessible(position);
  return nullptr;
}

}  // namespace

BoardKeyboard::BoardKeyboard(Form2& window)
    : QObject(&window), window_(window), board_(window.Picture1) {
  // The function-local static installs the factory once per process, however many keyboards are
  // built.
  static const bool installed = [] {
    QAccessible::installFactory(boardPositionFactory);
    return true;
  }();
  (void)installed;

  board_->setFocusPolicy(Qt::StrongFocus);
  board_->setAccessibleName(tr("Fretboard"));
  board_->setAccessibleDescription(
      tr("Arrow keys move along and across the strings; Space or Enter answers"));
  mark_ = new FocusMark(board_);
  mark_->hide();
  placeMark();
  board_->installEventFilter(this);
  if (QAccessible::isActive()) makePositions();
}

const BoardGeometry& BoardKeyboard::geometry() const {
  return window_.geometry();
}

void BoardKeyboard::makePositions() {
  if (!positions_.empty()) return;
  const BoardGeometry& g = geometry();
  positions_.resize(static_cast<std::size_t>(g.columnCount()));
  for (int fret = 0; fret < g.columnCount(); ++fret)
    for (int row = 0; row < g.stringCount(); ++row) {
      auto* position = new BoardPosition(board_, *this, {fret, row});
      position->stackUnder(mark_);
      position->show();
      positions_[static_cast<std::size_t>(fret)].push_back(position);
    }
}

QString BoardKeyboard::positionName(FretCell cell) const {
  QString name =
      tr("%1 string, ").arg(geometry().instrument().stringName(cell.row, window_.noteNaming()));
  name += cell.fret == 0 ? tr("open") : tr("fret %1").arg(cell.fret);
  // Open positions read their note from the string's Label1 entry, others from Label2 through
  // labelIndex; a hidden label adds no note to the name.
  const QLabel* label =
      cell.fret == 0 ? window_.Label1[cell.row] : window_.Label2[geometry().labelIndex(cell)];
  if (!label->isHidden()) name += tr(", note %1").arg(label->text().trimmed());
  if (window_.markedPosition() == cell) name += tr(", marked");
  return name;
}

void BoardKeyboard::moveTo(FretCell cell) {
  // Clamping holds moves past an edge on the edge position; the clamped position then equals the
  // current one, so nothing moves and nothing is announced.
  cell.fret = std::clamp(cell.fret, 0, geometry().columnCount() - 1);
  cell.row = std::clamp(cell.row, 0, geometry().stringCount() - 1);
  if (cell == current_) return;
  current_ = cell;
  placeMark();
  if (board_->hasFocus()) announceFocus();
}

void BoardKeyboard::placeMark() {
  mark_->setGeometry(cellRect(geometry(), current_));
  // Raising keeps the frame above labels and markers placed later.
  mark_->raise();
}

void BoardKeyboard::announceFocus() {
  QAccessibleEvent event(position(current_), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void BoardKeyboard::answer() {
  const CellArea area = geometry().cellBounds(current_);
  const float x = area.centreX(), y = area.centreY();
  // A press lands on whatever shows there: a note label answers by its name,
  // an open-string label keeps the press off the board, bare board answers by
  // the position.
  QWidget* under = board_->childAt(twipsPoint(x, y));
  for (int i = 0; i < static_cast<int>(window_.Label2.size()); ++i)
    if (under == window_.Label2[static_cast<std::size_t>(i)]) {
      window_.Label2_Click(i);
      return;
    }
  if (std::find(window_.Label1.begin(), window_.Label1.end(), under) != window_.Label1.end())
    return;
  // Bare board gets the same press handler as the mouse, at the position's centre in twips.
  window_.Picture1_MouseDown(1, 0, x, y);
}

bool BoardKeyboard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != board_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      makePositions();
      mark_->show();
      announceFocus();
      break;
    case QEvent::FocusOut:
      mark_->hide();
      break;
    // The press is not consumed, so the board still handles it. A press that hits no position
    // leaves the mark where it was.
    case QEvent::MouseButtonPress: {
      // The mark follows the mouse, so the keys go on from the last press.
      const auto* press = static_cast<QMouseEvent*>(event);
      if (auto cell = geometry().hitTest(static_cast<float>(pxToTwips(press->position().x())),
                                         static_cast<float>(pxToTwips(press->position().y()))))
        moveTo(*cell);
      break;
    }
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Keys with Ctrl, Alt or Meta are left to the board and the program's shortcuts.
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
      FretCell next = current_;
      // Left and Right go the way the screen shows: toward the body on a
      // left-handed board's left.
      const int rightward = geometry().instrument().leftHanded ? -1 : 1;
      switch (key->key()) {
        case Qt::Key_Left:
          next.fret -= rightward;
          break;
        case Qt::Key_Right:
          next.fret += rightward;
          break;
        case Qt::Key_Up:
          --next.row;
          break;
        case Qt::Key_Down:
          ++next.row;
          break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // Auto-repeat is ignored so holding Space answers once; the key is consumed either way.
          if (!key->isAutoRepeat()) answer();
          return true;
        default:
          return QObject::eventFilter(watched, event);
      }
      moveTo(next);
      // Arrow keys are consumed even at an edge, so they never move the focus off the board.
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fretlark
