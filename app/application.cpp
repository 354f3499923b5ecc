#include "app/application.h"

#include "platform/qt_platform.h"
#include "studies/staff_window.h"

namespace fretlark {

Application::Application(Platform& platform, MidiBackend& midi, const QString& appPath)
    : app_(platform, midi) {
  app_.st.AppPath = appPath;
  mdi_ = std::make_unique<MDIForm1>(app_);
  app_.mdi = mdi_.get();
  app_.forms.setArea(mdi_->area());
  if (auto* qt = dynamic_cast<QtPlatform*>(&platform)) qt->setDialogParent(mdi_.get());
}

Application::~Application() {
  // Child windows go before the main window that holds them.
  app_.forms.setShuttingDown(true);
  app_.forms.unloadAll();
}

void Application::start() {
  showMainWindow();
  loadStaffWindow();
}

void Application::showMainWindow() {
  // Shown first, so that its outer size (frame included) is known when it centres.
  mdi_->show();
  // The program takes the focus as it starts, so its first menu command does
  // not land on an inactive window (whose child windows would not come forward).
  mdi_->activateWindow();
  mdi_->MDIForm_Load();
}

void Application::loadStaffWindow() {
  app_.forms.get<Form1>();
}

}  // namespace fretlark
