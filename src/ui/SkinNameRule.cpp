#include "ui/SkinNameRule.h"

namespace vendrimoor {

bool IsStorableSkinName(const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) {
    return false;
  }
#ifdef _WIN32
  const QString forbidden = QStringLiteral("/\\<>:\"|?*");
#else
  const QString forbidden = QStringLiteral("/\\");
#endif
  for (const QChar c : name) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c)) {
      return false;
    }
  }
  return QString::fromLocal8Bit(name.toLocal8Bit()) == name;
}

QString InvalidSkinNameText() {
#ifdef _WIN32
  return QStringLiteral(
      "The skin name becomes part of file names, so it cannot contain / \\ < > : \" | ? * or "
      "control characters, and it cannot be . or .. alone. Please type another name.");
#else
  return QStringLiteral(
      "The skin name becomes part of file names, so it cannot contain / or \\ or control "
      "characters, and it cannot be . or .. alone. Please type another name.");
#endif
}

} // namespace vendrimoor
