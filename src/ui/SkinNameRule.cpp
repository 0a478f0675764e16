#include "ui/SkinNameRule.h"

#include "state/SafeName.h"

namespace vendrimoor {

bool IsStorableSkinName(const QString& name) {
  if (name == QLatin1String(".") || name == QLatin1String("..")) {
    return false;
  }
  // The model's own skin: loose files of this name would replace it in the game.
  if (name.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0) {
    return false;
  }
  // The rule for every name that becomes part of a file name ("*" and "?" would turn every
  // archive list line of the skin into a wildcard).
  if (ForbiddenNameCharacter(name.toLocal8Bit().toStdString())) {
    return false;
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
