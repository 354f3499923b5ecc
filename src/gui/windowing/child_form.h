#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace fretlark {

// A child window of the main window, built from its design in the
// constructor. Position and size are in twips relative to the main window's
// client area, and are the window's outer size (frame included), as the
// placement rules reckon them.
class ChildForm : public QWidget {
  Q_OBJECT
 public:
  enum class Frame {
    None,         // no border, no title bar: placed by the program only
    FixedSingle,  // title bar with a close box, not resizable
    FixedDialog,  // the same, for dialog-like windows
  };

  ChildForm(const QString& caption, Frame frame, double width, double height,
            bool sizeIsClientArea = false);

  virtual void Form_Load() {}
  virtual void Form_QueryUnload() {}
  virtual void Form_Unload() {}
  virtual void Form_Activate() {}
  virtual void Form_Terminate() {}

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const;
  double Height() const;
  void setLeft(double twips);
  void setTop(double twips);
  void setHeight(double twips);
  void moveTo(double left, double top);
  bool Visible() const;
  void setVisibleState(bool visible);
  void setEnabledState(bool enabled) { setEnabled(enabled); }

  Frame frameKind() const { return frame_; }
  QMdiSubWindow* subWindow() const { return sub_; }
  // The window layer wraps the form once it is loaded.
  void attach(QMdiSubWindow* sub);
  // What the title bar's close box does (the window layer unloads the window).
  std::function<void()> closeBoxClicked;
  // Run after the window comes to the front (windows kept on top rise again).
  std::function<void()> raised;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Enter presses the focused button or option, as Space does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void applyGeometry();

  Frame frame_;
  bool sizeIsClientArea_;
  double left_ = 0, top_ = 0, width_, height_;
  QPointer<QMdiSubWindow> sub_;
};

}  // namespace fretlark
