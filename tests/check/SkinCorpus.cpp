/*
 * Builds the corpus of test skins for the corpus model. GoodSkin maps each game path to its bytes,
 * each case's Make edits a fresh copy of that map, and WriteCase writes the result loose, into a
 * .pk3 archive, or into a .pk3dir folder. The helpers return lambdas that capture their arguments
 * by value, so the map edits, and the encoding of generated pictures, happen only when Make is
 * called. SkinCorpus builds its vector once, as a function-local static, and hands out a reference
 * to it. The Name overloads turn the two enums into words for test output.
 */
#include "SkinCorpus.h"

#include "TestPictures.h"
#include "support/GameData.h"
#include "support/TempDir.h"

namespace vendrimoor::test {

namespace fs = std::filesystem;

namespace {

// Each colour sets its channels to 255 or 0 only, so CountColours puts each one in exactly one
// class; Magenta, Yellow and Blue sit beside Red and Green for the head, icon, legs and torso's
// lower half.
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Magenta{255, 0, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Blue{0, 0, 255};
// The torso's picture: green above, blue below, so that the game's picture shows which way
// up it is drawn.
const Paint Torso{Green, Blue};

// Dir is "models/players/beret/", taken from CorpusModel, and every path that Path builds lies
// under it.
const std::string Dir = std::string("models/players/") + CorpusModel + "/";
const std::string Skin = CorpusSkin;

std::string Path(const std::string& name) {
  return Dir + name;
}

// Every line, the last one included, ends in "\r\n", so Lines({"a", "b"}) gives "a\r\nb\r\n" and
// every generated .skin text uses CRLF line ends.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

// Both head surfaces take the same image; the tag line here has no trailing comma, while UpperSkin
// and LowerSkin write theirs with one.
std::string HeadSkin(const std::string& image) {
  return Lines({"h_hat," + Path(image), "h_face," + Path(image), "tag_head"});
}

// The image is a name relative to the model directory: UpperSkin("gt_upper.tga") puts
// models/players/beret/gt_upper.tga on both u_body and u_vest.
std::string UpperSkin(const std::string& image) {
  return Lines({"u_body," + Path(image), "u_vest," + Path(image), "tag_head,", "tag_weapon,",
                "tag_torso,"});
}

std::string LowerSkin(const std::string& image) {
  return Lines({"l_lower," + Path(image), "l_belt," + Path(image), "tag_torso,"});
}

// These rely on Dir and Skin being defined above them, since namespace-scope objects in one file
// are initialised in order; with Skin "gt" this gives models/players/beret/upper_gt.skin.
const std::string UpperSkinPath = Path("upper_" + Skin + ".skin");
const std::string UpperImage = Path("gt_upper.tga");
const std::string IconPath = Path("icon_" + Skin + ".tga");

// The torso's image replaced by other bytes under another name, named so in the skin.
std::function<void(SkinFiles&)> UpperAs(const std::string& name, std::function<std::string()> bytes) {
  // The erase comes before the write, so UpperAs with the name gt_upper.tga still leaves a file
  // there; otherwise only the renamed image remains, and the upper skin names it on both surfaces.
  return [name, bytes](SkinFiles& files) {
    files.erase(UpperImage);
    files[Path(name)] = bytes();
    files[UpperSkinPath] = UpperSkin(name);
  };
}

// The torso's image replaced by other bytes under its own name.
std::function<void(SkinFiles&)> UpperBytes(std::function<std::string()> bytes) {
  // The skin text is left alone, so the skin still names gt_upper.tga whatever format the new
  // bytes are in; JpegNamedTga relies on this.
  return [bytes](SkinFiles& files) { files[UpperImage] = bytes(); };
}

// This replaces the upper skin's whole text and leaves every image file in place.
std::function<void(SkinFiles&)> UpperSkinText(std::string text) {
  return [text](SkinFiles& files) { files[UpperSkinPath] = text; };
}

// Every '/' becomes '\\': models/players/beret/gt_upper.tga turns into
// models\players\beret\gt_upper.tga.
std::string Backslashed(std::string path) {
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

const std::string ShaderScript = "scripts/vendrimoor-gt.shader";

// Both the name and the image go through Path: Shader("gtshader", "gt_upper.tga") defines
// models/players/beret/gtshader with one lit stage mapping models/players/beret/gt_upper.tga.
std::string Shader(const std::string& name, const std::string& image) {
  return Path(name) + "\n{\n\t{\n\t\tmap " + Path(image) + "\n\t\trgbGen lightingDiffuse\n\t}\n}\n";
}

// A script that defines the shader name with one stage drawing the image, written as the
// lines of the stage say.
std::string ShaderWith(const std::string& name, const std::string& stageLines) {
  // Unlike Shader, the name is used as given, not through Path, and the stage lines must bring
  // their own tabs and line ends.
  return name + "\n{\n\t{\n" + stageLines + "\t}\n}\n";
}

// The skin's torso drawn by a shader of the given name defined in the given script.
std::function<void(SkinFiles&)> TorsoShader(const std::string& script, const std::string& name,
                                            const std::string& stageLines) {
  // The whole script file and the upper skin's text are replaced, pointing both torso surfaces at
  // the shader name; the torso image stays in place for the stage to map.
  return [script, name, stageLines](SkinFiles& files) {
    files[script] = ShaderWith(name, stageLines);
    files[UpperSkinPath] = Lines({"u_body," + name, "u_vest," + name, "tag_head,", "tag_weapon,",
                                  "tag_torso,"});
  };
}

} // namespace

// The switch covers every enumerator, so "?" comes back only for a value outside them, such as one
// cast from an integer.
const char* Name(ClientSees seen) {
  switch (seen) {
  case ClientSees::AsPainted:
    return "as painted";
  case ClientSees::DefaultModel:
    return "default model";
  case ClientSees::SurfaceWithoutImage:
    return "surface without image";
  case ClientSees::DropsToMenu:
    return "drops to menu";
  case ClientSees::Quits:
    return "quits";
  }
  return "?";
}

const char* Name(Verdict verdict) {
  switch (verdict) {
  case Verdict::Clean:
    return "clean";
  case Verdict::Warnings:
    return "warnings";
  case Verdict::Errors:
    return "errors";
  }
  return "?";
}

// Keys are full game paths. Each call encodes fresh bytes, so one case's edits never reach another
// case.
SkinFiles GoodSkin() {
  return {
    {Path("head_" + Skin + ".skin"), HeadSkin("gt_head.tga")},
    {UpperSkinPath, UpperSkin("gt_upper.tga")},
    {Path("lower_" + Skin + ".skin"), LowerSkin("gt_lower.tga")},
    {Path("gt_head.tga"), TgaBytes(64, 64, Red)},
    {UpperImage, TgaBytes(64, 64, Torso)},
    {Path("gt_lower.tga"), TgaBytes(64, 64, Magenta)},
    {IconPath, TgaBytes(64, 64, Yellow)},
  };
}

// The closures stored in the vector capture their strings and sizes by value, so they stay valid
// after these local helper lambdas go out of scope.
const std::vector<CorpusCase>& SkinCorpus() {
  using C = ClientSees;
  using V = Verdict;
  const auto none = [](SkinFiles&) {};
  // The bytes are copied under the new name before the old entry is erased, so the file is moved
  // rather than lost.
  const auto rename = [](std::string from, std::string to) {
    return [from, to](SkinFiles& files) {
      files[to] = files[from];
      files.erase(from);
    };
  };
  const auto remove = [](std::string name) { return [name](SkinFiles& files) { files.erase(name); }; };
  // tga and jpeg return generators instead of bytes, so even a 4096x4096 picture is encoded only
  // when its case's Make runs; an empty TgaForm gives the default form.
  const auto tga = [](int w, int h, TgaForm form = {}) {
    return [w, h, form] { return TgaBytes(w, h, Torso, form); };
  };
  const auto jpeg = [](int w, int h, JpegForm form = JpegForm::Baseline) {
    return [w, h, form] { return JpegBytes(w, h, Torso, form); };
  };
  // The fields are, in order, Name, What, Make, Packed, Client, Expected and, for the folder cases
  // only, Folder. In TruncatedTga the cut keeps 18 + 64*64*3 - 100 = 12206 bytes. The decoded
  // sizes in the What texts are width x height x 4 bytes: 2048*2816*4 = 23068672 bytes, or 22 MB,
  // and 2048*2848*4 = 23330816 bytes, or 22.25 MB.
  static const std::vector<CorpusCase> corpus = {
    {"Good", "the good skin", none, false, C::AsPainted, V::Clean},
    {"MissingHeadSkin", "no head .skin file", remove(Path("head_" + Skin + ".skin")), false,
     C::DefaultModel, V::Errors},
    {"SkinWithoutSurfaceLines", "upper .skin with tag lines only",
     UpperSkinText(Lines({"tag_head,", "tag_weapon,", "tag_torso,"})), false, C::DefaultModel, V::Errors},
    {"MissingIcon", "no icon", remove(IconPath), false, C::DefaultModel, V::Errors},
    {"IconUpperCaseLoose", "loose icon named icon_gt.TGA", rename(IconPath, Path("icon_" + Skin + ".TGA")),
     false, C::DefaultModel, V::Errors},
    {"IconJpegOnly", "icon_gt.jpg instead of .tga",
     [](SkinFiles& files) {
       // The .tga icon goes and a JPEG takes its place under the same base name.
       files.erase(IconPath);
       files[Path("icon_" + Skin + ".jpg")] = JpegBytes(64, 64, Yellow);
     },
     false, C::DefaultModel, V::Errors},
    {"IconPalette", "icon is a palette TGA",
     [](SkinFiles& files) { files[IconPath] = TgaBytes(64, 64, Yellow, {.Type = 1, .Bits = 8, .ColormapType = 1}); },
     false, C::DropsToMenu, V::Errors},
    {"IconNot64", "icon of 128x128", [](SkinFiles& files) { files[IconPath] = TgaBytes(128, 128, Yellow); },
     false, C::AsPainted, V::Clean},
    {"PaletteTga", "torso image a palette TGA", UpperBytes(tga(64, 64, {.Type = 1, .Bits = 8, .ColormapType = 1})),
     false, C::DropsToMenu, V::Errors},
    {"ColourMapOnTrueColourTga", "torso TGA type 2 with a colour map", UpperBytes(tga(64, 64, {.ColormapType = 1})),
     false, C::DropsToMenu, V::Errors},
    {"Tga16Bit", "torso image a 16-bit TGA", UpperBytes(tga(64, 64, {.Bits = 16})), false, C::DropsToMenu,
     V::Errors},
    {"TruncatedTga", "torso TGA cut short", UpperBytes(tga(64, 64, {.CutTo = 18 + 64 * 64 * 3 - 100})),
     false, C::DropsToMenu, V::Errors},
    {"GreyTga", "torso image an 8-bit grey TGA", UpperBytes(tga(64, 64, {.Type = 3, .Bits = 8})), false,
     C::AsPainted, V::Clean},
    {"RunLengthTga", "torso image a run-length TGA", UpperBytes(tga(64, 64, {.Type = 10})), false,
     C::AsPainted, V::Clean},
    {"Tga32Bit", "torso image a 32-bit TGA", UpperBytes(tga(64, 64, {.Bits = 32})), false, C::AsPainted,
     V::Clean},
    {"TopDownTga", "torso TGA marked top-down", UpperBytes(tga(64, 64, {.TopDown = true})), false,
     C::AsPainted, V::Warnings},
    {"NotPowerOfTwo", "torso image 100x60", UpperBytes(tga(100, 60)), false, C::AsPainted, V::Warnings},
    {"Image2048", "torso image 2048x2048", UpperBytes(tga(2048, 2048, {.Type = 10})), false, C::AsPainted,
     V::Clean},
    {"Image2048x2816", "torso image 2048x2816 (22 MB decoded)", UpperBytes(tga(2048, 2816, {.Type = 10})),
     false, C::AsPainted, V::Warnings},
    {"Image2048x2848", "torso image 2048x2848 (22.25 MB decoded)", UpperBytes(tga(2048, 2848, {.Type = 10})),
     false, C::Quits, V::Errors},
    {"Image4096", "torso image 4096x4096", UpperBytes(tga(4096, 4096, {.Type = 10})), false, C::Quits,
     V::Errors},
    {"ImageMissing", "torso image missing", remove(UpperImage), false, C::SurfaceWithoutImage, V::Errors},
    {"ImageNameLetterCase", "skin names GT_UPPER.tga, the loose file is gt_upper.tga",
     UpperSkinText(UpperSkin("GT_UPPER.tga")), false, C::SurfaceWithoutImage, V::Errors},
    {"TgaNamedJpegFound", "skin names gt_upper.tga, only gt_upper.jpg exists",
     [](SkinFiles& files) {
       // The skin still names gt_upper.tga while only a .jpg of that base name exists.
       files.erase(UpperImage);
       files[Path("gt_upper.jpg")] = JpegBytes(64, 64, Torso);
     },
     false, C::AsPainted, V::Clean},
    {"PngFound", "skin names gt_upper.tga, only gt_upper.png exists",
     [](SkinFiles& files) {
       // The same as the .jpg case, but with a PNG under the base name.
       files.erase(UpperImage);
       files[Path("gt_upper.png")] = PngBytes(64, 64, Torso);
     },
     false, C::AsPainted, V::Warnings},
    {"NoExtension", "skin names gt_upper without extension", UpperSkinText(UpperSkin("gt_upper")), false,
     C::AsPainted, V::Clean},
    {"Backslashes", "skin names the image with backslashes",
     UpperSkinText(Lines({"u_body," + Backslashed(UpperImage), "u_vest," + Backslashed(UpperImage), "tag_head,",
                          "tag_weapon,", "tag_torso,"})),
     false, C::AsPainted, V::Clean},
    {"BlankInImageName", "image file name with a blank", UpperAs("gt upper.tga", tga(64, 64)), false,
     C::SurfaceWithoutImage, V::Errors},
    {"JpegExtension", "torso image named .jpeg", UpperAs("gt_upper.jpeg", jpeg(64, 64)), false, C::AsPainted,
     V::Warnings},
    {"ProgressiveJpeg", "torso image a progressive JPEG", UpperAs("gt_upper.jpg", jpeg(64, 64, JpegForm::Progressive)),
     false, C::AsPainted, V::Clean},
    {"CmykJpeg", "torso image a CMYK JPEG", UpperAs("gt_upper.jpg", jpeg(64, 64, JpegForm::Cmyk)), false,
     C::SurfaceWithoutImage, V::Errors},
    {"NotAJpeg", "torso .jpg that is no JPEG", UpperAs("gt_upper.jpg", [] { return std::string(3000, 'D'); }),
     false, C::SurfaceWithoutImage, V::Errors},
    {"JpegCutShort", "torso JPEG cut short",
     UpperAs("gt_upper.jpg",
             [] {
               // A 256x256 JPEG is encoded and then its last 40 bytes are dropped, so the file
               // ends partway through the picture's data.
               std::string bytes = JpegBytes(256, 256, Torso);
               bytes.resize(bytes.size() - 40);
               return bytes;
             }),
     false, C::AsPainted, V::Warnings},
    {"Jpeg4096", "torso image a 4096x4096 JPEG", UpperAs("gt_upper.jpg", jpeg(4096, 4096)), false, C::Quits,
     V::Errors},
    {"SurfaceTypo", "u_bdy for u_body",
     UpperSkinText(Lines({"u_bdy," + UpperImage, "u_vest," + UpperImage, "tag_head,", "tag_weapon,", "tag_torso,"})),
     false, C::SurfaceWithoutImage, V::Errors},
    {"SurfaceLeftOut", "u_vest left out", UpperSkinText(Lines({"u_body," + UpperImage, "tag_head,", "tag_weapon,", "tag_torso,"})),
     false, C::SurfaceWithoutImage, V::Errors},
    {"SurfaceWithoutImageName", "u_vest line without image",
     UpperSkinText(Lines({"u_body," + UpperImage, "u_vest,", "tag_head,", "tag_weapon,", "tag_torso,"})), false,
     C::SurfaceWithoutImage, V::Errors},
    {"PaletteOnAMisspeltSurface", "a line of a surface the model lacks names a palette TGA",
     [](SkinFiles& files) {
       // UpperSkin's text already ends in "\r\n", so the u_extra line starts on a line of its own
       // after the valid lines.
       files[UpperSkinPath] = UpperSkin("gt_upper.tga") + "u_extra," + Path("bad.tga") + "\r\n";
       // bad.tga uses the same palette form as the PaletteTga case, but only the surface the model
       // lacks names it.
       files[Path("bad.tga")] = TgaBytes(64, 64, Torso, {.Type = 1, .Bits = 8, .ColormapType = 1});
     },
     false, C::DropsToMenu, V::Errors},
    {"MissingImageOnAMisspeltSurface", "a line of a surface the model lacks names a missing image",
     [](SkinFiles& files) { files[UpperSkinPath] = UpperSkin("gt_upper.tga") + "u_extra," + Path("none.tga") + "\r\n"; },
     false, C::AsPainted, V::Warnings},
    {"BrokenShaderScript", "the skin's shader in a script whose braces do not pair",
     [](SkinFiles& files) {
       // A complete gtshader definition is followed by a second header and an opening brace with
       // no closing one, so the first definition is whole while the script as a whole is
       // unbalanced.
       files[ShaderScript] = Shader("gtshader", "gt_upper.tga") + "models/players/beret/other\n{\n";
       files[UpperSkinPath] = UpperSkin("gtshader");
     },
     false, C::SurfaceWithoutImage, V::Errors},
    {"ShaderMissing", "skin names a shader nothing defines", UpperSkinText(UpperSkin("nosuchshader")), false,
     C::SurfaceWithoutImage, V::Errors},
    {"ShaderDefined", "skin names a shader a script defines",
     [](SkinFiles& files) {
       // The script defines gtshader with a lit stage mapping the good torso image, and the skin
       // names it.
       files[ShaderScript] = Shader("gtshader", "gt_upper.tga");
       files[UpperSkinPath] = UpperSkin("gtshader");
     },
     false, C::AsPainted, V::Clean},
    {"ShaderWithoutStage", "the shader's map is outside a stage",
     [](SkinFiles& files) {
       // The map line sits directly in the shader body, with no inner pair of braces to make it a
       // stage.
       files[ShaderScript] = Path("gtshader") + "\n{\n\tmap " + UpperImage + "\n}\n";
       files[UpperSkinPath] = UpperSkin("gtshader");
     },
     false, C::SurfaceWithoutImage, V::Errors},
    {"ShaderImageMissing", "the shader's image is missing",
     [](SkinFiles& files) {
       // The shader is well formed, but its stage maps nothere.tga, a file the good skin does not
       // have.
       files[ShaderScript] = Shader("gtshader", "nothere.tga");
       files[UpperSkinPath] = UpperSkin("gtshader");
     },
     false, C::SurfaceWithoutImage, V::Errors},
    {"PackedGood", "the good skin in an archive", none, true, C::AsPainted, V::Clean},
    {"PackedIconUpperCase", "icon_gt.TGA in an archive", rename(IconPath, Path("icon_" + Skin + ".TGA")), true,
     C::AsPainted, V::Clean},
    {"PackedImageNameLetterCase", "skin names GT_UPPER.tga in an archive", UpperSkinText(UpperSkin("GT_UPPER.tga")),
     true, C::AsPainted, V::Clean},
    {"PackedMissingIcon", "no icon in the archive", remove(IconPath), true, C::DefaultModel, V::Errors},
    {"FolderGood", "the good skin in a .pk3dir folder", none, false, C::AsPainted, V::Clean, true},
    {"FolderImageNameLetterCase", "skin names GT_UPPER.tga in a .pk3dir folder",
     UpperSkinText(UpperSkin("GT_UPPER.tga")), false, C::SurfaceWithoutImage, V::Errors, true},
    {"JpegNamedTga", "torso gt_upper.tga holds a JPEG", UpperBytes(jpeg(64, 64)), false, C::DropsToMenu,
     V::Errors},
    {"Grey24BitTga", "torso TGA of type grey with 24 bits a pixel", UpperBytes(tga(64, 64, {.Type = 3, .Bits = 24})),
     false, C::AsPainted, V::Clean},
    {"QuotedBlankInImageName", "image file name with a blank, quoted in the skin",
     [](SkinFiles& files) {
       // The file is stored under its unquoted name, while the skin lines wrap that name in double
       // quotes.
       files.erase(UpperImage);
       files[Path("gt upper.tga")] = TgaBytes(64, 64, Torso);
       const std::string quoted = "\"" + Path("gt upper.tga") + "\"";
       files[UpperSkinPath] =
           Lines({"u_body," + quoted, "u_vest," + quoted, "tag_head,", "tag_weapon,", "tag_torso,"});
     },
     false, C::AsPainted, V::Clean},
    {"BrokenAnimationCfg", "the model's animation.cfg replaced by one of two lines",
     [](SkinFiles& files) { files[Path("animation.cfg")] = Lines({"sex m", "0 1 0 10"}); }, false,
     C::DefaultModel, V::Errors},
    {"DefaultVariantFirst", "upper_gt_default.skin beside upper_gt.skin, its picture upside down",
     [](SkinFiles& files) {
       // The _default variant's picture has blue above and green below, the reverse of Torso, so a
       // game picture shows which of the two upper skins was drawn.
       files[Path("upper_" + Skin + "_default.skin")] = UpperSkin("gt_upper_default.tga");
       files[Path("gt_upper_default.tga")] = TgaBytes(64, 64, Paint{Blue, Green});
     },
     false, C::AsPainted, V::Warnings},
    {"HeadDefaultInFolder", "gt/head_default.skin beside head_gt.skin, its head yellow",
     [](SkinFiles& files) {
       // The head_default.skin goes in a gt/ subfolder and names a yellow head, so a yellow head
       // in the game picture shows that this file was used.
       files[Path(Skin + "/head_default.skin")] = HeadSkin("gt_head_default.tga");
       files[Path("gt_head_default.tga")] = TgaBytes(64, 64, Yellow);
     },
     false, C::AsPainted, V::Warnings},
    {"HeadDefaultBesideTheOthers", "head_gt_default.skin (never looked for) names a missing image",
     [](SkinFiles& files) { files[Path("head_" + Skin + "_default.skin")] = HeadSkin("nothere.tga"); }, false,
     C::AsPainted, V::Clean},
    {"StageWithoutRgbGen", "the skin's shader stage has no rgbGen (drawn unlit)",
     TorsoShader(ShaderScript, Path("gtshader"), "\t\tmap " + UpperImage + "\n"), false, C::AsPainted,
     V::Clean},
    {"ClampMap", "the skin's shader clamps its image",
     TorsoShader(ShaderScript, Path("gtshader"), "\t\tclampmap " + UpperImage + "\n\t\trgbGen lightingDiffuse\n"),
     false, C::AsPainted, V::Clean},
    {"ShaderShadowedByArchive", "the skin's own script defines beret/cooldude again",
     TorsoShader(ShaderScript, Path("cooldude"), "\t\tmap " + UpperImage + "\n\t\trgbGen lightingDiffuse\n"),
     false, C::AsPainted, V::Warnings},
    {"ShaderScriptOfTheSameName", "the skin's own player_beret.shader defines beret/cooldude again",
     TorsoShader("scripts/player_beret.shader", Path("cooldude"),
                 "\t\tmap " + UpperImage + "\n\t\trgbGen lightingDiffuse\n"),
     false, C::AsPainted, V::Clean},
    {"Bmp24Bit", "torso image a 24-bit BMP", UpperAs("gt_upper.bmp", [] { return BmpBytes(64, 64, Torso); }),
     false, C::AsPainted, V::Clean},
    {"BmpBitFields", "torso image a BMP of bit fields (a 32-bit export)",
     UpperAs("gt_upper.bmp", [] { return BmpBytes(64, 64, Torso, {.Compression = 3}); }), false,
     C::DropsToMenu, V::Errors},
    {"Pcx", "torso image a PCX", UpperAs("gt_upper.pcx", [] { return PcxBytes(64, 64, Torso); }), false,
     C::AsPainted, V::Clean},
    {"Pcx1024", "torso image a PCX 1024 pixels wide",
     UpperAs("gt_upper.pcx", [] { return PcxBytes(1024, 64, Torso); }), false, C::SurfaceWithoutImage,
     V::Errors},
    {"PcxTwoPlanes", "torso image a PCX of two planes",
     UpperAs("gt_upper.pcx", [] { return PcxBytes(64, 64, Torso, 2); }), false, C::SurfaceWithoutImage,
     V::Errors},
    {"BmpSizeField", "torso BMP whose header gives another file size",
     UpperAs("gt_upper.bmp", [] { return BmpBytes(64, 64, Torso, {.SizeField = 100}); }), false,
     C::DropsToMenu, V::Errors},
  };
  return corpus;
}

// googletest calls a PrintTo it finds for the parameter type, so test output shows the case's name
// instead of its bytes.
void PrintTo(const CorpusCase& c, std::ostream* out) {
  *out << c.Name;
}

// With team "red" this writes upper_gt_red.skin and lower_gt_red.skin, three v_red_*.tga pictures
// and gt/icon_red.tga. The head's skin goes to gt/head_red.skin unless headSkin gives a name in
// the model directory.
void AddTeamVariant(SkinFiles& files, const std::string& team, const std::string& headSkin) {
  const std::string head = Path("v_" + team + "_head.tga");
  const std::string upper = Path("v_" + team + "_upper.tga");
  const std::string lower = Path("v_" + team + "_lower.tga");
  files[Path(headSkin.empty() ? Skin + "/head_" + team + ".skin" : headSkin)] =
      Lines({"h_hat," + head, "h_face," + head, "tag_head"});
  files[Path("upper_" + Skin + "_" + team + ".skin")] =
      Lines({"u_body," + upper, "u_vest," + upper, "tag_head,", "tag_weapon,", "tag_torso,"});
  files[Path("lower_" + Skin + "_" + team + ".skin")] = Lines({"l_lower," + lower, "l_belt," + lower, "tag_torso,"});
  files[head] = TgaBytes(64, 64, Blue);
  files[upper] = TgaBytes(64, 64, Yellow);
  // All-channel values of 0, 255 and 255 make cyan, which CountColours counts as Cyan.
  files[lower] = TgaBytes(64, 64, Rgb{0, 255, 255});
  files[Path(Skin + "/icon_" + team + ".tga")] = TgaBytes(64, 64, Yellow);
}

// Packed wins over Folder: a packed case returns after writing the archive, and gameDir is created
// before the archive is written into it.
void WriteCase(const CorpusCase& c, const fs::path& gameDir) {
  SkinFiles files = GoodSkin();
  c.Make(files);
  if (c.Packed) {
    fs::create_directories(gameDir);
    MakeArchive(gameDir / "zz-vendrimoor.pk3", {files.begin(), files.end()});
    return;
  }
  // Folder cases put the loose paths under zz-vendrimoor.pk3dir inside gameDir, and all other
  // cases put them straight into gameDir.
  const fs::path dir = c.Folder ? gameDir / "zz-vendrimoor.pk3dir" : gameDir;
  for (const auto& [name, bytes] : files) {
    PutFile(dir / name, bytes);
  }
}

} // namespace vendrimoor::test
