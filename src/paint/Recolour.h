#pragma once

// Recolouring a picture for a team: the pixels painted in the colour that marks the team
// take the team's hue, keeping their shading and alpha; every other pixel stays as it was.
//
// Which pixels match: one number, a tolerance in degrees of hue either side of the marker's
// hue (0 to 180). A painter marks a team with one colour painted in light and shade, and
// those shades share a hue while they differ widely in lightness and saturation, so a
// distance in hue alone takes all of the shading and nothing else; a distance in RGB would
// need to be so wide to reach the dark and the light shades that it takes other colours.
// A pixel has a hue only when its channels differ by at least MinChroma (max - min of R, G
// and B, out of 255): greys, and colours so close to grey that their hue is rounding noise
// (a near-black 2,0,0 is "fully saturated red" in HSL), never match, so black outlines,
// metal and skin-tone highlights stay untouched.
//
// What a match becomes: the target hue with the pixel's own maximum and minimum channel.
// Those two fix both HSL's lightness and saturation (and HSV's value and saturation), so
// the light, the shade and the strength of the colour are kept exactly and only the hue
// turns: the team colour still looks painted, not flat.

#include <QImage>

#include <functional>
#include <optional>

namespace vendrimoor {

// The teams' hues in degrees, as the game's team colours: pure red and pure blue.
inline constexpr float RedTeamHue = 0.0F;
inline constexpr float BlueTeamHue = 240.0F;

// The least difference between a pixel's largest and smallest channel for it to have a hue.
inline constexpr int MinChroma = 12;

inline constexpr int MaxTolerance = 180;

struct RecolourRule {
  QRgb Marker = qRgb(255, 0, 0); // the colour that marks the team on the picture
  int Tolerance = 30;            // degrees of hue either side of the marker's, 0..180
  float TargetHue = BlueTeamHue; // degrees, 0 up to 360
};

// The hue of a colour in degrees (0 up to 360), or nullopt for a colour with no hue (its
// chroma below MinChroma). Also gives the target hue of a colour the painter picks.
std::optional<float> HueOf(QRgb colour);

// Called every few rows with the rows done and the rows in all; false cancels the run.
using RecolourProgress = std::function<bool(int rowsDone, int rows)>;

// The picture with every pixel whose hue lies within rule.Tolerance of the marker's hue
// moved to rule.TargetHue, alpha kept; all other pixels are equal to the source's, byte for
// byte. The result is Format_ARGB32 when the picture has an alpha channel and Format_RGB32
// otherwise, so a preview shows it as it is and a writer can tell 32 from 24 bits. A marker
// without a hue matches nothing. nullopt when progress cancelled the run.
std::optional<QImage> Recolour(const QImage& picture, const RecolourRule& rule,
                               const RecolourProgress& progress = {});

} // namespace vendrimoor
