/*
 * Builds the list of files "Create" wrote and shows it in a read-only dialog. ListCreatedFiles
 * derives every path from the wizard state and the caller's flags: each part's .skin file, the
 * icon, the optional readme, the bot's definition and four source files, and the archive. Summary
 * joins those paths into one text, kept for text(), and adds buttons that open the skin folder
 * and, when a bot or archive was made, the game folder.
 */
#include "ui/Summary.h"

#include "bot/BotFiles.h"
#include "pack/IconReadme.h"
#include "skin/SkinWriter.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/WindowKeys.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vendrimoor {

namespace fs = std::filesystem;

CreatedFiles ListCreatedFiles(const WizardState& state, bool readme, bool bot, bool archive,
                              bool addToExisting) {
  CreatedFiles files;
  // Stops at the first part with an empty code, so only the leading run of filled parts is listed.
  for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
    const fs::path path = SkinFilePath(state, part);
    // Parts can share one .skin file path; a path already listed is skipped, so each appears once,
    // in first-seen order.
    if (std::find(files.Skin.begin(), files.Skin.end(), path) == files.Skin.end()) {
      files.Skin.push_back(path);
    }
  }
  files.Skin.push_back(IconPath(state));
  if (readme) {
    files.Skin.push_back(ReadmePath(state));
  }
  if (bot) {
    files.Bot.push_back(BotDefinitionPath(state));
    for (const char* ending : {"_c.c", "_i.c", "_t.c", "_w.c"}) {
      files.Bot.push_back(BotFilesDirectory(state) / (state.SkinName + ending));
    }
  }
  if (archive) {
    // Adding to an archive reuses PackFileName; otherwise a new name is built, e.g. model "sarge"
    // and skin "ghost" give "skin-sarge-ghost.pk3" in BaseDir.
    files.Archive = fs::path(state.BaseDir) /
                    (addToExisting ? state.PackFileName
                                   : "skin-" + state.ModelName + "-" + state.SkinName + ".pk3");
    files.AddedToArchive = addToExisting;
  }
  return files;
}

namespace {

// One path per line, each indented two spaces, joined without a trailing newline.
QString Lines(const std::vector<fs::path>& paths) {
  QStringList lines;
  for (const auto& path : paths) {
    lines << QStringLiteral("  ") + PathText(path);
  }
  return lines.join(QLatin1Char('\n'));
}

QPushButton* FolderButton(QDialogButtonBox* buttons, const QString& caption, const char* name,
                          const fs::path& folder) {
  auto* button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
  button->setObjectName(QLatin1String(name));
  button->setAccessibleDescription(PathText(folder));
  // Opens the folder in the desktop's file manager; the dialog stays open.
  QObject::connect(button, &QPushButton::clicked, button, [folder] {
    QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(folder)));
  });
  return button;
}

} // namespace

Summary::Summary(const WizardState& state, const CreatedFiles& files, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Summary"));
  setWindowTitle(QStringLiteral("Skin created"));

  const QString skin = FromBytes(state.SkinName);
  // The same text is shown in the box and returned by text().
  text_ = QStringLiteral("The skin %1 of the model %2 is written:\n%3")
              .arg(skin, FromBytes(state.ModelName), Lines(files.Skin));
  if (!files.Bot.empty()) {
    text_ += QStringLiteral("\n\nThe bot %1:\n%2").arg(skin, Lines(files.Bot));
  }
  if (!files.Archive.empty()) {
    text_ += (files.AddedToArchive
                  ? QStringLiteral("\n\nThe archiver is adding these files to the archive:\n  %1")
                  : QStringLiteral("\n\nThe archiver is packing these files into the archive:\n  %1"))
                 .arg(PathText(files.Archive));
  }

  auto* label = new QLabel(QStringLiteral("What \"Create\" wrote, and where:"));
  auto* list = new QPlainTextEdit(text_);
  list->setObjectName(QStringLiteral("Files"));
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setTabChangesFocus(true);
  list->setAccessibleName(label->text());
  label->setBuddy(list);

  auto* buttons = new QDialogButtonBox;
  FolderButton(buttons, QStringLiteral("Open &Skin Folder"), "OpenSkinFolder",
               ModelDirectory(state));
  // The archive is placed in BaseDir, so the game folder is offered only when an archive or a bot
  // was written.
  if (!files.Archive.empty() || !files.Bot.empty()) {
    FolderButton(buttons, QStringLiteral("Open &Game Folder"), "OpenGameFolder", state.BaseDir);
  }
  QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("OkButton"));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list, 1);
  layout->addWidget(buttons);
  resize(620, 360);
  PressFocusedButtonOnEnter(this);
  // Focus starts on OK rather than the text box.
  ok->setFocus();
}

QString Summary::text() const {
  return text_;
}

} // namespace vendrimoor
