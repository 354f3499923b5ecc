#pragma once

#include <QWidget>
#include <array>

#include "core/progress/note_stats.h"
#include "gui/windows/progress/knowledge_cell.h"

namespace fretlark {

// The fretboard heat map: 6 strings by the open string and frets 1 to 12.
class FretboardHeatMap : public QWidget {
  Q_OBJECT
 public:
  explicit FretboardHeatMap(QWidget* parent);
  // Its design size in twips: the string names, the fret numbers, the boxes and a margin.
  static double widthTwips();
  static double heightTwips();

  void showStats(const std::array<NoteStats, 78>& cells);
  KnowledgeCell& cell(int fret, int row) { return *cells_[fret * 6 + row]; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::array<KnowledgeCell*, 78> cells_{};
};

}  // namespace fretlark
