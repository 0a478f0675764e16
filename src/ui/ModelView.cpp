#include "ui/ModelView.h"

#include "engine/GameFiles.h"
#include "engine/ModelError.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "engine/GameSource.h"
#include "paint/PaintFiles.h"
#include "skin/SkinWriter.h"
#include "skin/TeamSkin.h"
#include "state/SafeName.h"
#include "ui/EditPicture.h"
#include "ui/Final.h"
#include "ui/ViewWarmUp.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileWatch.h"
#include "ui/controls/ModelViewport.h"
#include "ui/controls/WarningBox.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QOpenGLContext>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <filesystem>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

constexpr std::array<PlayerPart, PlayerPartCount> Parts{PlayerPart::Legs, PlayerPart::Torso,
                                                        PlayerPart::Head};

struct NamedAnimation {
  const char* Caption;
  PlayerAnimation Animation;
};

const std::array<NamedAnimation, 3> Animations{{
    {"Standing", {LEGS_IDLE, TORSO_STAND}},
    {"Running", {LEGS_RUN, TORSO_STAND}},
    {"Attacking", {LEGS_IDLE, TORSO_ATTACK}},
}};

// At most this many problems are listed under the view; the rest are counted.
constexpr int ShownProblems = 4;

// Anything at path, also a link that leads nowhere: what an exclusive create finds there.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The view, shown or hidden after a close; nullptr before the first "3D View".
ModelView* ExistingModelView() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* view = qobject_cast<ModelView*>(window)) {
      return view;
    }
  }
  return nullptr;
}

} // namespace

ModelView::ModelView(WizardState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("ModelView"));
  setWindowTitle(QStringLiteral("Model view"));
  setWindowFlags(Qt::Window);
  // Closing only hides the view: opened again, it keeps its OpenGL context, its compiled
  // shaders and the game's files, so it shows its first picture at once.
  // The wizard ends when its last step window closes, whether or not the view is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  viewport_ = new ModelViewport;

  auto* animationLabel = new QLabel(QStringLiteral("&Animation:"));
  animation_ = new QComboBox;
  animation_->setObjectName(QStringLiteral("Animation"));
  for (const NamedAnimation& named : Animations) {
    animation_->addItem(QString::fromLatin1(named.Caption));
  }
  animationLabel->setBuddy(animation_);
  auto* teamLabel = new QLabel(QStringLiteral("&Game:"));
  team_ = new QComboBox;
  team_->setObjectName(QStringLiteral("TeamMode"));
  team_->addItems({QStringLiteral("Free for all"), QStringLiteral("Red team"),
                   QStringLiteral("Blue team")});
  teamLabel->setBuddy(team_);
  team_->setAccessibleName(QStringLiteral("Game"));
  pause_ = new QPushButton(QStringLiteral("&Pause"));
  pause_->setObjectName(QStringLiteral("Pause"));
  pause_->setCheckable(true);
  icon_ = new QPushButton(QStringLiteral("Save as &icon"));
  icon_->setObjectName(QStringLiteral("SaveIcon"));
  templates_ = new QPushButton(QStringLiteral("Export paint &templates"));
  templates_->setObjectName(QStringLiteral("ExportTemplates"));
  // Pictures saved in the painter's editor show by themselves; Reload (F5) reads everything
  // again, the skin as chosen so far included.
  reload_ = new QPushButton(QStringLiteral("&Reload"));
  reload_->setObjectName(QStringLiteral("Reload"));
  reload_->setToolTip(QStringLiteral("Read the pictures and the skin again (F5)"));
  watch_ = new FileWatch(this);
  // The pictures the model wears, opened in the painter's editor.
  edit_ = new QPushButton(QStringLiteral("&Edit picture"));
  edit_->setObjectName(QStringLiteral("EditPicture"));
  auto* editMenu = new QMenu(edit_);
  editMenu->setObjectName(QStringLiteral("EditPictureMenu"));
  edit_->setMenu(editMenu);
  connect(editMenu, &QMenu::aboutToShow, this, [this, editMenu] {
    editMenu->clear();
    for (const std::filesystem::path& picture : pictures_) {
      editMenu->addAction(PathText(picture.filename()), this,
                          [this, picture] { EditPicture(state_, picture, this); });
    }
    if (pictures_.empty()) {
      editMenu->addAction(QStringLiteral("(no picture of its own: the model wears the game's)"))
          ->setEnabled(false);
    }
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("Editor..."), this, [this] { ChooseEditor(state_, this); });
  });
  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("Status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  status_->setFocusPolicy(Qt::StrongFocus);
  status_->setAccessibleName(QStringLiteral("Messages"));

  auto* controls = new QHBoxLayout;
  controls->addWidget(animationLabel);
  controls->addWidget(animation_);
  controls->addWidget(pause_);
  controls->addWidget(teamLabel);
  controls->addWidget(team_);
  controls->addStretch(1);
  controls->addWidget(reload_);
  controls->addWidget(edit_);
  controls->addWidget(icon_);
  controls->addWidget(templates_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(viewport_, 1);
  layout->addLayout(controls);
  layout->addWidget(status_);
  resize(560, 640);

  connect(animation_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(Animations.size())) {
      viewport_->setAnimation(Animations[static_cast<std::size_t>(index)].Animation);
    }
  });
  connect(team_, &QComboBox::currentIndexChanged, this, [this] { reload(); });
  connect(pause_, &QPushButton::toggled, this, [this](bool paused) {
    viewport_->setPaused(paused);
  });
  connect(reload_, &QPushButton::clicked, this, [this] { reload(); });
  connect(watch_, &FileWatch::changed, this, [this] { reload(); });
  connect(icon_, &QPushButton::clicked, this, &ModelView::saveIcon);
  connect(templates_, &QPushButton::clicked, this, &ModelView::exportTemplates);
}

ModelView::~ModelView() {
  viewport_->setScene(nullptr, false);
}

GameTeam ModelView::team() const {
  switch (team_->currentIndex()) {
  case 1:
    return Team::Red;
  case 2:
    return Team::Blue;
  default:
    return std::nullopt;
  }
}

void ModelView::setTeam(GameTeam team) {
  team_->setCurrentIndex(!team ? 0 : *team == Team::Red ? 1 : 2);
}

PartSkins ModelView::skinsSoFar(const GameSource& game, std::vector<std::string>& notes) const {
  std::vector<std::string> description;
  try {
    description = ReadLines(FromStartDir(state_, state_.ModelConfigPath));
  } catch (const FileError& error) {
    notes.push_back(error.path().string() + ": " + error.reason());
  }
  const GameTeam shown = team();
  // A made team variant shows the team's pictures in the slots filled so far; a team
  // without a variant shows what the game finds for the team (the model's own team skin).
  const bool variant = shown && VariantOf(state_, *shown).Made;
  WizardState chosen = state_;
  if (variant) {
    for (int slot = 0; slot < TableSize; ++slot) {
      chosen.SlotImages[slot] = TeamSlotImage(state_, *shown, slot);
    }
  }
  PartSkins skins;
  for (PlayerPart part : Parts) {
    const std::string stem(PartFileStem(part));
    if (shown && !variant) {
      try {
        skins[static_cast<std::size_t>(part)] =
            LoadPartSkin(game.Read, state_.ModelName, part, state_.SkinName, shown);
      } catch (const std::exception& error) {
        notes.push_back(error.what());
      }
      continue;
    }
    std::vector<std::string> own;
    try {
      const std::string mode = shown ? std::string(TeamName(*shown)) : "default";
      const std::string ownSkin = PlayerDirectory(state_.ModelName) + stem + "_" + mode + ".skin";
      if (const auto bytes = game.Read(ownSkin)) {
        own = SplitLines(*bytes);
      }
    } catch (const std::exception& error) {
      notes.push_back(error.what());
    }
    int index = -1;
    for (int i = 0; i < TableSize && !state_.PartCodes[i].empty(); ++i) {
      if (state_.PartNames[i] == stem) {
        index = i;
      }
    }
    std::vector<std::string> lines = own;
    if (index >= 0) {
      lines = SkinLinesSoFar(chosen, description, index, own);
    } else if (!description.empty() && !state_.PartCodes[0].empty()) {
      // (Before image selection has read the description's parts, in model selection, the
      // view shows the model's own skin and there is nothing to say.)
      notes.push_back("the model description has no " + stem + " part, so no " + stem + "_" +
                      state_.SkinName + ".skin is written; the view shows the model's own");
    }
    skins[static_cast<std::size_t>(part)] = ParseSkin(JoinLines(lines));
  }
  if (shown && !variant) {
    notes.push_back("the skin has no " + std::string(TeamName(*shown)) +
                    " team variant: in team games the game shows what it finds for the team");
  }
  return skins;
}

void ModelView::reload() {
  std::vector<std::string> notes;
  // The game's archives and shader scripts are read once for a game directory (readied
  // while the painter chose pictures); loose files are looked up afresh at every read.
  if (!game_ || loadedBase_ != state_.BaseDir) {
    viewport_->setScene(nullptr, false);
    scene_.reset();
    game_ = ViewGameFor(state_.BaseDir);
    loadedBase_ = state_.BaseDir;
  }
  const bool newModel = !scene_ || loadedModel_ != state_.ModelName;
  const GameSource& game = game_->Source;
  const PartSkins skins = skinsSoFar(game, notes);
  notes.insert(notes.end(), game_->Problems.begin(), game_->Problems.end());
  viewport_->setScene(nullptr, false);
  try {
    if (newModel) {
      scene_ = LoadPlayerScene(game.Read, game_->Scripts, state_.ModelName, skins);
      loadedModel_ = state_.ModelName;
    } else {
      ApplySkins(*scene_, game.Read, game_->Scripts, skins);
    }
  } catch (const ModelError& error) {
    scene_.reset();
    loadedModel_.clear();
    showStatus({QString::fromLocal8Bit(error.what())});
    icon_->setEnabled(false);
    templates_->setEnabled(false);
    return;
  }
  viewport_->setScene(&*scene_, newModel);
  watchPictures();
  icon_->setEnabled(true);
  templates_->setEnabled(true);
  QStringList lines;
  for (const auto& note : notes) {
    lines << QString::fromLocal8Bit(note.c_str());
  }
  for (const auto& problem : scene_->Problems) {
    lines << QString::fromLocal8Bit(problem.c_str());
  }
  showStatus(lines);
}

void ModelView::keyPressEvent(QKeyEvent* event) {
  // F5 from anywhere in the window (the keys the controls leave come up here).
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    reload();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ModelView::watchPictures() {
  // The pictures drawn that are files of their own (not in an archive).
  std::vector<std::filesystem::path> files;
  for (const SceneImage& image : scene_->Images) {
    try {
      if (const auto file = game_->Source.Files->find(image.GamePath); file && !file->Origin.InArchive()) {
        files.push_back(file->Origin.Path);
      }
    } catch (const std::exception&) {
      // A file that cannot be looked up now is not followed.
    }
  }
  watch_->watch(files);
  pictures_ = files;
}

void ModelView::showStatus(const QStringList& lines) {
  QStringList shown = lines.mid(0, ShownProblems);
  if (lines.size() > ShownProblems) {
    shown << QStringLiteral("... and %1 more").arg(lines.size() - ShownProblems);
  }
  status_->setText(shown.join(QLatin1Char('\n')));
  status_->setToolTip(lines.join(QLatin1Char('\n')));
}

QString ModelView::statusText() const {
  return status_->text();
}

bool ModelView::saveIcon() {
  if (!scene_) {
    return false;
  }
  const PlayerModels& models = scene_->Files.Models;
  PlayerPose standing = PosePlayer(models, {}, {});
  if (scene_->Files.Animations) {
    standing = PoseAtTime(models, *scene_->Files.Animations, PlayerAnimation{}, 0);
  }
  const QSize size(IconSide, IconSide);
  const QImage icon = viewport_->renderImage(standing, HeadIconView(models, standing, size), size);
  if (icon.isNull()) {
    ShowWarning(this, QStringLiteral("Save as icon"),
                QStringLiteral("The icon cannot be drawn: %1")
                    .arg(viewport_->glError().isEmpty() ? QStringLiteral("OpenGL draws nothing")
                                                        : viewport_->glError()));
    return false;
  }
  const GameTeam shown = team();
  const std::string name =
      shown ? TeamIconFileName(state_, *shown) : "icon_" + state_.SkinName + ".tga";
  fs::path path;
  if (!Guarded(this, [&] {
        path = PathInside(ModelDirectory(state_), name);
        fs::create_directories(path.parent_path());
      })) {
    return false;
  }
  // A new icon is created only where nothing is; an icon that is there (or appears while
  // this one is written) is replaced only when the painter says so.
  for (bool saved = false; !saved;) {
    if (Exists(path)) {
      if (!AskReplace(this, QStringLiteral("Save as icon"), path)) {
        showStatus({QStringLiteral("Kept the icon %1 as it was.").arg(PathText(path))});
        return false;
      }
      if (!Guarded(this, [&] { WriteIcon(path, icon); })) {
        return false;
      }
      saved = true;
    } else if (!Guarded(this, [&] { saved = WriteNewIcon(path, icon); })) {
      return false;
    }
  }
  if (shown) {
    // Create copies the skin's icon to a team's only where the painter saved none.
    VariantOf(state_, *shown).OwnIcon = true;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* final = qobject_cast<Final*>(window); final && final->isVisible() && !shown) {
      final->selectIcon(FromBytes(name));
    }
  }
  showStatus({QStringLiteral("Saved the icon %1.").arg(PathText(path))});
  return true;
}

bool ModelView::exportTemplates() {
  if (!scene_) {
    return false;
  }
  std::vector<TemplateFile> files;
  if (!Guarded(this, [&] { files = ExportPaintTemplates(*scene_, state_.BaseDir); })) {
    return false;
  }
  QStringList lines;
  for (const TemplateFile& file : files) {
    lines << (file.Unchanged ? QStringLiteral("Unchanged: %1") : QStringLiteral("Written: %1"))
                 .arg(PathText(file.File));
  }
  if (lines.isEmpty()) {
    lines << QStringLiteral("The model shows no image, so there is no template to write.");
  }
  showStatus(lines);
  return true;
}

ModelView* ShowModelView(WizardState& state) {
  ModelView* view = ExistingModelView();
  if (!view) {
    // A display without OpenGL (a remote session, a missing driver) cannot show the view;
    // say so rather than open a window that cannot draw.
    QOpenGLContext probe;
    if (!probe.create()) {
      ShowWarning(QApplication::activeWindow(), QStringLiteral("3D View"),
                  QStringLiteral("The 3D view needs OpenGL, which this display does not offer. "
                                 "vendrimoor-render draws the skin without a display."));
      return nullptr;
    }
    view = new ModelView(state);
  }
  view->reload();
  view->show();
  view->raise();
  view->activateWindow();
  return view;
}

void UpdateModelView() {
  if (ModelView* view = ExistingModelView(); view && view->isVisible()) {
    view->reload();
  }
}

} // namespace vendrimoor
