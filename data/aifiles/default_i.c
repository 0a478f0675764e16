// Item weights of a bot made with vendrimoor.
// Each number says how much the bot wants an item; the game's fw_items.c
// turns them into its fuzzy item rules. Edit the numbers to change the bot.

#include "inv.h"

// health and armour: the bot's need grows as its own supply shrinks
#define FS_HEALTH                       2
#define FS_ARMOR                        2

// a weapon the bot does not hold yet
#define W_SHOTGUN                       150
#define W_MACHINEGUN                    40
#define W_GRENADELAUNCHER               120
#define W_ROCKETLAUNCHER                300
#define W_RAILGUN                       280
#define W_BFG10K                        320
#define W_LIGHTNING                     240
#define W_PLASMAGUN                     260

// more ammunition for a weapon the bot already holds
#define GWW_SHOTGUN                     40
#define GWW_MACHINEGUN                  30
#define GWW_GRENADELAUNCHER             40
#define GWW_ROCKETLAUNCHER              80
#define GWW_RAILGUN                     70
#define GWW_BFG10K                      90
#define GWW_LIGHTNING                   60
#define GWW_PLASMAGUN                   60

// powerups and holdable items
#define W_TELEPORTER                    120
#define W_MEDKIT                        100
#define W_QUAD                          450
#define W_ENVIRO                        60
#define W_HASTE                         90
#define W_INVISIBILITY                  200
#define W_REGEN                         150
#define W_FLIGHT                        60

// a flag lying on the ground
#define FLAG_WEIGHT                     400

//
#include "fw_items.c"
