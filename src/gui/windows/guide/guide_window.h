#pragma once

#include "gui/windowing/child_form.h"

class QTextBrowser;

namespace fretlark {

class MainFrame;

// Help → Guide: a short guide to the studies and the windows, in words a
// screen reader reads as they stand.
class GuideWindow : public ChildForm {
  Q_OBJECT
 public:
  explicit GuideWindow(const MainFrame& frame);
  void Form_Load() override;

  // The guide as it reads, for the window and its tests.
  static QString guideHtml();

  QTextBrowser* Text1 = nullptr;

 private:
  const MainFrame& frame_;
};

}  // namespace fretlark
