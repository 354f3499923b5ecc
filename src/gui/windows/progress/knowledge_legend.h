#pragma once

#include <QWidget>

namespace fretlark {

// The colour scale, from weak to known, and the colour of no answers; each
// position and note is judged on its last `lastAnswers` answers.
class KnowledgeLegend : public QWidget {
  Q_OBJECT
 public:
  KnowledgeLegend(QWidget* parent, int lastAnswers);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int lastAnswers_;
};

}  // namespace fretlark
