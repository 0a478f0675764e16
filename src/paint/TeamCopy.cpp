/*
 * Maps an image slot's name to a file inside the model directory, names its team copy beside it,
 * loads the source through the picture decoder, and writes the recoloured copy as TGA. The copy is
 * written either only where nothing exists or as a replacement. Each writer works out the path
 * again through SourcePath, so a name that leads outside the directory or names no file throws.
 */
#include "paint/TeamCopy.h"

#include "paint/PaintFiles.h"
#include "platform/FileError.h"
#include "platform/NewFile.h"
#include "platform/PictureDecoder.h"
#include "platform/TextFile.h"
#include "state/SafeName.h"

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// The picture's file in modelDir, refused when it would lead outside or names no file.
fs::path SourcePath(const fs::path& modelDir, std::string_view image) {
  const fs::path source = PathInside(modelDir, image).lexically_normal();
  const fs::path name = source.filename();
  // A name that ends in a separator or names the directory itself has no file name after
  // normalising, so it is refused here.
  if (name.empty() || name == "." || name == "..") {
    throw NameOutsideDirectory(modelDir, image, "names no file");
  }
  return source;
}

} // namespace


fs::path TeamCopyPath(const fs::path& modelDir, std::string_view image, Team team) {
  const fs::path source = SourcePath(modelDir, image);
  // For example, body.png in a subdirectory becomes body_<TeamName(team)>.tga in that same
  // subdirectory. The extension is always .tga because the bytes are TGA whatever the source's
  // format.
  return source.parent_path() /
         (source.stem().string() + "_" + std::string(TeamName(team)) + ".tga");
}

QImage LoadTeamSource(const fs::path& modelDir, std::string_view image) {
  const fs::path source = SourcePath(modelDir, image);
  Picture picture = LoadPicture(source);
  if (!picture.ok()) {
    throw FileError(source, picture.Error);
  }
  return std::move(picture.Image);
}

std::string EncodeTeamCopy(const QImage& picture) {
  // An alpha channel selects 32 bits, and the absence of one selects 24.
  return picture.hasAlphaChannel() ? EncodeTga32(picture) : EncodeTga24(picture);
}

bool WriteNewTeamCopy(const fs::path& modelDir, std::string_view image, Team team,
                      const QImage& picture) {
  return WriteNewFile(TeamCopyPath(modelDir, image, team), EncodeTeamCopy(picture));
}

void ReplaceTeamCopy(const fs::path& modelDir, std::string_view image, Team team,
                     const QImage& picture) {
  // Unlike WriteNewTeamCopy, an existing copy is overwritten here.
  WriteBytes(TeamCopyPath(modelDir, image, team), EncodeTeamCopy(picture));
}

} // namespace vendrimoor
