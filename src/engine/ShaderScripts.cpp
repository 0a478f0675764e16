/*
 * Reads shader scripts in two passes per script. The first pass checks structure and drops the
 * whole script when a shader name lacks its opening brace or a block never closes. The second pass
 * records each shader's name, its cull mode and the look of its first stage that names an image.
 * ReadShaderBody tracks brace depth and hands stage keywords to StageImage and StageSetting, which
 * read their arguments from the same line only. find builds a lower-case name map lazily, walking
 * scripts from last added to first so the latest script's first definition wins; findAll returns
 * every match in that same order.
 */
#include "engine/ShaderScripts.h"

#include "engine/TextParser.h"
#include "state/AsciiCase.h"

namespace vendrimoor {

namespace {

// The image a stage's keyword names, "" when the token names none.
std::string StageImage(const std::string& keyword, TextParser& parser) {
  // Keywords match without regard to case. Arguments are read with next(false), so a keyword at
  // the end of its line reads "" rather than a token from the next line.
  const std::string key = AsciiLower(keyword);
  if (key == "map" || key == "clampmap") {
    const std::string image = parser.next(false);
    const std::string lower = AsciiLower(image);
    // Both special names become "*white": "map $lightmap" gives FirstImage "*white".
    if (lower == "$whiteimage" || lower == "$lightmap") {
      return "*white";
    }
    return image;
  }
  if (key == "animmap") {
    // Only the first frame is returned: "animMap 10 a.tga b.tga" yields "a.tga". Later frames are
    // read by ReadShaderBody as stage tokens that name no image.
    parser.next(false); // the frequency
    return parser.next(false);
  }
  return {};
}

// Unknown names fall back to One, so "blendFunc foo bar" ends up One/One and counts as blended.
BlendFactor Factor(const std::string& name) {
  static const std::pair<const char*, BlendFactor> factors[] = {
      {"gl_zero", BlendFactor::Zero},
      {"gl_one", BlendFactor::One},
      {"gl_src_color", BlendFactor::SrcColor},
      {"gl_one_minus_src_color", BlendFactor::OneMinusSrcColor},
      {"gl_dst_color", BlendFactor::DstColor},
      {"gl_one_minus_dst_color", BlendFactor::OneMinusDstColor},
      {"gl_src_alpha", BlendFactor::SrcAlpha},
      {"gl_one_minus_src_alpha", BlendFactor::OneMinusSrcAlpha},
      {"gl_dst_alpha", BlendFactor::DstAlpha},
      {"gl_one_minus_dst_alpha", BlendFactor::OneMinusDstAlpha},
      {"gl_src_alpha_saturate", BlendFactor::SrcAlphaSaturate},
  };
  const std::string lower = AsciiLower(name);
  // A linear scan of eleven entries, compared after lowering the name.
  for (const auto& [text, factor] : factors) {
    if (lower == text) {
      return factor;
    }
  }
  return BlendFactor::One; // the game substitutes GL_ONE for an unknown name
}

// Reads a stage keyword that changes how the stage's pixels are drawn.
void StageSetting(const std::string& keyword, TextParser& parser, StageLook& look,
                  bool& depthWriteSaid) {
  const std::string key = AsciiLower(keyword);
  if (key == "blendfunc") {
    // The shorthand forms are tried first; only other words read a second factor. "add" gives
    // One/One, "filter" DstColor/Zero, "blend" SrcAlpha/OneMinusSrcAlpha.
    const std::string first = AsciiLower(parser.next(false));
    if (first == "add") {
      look.Source = BlendFactor::One;
      look.Dest = BlendFactor::One;
    } else if (first == "filter") {
      look.Source = BlendFactor::DstColor;
      look.Dest = BlendFactor::Zero;
    } else if (first == "blend") {
      look.Source = BlendFactor::SrcAlpha;
      look.Dest = BlendFactor::OneMinusSrcAlpha;
    } else {
      look.Source = Factor(first);
      look.Dest = Factor(parser.next(false));
    }
    // Only One/Zero counts as unblended, so "blendFunc GL_ONE GL_ZERO" stays opaque while "filter"
    // is blended.
    look.Blended = !(look.Source == BlendFactor::One && look.Dest == BlendFactor::Zero);
  } else if (key == "alphafunc") {
    const std::string test = AsciiLower(parser.next(false));
    // An unrecognised test resets Test to None, and a later alphaFunc in the stage replaces an
    // earlier one.
    look.Test = test == "gt0"     ? AlphaTest::Gt0
                : test == "lt128" ? AlphaTest::Lt128
                : test == "ge128" ? AlphaTest::Ge128
                                  : AlphaTest::None;
  } else if (key == "depthwrite") {
    // This is only noted here; ReadShaderBody applies it when the stage closes, to keep depth
    // writes for a blended stage.
    depthWriteSaid = true;
  }
}

// The shader's culling and its first stage with an image; leaves the parser after the
// shader's closing brace.
void ReadShaderBody(TextParser& parser, ShaderDefinition& definition) {
  // Depth 1 is the shader body and depth 2 a stage. Deeper braces are counted, but their tokens
  // are ignored.
  int depth = 1;
  // Once set, later stages are no longer read, so only the first stage with an image supplies
  // FirstImage and FirstStage.
  bool found = false;
  std::string image;
  StageLook stage;
  bool depthWriteSaid = false;
  bool lit = false;
  bool clamped = false;
  while (depth > 0) {
    // Line breaks are allowed here. An empty token means the text ended, and the loop stops with
    // what it has.
    const std::string token = parser.next();
    if (token.empty()) {
      break;
    }
    if (token == "{") {
      // Entering a stage resets all per-stage state, so a stage without an image leaves nothing
      // behind for the next one.
      if (++depth == 2) {
        image.clear();
        stage = StageLook{};
        depthWriteSaid = false;
        lit = false;
        clamped = false;
      }
    } else if (token == "}") {
      // The post-decrement tests the depth before closing, so this fires only when a stage brace
      // closes. A blended stage without depthWrite gets DepthWrite false; an unblended one always
      // gets true.
      if (depth-- == 2 && !found && !image.empty()) {
        found = true;
        stage.DepthWrite = !stage.Blended || depthWriteSaid;
        definition.FirstImage = image;
        definition.FirstStage = stage;
        definition.FirstStageLit = lit;
        definition.FirstStageClamped = clamped;
      }
    } else if (depth == 1 && AsciiLower(token) == "cull") {
      // An unknown value is warned about by the game and changes nothing.
      const std::string mode = AsciiLower(parser.next(false));
      // Only the shader level (depth 1) is checked, and a later cull line overrides an earlier
      // one.
      if (mode == "none" || mode == "twosided" || mode == "disable") {
        definition.Cull = CullMode::None;
      } else if (mode == "back" || mode == "backside" || mode == "backsided") {
        definition.Cull = CullMode::Back;
      }
    } else if (depth == 2 && !found) {
      const std::string key = AsciiLower(token);
      // StageImage consumes the keyword's arguments even when the stage already has an image. A
      // second map line's image is therefore read and dropped rather than taken as a keyword.
      const std::string named = StageImage(token, parser);
      if (!named.empty() && image.empty()) {
        image = named;
        // clamped follows whichever keyword supplied the image.
        clamped = key == "clampmap";
      } else if (key == "rgbgen") {
        // Only lightingDiffuse counts as lit, and a later rgbGen in the same stage overrides it.
        lit = AsciiLower(parser.next(false)) == "lightingdiffuse";
      } else {
        StageSetting(token, parser, stage, depthWriteSaid);
      }
    }
  }
}

} // namespace

void ShaderIndex::add(const std::string& scriptName, std::string_view text) {
  // Text after the first NUL is dropped. With no NUL, find gives npos and substr keeps everything.
  text = text.substr(0, text.find('\0'));
  // The game first checks the whole script's structure and drops the script when it fails.
  {
    // A separate parser is used, so this check consumes nothing the second pass needs.
    TextParser check(text);
    while (true) {
      const std::string name = check.next();
      if (name.empty()) {
        break;
      }
      // In "a { } b c { }", name "b" is followed by "c": a warning with c's line is kept and
      // scripts_ is left unchanged.
      if (check.next() != "{") {
        warnings_.push_back(scriptName + ": shader \"" + name + "\" on line " +
                            std::to_string(check.line()) +
                            " has no opening brace; the game ignores the whole script");
        return;
      }
      if (!check.skipBlock()) {
        warnings_.push_back(scriptName + ": shader \"" + name +
                            "\" has no closing brace; the game ignores the whole script");
        return;
      }
    }
  }
  std::vector<ShaderDefinition> definitions;
  TextParser parser(text);
  while (true) {
    std::string name = parser.next();
    if (name.empty()) {
      break;
    }
    // The structure check has already made sure this token is "{".
    parser.next(); // "{"
    ShaderDefinition definition;
    definition.Name = std::move(name);
    definition.Script = scriptName;
    // ReadShaderBody stops after the closing brace, so the next token read is the following
    // shader's name.
    ReadShaderBody(parser, definition);
    definitions.push_back(std::move(definition));
  }
  // A script with no shaders still adds an empty list.
  scripts_.push_back(std::move(definitions));
  // Clears the lazy map's flag so the next find rebuilds it with this script included.
  indexed_ = false;
}

const ShaderDefinition* ShaderIndex::find(std::string_view name) const {
  if (!indexed_) {
    byName_.clear();
    // try_emplace keeps the first pointer stored for a name. With scripts A then B both defining
    // "X", B's is stored first and wins.
    for (auto script = scripts_.rbegin(); script != scripts_.rend(); ++script) {
      for (const ShaderDefinition& definition : *script) {
        byName_.try_emplace(AsciiLower(definition.Name), &definition);
      }
    }
    indexed_ = true;
  }
  // The asked name is lowered too, so "Foo" finds "foo".
  const auto found = byName_.find(AsciiLower(name));
  return found == byName_.end() ? nullptr : found->second;
}

std::vector<const ShaderDefinition*> ShaderIndex::findAll(std::string_view name) const {
  std::vector<const ShaderDefinition*> all;
  const std::string key = AsciiLower(name);
  // This is the same order find uses, so all[0] matches find(name) whenever any exists. Each call
  // scans every definition instead of using the map.
  for (auto script = scripts_.rbegin(); script != scripts_.rend(); ++script) {
    for (const ShaderDefinition& definition : *script) {
      if (AsciiLower(definition.Name) == key) {
        all.push_back(&definition);
      }
    }
  }
  return all;
}

} // namespace vendrimoor
