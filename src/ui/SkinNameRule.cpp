#include "ui/SkinNameRule.h"

namespace vendrimoor {

bool IsStorableSkinName(const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) {
    return false;
  }
  // The model's own skin: loose files of this name would replace it in the game.
  if (name.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
    return false;
  }
  // "*" and "?" would turn every archive list line of the skin into a wildcard.
#ifdef _WIN32
  const QString forbidden = QStringLiteral("/\\<>:\"|?*");
#else
  const QString forbidden = QStringLiteral("/\\?*");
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
      "control characters, it cannot be . or .. alone, and it cannot be default, the name of "
      "the model's own skin. Please type another name.");
#else
  return QStringLiteral(
      "The skin name becomes part of file names, so it cannot contain / \\ * ? or control "
      "characters, it cannot be . or .. alone, and it cannot be default, the name of the "
      "model's own skin. Please type another name.");
#endif
}

} // namespace vendrimoor
