#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "core/instrument/instrument.h"
#include "core/progress/note_stats.h"
#include "gui/windows/progress/knowledge_cell.h"

namespace fretlark {

// A fretboard heat map: the instrument's strings by its open strings and
// every fret, under its title, in a box of one size whatever the instrument
// (the standard guitar's boxes fill it; a longer or wider board's are
// narrower). The window shows two side by side: how well each position was
// answered, and the memory's predicted recall of it now.
class FretboardHeatMap : public QWidget {
  Q_OBJECT
 public:
  FretboardHeatMap(QWidget* parent, const QString& title, const QString& accessibleName,
                   const Instrument& instrument = Instrument::standard());
  // Its design size in twips: the string names, the fret numbers, the boxes and a margin.
  static double widthTwips();
  static double heightTwips();

  // Lays the boxes out afresh for another instrument, uncoloured.
  void setInstrument(const Instrument& instrument);
  const Instrument& instrument() const { return instrument_; }

  // Index fret * the string count + string row, as the store gives them.
  void showStats(const std::vector<NoteStats>& cells);
  // The same index; nothing for a position never answered.
  void showRecall(const std::vector<std::optional<double>>& cells);
  KnowledgeCell& cell(int fret, int row) {
    return *cells_[static_cast<std::size_t>(fret * instrument_.stringCount() + row)];
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double cellWidth() const;
  double cellHeight() const;

  QString title_;
  Instrument instrument_;
  std::vector<KnowledgeCell*> cells_;
};

}  // namespace fretlark
