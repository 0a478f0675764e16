#pragma once

// Conversions between the core's terms and the windows': texts in the system's 8-bit code
// page and QStrings, paths and QStrings, twips and pixels.

#include <QRect>
#include <QString>

class QWidget;

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vendrimoor {

// A QString in the system's 8-bit code page, as the core keeps its texts.
std::string ToBytes(const QString& text);

// Text in the system's 8-bit code page as a QString.
QString FromBytes(std::string_view bytes);

// A path as the windows show it, in the platform's separators.
QString PathText(const std::filesystem::path& path);

// A path typed or shown in a window, for the core.
std::filesystem::path PathFromText(const QString& text);

// Layout unit: 1440 twips to the inch, 15 twips to a logical pixel.
inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
int TwipsToPixels(int twips);

int PixelsToTwips(int pixels);

// A place given as left, top, width and height in twips.
QRect TwipsRect(int left, int top, int width, int height);

// Gives a window laid out in twips the 8-point font its places were measured for, so its
// captions fit their controls.
void UseDesignFont(QWidget* window);

// Condenses a control's font step by step until fits() holds, so a caption too wide for its
// control in this system's font stays whole while the control keeps its place and size.
void CondenseUntilFits(QWidget* control, const std::function<bool()>& fits);

} // namespace vendrimoor
