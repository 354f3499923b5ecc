#include "gui/windowing/alert_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace fretlark {

namespace {

// Read as an alert (AT-SPI's alert role), which screen readers speak as soon
// as it shows, wherever the focus is; a plain label is only read on demand.
class AlertLabelAccessible : public QAccessibleWidget {
 public:
  explicit AlertLabelAccessible(QWidget* label)
      : QAccessibleWidget(label, QAccessible::AlertMessage) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* alertLabelFactory(const QString&, QObject* object) {
  if (auto* label = dynamic_cast<AlertLabel*>(object)) return new AlertLabelAccessible(label);
  return nullptr;
}

}  // namespace

AlertLabel::AlertLabel(QWidget* parent, const QString& caption, double left, double top,
                       double width, double height)
    : TwipsLabel(parent, caption, left, top, width, height) {
  static const bool installed = [] {
    QAccessible::installFactory(alertLabelFactory);
    return true;
  }();
  (void)installed;
  // QLabel's constructor already made its own accessible, before this class
  // existed: drop it so the next query finds the alert.
  if (QAccessibleInterface* early = QAccessible::queryAccessibleInterface(this);
      early && early->role() != QAccessible::AlertMessage)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
}

void AlertLabel::setVisible(bool visible) {
  const bool again = visible && isVisible();
  TwipsLabel::setVisible(visible);
  // Showing a label that shows already changes nothing on screen, so Qt tells
  // no one; tell the screen reader as if it had just appeared.
  if (again) {
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace fretlark
