#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "gui/windowing/child_form.h"

namespace fretlark {

// Owns the child windows and gives them their life cycle:
// - referring to a window that is not loaded loads it (its Form_Load runs) and
//   shows it;
// - asking whether a window is loaded does not load it;
// - unloading runs Form_QueryUnload / Form_Unload and destroys the window, so
//   the next load starts from the design;
// - while the program shuts down, no window is loaded again by a close step.
// Each window type is made by a factory that the program registers once, so
// a window gets what it needs without the layer knowing any of it.
class Forms {
 public:
  Forms() = default;
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  template <class T>
  void registerWindow(std::function<T*()> make) {
    factories_[typeid(T)] = [make = std::move(make)]() -> ChildForm* { return make(); };
  }

  void setArea(QMdiArea* area);
  QMdiArea* area() const { return area_; }

  template <class T>
  T& get() {
    if (T* form = loaded<T>()) return *form;
    return static_cast<T&>(load(typeid(T)));
  }

  // Implicit loading, except during shut-down, when a window that is not
  // loaded stays closed and nullptr comes back.
  template <class T>
  T* refer() {
    if (T* form = loaded<T>()) return form;
    if (shuttingDown_) return nullptr;
    return &get<T>();
  }

  template <class T>
  T* loaded() const {
    auto it = forms_.find(typeid(T));
    return it == forms_.end() ? nullptr : static_cast<T*>(it->second.data());
  }

  template <class T>
  bool isLoaded() const {
    return loaded<T>() != nullptr;
  }

  template <class T>
  void unload() {
    unload(typeid(T));
  }

  void unload(std::type_index type);
  void unloadAll();

  void setShuttingDown(bool value) { shuttingDown_ = value; }
  bool shuttingDown() const { return shuttingDown_; }

  // Keeps a window above the other child windows while it is loaded.
  void keepOnTop(ChildForm& form);
  void raiseKeptOnTop();

 private:
  ChildForm& load(std::type_index type);
  void onActivated(QMdiSubWindow* sub);

  std::map<std::type_index, std::function<ChildForm*()>> factories_;
  QMdiArea* area_ = nullptr;
  bool shuttingDown_ = false;
  std::map<std::type_index, QPointer<ChildForm>> forms_;
  std::vector<std::type_index> loadOrder_;
  std::vector<QPointer<ChildForm>> onTop_;
  QPointer<QMdiSubWindow> lastActivated_;
  bool raisingKeptOnTop_ = false;
};

}  // namespace fretlark
