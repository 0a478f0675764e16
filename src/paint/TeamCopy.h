#pragma once

// Team copies of a skin's pictures on disk: the file a recoloured picture is written to,
// beside its source in the model directory, and the writing itself.

#include "engine/Team.h"

#include <QImage>

#include <filesystem>
#include <string>
#include <string_view>

namespace vendrimoor {


// The team copy of the picture image (a name in modelDir, as an image slot holds it):
// <image without extension>_red.tga or _blue.tga in the same directory as the picture.
// Throws NameOutsideDirectory for a name that would lead outside modelDir or names no file.
std::filesystem::path TeamCopyPath(const std::filesystem::path& modelDir, std::string_view image,
                                   Team team);

// The picture image of modelDir, to be recoloured. It is read by the picture decoder, which
// shows a file as the painter's editor does (a TGA stored top row first is upright), because
// the painter picks the marker colour on that picture and later opens the copy in the same
// editor; the copy is written bottom row first, the one order the game and every editor read
// alike. The decoder also bounds the work before it decodes, so a hostile file gives a
// reason, not a freeze. Throws NameOutsideDirectory as TeamCopyPath, and FileError naming the
// file and the reason it cannot be read.
QImage LoadTeamSource(const std::filesystem::path& modelDir, std::string_view image);

// The copy's bytes: an uncompressed TGA, 32-bit when the picture has an alpha channel,
// 24-bit otherwise, bottom row first.
std::string EncodeTeamCopy(const QImage& picture);

// Writes the team copy of image only where nothing is at its path (TeamCopyPath): false,
// with nothing written, when something is there already. Throws NameOutsideDirectory, and
// FileError naming the copy.
bool WriteNewTeamCopy(const std::filesystem::path& modelDir, std::string_view image, Team team,
                      const QImage& picture);

// Writes the team copy of image, replacing what is there (for when the painter said so): the
// bytes go to a file beside it first, which is then renamed into place, so a failure leaves
// the old copy as it was. Throws NameOutsideDirectory, and FileError naming the copy.
void ReplaceTeamCopy(const std::filesystem::path& modelDir, std::string_view image, Team team,
                     const QImage& picture);

} // namespace vendrimoor
