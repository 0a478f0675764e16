{
	// Chat lines of a bot made with vendrimoor. Each line is text in double
	// quotes and numbered names (see the notes of each type), joined by commas
	// and ended by a semicolon. The team chats come from the game's teamplay.h.
	#include "teamplay.h"

	type "game_enter" // 0 = this bot, 1 = a random opponent, 4 = the level
	{
		"Evening all. Fresh paint, same old aim.";
		"So this is ", 4, ". Nice place to lose in, ", 1, ".";
		"Somebody call ", 1, " and tell them I am here.";
	}
	type "game_exit" // 0 = this bot, 1 = a random opponent, 4 = the level
	{
		"That will do for today. Later, everyone.";
		"Keep my spot warm, ", 1, ".";
	}
	type "level_start" // 0 = this bot
	{
		"Let us see what this arena has got.";
		"Ready when you are.";
	}
	type "level_end" // 1 = a random opponent, 2 = first place, 3 = last place, 4 = the level
	{
		"Not my best round. Not my worst either.";
		"Well played, ", 2, ". Next time it is mine.";
	}
	type "level_end_victory" // 1 = a random opponent, 3 = last place, 4 = the level
	{
		"And that is how it is done.";
		"Thanks for the practice, ", 3, ".";
	}
	type "level_end_lose" // 1 = a random opponent, 2 = first place, 4 = the level
	{
		"Last place. I was warming up.";
		"Enjoy it while it lasts, ", 2, ".";
	}

	type "hit_talking" // 0 = the shooter, 1 = the weapon
	{
		"Shooting a player who is typing? Really, ", 0, "?";
		"Let me finish my sentence first!";
	}
	type "hit_nodeath" // 0 = the shooter, 1 = the weapon
	{
		"Is that all, ", 0, "?";
		"You will need more than a ", 1, " for that.";
	}
	type "hit_nokill" // 0 = the opponent
	{
		"Still standing, ", 0, "? Not for long.";
		"Tag, ", 0, ".";
	}
	type "enemy_suicide" // 0 = the opponent
	{
		"Saved me the trouble, ", 0, ".";
		"Careful with that, ", 0, ".";
	}

	type "death_telefrag" // 0 = a random opponent
	{
		"Who put that teleporter there?";
		"Next time, knock first.";
	}
	type "death_cratered" // 0 = a random opponent
	{
		"The floor came up faster than expected.";
		"I meant to land on my feet.";
	}
	type "death_lava" // 0 = a random opponent
	{
		"Hot. Very hot.";
		"Note to self: orange floors are bad.";
	}
	type "death_slime" // 0 = a random opponent
	{
		"That green stuff is not a bath.";
		"Ugh. Slime.";
	}
	type "death_drown" // 0 = a random opponent
	{
		"I forgot to breathe.";
		"Swimming lessons, first thing tomorrow.";
	}
	type "death_suicide" // 0 = a random opponent
	{
		"Oops. That one was meant for you, ", 0, ".";
		"I did not see the wall.";
	}
	type "death_gauntlet" // 0 = the opponent, 1 = the weapon
	{
		"Punched out by ", 0, ". How embarrassing.";
		"Up close and personal, ", 0, "?";
	}
	type "death_rail" // 0 = the opponent, 1 = the weapon
	{
		"Nice shot, ", 0, ". Lucky, but nice.";
		"Camping with a rail again, ", 0, "?";
	}
	type "death_bfg" // 0 = the opponent, 1 = the weapon
	{
		"A BFG. How subtle, ", 0, ".";
		"Anyone can win with that thing.";
	}
	type "death_insult" // 0 = the opponent, 1 = the weapon
	{
		"Enjoy that one, ", 0, ". It will be your last.";
		"You needed a ", 1, " for that?";
	}
	type "death_praise" // 0 = the opponent, 1 = the weapon
	{
		"Good one, ", 0, ".";
		"Fair enough, you got me.";
	}

	type "kill_rail" // 0 = the opponent
	{
		"Straight through, ", 0, ".";
		"One shot is all it takes.";
	}
	type "kill_gauntlet" // 0 = the opponent
	{
		"Say hello to my fist, ", 0, ".";
		"Too close, ", 0, ".";
	}
	type "kill_telefrag" // 0 = the opponent
	{
		"Sorry, ", 0, ", I needed that spot.";
		"Excuse me, coming through.";
	}
	type "kill_insult" // 0 = the opponent
	{
		"Back to the start, ", 0, ".";
		"Was that your best, ", 0, "?";
	}
	type "kill_praise" // 0 = the opponent
	{
		"You made me work for that one, ", 0, ".";
		"Good fight, ", 0, ".";
	}

	type "random_insult" // 0 = a random player, 1 = the last one killed, 4 = the level, 5 = a weapon
	{
		"Is anyone here actually trying?";
		"I have seen better aim from a turret, ", 0, ".";
	}
	type "random_misc" // 0 = a random player, 1 = the last one killed, 4 = the level, 5 = a weapon
	{
		"Anyone seen a ", 5, " lying around?";
		"I like what they have done with ", 4, ".";
		"Does this skin make me look fast?";
	}
}
