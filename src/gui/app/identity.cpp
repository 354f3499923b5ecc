#include "gui/app/identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

namespace fretlark {

void setDesktopIdentity() {
  QGuiApplication::setDesktopFileName(kApplicationId);
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(kApplicationId);
    if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
  }
  if (!icon.isNull()) QGuiApplication::setWindowIcon(icon);
}

}  // namespace fretlark
