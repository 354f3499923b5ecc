#pragma once

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace fretlark::testing {

// A menu item's caption as a screen reader reads it: through the
// accessibility interface of the menu or menu bar that shows it, where the
// '&' of an access key is no part of the text.
inline QString spokenCaption(QAction* action) {
  for (QObject* holder : action->associatedObjects()) {
    if (!qobject_cast<QMenu*>(holder) && !qobject_cast<QMenuBar*>(holder)) continue;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(holder);
    if (!menu) continue;
    for (int i = 0; i < menu->childCount(); ++i) {
      QAccessibleInterface* item = menu->child(i);
      if (item && item->object() == action) return item->text(QAccessible::Name);
    }
  }
  return QStringLiteral("<not in a menu>");
}

}  // namespace fretlark::testing
