// Times recolouring file to file side by side in one run: ours (the picture decoder reads
// the TGA, Recolour moves the red team's hues to blue, the copy is written as an
// uncompressed TGA) against ImageMagick's convert doing the same operation, each repeated
// and the best time kept. Then counts the pixels recoloured and those in which the two
// results differ. Run by
// scripts/bench-recolour; not a test.
//   recolour_bench RUNS SOURCE.tga WORKDIR CONVERT

#include "paint/Recolour.h"
#include "paint/TeamCopy.h"
#include "platform/PictureDecoder.h"
#include "platform/TextFile.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace vendrimoor;

// The rule of both sides: red (hue 0) within 30 degrees, chroma at least MinChroma, to blue.
const RecolourRule Rule{qRgb(255, 0, 0), 30, BlueTeamHue};

double BestSeconds(int runs, const std::function<bool()>& once) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    if (!once()) {
      return -1.0;
    }
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

bool Ours(const fs::path& source, const fs::path& out) {
  const Picture picture = LoadPicture(source);
  if (!picture.ok()) {
    std::fprintf(stderr, "%s: %s\n", source.c_str(), picture.Error.c_str());
    return false;
  }
  const auto recoloured = Recolour(picture.Image, Rule);
  WriteBytes(out, EncodeTeamCopy(*recoloured));
  return true;
}

// The same operation in ImageMagick. The copy's hue is set to blue in HSL, which keeps
// lightness and saturation as ours does; a mask made from the HCL colourspace (whose hue
// and chroma are computed as ours: hue from the largest channel, chroma max - min) limits
// it to the pixels of chroma > 11.5/255 whose hue lies within 30 degrees of red (the hue
// turned by half a circle so that red sits mid-range, then two thresholds); the copy is
// composed through the mask onto the source.
QStringList ConvertArguments(const fs::path& source, const fs::path& out) {
  // The tolerance is inclusive; a hair (0.01 degree) more keeps the edge's hues inside
  // through ImageMagick's rounding of the hue to its 16-bit quantum.
  const double tolerance = (Rule.Tolerance + 0.01) / 360.0 * 100.0;
  const double chroma = (MinChroma - 0.5) / 255.0 * 100.0;
  const auto percent = [](double value) { return QString::number(value, 'f', 4) + "%"; };
  return {QString::fromStdString(source.string()),
          "(", "-clone", "0", "-colorspace", "HSL", "-channel", "R", "-evaluate", "set",
          percent(static_cast<double>(Rule.TargetHue) / 360.0 * 100.0), "+channel",
          "-colorspace", "sRGB", ")",
          "(", "-clone", "0", "-alpha", "off", "-colorspace", "HCL", "-separate", "-delete", "2",
          "(", "-clone", "0", "-evaluate", "AddModulus", "50%", "-threshold",
          percent(50.0 - tolerance), ")",
          "(", "-clone", "0", "-evaluate", "AddModulus", "50%", "-threshold",
          percent(50.0 + tolerance), "-negate", ")",
          "(", "-clone", "1", "-threshold", percent(chroma), ")",
          "-delete", "0,1", "-evaluate-sequence", "Min", ")",
          "-compose", "Src", "-composite", "-compress", "None",
          QString::fromStdString(out.string())};
}

bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    std::fprintf(stderr, "%s failed\n", program.toLocal8Bit().constData());
    return false;
  }
  return true;
}

// The pixels in which two pictures of the same size differ, or -1 when they cannot be compared.
long DifferentPixels(const fs::path& a, const fs::path& b) {
  const QImage one = LoadPicture(a).Image.convertToFormat(QImage::Format_ARGB32);
  const QImage two = LoadPicture(b).Image.convertToFormat(QImage::Format_ARGB32);
  if (one.isNull() || one.size() != two.size()) {
    return -1;
  }
  long different = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      different += one.pixel(x, y) != two.pixel(x, y) ? 1 : 0;
    }
  }
  return different;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: recolour_bench RUNS SOURCE.tga WORKDIR CONVERT\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const fs::path source = argv[2];
  const fs::path work = argv[3];
  const QString convert = QString::fromLocal8Bit(argv[4]);
  const fs::path ours = work / "ours.tga";
  const fs::path theirs = work / "convert.tga";

  const QStringList arguments = ConvertArguments(source, theirs);
  std::printf("convert %s\n\n", arguments.join(' ').toLocal8Bit().constData());

  const double oursTime = BestSeconds(runs, [&] { return Ours(source, ours); });
  const double convertTime = BestSeconds(runs, [&] { return Run(convert, arguments); });
  if (oursTime < 0 || convertTime < 0) {
    return 1;
  }
  const QImage picture = LoadPicture(source).Image;
  const double recolourTime = BestSeconds(runs, [&] { return Recolour(picture, Rule).has_value(); });
  std::printf("%-44s %10s %10s %8s\n", "recolour 2048x2048 32-bit TGA, file to file",
              "ours (ms)", "convert", "ratio");
  std::printf("%-44s %10.1f %10.1f %8.3f\n", "red to blue, tolerance 30 degrees",
              oursTime * 1000.0, convertTime * 1000.0, oursTime / convertTime);
  std::printf("%-44s %10.1f\n", "  of which Recolour alone, in memory", recolourTime * 1000.0);
  std::printf("\npixels recoloured: %ld; pixels in which the two results differ: %ld\n",
              DifferentPixels(source, ours), DifferentPixels(ours, theirs));
  return 0;
}
