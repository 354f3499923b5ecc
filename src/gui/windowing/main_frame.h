#pragma once

#include <QString>

namespace fretlark {

// What a child window needs of the main window it lives in: its outer size in
// twips, by which child windows place themselves, and its caption.
class MainFrame {
 public:
  virtual ~MainFrame() = default;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual void setCaption(const QString& caption) = 0;
};

}  // namespace fretlark
