#include "gui/windows/progress/fretboard_heat_map.h"

#include <QPainter>

#include "core/instrument/fretboard_model.h"
#include "gui/windowing/twips.h"

namespace fretlark {

namespace {

// The design: the title, a column of string names, a row of fret numbers,
// then one box per position; small enough for two maps side by side.
constexpr double kTitleRow = 270;
constexpr double kNameColumn = 600;
constexpr double kNumberRow = kTitleRow + 270;
constexpr double kCellWidth = 300;
constexpr double kCellHeight = 210;
constexpr double kMargin = 30;

const char* const kStringNames[6] = {"1st string (high E)", "2nd string (B)", "3rd string (G)",
                                     "4th string (D)",      "5th string (A)", "6th string (low E)"};
const char* const kOpenNames[6] = {"E", "B", "G", "D", "A", "E"};

}  // namespace

FretboardHeatMap::FretboardHeatMap(QWidget* parent, const QString& title,
                                   const QString& accessibleName)
    : QWidget(parent), title_(title) {
  setAccessibleName(accessibleName);
  for (int fret = 0; fret < kFretCount; ++fret)
    for (int row = 0; row < kStringCount; ++row) {
      const QString where =
          fret == 0 ? QStringLiteral("open") : QStringLiteral("fret %1").arg(fret);
      const QString name = QStringLiteral("%1, %2: %3")
                               .arg(QLatin1String(kStringNames[row]), where, cellNote(fret, row));
      auto* cell = new KnowledgeCell(this, KnowledgeCell::Shape::Box, name);
      cell->setGeometry(twipsRect(kNameColumn + fret * kCellWidth, kNumberRow + row * kCellHeight,
                                  kCellWidth, kCellHeight));
      cells_[fret * 6 + row] = cell;
    }
}

double FretboardHeatMap::widthTwips() {
  return kNameColumn + kFretCount * kCellWidth + kMargin;
}

double FretboardHeatMap::heightTwips() {
  return kNumberRow + kStringCount * kCellHeight + kMargin;
}

void FretboardHeatMap::showStats(const std::array<NoteStats, 78>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) cells_[i]->showStats(cells[i]);
}

void FretboardHeatMap::showRecall(const std::array<std::optional<double>, 78>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) cells_[i]->showRecall(cells[i]);
}

void FretboardHeatMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(twipsRect(0, 0, widthTwips(), kTitleRow), Qt::AlignLeft | Qt::AlignVCenter,
                   title_);
  for (int fret = 0; fret < kFretCount; ++fret)
    painter.drawText(
        twipsRect(kNameColumn + fret * kCellWidth, kTitleRow, kCellWidth, kNumberRow - kTitleRow),
        Qt::AlignCenter, QString::number(fret));
  for (int row = 0; row < kStringCount; ++row)
    painter.drawText(twipsRect(0, kNumberRow + row * kCellHeight, kNameColumn - 60, kCellHeight),
                     Qt::AlignRight | Qt::AlignVCenter, QLatin1String(kOpenNames[row]));
}

}  // namespace fretlark
