#pragma once

// The five files that make a skin usable as a computer-controlled bot:
//   BaseDir/scripts/<skin>.bot            the bot definition, rewritten on every call
//   BaseDir/botfiles/bots/<skin>_i.c      item weights, a copy of StartDir/aifiles/default_i.c
//   BaseDir/botfiles/bots/<skin>_w.c      weapon weights
//   BaseDir/botfiles/bots/<skin>_t.c      chat file: a "chat" line, then StartDir/aifiles/default_t.c
//   BaseDir/botfiles/bots/<skin>_c.c      character file, skill levels 1, 4 and 5
// The four AI files are written only when the bots directory does not list a file of
// exactly that name yet (letter case counts), so a skin's AI files, once made, are kept.

#include "state/WizardState.h"
#include "bot/BotProfile.h"

#include <filesystem>
#include <string>

namespace vendrimoor {

// True when the game can know a bot by this skin name. It reads the name in the bot
// definition only up to the first blank, so a bot whose name holds a blank is never found
// ("Bot '...' not defined") and can never join a game.
bool CanNameBot(const std::string& skinName);

// BaseDir/botfiles/bots: the directory of the four AI files and of the chat file's
// intermediate files chathead and chatmain.
std::filesystem::path BotFilesDirectory(const WizardState& state);

// BaseDir/scripts/<SkinName>.bot.
std::filesystem::path BotDefinitionPath(const WizardState& state);

// Writes the bot files for SkinName on ModelName, in this order: the directories
// botfiles/bots and scripts below BaseDir when missing, the item weights, the bot
// definition, the weapon weights, the chat file (by way of chatmain and chathead, which
// stay in the bots directory) and the character file. Every file is replaced atomically.
// A missing template, a directory that cannot be made or listed and a file that cannot be
// read or written end the call with a FileError naming the path and the reason; the files
// written before stay.
void WriteBotFiles(const WizardState& state, const BotProfile& profile);

} // namespace vendrimoor
