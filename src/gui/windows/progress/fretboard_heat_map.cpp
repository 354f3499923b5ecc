/*
 * Lays out and paints a fretboard heat map at a fixed design size in twips. The constructor and
 * setInstrument build one KnowledgeCell child per fret and string, each placed by twips geometry
 * and stored fret-major, and showStats and showRecall then colour them by that index. paintEvent
 * draws only the title, the fret numbers over the columns and the open-string names beside the
 * rows, since the cells paint their own boxes.
 */
#include "gui/windows/progress/fretboard_heat_map.h"

#include <QPainter>
#include <algorithm>

#include "gui/windowing/twips.h"

namespace fretlark {

namespace {

// The design: the title, a column of string names, a row of fret numbers,
// then one box per position; small enough for two maps side by side. The
// boxes' room is the standard guitar's: 13 columns of 300 by 6 rows of 210.
constexpr double kTitleRow = 270;
constexpr double kNameColumn = 600;
constexpr double kNumberRow = kTitleRow + 270;
// The column count sets each box's width: the standard guitar's 13 columns get 300 twips each,
// while 25 columns get 3900 / 25 = 156, which is below kNumberedCellWidth.
constexpr double kBoxesWidth = 13 * 300;
constexpr double kBoxesHeight = 6 * 210;
constexpr double kMaxCellHeight = 210;
constexpr double kMargin = 30;
// Below this width a column cannot hold its fret's number: only the inlaid
// frets are numbered then, each over the columns beside it.
constexpr double kNumberedCellWidth = 250;

// Gives the ordinal used in a cell's accessible name, such as "2nd string".
QString ordinal(int n) {
  switch (n) {
    case 1:
      return QStringLiteral("1st");
    case 2:
      return QStringLiteral("2nd");
    case 3:
      return QStringLiteral("3rd");
    default:
      return QStringLiteral("%1th").arg(n);
  }
}

// Frets that carry inlay marks; these are the only ones numbered, apart from the open column, when
// columns are narrow.
bool inlaid(int fret) {
  static constexpr int kInlays[] = {3, 5, 7, 9, 12, 15, 17, 19, 21, 24};
  return std::find(std::begin(kInlays), std::end(kInlays), fret) != std::end(kInlays);
}

}  // namespace

FretboardHeatMap::FretboardHeatMap(QWidget* parent, const QString& title,
                                   const QString& accessibleName, const Instrument& instrument)
    : QWidget(parent), title_(title) {
  setAccessibleName(accessibleName);
  setInstrument(instrument);
}

double FretboardHeatMap::widthTwips() {
  return kNameColumn + kBoxesWidth + kMargin;
}

double FretboardHeatMap::heightTwips() {
  return kNumberRow + kBoxesHeight + kMargin;
}

double FretboardHeatMap::cellWidth() const {
  return kBoxesWidth / instrument_.columnCount();
}

double FretboardHeatMap::cellHeight() const {
  // Six strings give exactly 210 twips; four would give 315, so the cap keeps those rows at 210
  // and leaves room below them, while seven strings give 180.
  return std::min(kMaxCellHeight, kBoxesHeight / instrument_.stringCount());
}

void FretboardHeatMap::setInstrument(const Instrument& instrument) {
  // The old cells are deleted explicitly because each is a child of this widget and would
  // otherwise stay on screen beside the new ones.
  for (KnowledgeCell* cell : cells_) delete cell;
  cells_.clear();
  instrument_ = instrument;
  const int strings = instrument_.stringCount();
  // One cell per column and string, at index fret * strings + row: the standard guitar has 13 * 6
  // = 78 cells, and fret 5 on row 2 sits at index 32.
  cells_.resize(static_cast<std::size_t>(instrument_.columnCount() * strings));
  for (int fret = 0; fret < instrument_.columnCount(); ++fret)
    for (int row = 0; row < strings; ++row) {
      const QString where =
          fret == 0 ? QStringLiteral("open") : QStringLiteral("fret %1").arg(fret);
      const QString name = QStringLiteral("%1 string (%2), %3: %4")
                               .arg(ordinal(row + 1), instrument_.stringName(row), where,
                                    instrument_.note({fret, row}));
      auto* cell = new KnowledgeCell(this, KnowledgeCell::Shape::Box, name);
      // Placed right of the name column and below the number row; for example, fret 2, row 1 on
      // the standard guitar starts at 600 + 600 and 540 + 210 twips.
      cell->setGeometry(twipsRect(kNameColumn + fret * cellWidth(), kNumberRow + row * cellHeight(),
                                  cellWidth(), cellHeight()));
      cell->show();
      cells_[static_cast<std::size_t>(fret * strings + row)] = cell;
    }
  // Repaints the fret numbers and string names, which depend on the new instrument.
  update();
}

void FretboardHeatMap::showStats(const std::vector<NoteStats>& cells) {
  // Only the shorter of the two lengths is used, so a list built for another layout leaves the
  // extra cells or entries as they were.
  for (std::size_t i = 0; i < std::min(cells.size(), cells_.size()); ++i)
    cells_[i]->showStats(cells[i]);
}

void FretboardHeatMap::showRecall(const std::vector<std::optional<double>>& cells) {
  for (std::size_t i = 0; i < std::min(cells.size(), cells_.size()); ++i)
    cells_[i]->showRecall(cells[i]);
}

void FretboardHeatMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(twipsRect(0, 0, widthTwips(), kTitleRow), Qt::AlignLeft | Qt::AlignVCenter,
                   title_);
  const double width = cellWidth();
  // At 300 twips every column is numbered; at 156 only the open column and the inlaid frets are.
  const bool every = width >= kNumberedCellWidth;
  for (int fret = 0; fret < instrument_.columnCount(); ++fret) {
    if (!every && fret != 0 && !inlaid(fret)) continue;
    // A narrow column's number spreads over its neighbours, which have none.
    const double spread = every || fret == 0 ? 0 : width;
    // With a 156-twip width at fret 12, the text rectangle starts at 600 + 1872 - 156 = 2316 and
    // is 468 wide, which keeps it centred on its own column.
    painter.drawText(twipsRect(kNameColumn + fret * width - spread, kTitleRow, width + 2 * spread,
                               kNumberRow - kTitleRow),
                     Qt::AlignCenter, QString::number(fret));
  }
  // Each row is labelled with its open string's pitch, right-aligned and ending 60 twips short of
  // the boxes.
  for (int row = 0; row < instrument_.stringCount(); ++row)
    painter.drawText(twipsRect(0, kNumberRow + row * cellHeight(), kNameColumn - 60, cellHeight()),
                     Qt::AlignRight | Qt::AlignVCenter,
                     pitchName(instrument_.open[static_cast<size_t>(row)]));
}

}  // namespace fretlark
