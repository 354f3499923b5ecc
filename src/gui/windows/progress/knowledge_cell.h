#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/progress/note_stats.h"

namespace fretlark {

// One square of the heat maps: a fretboard position or a staff note, filled
// with the colour of how well it is known; its numbers show on hover and in
// its accessible description.
class KnowledgeCell : public QWidget {
  Q_OBJECT
 public:
  enum class Shape { Box, NoteHead };
  KnowledgeCell(QWidget* parent, Shape shape, QString name);
  // The colour and the hover text for these numbers.
  void showStats(const NoteStats& stats);
  // The colour and the hover text for the memory's predicted recall now;
  // nothing for an item never answered.
  void showRecall(const std::optional<double>& recall);
  QColor colour() const { return colour_; }
  const QString& name() const { return name_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Shape shape_;
  QString name_;
  QColor colour_;
};

}  // namespace fretlark
