/*
 * Tests how skin files, shader scripts and image names are read and resolved, each case checked
 * against an expected result. ParseSkin turns skin text into surface and shader pairs that
 * Skin::find matches against a model's surface names. ShaderIndex collects scripts in the order
 * they are added and finds a shader's first image. ImageCandidates lists the file names to try for
 * an image, and ResolveShader combines a shader name, a ShaderIndex and a predicate for loadable
 * files into a ShaderLook.
 */
#include "engine/ShaderResolve.h"
#include "engine/Skin.h"

#include <gtest/gtest.h>

#include <set>

namespace vendrimoor {
namespace {

TEST(Skin, ReadsSurfaceShaderPairsAsTheGameDoes) {
  const Skin skin = ParseSkin("// a comment\r\n"
                              "H_Head,models/players/x/head.tga\r\n"
                              "tag_head,\r\n"
                              "u_torso, \"models/players/x/my torso.tga\"\r\n"
                              "u_arm models/players/x/arm.tga\r\n"
                              "h_head,models/players/x/second.tga\r\n"
                              "/* hidden,line */ l_legs,\r\n");
  // Seven lines give five pairs: the comment line and the tag_head line give none, the second
  // h_head is kept at index 3, and the block comment is skipped so l_legs lands at index 4.
  ASSERT_EQ(skin.Surfaces.size(), 5u);
  // Surface names are stored in lower case, so "H_Head" reads back as "h_head".
  EXPECT_EQ(skin.Surfaces[0].Surface, "h_head");
  EXPECT_EQ(skin.Surfaces[0].Shader, "models/players/x/head.tga");
  EXPECT_EQ(skin.Surfaces[1].Shader, "models/players/x/my torso.tga");
  EXPECT_EQ(skin.Surfaces[2].Shader, "models/players/x/arm.tga") << "a blank separates too";
  EXPECT_EQ(skin.Surfaces[4].Surface, "l_legs");
  EXPECT_EQ(skin.Surfaces[4].Shader, "") << "the last line names no shader";
  // A model's surface matches in lower case without the tools' suffix; the first line wins.
  ASSERT_NE(skin.find("H_HEAD_1"), nullptr);
  EXPECT_EQ(skin.find("H_HEAD_1")->Shader, "models/players/x/head.tga");
  // u_legs matches no line, because l_legs differs in its prefix.
  EXPECT_EQ(skin.find("u_legs"), nullptr);
}

TEST(Skin, ASurfaceWithoutShaderTakesTheNextLinesFirstWordAsTheGameDoes) {
  // a_arm's shader is empty at its line end, so b_leg on the next line becomes its shader, and the
  // leftover ",b.tga" becomes the second surface name.
  const Skin skin = ParseSkin("a_arm,\nb_leg,b.tga\n");
  ASSERT_EQ(skin.Surfaces.size(), 2u);
  EXPECT_EQ(skin.Surfaces[0].Shader, "b_leg");
  EXPECT_EQ(skin.Surfaces[1].Surface, ",b.tga") << "the comma after a shader is not taken";
}

TEST(Skin, KeepsTheGamesNumberOfSurfaces) {
  std::string text;
  // Three lines past the limit: the first MaxSkinSurfaces are kept and the other three are counted
  // in Dropped.
  for (int i = 0; i < MaxSkinSurfaces + 3; ++i) {
    text += "s" + std::to_string(i) + ",x.tga\n";
  }
  const Skin skin = ParseSkin(text);
  EXPECT_EQ(skin.Surfaces.size(), static_cast<std::size_t>(MaxSkinSurfaces));
  EXPECT_EQ(skin.Dropped, 3);
}

TEST(ShaderScripts, FindTheFirstImageStageAndTheGamesWinningDefinition) {
  ShaderIndex index;
  // glow has only a lightmap stage, Red puts a clampmap stage before a map stage, anim uses
  // animMap and none has no stage at all.
  index.add("a.shader", "models/players/x/glow\n{\n  surfaceparm nolightmap\n"
                        "  { map $lightmap }\n}\n"
                        "models/players/x/Red\n{\n  { clampmap models/players/x/red.tga\n"
                        "    rgbGen lightingDiffuse }\n  { map models/players/x/shine.tga }\n}\n"
                        "models/players/x/anim { { animMap 2 a.tga b.tga } }\n"
                        "models/players/x/none { cull none }\n");
  // red is defined twice here: the first definition, other.tga, is the one found.
  index.add("b.shader", "models/players/x/red { { map models/players/x/other.tga } }\n"
                        "models/players/x/red { { map models/players/x/third.tga } }\n");
  // The unclosed brace discards this whole script, so a.shader's anim stays, and this script is
  // the single warning checked below.
  index.add("broken.shader", "models/players/x/anim { { map z.tga }\n");
  // A stage that only names the lightmap gives "*white" as the first image.
  EXPECT_EQ(index.find("models/players/x/glow")->FirstImage, "*white");
  // Scripts listed later win; within a script the first definition.
  EXPECT_EQ(index.find("MODELS/players/x/RED")->FirstImage, "models/players/x/other.tga");
  EXPECT_EQ(index.find("models/players/x/anim")->FirstImage, "a.tga")
      << "a script with unpaired braces is ignored whole";
  // A shader without any stage gives an empty first image.
  EXPECT_EQ(index.find("models/players/x/none")->FirstImage, "");
  EXPECT_EQ(index.find("models/players/x/red.tga"), nullptr) << "names come without extension";
  ASSERT_EQ(index.warnings().size(), 1u);
  EXPECT_NE(index.warnings()[0].find("broken.shader"), std::string::npos);
}

TEST(ShaderResolve, ImageCandidatesFollowTheGamesLoaders) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ImageCandidates("m/skin.tga"),
            (V{"m/skin.tga", "m/skin.jpg", "m/skin.jpeg", "m/skin.png", "m/skin.pcx",
               "m/skin.bmp"}));
  // A known extension other than .tga is tried first, as written, and .tga takes its place among
  // the rest.
  EXPECT_EQ(ImageCandidates("m/skin.JPG"),
            (V{"m/skin.JPG", "m/skin.tga", "m/skin.jpeg", "m/skin.png", "m/skin.pcx",
               "m/skin.bmp"}));
  // The dot belongs to the directory, so the name has no extension and every candidate appends
  // one.
  EXPECT_EQ(ImageCandidates("m.d/skin"), (V{"m.d/skin.tga", "m.d/skin.jpg", "m.d/skin.jpeg",
                                            "m.d/skin.png", "m.d/skin.pcx", "m.d/skin.bmp"}));
  // An unknown extension stays part of the name, with the loaders' extensions appended after it.
  EXPECT_EQ(ImageCandidates("m/skin.gif")[0], "m/skin.gif.tga");
  const std::string longName = "models/players/averyveryverylongmodelname/andaveryverylongskin.tga";
  // The game cuts the name to 63 characters first, which here cuts into the extension.
  EXPECT_EQ(ImageCandidates(longName)[0], longName.substr(0, 63) + ".tga");
}

TEST(ShaderResolve, ShowsImagesPlaceholdersAndNothingAsTheGameDoes) {
  ShaderIndex scripts;
  scripts.add("x.shader", "models/players/x/shiny { { map models/players/x/gloss.tga } }\n"
                          "models/players/x/lost { { map models/players/x/lost.tga } }\n"
                          "models/players/x/white { { map $whiteimage } }\n");
  // The predicate matches names exactly, which is why FACE.tga below is not drawn.
  const std::set<std::string> files{"models/players/x/body.jpg", "models/players/x/gloss.tga",
                                    "models/players/x/face.tga"};
  const auto loadable = [&](const std::string& name) { return files.count(name) > 0; };
  struct Case {
    const char* shader;
    SurfaceLook look;
    const char* image;
  };
  // body.tga falls back to its .jpg candidate, shiny resolves through its script to gloss.tga, and
  // lost's script names an image that cannot be loaded, so it is not drawn.
  const Case cases[] = {
      {"", SurfaceLook::Placeholder, ""},
      {"models/players/x/face.tga", SurfaceLook::Image, "models/players/x/face.tga"},
      {"models/players/x/body.tga", SurfaceLook::Image, "models/players/x/body.jpg"},
      {"models/players/x/shiny.tga", SurfaceLook::Image, "models/players/x/gloss.tga"},
      {"models/players/x/white", SurfaceLook::White, ""},
      {"models/players/x/lost.tga", SurfaceLook::NotDrawn, ""},
      {"models/players/x/missing.tga", SurfaceLook::NotDrawn, ""},
      {"models/players/x/FACE.tga", SurfaceLook::NotDrawn, ""},
  };
  for (const Case& c : cases) {
    const ShaderLook look = ResolveShader(c.shader, scripts, loadable);
    EXPECT_EQ(look.Look, c.look) << c.shader;
    EXPECT_EQ(look.Image, c.image) << c.shader;
  }
  // missing has no script and no loadable file, so all six candidates are tried.
  EXPECT_EQ(ResolveShader("models/players/x/missing.tga", scripts, loadable).Tried.size(), 6u);
}

} // namespace
} // namespace vendrimoor
