#include "gui/windows/about/about_window.h"

#include <QPaintEngine>
#include <QPainter>

#include "gui/artwork/about_picture.h"
#include "gui/windowing/main_frame.h"

namespace fretlark {

Form3::Form3(const MainFrame& frame, QString footer)
    : ChildForm(tr("About Fretlark"), Frame::FixedDialog, 5970, 5550, true),
      frame_(frame),
      footer_(std::move(footer)) {
  // The picture's words, for those who cannot see it.
  setAccessibleName(tr("About Fretlark"));
  setAccessibleDescription(footer_.isEmpty() ? artwork::aboutText()
                                             : artwork::aboutText() + u'\n' + footer_);
}

void Form3::Form_Load() {
  // Centred across, a third of the way down and 600 twips higher than that.
  const MainFrame& mdi = frame_;
  moveTo((mdi.Width() - Width()) / 2, (mdi.Height() - Height() - 600) / 3);
}

void Form3::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Drawn at its own size, at the resolution of what it is drawn on: scaled to
  // the client area (3 pixels narrower), whole pixel columns of its text would
  // drop out. Only plain ground lies past the client area's edges.
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : this;
  const qreal ratio = target ? target->devicePixelRatioF() : devicePixelRatioF();
  if (picture_.isNull() || picture_.devicePixelRatio() != ratio)
    picture_ = artwork::aboutPicture(ratio, footer_);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace fretlark
