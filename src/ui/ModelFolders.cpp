/*
 * Answers two questions for model selection. The first is whether a folder below the players
 * directory holds a loadable model, judged by looking up its three md3 parts in the game's files.
 * The second comes up when a model has no description: it offers to write one from the model's
 * default skins. The game's files are located lazily on the first call to either method and are
 * shared by both afterwards.
 */
#include "ui/ModelFolders.h"

#include "engine/GameLocation.h"
#include "platform/FileError.h"
#include "skin/Describer.h"
#include "skin/ModelDescription.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/WarningBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace vendrimoor {

namespace {

// "a", "a and b", "a, b and c".
QString Listed(const QStringList& names) {
  // Fewer than two names join to "" or the single name. Three give "lower.md3, upper.md3 and
  // head.md3".
  if (names.size() < 2) {
    return names.join(QString());
  }
  return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         names.last();
}

} // namespace

ModelFolders::ModelFolders(const WizardState& state, QObject* parent)
    : QObject(parent), state_(state) {}

ModelFolders::~ModelFolders() = default;

const GameFiles* ModelFolders::game() {
  // opened_ is set before the attempt, so a game that fails to load is tried only once; game_
  // stays null and each later call returns nullptr.
  if (!opened_) {
    opened_ = true;
    try {
      game_ = std::make_unique<GameFiles>(LocateGame(FromStartDir(state_, state_.BaseDir)));
    } catch (const std::exception&) {
      // A game whose files cannot be read is judged by nothing: every folder is offered.
    }
  }
  return game_.get();
}

QString ModelFolders::missingParts(const std::string& model) {
  const GameFiles* files = game();
  if (files == nullptr) {
    return {};
  }
  QStringList missing;
  // Each part is looked up by its game path "models/players/<model>/<part>", and absent parts keep
  // this order. Example: only upper.md3 found gives "lower.md3 and head.md3 missing".
  for (const char* part : {"lower.md3", "upper.md3", "head.md3"}) {
    if (!files->find("models/players/" + model + "/" + part)) {
      missing << QLatin1String(part);
    }
  }
  return missing.isEmpty() ? QString() : Listed(missing) + QStringLiteral(" missing");
}

bool ModelFolders::offerToDescribe(QWidget* parent, WizardState& state) {
  const QString title = QStringLiteral("Model config file not found");
  const QString text =
      QStringLiteral("Error encountered while trying to open ") + FromBytes(state.ModelConfigPath);
  const GameFiles* files = game();
  // skins stays empty when the game cannot be read or ReadDefaultSkins throws; the box then has Ok
  // alone.
  std::vector<DefaultSkin> skins;
  try {
    if (files != nullptr) {
      skins = ReadDefaultSkins(*files, state.ModelName);
    }
  } catch (const FileError&) {
    // Described from nothing: the box says what it says without the offer.
  }
  // Where the describer writes: an installed wizard's user data folder, else the start
  // directory's cfgfiles.
  const std::filesystem::path target =
      state.UserDataDir.empty()
          ? FromStartDir(state, ModelConfigPathFor(state.ModelName))
          : std::filesystem::path(state.UserDataDir) / ModelConfigPathFor(state.ModelName);
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("ModelConfigBox"));
  QPushButton* describe = nullptr;
  if (!skins.empty()) {
    box.setInformativeText(
        QStringLiteral("The wizard can describe the model %1 from its default skins and write %2 "
                       "now.")
            .arg(FromBytes(state.ModelName), PathText(target)));
    describe = box.addButton(QStringLiteral("Describe this model"), QMessageBox::AcceptRole);
    describe->setObjectName(QStringLiteral("DescribeButton"));
    box.setDefaultButton(describe);
  }
  // Esc is taken as Ok, so dismissing the box returns false just as Ok does.
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  // describe is set only when skins were read, which needs files to be non-null, so DescribeGame
  // below is reached only with a located game.
  if (describe == nullptr || box.clickedButton() != describe) {
    return false;
  }
  DescribeOptions options;
  // The describer is given target's folder rather than the file path itself.
  options.OutDir = target.parent_path();
  options.Models = {state.ModelName};
  const DescribeReport report = DescribeGame(*files, options);
  // The path is derived again and presence is checked afresh rather than judged from the report.
  // Only Problem messages reach the warning, one per line.
  state.ModelConfigPath = ModelConfigPathFor(state, state.ModelName);
  if (ModelDescriptionPresent(state)) {
    return true;
  }
  QStringList problems;
  for (const DescribeMessage& message : report.Messages) {
    if (message.Type == DescribeMessage::Kind::Problem) {
      problems << FromBytes(message.Text);
    }
  }
  ShowWarning(parent, QStringLiteral("Model not described"),
              QStringLiteral("The model %1 could not be described:\n%2")
                  .arg(FromBytes(state.ModelName), problems.join(QLatin1Char('\n'))));
  return false;
}

} // namespace vendrimoor
