#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "core/progress/note_stats.h"
#include "gui/windows/progress/knowledge_cell.h"

namespace fretlark {

// A fretboard heat map: 6 strings by the open string and frets 1 to 12,
// under its title. The window shows two side by side: how well each position
// was answered, and the memory's predicted recall of it now.
class FretboardHeatMap : public QWidget {
  Q_OBJECT
 public:
  FretboardHeatMap(QWidget* parent, const QString& title, const QString& accessibleName);
  // Its design size in twips: the string names, the fret numbers, the boxes and a margin.
  static double widthTwips();
  static double heightTwips();

  void showStats(const std::array<NoteStats, 78>& cells);
  // Index fret * 6 + string row; nothing for a position never answered.
  void showRecall(const std::array<std::optional<double>, 78>& cells);
  KnowledgeCell& cell(int fret, int row) { return *cells_[fret * 6 + row]; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString title_;
  std::array<KnowledgeCell*, 78> cells_{};
};

}  // namespace fretlark
