#pragma once

// Skin names are typed by the user and become parts of file names in the model directory,
// so a name that would point elsewhere or that the file system cannot store is refused.

#include <QString>

namespace vendrimoor {

// True when name can be stored in a file name: no "/", "\", "*" or "?", not "." or "..", not
// "default" in any letter case (the model's own skin), no control character (nor, on
// Windows, any of < > : " |), and every character representable in the system's 8-bit code
// page. A name of blanks only is allowed; an empty name is the caller's own case.
bool IsStorableSkinName(const QString& name);

// The text of the warning box that refuses a name.
QString InvalidSkinNameText();

} // namespace vendrimoor
