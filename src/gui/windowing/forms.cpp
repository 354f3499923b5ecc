#include "gui/windowing/forms.h"

#include <algorithm>

namespace fretlark {

void Forms::setArea(QMdiArea* area) {
  area_ = area;
  QObject::connect(area_, &QMdiArea::subWindowActivated,
                   [this](QMdiSubWindow* sub) { onActivated(sub); });
}

ChildForm& Forms::load(std::type_index type) {
  auto factory = factories_.find(type);
  // A window nobody registered is a wiring mistake of the program, not of its user.
  if (factory == factories_.end()) qFatal("Forms: no factory for %s", type.name());
  ChildForm* form = factory->second();
  Qt::WindowFlags flags = Qt::SubWindow;
  switch (form->frameKind()) {
    case ChildForm::Frame::None:
      flags |= Qt::FramelessWindowHint;
      break;
    case ChildForm::Frame::FixedSingle:
    case ChildForm::Frame::FixedDialog:
      flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
  }
  QMdiSubWindow* sub = area_->addSubWindow(form, flags);
  sub->setOption(QMdiSubWindow::RubberBandMove, false);
  sub->setWindowTitle(form->windowTitle());
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  // The window hears of its frame's close box and of its frame coming to the front.
  sub->installEventFilter(form);
  if (form->frameKind() != ChildForm::Frame::None) {
    // The close box unloads the window like any other close.
    form->closeBoxClicked = [this, type] { unload(type); };
  }
  form->attach(sub);
  form->raised = [this] { raiseKeptOnTop(); };
  sub->hide();
  forms_[type] = form;
  loadOrder_.push_back(type);

  form->Form_Load();
  // A child window of the main window comes into view once it has loaded.
  if (forms_.count(type) && forms_[type] == form) {
    sub->show();
    sub->raise();
    area_->setActiveSubWindow(sub);
    raiseKeptOnTop();
  }
  return *form;
}

void Forms::unload(std::type_index type) {
  auto it = forms_.find(type);
  if (it == forms_.end()) return;
  QPointer<ChildForm> form = it->second;
  // Out of the registry first: a close step that refers to this window again
  // would otherwise find a half-closed one.
  forms_.erase(it);
  std::erase(loadOrder_, type);
  if (!form) return;
  form->Form_QueryUnload();
  form->Form_Unload();
  QMdiSubWindow* sub = form->subWindow();
  form->Form_Terminate();
  std::erase_if(onTop_, [&](const QPointer<ChildForm>& f) { return !f || f == form; });
  if (sub) {
    // The frame outlives the window's handlers by a moment; while it is torn
    // down it must not call into the window's filter (it is no frame by then).
    sub->removeEventFilter(form);
    // Closing a window that is not the active one leaves the active one in front.
    QPointer<QMdiSubWindow> active = area_->activeSubWindow();
    if (lastActivated_ == sub) lastActivated_ = nullptr;
    sub->hide();
    area_->removeSubWindow(sub);
    // (Removing a frame can run handlers that close the active one as well.)
    if (active && active != sub && area_->subWindowList().contains(active)) {
      area_->setActiveSubWindow(active);
      active->raise();
      raiseKeptOnTop();
    }
    // A handler of this very window may still be on the stack.
    sub->deleteLater();
  }
  form->deleteLater();
}

void Forms::unloadAll() {
  while (!loadOrder_.empty()) unload(loadOrder_.back());
}

void Forms::keepOnTop(ChildForm& form) {
  onTop_.push_back(&form);
  if (form.subWindow()) form.subWindow()->raise();
}

void Forms::raiseKeptOnTop() {
  // Raising them announces their own rise, which lands here again.
  if (raisingKeptOnTop_) return;
  raisingKeptOnTop_ = true;
  for (auto& form : onTop_)
    if (form && form->subWindow()) form->subWindow()->raise();
  raisingKeptOnTop_ = false;
}

void Forms::onActivated(QMdiSubWindow* sub) {
  raiseKeptOnTop();
  // The same window again (the main window regained the focus, a message box
  // closed) is no new activation.
  if (!sub || sub == lastActivated_) return;
  lastActivated_ = sub;
  if (auto* form = qobject_cast<ChildForm*>(sub->widget())) form->Form_Activate();
}

}  // namespace fretlark
