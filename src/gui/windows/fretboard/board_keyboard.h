#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "core/instrument/fretboard_model.h"
#include "gui/windows/fretboard/fretboard_geometry.h"

class QWidget;

namespace fretlark {

class Form2;

// The fretboard by keyboard: the board takes the focus, the arrow keys move a
// focus mark over the positions (Left and Right along the string as the
// screen shows it, also on a left-handed board; Up and Down across the
// strings, string 1 on top), and Space or Enter
// answers at the mark just as a mouse press at the position's centre does.
// Each position is an accessible object named by its string and fret, and by
// its note only while the board shows that note's name.
class BoardKeyboard : public QObject {
  Q_OBJECT
 public:
  explicit BoardKeyboard(Form2& window);

  FretCell current() const { return current_; }
  void moveTo(FretCell cell);
  // Answers at the mark as a press at the position's centre would.
  void answer();
  // "G string, fret 5", with ", note C" while the note's label shows.
  QString positionName(FretCell cell) const;
  QWidget* position(FretCell cell) {
    makePositions();
    return positions_[static_cast<std::size_t>(cell.fret)][static_cast<std::size_t>(cell.row)];
  }
  QWidget* focusMark() const { return mark_; }
  const BoardGeometry& geometry() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The positions' accessible stand-ins, made when first needed: the board
  // opens often, and most users need none of them.
  void makePositions();
  void placeMark();
  void announceFocus();

  Form2& window_;
  QWidget* board_;
  QWidget* mark_;
  std::vector<std::vector<QWidget*>> positions_;
  FretCell current_{0, 0};
};

}  // namespace fretlark
