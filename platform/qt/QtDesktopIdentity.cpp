// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtDesktopIdentity.h"

#include <QGuiApplication>
#include <QString>

namespace kistrel::platform {

// Both names are copied into Qt's own strings, with their lengths passed along because a
// string_view need not end in a zero byte.
void setDesktopIdentity(std::string_view applicationName, std::string_view desktopFileName) {
  QCoreApplication::setApplicationName(
      QString::fromUtf8(applicationName.data(), static_cast<qsizetype>(applicationName.size())));
  QGuiApplication::setDesktopFileName(
      QString::fromUtf8(desktopFileName.data(), static_cast<qsizetype>(desktopFileName.size())));
}

}  // namespace kistrel::platform
